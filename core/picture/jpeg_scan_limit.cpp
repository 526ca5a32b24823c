#include "picture/jpeg_scan_limit.h"

#include "picture/picture_limits.h"

namespace quorvane {
namespace {

// Real files have about ten scans and read each block about five times. The caps: 500
// scans, which only matters for small pictures, and the block visits of ten passes over
// the largest picture with three components (a few seconds of work), which bounds the
// time for any size.
constexpr int kMaxScans = 500;
constexpr int64_t kMaxScanBlocks = 10 * 3 * kMaxPicturePixels / 64;

// Called before each step of input, so every scan is seen as it starts.
void OnProgress(j_common_ptr common) {
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto& limit = static_cast<JpegScanLimit&>(*common->progress);
    if (info->input_scan_number == limit.countedScans) return;
    limit.countedScans = info->input_scan_number;
    if (limit.countedScans > kMaxScans) limit.errors.Stop("JPEG has more than 500 scans");
    for (int i = 0; i < info->comps_in_scan; ++i) {
        const jpeg_component_info* component = info->cur_comp_info[i];
        limit.scanBlocks += int64_t{component->width_in_blocks} * component->height_in_blocks;
    }
    if (limit.scanBlocks > kMaxScanBlocks) limit.errors.Stop("JPEG has too many scans for its size");
}

}  // namespace

JpegScanLimit::JpegScanLimit(JpegErrors& errors) : jpeg_progress_mgr{}, errors(errors) {
    progress_monitor = OnProgress;
}

}  // namespace quorvane
