// WebP through libwebp: lossy, lossless, with or without alpha; of an animation, the
// first frame as it shows on the animation's canvas.

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

#include "picture/decode_picture.h"
#include "picture/picture_limits.h"

namespace quorvane {
namespace {

// libwebp gives alpha; the canvas keeps t = 255 - alpha.
void AlphaToT(Picture& picture) {
    uint8_t* pixel = picture.data();
    // Pixels are packed four bytes each with no row padding, so stepping by 4 lands on each alpha
    // byte after B, G, R; alpha 255 becomes t 0.
    for (size_t i = 0, n = picture.byteSize(); i < n; i += 4) pixel[i + 3] = static_cast<uint8_t>(255 - pixel[i + 3]);
}

struct FreeAnimDecoder {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// The animation decoder gives the first frame composited on the whole canvas in BGRA; the canvas
// must match the size already checked, since the frame is copied as width x height pixels.
Result<SharedPicture> DecodeFirstFrame(std::span<const uint8_t> bytes, int width, int height) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return Fail("cannot decode WebP: library version mismatch");
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    const WebPData data{bytes.data(), bytes.size()};
    std::unique_ptr<WebPAnimDecoder, FreeAnimDecoder> decoder(WebPAnimDecoderNew(&data, &options));
    if (!decoder) return Fail("WebP data is corrupt: the animation cannot be read");
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info) || static_cast<int>(info.canvas_width) != width ||
        static_cast<int>(info.canvas_height) != height)
        return Fail("WebP data is corrupt: the animation cannot be read");
    uint8_t* frame = nullptr;
    int timestamp = 0;
    // The frame buffer belongs to the decoder, so it is copied into the picture before the decoder
    // is deleted on return.
    if (!WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp) || frame == nullptr)
        return Fail("WebP data is corrupt: the first frame cannot be decoded");
    std::shared_ptr<Picture> picture = Picture::Allocate(width, height);
    std::memcpy(picture->data(), frame, picture->byteSize());
    AlphaToT(*picture);
    return SharedPicture(std::move(picture));
}

}  // namespace

Result<SharedPicture> DecodeWebp(std::span<const uint8_t> bytes) {
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features);
    // A header cut short is reported as a truncated file, apart from other header failures.
    if (status == VP8_STATUS_NOT_ENOUGH_DATA) return Fail("WebP file is truncated");
    if (status != VP8_STATUS_OK) return Fail("WebP data is corrupt: the header cannot be read");
    // The size is checked before any allocation, for animated and still pictures alike.
    if (Status size = CheckPictureSize(features.width, features.height); !size) return Fail(size.reason());
    if (features.has_animation) return DecodeFirstFrame(bytes, features.width, features.height);

    std::shared_ptr<Picture> picture = Picture::Allocate(features.width, features.height);
    // Decodes straight into the picture's buffer with its stride; a null return means libwebp
    // refused the data.
    if (WebPDecodeBGRAInto(bytes.data(), bytes.size(), picture->data(), picture->byteSize(),
                           static_cast<int>(picture->stride())) == nullptr)
        return Fail("WebP data is corrupt or truncated");
    AlphaToT(*picture);
    return SharedPicture(std::move(picture));
}

}  // namespace quorvane
