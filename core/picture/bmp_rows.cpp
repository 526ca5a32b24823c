#include "picture/bmp_rows.h"

#include <optional>
#include <vector>

#include "picture/bmp_channel.h"
#include "picture/bmp_pixel_word.h"

namespace quorvane {

namespace {

constexpr uint32_t kColourBits = 0x00FFFFFF;
constexpr uint32_t kStandardRed = 0xFF0000;
constexpr uint32_t kStandardGreen = 0x00FF00;
constexpr uint32_t kStandardBlue = 0x0000FF;
constexpr uint32_t kStandardAlpha = 0xFF000000;

// The row converters. Each runs over a row already known to be in the pixel array, so
// the loops carry no checks.
void IndexedRow(const uint8_t* src, uint8_t* dst, int32_t width, int bits, const std::array<uint32_t, 256>& palette) {
    if (bits == 8) {
        for (int32_t x = 0; x < width; ++x) StoreWord(dst + 4 * x, palette[src[x]]);
        return;
    }
    const uint32_t indexMask = (1u << bits) - 1;
    for (int32_t x = 0; x < width; ++src) {
        const uint32_t packed = *src;
        for (int shift = 8 - bits; shift >= 0 && x < width; shift -= bits, ++x) {
            StoreWord(dst + 4 * x, palette[(packed >> shift) & indexMask]);
        }
    }
}

void Bgr24Row(const uint8_t* src, uint8_t* dst, int32_t width) {
    // A word load takes the next pixel's first byte along and masks it off; the last pixel
    // is read byte by byte so as not to step past the row.
    int32_t x = 0;
    for (; x + 1 < width; ++x) StoreWord(dst + 4 * x, LoadWord(src + 3 * x) & kColourBits);
    StoreWord(dst + 4 * x, PackBgrt(src[3 * x], src[3 * x + 1], src[3 * x + 2], 0));
}

void Bgrx32Row(const uint8_t* src, uint8_t* dst, int32_t width) {
    for (int32_t x = 0; x < width; ++x) StoreWord(dst + 4 * x, LoadWord(src + 4 * x) & kColourBits);
}

// Returns the alpha bits seen, so that the caller can tell a picture whose alpha is all 0.
uint32_t Bgra32Row(const uint8_t* src, uint8_t* dst, int32_t width) {
    uint32_t seen = 0;
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t word = LoadWord(src + 4 * x);
        seen |= word;
        StoreWord(dst + 4 * x, word ^ kStandardAlpha);  // t = 255 - alpha
    }
    return seen & kStandardAlpha;
}

// Any other masks: each channel extracted and scaled on its own.
class MaskedPixels {
public:
    explicit MaskedPixels(const BmpLayout& layout)
        : red_(layout.redMask), green_(layout.greenMask), blue_(layout.blueMask), alpha_(layout.alphaMask),
          alphaMask_(layout.alphaMask) {}

    uint32_t Word(uint32_t pixel) const {
        const uint32_t t = alpha_.present() ? 255u - alpha_(pixel) : 0u;
        return PackBgrt(blue_(pixel), green_(pixel), red_(pixel), t);
    }

    // Returns the alpha bits seen.
    uint32_t Row(const uint8_t* src, uint8_t* dst, int32_t width, int bits) const {
        uint32_t seen = 0;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = bits == 32 ? LoadWord(src + 4 * x)
                                              : src[3 * x] | (src[3 * x + 1] << 8) | (src[3 * x + 2] << 16);
            seen |= pixel;
            StoreWord(dst + 4 * x, Word(pixel));
        }
        return seen & alphaMask_;
    }

private:
    BmpChannel red_, green_, blue_, alpha_;
    uint32_t alphaMask_;
};

// 16-bit pixels of any masks go through a table of all 65536 values.
class Lookup16 {
public:
    explicit Lookup16(const BmpLayout& layout) : table_(65536), alphaMask_(layout.alphaMask) {
        const MaskedPixels masked(layout);
        for (uint32_t pixel = 0; pixel < table_.size(); ++pixel) table_[pixel] = masked.Word(pixel);
    }

    uint32_t Row(const uint8_t* src, uint8_t* dst, int32_t width) const {
        uint32_t seen = 0;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = src[2 * x] | (src[2 * x + 1] << 8);
            seen |= pixel;
            StoreWord(dst + 4 * x, table_[pixel]);
        }
        return seen & alphaMask_;
    }

private:
    std::vector<uint32_t> table_;
    uint32_t alphaMask_;
};

bool HasStandardColourMasks(const BmpLayout& layout) {
    return layout.redMask == kStandardRed && layout.greenMask == kStandardGreen && layout.blueMask == kStandardBlue;
}

// A file that declares an alpha channel yet leaves it 0 everywhere comes from a writer
// that never filled it in; showing it fully transparent would hide the whole picture.
void MakeOpaque(Picture& picture) {
    uint8_t* pixel = picture.data();
    for (size_t i = 0; i < picture.byteSize(); i += Picture::kBytesPerPixel) pixel[i + 3] = 0;
}

}  // namespace

void DecodeBmpRows(const BmpLayout& layout, std::span<const uint8_t> pixels, Picture& picture) {
    enum class Kind { Indexed, Bgr24, Bgrx32, Bgra32, Table16, Masked };
    const int bits = layout.bitsPerPixel;
    Kind kind = Kind::Masked;
    if (bits <= 8) {
        kind = Kind::Indexed;
    } else if (bits == 16) {
        kind = Kind::Table16;
    } else if (HasStandardColourMasks(layout) && layout.alphaMask == 0) {
        kind = bits == 24 ? Kind::Bgr24 : Kind::Bgrx32;
    } else if (HasStandardColourMasks(layout) && layout.alphaMask == kStandardAlpha && bits == 32) {
        kind = Kind::Bgra32;
    }

    std::optional<Lookup16> table;
    std::optional<MaskedPixels> masked;
    if (kind == Kind::Table16) table.emplace(layout);
    if (kind == Kind::Masked) masked.emplace(layout);

    const size_t stride = BmpRowStride(layout.width, bits);
    const int32_t width = layout.width;
    uint32_t alphaSeen = 0;
    for (int32_t i = 0; i < layout.height; ++i) {
        const uint8_t* src = pixels.data() + stride * static_cast<size_t>(i);
        uint8_t* dst = picture.row(layout.topDown ? i : layout.height - 1 - i);
        switch (kind) {
            case Kind::Indexed: IndexedRow(src, dst, width, bits, layout.palette); break;
            case Kind::Bgr24: Bgr24Row(src, dst, width); break;
            case Kind::Bgrx32: Bgrx32Row(src, dst, width); break;
            case Kind::Bgra32: alphaSeen |= Bgra32Row(src, dst, width); break;
            case Kind::Table16: alphaSeen |= table->Row(src, dst, width); break;
            case Kind::Masked: alphaSeen |= masked->Row(src, dst, width, bits); break;
        }
    }
    if (layout.alphaMask != 0 && alphaSeen == 0) MakeOpaque(picture);
}

}  // namespace quorvane
