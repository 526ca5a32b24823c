#include "picture/upright_decode.h"

#include <new>

#include "picture/decode_picture.h"
#include "picture/exif_orientation.h"
#include "picture/jpeg_exif_block.h"
#include "picture/upright_picture.h"

namespace quorvane {

Result<SharedPicture> DecodeUprightPicture(std::span<const uint8_t> bytes) {
    Result<SharedPicture> decoded = DecodePicture(bytes);
    if (!decoded || SniffPictureFormat(bytes) != PictureFormat::Jpeg) return decoded;
    const int orientation = FindExifOrientation(FindJpegExifBlock(bytes)).value;
    if (orientation == 1) return decoded;
    try {
        return UprightPicture(decoded.value(), orientation);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory to turn the picture upright");
    }
}

}  // namespace quorvane
