/*
 * Finds and resets the orientation entry of an EXIF payload's main directory. Reads go through
 * TiffView's bounds-checked accessors, and writes go in place through a TiffWriter over the bytes
 * after the signature.
 */
#include "picture/exif_orientation.h"

#include <optional>

#include "picture/exif_tiff.h"

namespace quorvane {

ExifOrientation FindExifOrientation(std::span<const uint8_t> payload) {
    ExifOrientation result;
    const std::optional<TiffView> tiff = TiffView::OfExif(payload);
    if (!tiff) return result;
    const std::optional<TiffDirectory> main = tiff->Directory(tiff->firstDirectory());
    if (!main) return result;
    for (const TiffEntry& entry : main->entries) {
        if (entry.tag != kTiffOrientationTag) continue;
        const std::optional<uint32_t> value = tiff->FirstInteger(entry);
        if (value && *value >= 1 && *value <= 8) {
            result.value = static_cast<int>(*value);
            result.found = true;
        }
        // Only the first orientation entry is consulted, and an invalid value there still ends the
        // search, leaving value 1 and found false.
        break;
    }
    return result;
}

void ResetExifOrientation(std::span<uint8_t> payload) {
    const std::optional<TiffView> tiff = TiffView::OfExif(payload);
    if (!tiff) return;
    const std::optional<TiffDirectory> main = tiff->Directory(tiff->firstDirectory());
    if (!main) return;
    TiffWriter writer(payload.subspan(kExifSignatureBytes), tiff->bigEndian());
    for (const TiffEntry& entry : main->entries) {
        // Every matching entry is rewritten, not only the first one that FindExifOrientation
        // reads.
        if (entry.tag == kTiffOrientationTag) writer.Integer(entry, kTiffShort, 1);
    }
}

}  // namespace quorvane
