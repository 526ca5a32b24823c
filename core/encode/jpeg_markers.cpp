/*
 * Writes the EXIF block and the colour profile through libjpeg, and drops the JFIF block when EXIF
 * is present so that APP1 comes first.
 */
#include "encode/jpeg_markers.h"

namespace quorvane {
namespace {

constexpr size_t kMaxMarkerPayload = 65533;  // a marker's 16-bit length counts itself

}  // namespace

void PrepareForMetadataMarkers(jpeg_compress_struct& info, const JpegMetadataMarkers& markers) {
    if (!markers.exif.empty()) info.write_JFIF_header = FALSE;
}

void WriteMetadataMarkers(jpeg_compress_struct& info, const JpegMetadataMarkers& markers) {
    // An EXIF payload over 65533 bytes is left out rather than split, while jpeg_write_icc_profile
    // spreads a long profile over several markers itself.
    if (!markers.exif.empty() && markers.exif.size() <= kMaxMarkerPayload)
        jpeg_write_marker(&info, JPEG_APP0 + 1, markers.exif.data(), static_cast<unsigned>(markers.exif.size()));
    if (!markers.iccProfile.empty())
        jpeg_write_icc_profile(&info, markers.iccProfile.data(), static_cast<unsigned>(markers.iccProfile.size()));
}

}  // namespace quorvane
