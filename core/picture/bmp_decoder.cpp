#include "picture/bmp_header.h"
#include "picture/bmp_rle.h"
#include "picture/bmp_rows.h"
#include "picture/decode_picture.h"

namespace quorvane {

// Everything the headers say is checked, and the pixel array of an uncompressed file is
// known to be in the file, before the picture's memory is allocated.
DecodeResult DecodeBmp(std::span<const uint8_t> bytes) {
    BmpHeaderResult header = ParseBmpHeader(bytes);
    if (!header.error.empty()) return DecodeResult::Fail(std::move(header.error));
    const BmpLayout& layout = header.layout;
    const std::span<const uint8_t> pixels = bytes.subspan(layout.pixelOffset);

    if (layout.encoding != BmpEncoding::Plain) {
        std::shared_ptr<Picture> picture = Picture::Allocate(layout.width, layout.height);
        std::string error = DecodeBmpRle(layout, pixels, *picture);
        if (!error.empty()) return DecodeResult::Fail(std::move(error));
        return DecodeResult::Ok(std::move(picture));
    }

    if (BmpPixelArrayNeeds(layout.width, layout.height, layout.bitsPerPixel) > pixels.size()) {
        return DecodeResult::Fail("BMP pixel data is truncated");
    }
    std::shared_ptr<Picture> picture = Picture::Allocate(layout.width, layout.height);
    DecodeBmpRows(layout, pixels, *picture);
    return DecodeResult::Ok(std::move(picture));
}

}  // namespace quorvane
