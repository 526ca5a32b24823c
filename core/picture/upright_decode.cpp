/*
 * Decodes a picture, full size or reduced, then turns its pixels upright from an orientation read
 * out of the same bytes. The format is sniffed again to find where that orientation lives: EXIF
 * for JPEG and WebP, HEIF metadata for HEIF; other formats stay as decoded.
 */
#include "picture/upright_decode.h"

#include <new>
#include <utility>

#include "picture/exif_orientation.h"
#include "picture/heif_metadata.h"
#include "picture/jpeg_exif_block.h"
#include "picture/upright_picture.h"
#include "picture/webp_metadata.h"

namespace quorvane {
namespace {

// How the decoded pixels must still be turned, from the photo's EXIF; 1 stands upright.
// A HEIF file that turns its images itself is not turned again.
int OrientationOf(std::span<const uint8_t> bytes) {
    switch (SniffPictureFormat(bytes)) {
        case PictureFormat::Jpeg: return FindExifOrientation(FindJpegExifBlock(bytes)).value;
        case PictureFormat::Heif: {
            Result<HeifMetadata> metadata = ReadHeifMetadata(bytes);
            // A HEIF whose metadata cannot be read stays as decoded instead of failing the decode.
            return metadata ? metadata->orientation : 1;
        }
        case PictureFormat::Webp: return FindExifOrientation(ReadWebpMetadata(bytes).exif).value;
        default: return 1;
    }
}

Result<SharedPicture> Upright(const SharedPicture& picture, int orientation) {
    // Orientation 1 hands back the decoded picture itself; only a turn allocates, and running out
    // of memory there becomes a Fail, not an exception.
    if (orientation == 1) return picture;
    try {
        return UprightPicture(picture, orientation);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory to turn the picture upright");
    }
}

}  // namespace

Result<SharedPicture> DecodeUprightPicture(std::span<const uint8_t> bytes) {
    Result<SharedPicture> decoded = DecodePicture(bytes);
    if (!decoded) return decoded;
    return Upright(decoded.value(), OrientationOf(bytes));
}

Result<ReducedPicture> DecodeUprightReducedPicture(std::span<const uint8_t> bytes, int32_t longestSide) {
    Result<ReducedPicture> decoded = DecodeReducedPicture(bytes, longestSide);
    if (!decoded) return decoded;
    ReducedPicture& reduced = decoded.value();
    const int orientation = OrientationOf(bytes);
    Result<SharedPicture> upright = Upright(reduced.picture, orientation);
    // The full size is swapped after the turn so that it describes the upright picture: a 4000 x
    // 3000 photo with orientation 6 reports 3000 x 4000.
    if (!upright) return Fail(upright.reason());
    // Orientations 5 to 8 turn the picture on its side.
    if (orientation >= 5 && orientation <= 8) std::swap(reduced.fullWidth, reduced.fullHeight);
    return ReducedPicture{std::move(upright).value(), reduced.fullWidth, reduced.fullHeight};
}

}  // namespace quorvane
