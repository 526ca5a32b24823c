/*
 * Picks a decoder from a file's leading bytes and hands it the whole span. SniffPictureFormat
 * tests the signatures in a fixed order. DecodePicture dispatches on its answer and turns an
 * out-of-memory exception from any decoder into an ordinary failure. DecodeReducedPicture sends
 * JPEG and HEIF to their reduced decoders and falls back on DecodePicture for the rest, reporting
 * the decoded size as the full one.
 */
#include "picture/decode_picture.h"

#include <cstring>
#include <new>

#include "picture/heif_boxes.h"

namespace quorvane {

namespace {

// The length test comes first, so input shorter than the signature counts as a mismatch rather
// than a read past its end.
bool StartsWith(std::span<const uint8_t> bytes, const char* magic, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

}  // namespace

PictureFormat SniffPictureFormat(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return PictureFormat::Png;
    if (StartsWith(bytes, "\xff\xd8\xff", 3)) return PictureFormat::Jpeg;
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return PictureFormat::Gif;
    if (StartsWith(bytes, "BM", 2)) return PictureFormat::Bmp;
    // The second tag sits at offset 8, so 12 bytes must be present before it can be compared.
    if (bytes.size() >= 12 && StartsWith(bytes, "RIFF", 4) && std::memcmp(bytes.data() + 8, "WEBP", 4) == 0)
        return PictureFormat::Webp;
    if (HasHeifBrand(bytes)) return PictureFormat::Heif;
    return PictureFormat::Unknown;
}

namespace {

const char* const kNoMemory = "not enough memory to decode the picture";

}  // namespace

Result<SharedPicture> DecodePicture(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return Fail("file is empty");
    // Only std::bad_alloc is caught here; any other exception from a decoder reaches the caller.
    try {
        switch (SniffPictureFormat(bytes)) {
            case PictureFormat::Png: return DecodePng(bytes);
            case PictureFormat::Jpeg: return DecodeJpeg(bytes);
            case PictureFormat::Gif: return DecodeGif(bytes);
            case PictureFormat::Bmp: return DecodeBmp(bytes);
            case PictureFormat::Heif: return DecodeHeif(bytes);
            case PictureFormat::Webp: return DecodeWebp(bytes);
            case PictureFormat::Unknown: break;
        }
    } catch (const std::bad_alloc&) {
        return Fail(kNoMemory);
    }
    return Fail("not a BMP, JPEG, GIF, PNG, HEIF, AVIF or WebP picture");
}

Result<ReducedPicture> DecodeReducedPicture(std::span<const uint8_t> bytes, int32_t longestSide) {
    const PictureFormat format = SniffPictureFormat(bytes);
    if (format == PictureFormat::Jpeg || format == PictureFormat::Heif) {
        try {
            return format == PictureFormat::Jpeg ? DecodeReducedJpeg(bytes, longestSide)
                                                 : DecodeReducedHeif(bytes, longestSide);
        } catch (const std::bad_alloc&) {
            return Fail(kNoMemory);
        }
    }
    // Empty input also lands here, since it sniffs as Unknown, and gets DecodePicture's empty-file
    // reason.
    Result<SharedPicture> whole = DecodePicture(bytes);
    if (!whole) return Fail(whole.reason());
    const SharedPicture& picture = whole.value();
    // A picture decoded whole is its own full size.
    return ReducedPicture{picture, picture->width(), picture->height()};
}

}  // namespace quorvane
