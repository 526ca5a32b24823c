// PNG decoding through libpng's classic read API with explicit transforms. libpng
// reports errors by longjmp (png_error.h): the steps hold only trivially destructible
// locals, and the C++ objects (the struct guard, the picture, the reasons) live in the
// caller's frame, which a longjmp never skips.

#include <cstdint>
#include <cstring>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/picture_limits.h"
#include "picture/png_error.h"

namespace quorvane {

namespace {

// Ancillary chunks are of no use to the canvas; these bounds keep a hostile file from
// making libpng store thousands of them or inflate one into gigabytes of text.
constexpr png_uint_32 kMaxStoredChunks = 128;
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{8} << 20;

struct PngLayout {
    png_uint_32 width;
    png_uint_32 height;
    bool interlaced;
};

// After the last row, reading goes on as far as libpng takes it (the checksums, the end
// chunk, a file cut off there), but only this far: libpng would inflate whatever
// compressed data follows the rows, however much, and the chunks after it, none of
// which is part of the picture.
constexpr size_t kBytesReadAfterRows = size_t{16} << 10;

// What the libpng callbacks share with the decoder.
struct PngSource {
    const uint8_t* bytes;
    size_t size;
    size_t position;
    const PngLayout* rows;  // set once the rows are being read
    size_t readLimit;       // where reading stops, once the rows are complete
    bool complete;          // every row was read, and reading stopped at the limit
};

bool RowsComplete(png_structp png, const PngLayout& layout) {
    if (layout.interlaced) return png_get_current_pass_number(png) >= 7;
    return png_get_current_row_number(png) >= layout.height;
}

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->rows != nullptr && source->readLimit == SIZE_MAX && RowsComplete(png, *source->rows))
        source->readLimit = source->position + kBytesReadAfterRows;
    if (length > source->size - source->position) StopPng(png, "truncated PNG file");
    if (length > source->readLimit - source->position) {
        source->complete = true;
        StopPng(png);
    }
    std::memcpy(out, source->bytes + source->position, length);
    source->position += length;
}

// Owns libpng's read and info structs for the whole decode, including an unwind by
// std::bad_alloc from the picture's allocation.
class PngReadStructs {
public:
    explicit PngReadStructs(PngErrors& errors)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, IgnorePngWarning)),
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

// Asks libpng for 8-bit B, G, R, t rows (t = 255 - alpha) whatever the colour type and
// depth. The samples are taken as stored: no gAMA, cHRM, sRGB or iCCP correction is
// requested, and 16-bit samples keep their high byte.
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
    if (hasAlpha) {
        png_set_invert_alpha(png);
    } else {
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
}

void ReadPngHeader(png_structp png, png_infop info, PngLayout& layout) {
    png_read_info(png, info);
    RequestBgraRows(png, info);
    // Interlaced pictures are read pass by pass as the small pictures they are, and each
    // pixel is put in its place once: letting libpng widen every pass row to the full
    // width costs several times as much on a large picture.
    layout.interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    png_read_update_info(png, info);
    layout.width = png_get_image_width(png, info);
    layout.height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t{layout.width} * Picture::kBytesPerPixel) {
        png_error(png, "unexpected row layout");
    }
}

// Where the interlaced rows are: the row of a pass being read, which is only put in its
// place once libpng hands it back.
struct PassRow {
    uint8_t* pixels;  // one row of a pass, at most a full row
    int pass = 0;
    png_uint_32 y = 0;
};

void PlacePassRow(const PngLayout& layout, const PassRow& passRow, uint8_t* pixels, size_t stride) {
    const png_uint_32 columns = PNG_PASS_COLS(layout.width, passRow.pass);
    uint8_t* row = pixels + stride * PNG_ROW_FROM_PASS_ROW(passRow.y, passRow.pass);
    const uint8_t* from = passRow.pixels;
    for (png_uint_32 passX = 0; passX < columns; ++passX, from += Picture::kBytesPerPixel) {
        std::memcpy(row + size_t{PNG_COL_FROM_PASS_COL(passX, passRow.pass)} * Picture::kBytesPerPixel, from,
                    Picture::kBytesPerPixel);
    }
}

// Runs as a libpng step. Rows of a plain picture go straight into their place, already
// converted by libpng. Interlaced pictures are read pass by pass as the small pictures
// they are, and each pixel is put in its place once: letting libpng widen every pass row
// to the full width costs several times as much on a large picture.
void ReadPngRows(png_structp png, const PngLayout& layout, uint8_t* pixels, size_t stride, PassRow& passRow) {
    if (!layout.interlaced) {
        for (png_uint_32 y = 0; y < layout.height; ++y) png_read_row(png, pixels + stride * y, nullptr);
        return;
    }
    for (passRow.pass = 0; passRow.pass < 7; ++passRow.pass) {
        const png_uint_32 rows = PNG_PASS_ROWS(layout.height, passRow.pass);
        if (PNG_PASS_COLS(layout.width, passRow.pass) == 0) continue;  // libpng skips empty passes too
        for (passRow.y = 0; passRow.y < rows; ++passRow.y) {
            png_read_row(png, passRow.pixels, nullptr);
            PlacePassRow(layout, passRow, pixels, stride);
        }
    }
}

}  // namespace

Result<SharedPicture> DecodePng(std::span<const uint8_t> bytes) {
    if (Status size = CheckHeaderSize(bytes); !size) return Fail(size.reason());

    PngSource source{bytes.data(), bytes.size(), 0, nullptr, SIZE_MAX, false};
    PngErrors errors;
    PngReadStructs structs(errors);
    if (!structs.valid()) return Fail("not enough memory to decode the PNG picture");
    png_structp png = structs.png();
    png_set_read_fn(png, &source, ReadFromMemory);
    png_set_user_limits(png, static_cast<png_uint_32>(kMaxPictureSide), static_cast<png_uint_32>(kMaxPictureSide));
    png_set_chunk_cache_max(png, kMaxStoredChunks);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);

    PngLayout layout{};
    if (!RunPngStep(png, [&] { ReadPngHeader(png, structs.info(), layout); }))
        return Fail(errors.Reason("PNG data is corrupt: "));

    std::shared_ptr<Picture> picture = Picture::Allocate(static_cast<int32_t>(layout.width),
                                                         static_cast<int32_t>(layout.height));
    std::vector<uint8_t> passPixels(layout.interlaced ? picture->stride() : 0);
    PassRow passRow{passPixels.data()};
    source.rows = &layout;
    const bool read = RunPngStep(png, [&] {
        ReadPngRows(png, layout, picture->data(), picture->stride(), passRow);
        // Reading up to IEND catches files cut off or damaged after the last row.
        png_read_end(png, nullptr);
    });
    if (read) return picture;
    if (!source.complete) return Fail(errors.Reason("PNG data is corrupt: "));
    // Reading may have stopped inside the last row's call, before that row was put in
    // its place; putting it there again otherwise does no harm.
    if (layout.interlaced) PlacePassRow(layout, passRow, picture->data(), picture->stride());
    return picture;
}

}  // namespace quorvane
