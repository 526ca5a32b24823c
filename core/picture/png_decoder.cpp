// PNG decoding through libpng's classic read API with explicit transforms.
//
// libpng reports errors by longjmp. Everything that runs between a setjmp and the
// longjmp that may return to it is therefore plain C: the functions that call setjmp
// hold only trivially destructible locals, and the C++ objects (the struct guard, the
// picture, the reason string) live in the caller's frame, which a longjmp never skips.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/picture_limits.h"

namespace quorvane {

namespace {

// Ancillary chunks are of no use to the canvas; these bounds keep a hostile file from
// making libpng store thousands of them or inflate one into gigabytes of text.
constexpr png_uint_32 kMaxStoredChunks = 128;
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{8} << 20;

// What the libpng callbacks share with the decoder.
struct PngSource {
    const uint8_t* bytes;
    size_t size;
    size_t position;
    bool truncated;
    char message[200];
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->position) {
        source->truncated = true;
        png_error(png, "truncated PNG file");
    }
    std::memcpy(out, source->bytes + source->position, length);
    source->position += length;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are about chunks libpng has already dropped or repaired; the pixels stand.
void OnPngWarning(png_structp, png_const_charp) {}

// Owns libpng's read and info structs for the whole decode, including an unwind by
// std::bad_alloc from the picture's allocation.
class PngReadStructs {
public:
    explicit PngReadStructs(PngSource& source)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~PngReadStructs() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReadStructs(const PngReadStructs&) = delete;
    PngReadStructs& operator=(const PngReadStructs&) = delete;

    bool valid() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

uint32_t BigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// libpng refuses sides beyond its user limits as well, but only as "Invalid IHDR
// data"; reading the size from IHDR, which must open every PNG, gives the user the
// real reason before libpng is involved. A file whose first chunk is not IHDR is
// left to libpng to refuse.
Status CheckHeaderSize(std::span<const uint8_t> bytes) {
    constexpr size_t kIhdrEnd = 24;
    if (bytes.size() < kIhdrEnd || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return {};
    return CheckPictureSize(BigEndian32(bytes.data() + 16), BigEndian32(bytes.data() + 20));
}

// Asks libpng for 8-bit B, G, R, alpha rows whatever the colour type and depth. The
// samples are taken as stored: no gAMA, cHRM, sRGB or iCCP correction is requested,
// and 16-bit samples keep their high byte.
void RequestBgraRows(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(png);
        hasAlpha = true;
    }
    if (bitDepth == 16) png_set_strip_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!hasAlpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
}

struct PngLayout {
    png_uint_32 width;
    png_uint_32 height;
    bool interlaced;
};

bool ReadPngHeader(png_structp png, png_infop info, PngLayout* layout) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    RequestBgraRows(png, info);
    // Interlaced pictures are read pass by pass as the small pictures they are, and each
    // pixel is put in its place once: letting libpng widen every pass row to the full
    // width costs several times as much on a large picture.
    layout->interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    png_read_update_info(png, info);
    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t{layout->width} * Picture::kBytesPerPixel) {
        png_error(png, "unexpected row layout");
    }
    return true;
}

// Turns the alpha byte of each B, G, R, A pixel into t = 255 - alpha.
void AlphaToTransparency(uint8_t* row, png_uint_32 width) {
    for (uint8_t* alpha = row + 3; alpha < row + size_t{width} * Picture::kBytesPerPixel;
         alpha += Picture::kBytesPerPixel) {
        *alpha = static_cast<uint8_t>(255 - *alpha);
    }
}

// Kept out of the function that calls setjmp, so that no local it changes is live
// across the longjmp. `passRow` holds one row of a pass (at most a full row).
void ReadPngRows(png_structp png, const PngLayout& layout, uint8_t* pixels, size_t stride, uint8_t* passRow) {
    if (!layout.interlaced) {
        // Each row is converted while it is still in the cache.
        for (png_uint_32 y = 0; y < layout.height; ++y) {
            uint8_t* row = pixels + stride * y;
            png_read_row(png, row, nullptr);
            AlphaToTransparency(row, layout.width);
        }
        return;
    }
    for (int pass = 0; pass < 7; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(layout.width, pass);
        const png_uint_32 rows = PNG_PASS_ROWS(layout.height, pass);
        if (columns == 0 || rows == 0) continue;  // libpng skips empty passes too
        for (png_uint_32 passY = 0; passY < rows; ++passY) {
            png_read_row(png, passRow, nullptr);
            uint8_t* row = pixels + stride * PNG_ROW_FROM_PASS_ROW(passY, pass);
            const uint8_t* from = passRow;
            for (png_uint_32 passX = 0; passX < columns; ++passX, from += Picture::kBytesPerPixel) {
                uint8_t* to = row + size_t{PNG_COL_FROM_PASS_COL(passX, pass)} * Picture::kBytesPerPixel;
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
                to[3] = static_cast<uint8_t>(255 - from[3]);
            }
        }
    }
}

bool ReadPngPixels(png_structp png, const PngLayout* layout, uint8_t* pixels, size_t stride, uint8_t* passRow) {
    if (setjmp(png_jmpbuf(png))) return false;
    ReadPngRows(png, *layout, pixels, stride, passRow);
    // Reading up to IEND catches files cut off or damaged after the last row.
    png_read_end(png, nullptr);
    return true;
}

Failure PngFailure(const PngSource& source) {
    if (source.truncated) return Fail("truncated PNG file");
    return Fail(std::string("PNG data is corrupt: ") + source.message);
}

}  // namespace

Result<SharedPicture> DecodePng(std::span<const uint8_t> bytes) {
    if (Status size = CheckHeaderSize(bytes); !size) return Fail(size.reason());

    PngSource source{bytes.data(), bytes.size(), 0, false, {}};
    PngReadStructs structs(source);
    if (!structs.valid()) return Fail("not enough memory to decode the PNG picture");
    png_structp png = structs.png();
    png_set_read_fn(png, &source, ReadFromMemory);
    png_set_user_limits(png, static_cast<png_uint_32>(kMaxPictureSide), static_cast<png_uint_32>(kMaxPictureSide));
    png_set_chunk_cache_max(png, kMaxStoredChunks);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);

    PngLayout layout{};
    if (!ReadPngHeader(png, structs.info(), &layout)) return PngFailure(source);

    std::shared_ptr<Picture> picture = Picture::Allocate(static_cast<int32_t>(layout.width),
                                                         static_cast<int32_t>(layout.height));
    std::vector<uint8_t> passRow(layout.interlaced ? picture->stride() : 0);
    if (!ReadPngPixels(png, &layout, picture->data(), picture->stride(), passRow.data()))
        return PngFailure(source);
    return picture;
}

}  // namespace quorvane
