#include "picture/bmp_header.h"
#include "picture/bmp_rle.h"
#include "picture/bmp_rows.h"
#include "picture/decode_picture.h"

namespace quorvane {

// Everything the headers say is checked, and the pixel array of an uncompressed file is
// known to be in the file, before the picture's memory is allocated.
Result<SharedPicture> DecodeBmp(std::span<const uint8_t> bytes) {
    Result<BmpLayout> header = ParseBmpHeader(bytes);
    if (!header) return Fail(header.reason());
    const BmpLayout& layout = header.value();
    const std::span<const uint8_t> pixels = bytes.subspan(layout.pixelOffset);

    if (layout.encoding != BmpEncoding::Plain) {
        std::shared_ptr<Picture> picture = Picture::Allocate(layout.width, layout.height);
        if (Status complete = DecodeBmpRle(layout, pixels, *picture); !complete) return Fail(complete.reason());
        return picture;
    }

    if (BmpPixelArrayNeeds(layout.width, layout.height, layout.bitsPerPixel) > pixels.size()) {
        return Fail("BMP pixel data is truncated");
    }
    std::shared_ptr<Picture> picture = Picture::Allocate(layout.width, layout.height);
    DecodeBmpRows(layout, pixels, *picture);
    return picture;
}

}  // namespace quorvane
