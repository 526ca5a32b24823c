#include "picture/exif_rewrite.h"

#include <algorithm>
#include <optional>

#include "picture/exif_orientation.h"
#include "picture/exif_tiff.h"

namespace quorvane {
namespace {

enum class DirectoryKind { Main, Exif, Gps, Interop };

struct KeptDirectory {
    TiffDirectory directory;
    DirectoryKind kind;
};

std::optional<DirectoryKind> SubDirectoryKind(DirectoryKind parent, uint16_t tag) {
    if (parent == DirectoryKind::Main && tag == kTiffExifDirectoryTag) return DirectoryKind::Exif;
    if (parent == DirectoryKind::Main && tag == kTiffGpsDirectoryTag) return DirectoryKind::Gps;
    if (parent == DirectoryKind::Exif && tag == kTiffInteropDirectoryTag) return DirectoryKind::Interop;
    return std::nullopt;
}

// The main directory and the sub-directories it leads to; false when one of them cannot
// be read whole or is reached twice.
bool CollectDirectories(const TiffView& tiff, uint32_t offset, DirectoryKind kind, bool keepGps,
                        std::vector<KeptDirectory>& kept) {
    std::optional<TiffDirectory> directory = tiff.Directory(offset);
    if (!directory || !directory->whole) return false;
    for (const KeptDirectory& seen : kept) {
        if (seen.directory.at == directory->at) return false;
    }
    kept.push_back({*directory, kind});
    for (const TiffEntry& entry : directory->entries) {
        const std::optional<DirectoryKind> subKind = SubDirectoryKind(kind, entry.tag);
        if (!subKind || (*subKind == DirectoryKind::Gps && !keepGps)) continue;
        const std::optional<uint32_t> pointer = tiff.Pointer(entry);
        if (!pointer || !CollectDirectories(tiff, *pointer, *subKind, keepGps, kept)) return false;
    }
    return true;
}

// Takes an entry out of its directory: the later entries move up by one, and the count
// says one fewer. The bytes freed at the directory's end are cleared with the others.
void RemoveEntry(std::span<uint8_t> tiffBytes, TiffWriter& writer, TiffDirectory& directory, size_t index) {
    const size_t at = directory.entries[index].at;
    std::copy(tiffBytes.begin() + at + 12, tiffBytes.begin() + directory.nextAt(), tiffBytes.begin() + at);
    directory.entries.erase(directory.entries.begin() + index);
    for (size_t i = index; i < directory.entries.size(); ++i) {
        TiffEntry& entry = directory.entries[i];
        if (entry.valueAt == entry.at + 8) entry.valueAt -= 12;
        entry.at -= 12;
    }
    writer.U16(directory.at, static_cast<uint16_t>(directory.entries.size()));
}

struct ByteRange {
    uint64_t begin;
    uint64_t end;
};

}  // namespace

std::vector<uint8_t> ExifForOutput(std::span<const uint8_t> payload, uint32_t width, uint32_t height, bool keepGps,
                                   OutputOrientation orientation) {
    if (!IsReadableExif(payload)) return {};
    std::vector<uint8_t> block(payload.begin(), payload.end());
    if (orientation == OutputOrientation::Upright) ResetExifOrientation(block);

    const TiffView tiff = *TiffView::OfExif(block);
    std::vector<KeptDirectory> kept;
    if (!CollectDirectories(tiff, tiff.firstDirectory(), DirectoryKind::Main, keepGps, kept)) return {};

    const std::span<uint8_t> tiffBytes = std::span<uint8_t>(block).subspan(kExifSignatureBytes);
    TiffWriter writer(tiffBytes, tiff.bigEndian());
    if (!keepGps) {
        TiffDirectory& main = kept.front().directory;
        auto gps = std::ranges::find(main.entries, kTiffGpsDirectoryTag, &TiffEntry::tag);
        if (gps != main.entries.end()) RemoveEntry(tiffBytes, writer, main, size_t(gps - main.entries.begin()));
    }
    std::vector<ByteRange> keptBytes = {{0, 8}};  // the TIFF header
    for (const auto& [directory, kind] : kept) {
        // No chain of further directories: the one after the main directory is the thumbnail's.
        writer.U32(directory.nextAt(), 0);
        keptBytes.push_back({directory.at, directory.end()});
        for (const TiffEntry& entry : directory.entries) {
            if (entry.valueAt != entry.at + 8) keptBytes.push_back({entry.valueAt, entry.valueAt + entry.valueBytes});
            if (kind != DirectoryKind::Exif) continue;
            if (entry.tag == kTiffPixelXDimensionTag || entry.tag == kTiffPixelYDimensionTag) {
                const uint32_t value = entry.tag == kTiffPixelXDimensionTag ? width : height;
                const bool fitsShort = entry.type == kTiffShort && entry.count == 1 && value <= 0xFFFF;
                writer.Integer(entry, fitsShort ? kTiffShort : kTiffLong, value);
            }
        }
    }

    // Everything between and after the kept bytes goes: the thumbnail's directory and
    // data, and whatever else nothing kept points at.
    std::sort(keptBytes.begin(), keptBytes.end(), [](const ByteRange& a, const ByteRange& b) { return a.begin < b.begin; });
    const size_t size = tiff.bytes().size();
    uint8_t* data = block.data() + kExifSignatureBytes;
    uint64_t cleared = 0;  // bytes before this are kept or cleared already
    for (const ByteRange& range : keptBytes) {
        const uint64_t begin = std::min<uint64_t>(range.begin, size);
        if (begin > cleared) std::fill(data + cleared, data + begin, uint8_t{0});
        cleared = std::max(cleared, std::min<uint64_t>(range.end, size));
    }
    block.resize(kExifSignatureBytes + cleared);
    return block;
}

}  // namespace quorvane
