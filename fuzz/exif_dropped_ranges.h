#pragma once

// What an output's EXIF block must never carry of its input, found independently of the
// rewrite: the thumbnail's directory and data, the maker's notes and, unless kept, the
// GPS directory. A breach aborts, so the fuzzer keeps the input.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "picture/exif_rewrite.h"
#include "picture/exif_tiff.h"

namespace quorvane::fuzz {

inline void AddDirectory(const TiffView& tiff, uint32_t offset, std::vector<ExifByteRange>& ranges) {
    const std::optional<TiffDirectory> directory = tiff.Directory(offset);
    if (!directory) return;
    ranges.push_back({directory->at, directory->end()});
    for (const TiffEntry& entry : directory->entries) {
        if (entry.valueAt != entry.at + 8) ranges.push_back({entry.valueAt, entry.valueAt + entry.valueBytes});
        if (entry.tag == 0x0201) {
            const std::optional<uint32_t> at = tiff.FirstInteger(entry);
            if (at) ranges.push_back({*at, *at + uint64_t{1}});  // at least the thumbnail's first byte
        }
    }
}

inline std::vector<ExifByteRange> RangesThatMustGo(const TiffView& tiff, bool keepGps) {
    std::vector<ExifByteRange> ranges;
    const std::optional<TiffDirectory> main = tiff.Directory(tiff.firstDirectory());
    if (!main) return ranges;
    uint32_t next = 0;
    if (tiff.U32(main->nextAt(), next) && next != 0) AddDirectory(tiff, next, ranges);
    for (const TiffEntry& entry : main->entries) {
        const std::optional<uint32_t> pointer = tiff.Pointer(entry);
        if (!pointer) continue;
        if (entry.tag == kTiffGpsDirectoryTag && !keepGps) AddDirectory(tiff, *pointer, ranges);
        if (entry.tag != kTiffExifDirectoryTag) continue;
        const std::optional<TiffDirectory> exif = tiff.Directory(*pointer);
        if (!exif) continue;
        for (const TiffEntry& note : exif->entries) {
            if (note.tag == 0x927C && note.valueAt != note.at + 8)
                ranges.push_back({note.valueAt, note.valueAt + note.valueBytes});
        }
    }
    return ranges;
}

// Aborts when a value the output carries came from bytes that must go.
inline void CheckNoDroppedBytes(std::span<const uint8_t> payload, const OutputExif& output, bool keepGps) {
    const std::optional<TiffView> tiff = TiffView::OfExif(payload);
    if (!tiff) return;
    for (const ExifByteRange& gone : RangesThatMustGo(*tiff, keepGps)) {
        for (const ExifByteRange& copied : output.copiedValues) {
            if (copied.begin < gone.end && gone.begin < copied.end) std::abort();
        }
    }
}

}  // namespace quorvane::fuzz
