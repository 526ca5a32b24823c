#include "picture/bmp_rle.h"

#include <algorithm>
#include <cstring>

#include "picture/bmp_pixel_word.h"
#include "picture/byte_reader.h"

namespace quorvane {

namespace {

constexpr const char* kPastThePicture = "BMP RLE data is corrupt: it runs past the end of a row or of the picture";

// Writes pixels at the decoder's position, clipped to the picture. Rows count from the
// first stored row, which is the bottom one unless the picture is stored top-down.
class RleCanvas {
public:
    RleCanvas(const BmpLayout& layout, Picture& picture) : layout_(layout), picture_(picture) {}

    int32_t x = 0;
    int32_t y = 0;

    bool Finished() const { return y >= layout_.height; }
    bool Complete() const { return y >= layout_.height || (y == layout_.height - 1 && x >= layout_.width); }

    // Puts `count` pixels whose palette indices come from `indexAt(i)`, and moves on.
    template <typename IndexAt>
    void Put(int count, IndexAt indexAt) {
        if (y < layout_.height && x < layout_.width) {
            const int32_t visible = std::min<int32_t>(count, layout_.width - x);
            uint8_t* dst = picture_.row(layout_.topDown ? y : layout_.height - 1 - y) + 4 * static_cast<size_t>(x);
            for (int32_t i = 0; i < visible; ++i) StoreWord(dst + 4 * i, layout_.palette[indexAt(i)]);
        }
        Advance(count);
    }

    // Moves right, stopping at the row's end so that long lines can't overflow x.
    void Advance(int count) { x = std::min<int32_t>(x + count, layout_.width); }

private:
    const BmpLayout& layout_;
    Picture& picture_;
};

// One row is filled pixel by pixel and copied to the others: a few bytes of RLE data can
// claim a picture of many megapixels.
void FillWithFirstEntry(const BmpLayout& layout, Picture& picture) {
    uint8_t* pixel = picture.data();
    for (size_t i = 0; i < picture.stride(); i += Picture::kBytesPerPixel) StoreWord(pixel + i, layout.palette[0]);
    for (int32_t y = 1; y < picture.height(); ++y) std::memcpy(picture.row(y), picture.data(), picture.stride());
}

}  // namespace

Status DecodeBmpRle(const BmpLayout& layout, std::span<const uint8_t> data, Picture& picture) {
    FillWithFirstEntry(layout, picture);
    const bool rle4 = layout.encoding == BmpEncoding::Rle4;
    ByteReader reader(data);
    RleCanvas canvas(layout, picture);
    uint8_t count, value;
    while (reader.ReadU8(count) && reader.ReadU8(value)) {
        if (count > 0) {
            // A run: one index, or two alternating ones with RLE4. One that runs past the
            // row's end is cut there, as the common decoders do.
            if (canvas.Finished()) return Fail(kPastThePicture);
            canvas.Put(count, [&](int i) { return rle4 ? ((i & 1) ? value & 0x0F : value >> 4) : value; });
            continue;
        }
        if (value == 0) {  // end of line
            canvas.x = 0;
            ++canvas.y;
        } else if (value == 1) {  // end of bitmap
            return {};
        } else if (value == 2) {  // delta: move right, and on by whole rows
            uint8_t right, up;
            if (!reader.ReadU8(right) || !reader.ReadU8(up)) break;
            if (canvas.x + right > layout.width || canvas.y + up > layout.height) return Fail(kPastThePicture);
            canvas.Advance(right);
            canvas.y += up;
        } else {  // absolute: `value` literal indices, padded to a 16-bit boundary
            // Decoders disagree on where literal indices past the row's end belong, so
            // such data is taken as corrupt.
            if (canvas.Finished() || canvas.x + value > layout.width) return Fail(kPastThePicture);
            const size_t bytes = rle4 ? (value + 1u) / 2 : value;
            std::span<const uint8_t> indices;
            if (!reader.ReadSpan(bytes, indices)) break;
            canvas.Put(value, [&](int i) { return rle4 ? (indices[i / 2] >> ((i & 1) ? 0 : 4)) & 0x0F : indices[i]; });
            if (bytes % 2 != 0) reader.Skip(1);
        }
    }
    if (!canvas.Complete()) return Fail("BMP RLE data ends before the picture is complete");
    return {};
}

}  // namespace quorvane
