/*
 * Holds the settings that canvas objects copy when created: a picture, decoded from file bytes or
 * set directly, plus transparency and zoom values normalised as they are stored.
 */
#include "canvas/object_template.h"

#include <algorithm>

#include "picture/decode_picture.h"

namespace quorvane {

ObjectTemplate::ObjectTemplate(SharedPicture samplePicture) : picture_(std::move(samplePicture)) {}

Status ObjectTemplate::SetPictureBytes(std::span<const uint8_t> bytes) {
    Result<SharedPicture> decoded = DecodePicture(bytes);
    if (!decoded) {
        // Cleared on failure, so objects made afterwards get no picture rather than the previous
        // one.
        picture_ = nullptr;
        return Fail(decoded.reason());
    }
    picture_ = std::move(decoded).value();
    return {};
}

void ObjectTemplate::SetTransparency(int32_t percent) { transparency_ = std::clamp(percent, 0, 100); }

void ObjectTemplate::SetZoom(int32_t perMille) { zoom_ = std::max(perMille, 0); }

}  // namespace quorvane
