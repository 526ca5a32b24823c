#include "picture/exif_rewrite.h"

#include <algorithm>
#include <optional>

#include "picture/exif_orientation.h"
#include "picture/exif_tiff.h"

namespace quorvane {
namespace {

enum class DirectoryKind { Main, Exif, Gps, Interop, Thumbnail };

// The tags an output keeps, by directory. Everything else is dropped.
constexpr uint16_t kKeptMainTags[] = {
    0x010E,  // ImageDescription
    0x010F,  // Make
    0x0110,  // Model
    0x011A,  // XResolution
    0x011B,  // YResolution
    0x0128,  // ResolutionUnit
    0x0131,  // Software
    0x0132,  // DateTime
    0x013B,  // Artist
    0x0213,  // YCbCrPositioning
    0x8298,  // Copyright
};
constexpr uint16_t kKeptExifTags[] = {
    0x829A, 0x829D, 0x8822, 0x8827, 0x8830, 0x8832,  // exposure time, f-number, program, ISO
    0x9000,                                          // ExifVersion
    0x9003, 0x9004, 0x9010, 0x9011, 0x9012,          // dates and their time zones
    0x9201, 0x9202, 0x9203, 0x9204, 0x9205, 0x9206,  // shutter, aperture, brightness, bias ...
    0x9207, 0x9208, 0x9209, 0x920A,                  // metering, light source, flash, focal length
    0x9286,                                          // UserComment
    0x9290, 0x9291, 0x9292,                          // sub-second times
    0xA000, 0xA001,                                  // FlashpixVersion, ColorSpace
    0xA002, 0xA003,                                  // pixel dimensions, rewritten
    0xA401, 0xA402, 0xA403, 0xA404, 0xA405, 0xA406,  // rendering, exposure mode, white balance ...
    0xA408, 0xA409, 0xA40A, 0xA40C,                  // contrast, saturation, sharpness, distance
    0xA432, 0xA433, 0xA434,                          // lens focal and aperture range, make, model
};

// Longest value kept of one tag, and of all together: a real block's texts and numbers
// are far smaller, and the whole must fit one marker.
constexpr uint64_t kMaxValueBytes = 4096;
constexpr uint64_t kMaxBlockBytes = 60000;

bool IsKept(DirectoryKind kind, uint16_t tag) {
    switch (kind) {
        case DirectoryKind::Main: return std::ranges::find(kKeptMainTags, tag) != std::end(kKeptMainTags);
        case DirectoryKind::Exif: return std::ranges::find(kKeptExifTags, tag) != std::end(kKeptExifTags);
        case DirectoryKind::Gps: return tag <= 0x001F;
        default: return false;
    }
}

std::optional<DirectoryKind> SubDirectoryKind(DirectoryKind parent, uint16_t tag) {
    if (parent == DirectoryKind::Main && tag == kTiffExifDirectoryTag) return DirectoryKind::Exif;
    if (parent == DirectoryKind::Main && tag == kTiffGpsDirectoryTag) return DirectoryKind::Gps;
    if (parent == DirectoryKind::Exif && tag == kTiffInteropDirectoryTag) return DirectoryKind::Interop;
    return std::nullopt;
}

struct ReadDirectory {
    TiffDirectory directory;
    DirectoryKind kind;
};

// Every directory of the block: the main one, the ones it leads to and the thumbnail's
// after it. None when one of them cannot be read whole, lies outside the block or is
// reached twice.
std::optional<std::vector<ReadDirectory>> ReadDirectories(const TiffView& tiff) {
    std::vector<ReadDirectory> found;
    struct Pending {
        uint32_t offset;
        DirectoryKind kind;
    };
    std::vector<Pending> pending = {{tiff.firstDirectory(), DirectoryKind::Main}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        std::optional<TiffDirectory> directory = tiff.Directory(next.offset);
        if (!directory || !directory->whole) return std::nullopt;
        uint32_t following = 0;
        if (!tiff.U32(directory->nextAt(), following)) return std::nullopt;
        for (const ReadDirectory& seen : found) {
            if (seen.directory.at == directory->at) return std::nullopt;
        }
        for (const TiffEntry& entry : directory->entries) {
            const std::optional<DirectoryKind> subKind = SubDirectoryKind(next.kind, entry.tag);
            if (!subKind) continue;
            const std::optional<uint32_t> pointer = tiff.Pointer(entry);
            if (!pointer) return std::nullopt;
            pending.push_back({*pointer, *subKind});
        }
        if (next.kind == DirectoryKind::Main && following != 0) pending.push_back({following, DirectoryKind::Thumbnail});
        found.push_back({std::move(*directory), next.kind});
    }
    return found;
}

bool Overlaps(const ExifByteRange& a, const ExifByteRange& b) { return a.begin < b.end && b.begin < a.end; }

bool IsInline(const TiffEntry& entry) { return entry.valueAt == entry.at + 8; }

// The bytes of the input that what is dropped used: the tables of dropped directories,
// the values of dropped entries, and the data the thumbnail's directory points at.
std::vector<ExifByteRange> DroppedRanges(const TiffView& tiff, const std::vector<ReadDirectory>& directories,
                                         bool keepGps) {
    std::vector<ExifByteRange> dropped;
    for (const auto& [directory, kind] : directories) {
        const bool keptDirectory = kind == DirectoryKind::Main || kind == DirectoryKind::Exif ||
                                   (kind == DirectoryKind::Gps && keepGps);
        if (!keptDirectory) dropped.push_back({directory.at, directory.end()});
        for (const TiffEntry& entry : directory.entries) {
            if (!keptDirectory || !IsKept(kind, entry.tag)) {
                if (!IsInline(entry)) dropped.push_back({entry.valueAt, entry.valueAt + entry.valueBytes});
            }
            if (kind != DirectoryKind::Thumbnail || entry.tag != 0x0201) continue;
            // The thumbnail's offset and length.
            const std::optional<uint32_t> offset = tiff.FirstInteger(entry);
            auto length = std::ranges::find(directory.entries, uint16_t{0x0202}, &TiffEntry::tag);
            const std::optional<uint32_t> bytes =
                length == directory.entries.end() ? std::nullopt : tiff.FirstInteger(*length);
            if (offset) dropped.push_back({*offset, bytes ? uint64_t{*offset} + *bytes : tiff.bytes().size()});
        }
    }
    return dropped;
}

// Lays out a new TIFF structure in the input's byte order.
class TiffBuilder {
public:
    explicit TiffBuilder(bool bigEndian) : bigEndian_(bigEndian) {
        bytes_ = {'E', 'x', 'i', 'f', 0, 0, uint8_t(bigEndian ? 'M' : 'I'), uint8_t(bigEndian ? 'M' : 'I')};
        Put16(42);
        Put32(8);
    }

    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        std::vector<uint8_t> value;  // in the block's byte order
    };

