/*
 * Screens HEIF bytes with the box reader, opens them with libheif and turns a decoded image handle
 * into a Picture. Open refuses a wrong brand, too many items or an unreadable or oversized grid or
 * overlay description before libheif parses anything. It then caps libheif's image side, reads the
 * bytes in place, takes the primary handle and checks it against the description and the picture
 * limits. DecodeHeifImage asks libheif for interleaved RGB or RGBA samples, 8-bit or 16-bit
 * little-endian, and treats any decoding warning as a failure. It copies each pixel into the
 * canvas's blue, green, red, transparency order, where 0 is opaque, and undoes premultiplied alpha
 * last.
 */
#include "picture/heif_file.h"

#include <algorithm>
#include <string>

#include "picture/heif_boxes.h"
#include "picture/picture_limits.h"

namespace quorvane {
namespace {

Failure HeifFailure(const heif_error& error) {
    // An allocation failure gets its own message; any other code is reported as corrupt data with
    // libheif's text, which may be null.
    if (error.code == heif_error_Memory_allocation_error) return Fail("not enough memory to decode the HEIF picture");
    return Fail(std::string("HEIF data is corrupt: ") + (error.message ? error.message : "unknown error"));
}

}  // namespace

Result<HeifFile> HeifFile::Open(std::span<const uint8_t> bytes) {
    const HeifLayout layout = ReadHeifLayout(bytes);
    if (!layout.heif) return Fail("not a HEIF file");
    // Checked from the boxes alone, so a file listing too many items is refused before libheif
    // builds them.
    if (layout.itemCount > kMaxHeifItems)
        return Fail("HEIF file holds " + std::to_string(layout.itemCount) + " images; the limit is " +
                    std::to_string(kMaxHeifItems));
    // libheif allocates a grid or overlay by the size its description gives, which need
    // not be the size the file says elsewhere.
    if (layout.derived) {
        if (!layout.derivedSizeRead) return Fail("HEIF data is corrupt: the tiled image's description cannot be read");
        // Clamping keeps the cast to int64_t from turning a declared side near 2^64 into a
        // negative number.
        if (Status size = CheckPictureSize(static_cast<int64_t>(std::min<uint64_t>(layout.derivedWidth, INT64_MAX / 2)),
                                           static_cast<int64_t>(std::min<uint64_t>(layout.derivedHeight, INT64_MAX / 2)));
            !size)
            return Fail(size.reason());
    }

    HeifFile file;
    file.ownTransforms_ = layout.ownTransforms;
    file.context_.reset(heif_context_alloc());
    if (!file.context_) return Fail("not enough memory to decode the HEIF picture");
    // libheif refuses larger images as it reads their size; the pixel count is checked
    // below, once the size after cropping and turning is known.
    heif_context_set_maximum_image_size_limit(file.context_.get(), static_cast<int>(kMaxPictureSide));
    // The context points into `bytes` instead of copying them, so every later decode through this
    // HeifFile reads the caller's buffer.
    heif_error error = heif_context_read_from_memory_without_copy(file.context_.get(), bytes.data(), bytes.size(),
                                                                  nullptr);
    if (error.code != heif_error_Ok) return HeifFailure(error);
    heif_image_handle* primary = nullptr;
    error = heif_context_get_primary_image_handle(file.context_.get(), &primary);
    if (error.code != heif_error_Ok) return HeifFailure(error);
    // From here primary_ releases the handle on every return. It is declared after context_, so it
    // is destroyed before the context it belongs to.
    file.primary_.reset(primary);
    // A grid or overlay must be as large as its size property says; a description that
    // declares more would have libheif fill a picture of that size from a few tiles.
    if (layout.derived && (layout.derivedWidth != static_cast<uint64_t>(heif_image_handle_get_ispe_width(primary)) ||
                           layout.derivedHeight != static_cast<uint64_t>(heif_image_handle_get_ispe_height(primary))))
        return Fail("HEIF data is corrupt: the tiled image's description gives " + std::to_string(layout.derivedWidth) +
                    " x " + std::to_string(layout.derivedHeight) + ", its size property " +
                    std::to_string(heif_image_handle_get_ispe_width(primary)) + " x " +
                    std::to_string(heif_image_handle_get_ispe_height(primary)));
    if (Status size = CheckPictureSize(heif_image_handle_get_width(primary), heif_image_handle_get_height(primary));
        !size)
        return Fail(size.reason());
    return file;
}

namespace {

struct FreeImage {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
using HeifImage = std::unique_ptr<heif_image, FreeImage>;

struct FreeOptions {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// One sample of `bits` bits, rounded to the nearest of 8 bits.
inline uint8_t To8Bits(uint32_t sample, uint32_t largest) {
    // A sample above `largest` is clamped first. With 10 bits, largest is 1023 and 512 gives (512
    // * 255 + 511) / 1023 = 128.
    return static_cast<uint8_t>((std::min(sample, largest) * 255 + largest / 2) / largest);
}

void CopyRows8(const uint8_t* from, int fromStride, bool alpha, Picture& picture) {
    const int channels = alpha ? 4 : 3;
    for (int32_t y = 0; y < picture.height(); ++y) {
        const uint8_t* in = from + static_cast<size_t>(fromStride) * y;
        uint8_t* out = picture.row(y);
        for (int32_t x = 0; x < picture.width(); ++x, in += channels, out += 4) {
            // libheif gives R, G, B(, A). The canvas wants B, G, R and stores transparency, so
            // alpha is inverted and a picture without alpha is written as 0, fully opaque.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = alpha ? static_cast<uint8_t>(255 - in[3]) : 0;
        }
    }
}

void CopyRows16(const uint8_t* from, int fromStride, bool alpha, int bits, Picture& picture) {
    const int channels = alpha ? 4 : 3;
    const uint32_t largest = (uint32_t{1} << bits) - 1;
    for (int32_t y = 0; y < picture.height(); ++y) {
        const uint8_t* in = from + static_cast<size_t>(fromStride) * y;
        uint8_t* out = picture.row(y);
        for (int32_t x = 0; x < picture.width(); ++x, in += channels * 2, out += 4) {
            // The chroma asked for is little-endian, so the low byte of each 16-bit sample comes
            // first.
            auto sample = [&](int c) { return To8Bits(uint32_t{in[2 * c]} | (uint32_t{in[2 * c + 1]} << 8), largest); };
            out[0] = sample(2);
            out[1] = sample(1);
            out[2] = sample(0);
            out[3] = alpha ? static_cast<uint8_t>(255 - sample(3)) : 0;
        }
    }
}

// Premultiplied colour back to straight colour, as the canvas keeps it.
void Unpremultiply(Picture& picture) {
    for (int32_t y = 0; y < picture.height(); ++y) {
        uint8_t* pixel = picture.row(y);
        for (int32_t x = 0; x < picture.width(); ++x, pixel += 4) {
            // Opacity is recovered from stored transparency. A transparency of 255 gives opacity
            // 0, which would divide by zero, and opacity 255 leaves colour unchanged. With
            // transparency 127 the opacity is 128, so a stored 64 becomes (64 * 255 + 64) / 128 =
            // 128, capped at 255.
            const uint32_t alpha = 255u - pixel[3];
            if (alpha == 0 || alpha == 255) continue;
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (pixel[c] * 255u + alpha / 2) / alpha));
        }
    }
}

}  // namespace

Result<SharedPicture> DecodeHeifImage(const heif_image_handle* image) {
    const bool alpha = heif_image_handle_has_alpha_channel(image) != 0;
    const int bits = heif_image_handle_get_luma_bits_per_pixel(image);
    const bool deep = bits > 8;
    // Anything from 9 to 16 bits fits the 16-bit interleaved chroma; wider samples cannot.
    if (deep && bits > 16) return Fail("HEIF picture has " + std::to_string(bits) + "-bit samples");
    const heif_chroma chroma = deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);

