#include "canvas/object_template.h"

#include <algorithm>

#include "picture/decode_picture.h"

namespace quorvane {

ObjectTemplate::ObjectTemplate(SharedPicture samplePicture) : picture_(std::move(samplePicture)) {}

std::string ObjectTemplate::SetPictureBytes(std::span<const uint8_t> bytes) {
    DecodeResult decoded = DecodePicture(bytes);
    picture_ = decoded.picture;
    return decoded.error;
}

void ObjectTemplate::SetTransparency(int32_t percent) { transparency_ = std::clamp(percent, 0, 100); }

void ObjectTemplate::SetZoom(int32_t perMille) { zoom_ = std::max(perMille, 0); }

}  // namespace quorvane