    // Writes a directory of `entries` (sorted by tag) with their values after it, and
    // answers where it starts; `valueFields` gets where each entry's value field lies, in tag order.
    uint32_t Directory(std::vector<Entry> entries, std::vector<size_t>* valueFields = nullptr) {
        std::ranges::sort(entries, {}, &Entry::tag);
        const uint32_t at = Offset();
        Put16(static_cast<uint16_t>(entries.size()));
        std::vector<std::pair<size_t, const Entry*>> outOfLine;
        for (const Entry& entry : entries) {
            Put16(entry.tag);
            Put16(entry.type);
            Put32(entry.count);
            if (valueFields) valueFields->push_back(bytes_.size());
            if (entry.value.size() <= 4) {
                bytes_.insert(bytes_.end(), entry.value.begin(), entry.value.end());
                bytes_.resize(bytes_.size() + 4 - entry.value.size(), 0);
            } else {
                outOfLine.emplace_back(bytes_.size(), &entry);
                Put32(0);
            }
        }
        Put32(0);  // no further directory: the thumbnail's is gone
        for (const auto& [field, entry] : outOfLine) {
            if (bytes_.size() % 2) bytes_.push_back(0);  // values start on a word boundary
            Patch32(field, Offset());
            bytes_.insert(bytes_.end(), entry->value.begin(), entry->value.end());
        }
        if (bytes_.size() % 2) bytes_.push_back(0);
        return at;
    }

    std::vector<uint8_t> Integer(uint16_t type, uint32_t value) const {
        std::vector<uint8_t> out;
        const int bytes = type == kTiffShort ? 2 : 4;
        for (int i = 0; i < bytes; ++i) {
            const int shift = bigEndian_ ? 8 * (bytes - 1 - i) : 8 * i;
            out.push_back(static_cast<uint8_t>(value >> shift));
        }
        return out;
    }

