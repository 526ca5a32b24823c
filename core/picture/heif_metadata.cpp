#include "picture/heif_metadata.h"

#include <memory>

#include "picture/described_icc_profile.h"
#include "picture/exif_orientation.h"
#include "picture/heif_file.h"
#include "picture/jpeg_exif_block.h"
#include "picture/jpeg_icc_profile.h"

namespace quorvane {
namespace {

uint32_t BigEndian32(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// A HEIF Exif item starts with the offset of the TIFF header from the end of that
// field (past an "Exif\0\0" that some writers put first).
std::vector<uint8_t> ExifPayload(const heif_image_handle* image) {
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(image, "Exif", &id, 1) != 1) return {};
    const size_t size = heif_image_handle_get_metadata_size(image, id);
    if (size < 4 || size > kMaxExifPayloadBytes + 4) return {};
    std::vector<uint8_t> item(size);
    if (heif_image_handle_get_metadata(image, id, item.data()).code != heif_error_Ok) return {};
    const uint64_t tiff = uint64_t{4} + BigEndian32(item.data());
    if (tiff > item.size()) return {};
    return ExifPayloadFromTiff(std::span<const uint8_t>(item).subspan(static_cast<size_t>(tiff)));
}

struct FreeNclx {
    void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};

// A profile made from the nclx colour description, for files that carry no ICC profile.
std::vector<uint8_t> DescribedProfile(const heif_image_handle* image) {
    heif_color_profile_nclx* read = nullptr;
    const heif_error error = heif_image_handle_get_nclx_color_profile(image, &read);
    std::unique_ptr<heif_color_profile_nclx, FreeNclx> nclx(read);
    if (error.code != heif_error_Ok || !nclx) return {};
    // libheif 1.15 gives the primaries by number only; setting the number fills in their
    // chromaticities (and fails for numbers it does not know).
    if (heif_nclx_color_profile_set_color_primaries(nclx.get(), static_cast<uint16_t>(nclx->color_primaries)).code !=
        heif_error_Ok)
        return {};
    ColourDescription colours{{nclx->color_primary_red_x, nclx->color_primary_red_y},
                              {nclx->color_primary_green_x, nclx->color_primary_green_y},
                              {nclx->color_primary_blue_x, nclx->color_primary_blue_y},
                              {nclx->color_primary_white_x, nclx->color_primary_white_y},
                              static_cast<int>(nclx->transfer_characteristics)};
    return IccProfileFor(colours);
}

std::vector<uint8_t> IccProfile(const heif_image_handle* image) {
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(image);
    if (type == heif_color_profile_type_nclx) return DescribedProfile(image);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return {};
    const size_t size = heif_image_handle_get_raw_color_profile_size(image);
    if (size == 0 || size > kMaxIccProfileBytes) return {};
    std::vector<uint8_t> profile(size);
    if (heif_image_handle_get_raw_color_profile(image, profile.data()).code != heif_error_Ok) return {};
    if (!IccProfileDescribesRgb(profile)) return {};
    return profile;
}

}  // namespace

Result<HeifMetadata> ReadHeifMetadata(std::span<const uint8_t> bytes) {
    Result<HeifFile> file = HeifFile::Open(bytes);
    if (!file) return Fail(file.reason());
    HeifMetadata metadata;
    metadata.exif = ExifPayload(file->primary());
    metadata.iccProfile = IccProfile(file->primary());
    if (!file->ownTransforms()) metadata.orientation = FindExifOrientation(metadata.exif).value;
    return metadata;
}

}  // namespace quorvane
