// HEIC, HEIF and AVIF through libheif: the primary image (a grid's tiles put together
// by libheif), cropped, turned and mirrored as the file says.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/heif_file.h"

namespace quorvane {
namespace {

struct FreeHandle {
    void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};

// The embedded thumbnail, when it shows the whole photo (its sides in the photo's
// proportion to within a pixel) at least `longestSide` pixels on its longer side.
const heif_image_handle* FaithfulThumbnail(const heif_image_handle* primary, int32_t longestSide) {
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0) return nullptr;
    std::vector<heif_item_id> ids(static_cast<size_t>(std::min(count, 16)));
    const int listed = heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), static_cast<int>(ids.size()));
    const int64_t width = heif_image_handle_get_width(primary), height = heif_image_handle_get_height(primary);
    for (int i = 0; i < listed; ++i) {
        heif_image_handle* thumbnail = nullptr;
        if (heif_image_handle_get_thumbnail(primary, ids[static_cast<size_t>(i)], &thumbnail).code != heif_error_Ok)
            continue;
        const int64_t w = heif_image_handle_get_width(thumbnail), h = heif_image_handle_get_height(thumbnail);
        // w/h against width/height, cross-multiplied: a pixel's rounding either way.
        const bool proportional = w > 0 && h > 0 && std::llabs(w * height - h * width) <= std::max(width, height);
        if (proportional && std::max(w, h) >= longestSide && std::max(w, h) < std::max(width, height)) return thumbnail;
        heif_image_handle_release(thumbnail);
    }
    return nullptr;
}

}  // namespace

Result<SharedPicture> DecodeHeif(std::span<const uint8_t> bytes) {
    Result<HeifFile> file = HeifFile::Open(bytes);
    if (!file) return Fail(file.reason());
    return DecodeHeifImage(file->primary());
}

Result<ReducedPicture> DecodeReducedHeif(std::span<const uint8_t> bytes, int32_t longestSide) {
    Result<HeifFile> file = HeifFile::Open(bytes);
    if (!file) return Fail(file.reason());
    const heif_image_handle* primary = file->primary();
    const int32_t width = heif_image_handle_get_width(primary), height = heif_image_handle_get_height(primary);
    std::unique_ptr<const heif_image_handle, FreeHandle> thumbnail(FaithfulThumbnail(primary, longestSide));
    Result<SharedPicture> decoded = DecodeHeifImage(thumbnail ? thumbnail.get() : primary);
    if (!decoded) return Fail(decoded.reason());
    return ReducedPicture{std::move(decoded).value(), width, height};
}

}  // namespace quorvane