    void Patch32(size_t at, uint32_t value) {
        const std::vector<uint8_t> v = Integer(kTiffLong, value);
        std::copy(v.begin(), v.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    uint32_t Offset() const { return static_cast<uint32_t>(bytes_.size() - kExifSignatureBytes); }
    void Put16(uint16_t value) {
        const std::vector<uint8_t> v = Integer(kTiffShort, value);
        bytes_.insert(bytes_.end(), v.begin(), v.end());
    }
    void Put32(uint32_t value) {
        const std::vector<uint8_t> v = Integer(kTiffLong, value);
        bytes_.insert(bytes_.end(), v.begin(), v.end());
    }

    bool bigEndian_;
    std::vector<uint8_t> bytes_;
};

bool HasOrientationEntry(const TiffDirectory& main) {
    return std::ranges::find(main.entries, kTiffOrientationTag, &TiffEntry::tag) != main.entries.end();
}

// A block of the orientation alone.
OutputExif OrientationOnly(bool bigEndian, int orientation) {
    TiffBuilder builder(bigEndian);
    builder.Directory({{kTiffOrientationTag, kTiffShort, 1, builder.Integer(kTiffShort, uint32_t(orientation))}});
    return {builder.Take(), {}};
}

}  // namespace

OutputExif RewriteExif(std::span<const uint8_t> payload, uint32_t width, uint32_t height, bool keepGps,
                       OutputOrientation orientation) {
    const std::optional<TiffView> tiff = TiffView::OfExif(payload);
    if (!tiff) return {};
    const int storedOrientation = FindExifOrientation(payload).value;
    const int written = orientation == OutputOrientation::Upright ? 1 : storedOrientation;
    const std::optional<std::vector<ReadDirectory>> directories = ReadDirectories(*tiff);
    if (!directories) return written == 1 ? OutputExif{} : OrientationOnly(tiff->bigEndian(), written);

    const std::vector<ExifByteRange> dropped = DroppedRanges(*tiff, *directories, keepGps);
    const std::span<const uint8_t> data = tiff->bytes();
    TiffBuilder builder(tiff->bigEndian());
    OutputExif output;
    uint64_t budget = kMaxBlockBytes;

    // The kept entries of each kept directory, the first of each tag, with copies of their values.
    auto keptEntries = [&](DirectoryKind kind) {
        std::vector<TiffBuilder::Entry> entries;
        auto directory = std::ranges::find(*directories, kind, &ReadDirectory::kind);
        if (directory == directories->end()) return entries;
        for (const TiffEntry& entry : directory->directory.entries) {
            if (!IsKept(kind, entry.tag) || entry.valueBytes == 0 || entry.valueBytes > kMaxValueBytes) continue;
            if (std::ranges::find(entries, entry.tag, &TiffBuilder::Entry::tag) != entries.end()) continue;
            const ExifByteRange range{entry.valueAt, entry.valueAt + entry.valueBytes};
            if (range.end > data.size() || entry.valueBytes + 12 > budget) continue;
            if (!IsInline(entry) &&
                std::ranges::any_of(dropped, [&](const ExifByteRange& d) { return Overlaps(d, range); }))
                continue;
            budget -= entry.valueBytes + 12;
            std::vector<uint8_t> value(data.begin() + static_cast<std::ptrdiff_t>(range.begin),
                                       data.begin() + static_cast<std::ptrdiff_t>(range.end));
            if (kind == DirectoryKind::Exif &&
                (entry.tag == kTiffPixelXDimensionTag || entry.tag == kTiffPixelYDimensionTag)) {
                const uint32_t size = entry.tag == kTiffPixelXDimensionTag ? width : height;
                const uint16_t type = entry.type == kTiffShort && entry.count == 1 && size <= 0xFFFF ? kTiffShort : kTiffLong;
                entries.push_back({entry.tag, type, 1, builder.Integer(type, size)});
                continue;
            }
            if (!IsInline(entry)) output.copiedValues.push_back(range);
            entries.push_back({entry.tag, entry.type, entry.count, std::move(value)});
        }
        return entries;
    };

    std::vector<TiffBuilder::Entry> main = keptEntries(DirectoryKind::Main);
    const TiffDirectory& inputMain = directories->front().directory;
    if (HasOrientationEntry(inputMain) || written != 1)
        main.push_back({kTiffOrientationTag, kTiffShort, 1, builder.Integer(kTiffShort, uint32_t(written))});
    const std::vector<TiffBuilder::Entry> exif = keptEntries(DirectoryKind::Exif);
    const std::vector<TiffBuilder::Entry> gps = keepGps ? keptEntries(DirectoryKind::Gps) : std::vector<TiffBuilder::Entry>{};
    if (!exif.empty()) main.push_back({kTiffExifDirectoryTag, kTiffLong, 1, builder.Integer(kTiffLong, 0)});
    if (!gps.empty()) main.push_back({kTiffGpsDirectoryTag, kTiffLong, 1, builder.Integer(kTiffLong, 0)});
    if (main.empty()) return {};

    std::vector<size_t> mainFields;
    builder.Directory(main, &mainFields);
    // The pointers are the last entries by tag (0x8769, 0x8825), in that order.
    std::vector<TiffBuilder::Entry> sorted = main;
    std::ranges::sort(sorted, {}, &TiffBuilder::Entry::tag);
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].tag == kTiffExifDirectoryTag) builder.Patch32(mainFields[i], builder.Directory(exif));
        if (sorted[i].tag == kTiffGpsDirectoryTag) builder.Patch32(mainFields[i], builder.Directory(gps));
    }
    output.block = builder.Take();
    return output;
}

std::vector<uint8_t> ExifForOutput(std::span<const uint8_t> payload, uint32_t width, uint32_t height, bool keepGps,
                                   OutputOrientation orientation) {
    return RewriteExif(payload, width, height, keepGps, orientation).block;
}

}  // namespace quorvane