    std::unique_ptr<heif_decoding_options, FreeOptions> options(heif_decoding_options_alloc());
    if (!options) return Fail("not enough memory to decode the HEIF picture");
    options->strict_decoding = 1;
    heif_image* decodedImage = nullptr;
    const heif_error error = heif_decode_image(image, &decodedImage, heif_colorspace_RGB, chroma, options.get());
    // The image is owned before the error is checked, so anything libheif returned is released on
    // the failure path too.
    HeifImage decoded(decodedImage);
    if (error.code != heif_error_Ok) return HeifFailure(error);
    // With a count of 0 the call only reports how many warnings there are; the second call fetches
    // the first one so its message becomes the failure.
    if (heif_image_get_decoding_warnings(decoded.get(), 0, nullptr, 0) > 0) {
        heif_error warning{};
        heif_image_get_decoding_warnings(decoded.get(), 0, &warning, 1);
        return HeifFailure(warning);
    }

    const int width = heif_image_get_primary_width(decoded.get());
    const int height = heif_image_get_primary_height(decoded.get());
    // The decoded size is what gets allocated, so it is checked again rather than relying on the
    // handle's size.
    if (Status size = CheckPictureSize(width, height); !size) return Fail(size.reason());
    int stride = 0;
    const uint8_t* planes = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    const int bytesPerPixel = (alpha ? 4 : 3) * (deep ? 2 : 1);
    // Each row must hold width pixels of bytesPerPixel bytes. For example, 100 pixels of 16-bit
    // RGBA need a stride of at least 800.
    if (planes == nullptr || stride < width * bytesPerPixel) return Fail("HEIF data is corrupt: no picture plane");
    // The plane's own depth, for example 10, sets the largest sample value used to scale down to 8
    // bits.
    const int planeBits = deep ? heif_image_get_bits_per_pixel_range(decoded.get(), heif_channel_interleaved) : 8;
    if (deep && (planeBits <= 8 || planeBits > 16)) return Fail("HEIF data is corrupt: unexpected sample depth");

    std::shared_ptr<Picture> picture = Picture::Allocate(width, height);
    if (deep) {
        CopyRows16(planes, stride, alpha, planeBits, *picture);
    } else {
        CopyRows8(planes, stride, alpha, *picture);
    }
    // This runs after the copy because Unpremultiply reads the canvas's inverted alpha byte.
    if (alpha && heif_image_handle_is_premultiplied_alpha(image)) Unpremultiply(*picture);
    return SharedPicture(std::move(picture));
}

}  // namespace quorvane
