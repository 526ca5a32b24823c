#include "picture/heif_boxes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace quorvane {
namespace {

// The brands of still images that libheif decodes: HEVC (heic, heix), the general
// image brands (mif1, mif2, miaf) and AV1 (avif). Sequences (msf1, hevc, avis) may
// also carry one of these for their still primary image.
constexpr std::array<const char*, 6> kStillBrands = {"heic", "heix", "mif1", "mif2", "miaf", "avif"};

uint32_t BigEndian32(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

struct Box {
    char type[4];
    std::span<const uint8_t> body;  // after the header
};

// The box that starts `bytes`, or none when its header or size does not fit in them.
std::optional<Box> BoxAt(std::span<const uint8_t> bytes, size_t& consumed) {
    if (bytes.size() < 8) return std::nullopt;
    uint64_t size = BigEndian32(bytes.data());
    size_t header = 8;
    if (size == 1) {
        if (bytes.size() < 16) return std::nullopt;
        size = (uint64_t{BigEndian32(bytes.data() + 8)} << 32) | BigEndian32(bytes.data() + 12);
        header = 16;
    } else if (size == 0) {
        size = bytes.size();  // to the end of the enclosing box
    }
    if (size < header || size > bytes.size()) return std::nullopt;
    Box box;
    std::memcpy(box.type, bytes.data() + 4, 4);
    box.body = bytes.subspan(header, static_cast<size_t>(size) - header);
    consumed = static_cast<size_t>(size);
    return box;
}

// The first child of type `type` among the boxes that fill `bytes`.
std::optional<std::span<const uint8_t>> Child(std::span<const uint8_t> bytes, const char* type) {
    while (!bytes.empty()) {
        size_t consumed = 0;
        std::optional<Box> box = BoxAt(bytes, consumed);
        if (!box) return std::nullopt;
        if (std::memcmp(box->type, type, 4) == 0) return box->body;
        bytes = bytes.subspan(consumed);
    }
    return std::nullopt;
}

bool HasChild(std::span<const uint8_t> bytes, const char* type) { return Child(bytes, type).has_value(); }

// Bounds-checked big-endian reading of a box's fields.
class FieldReader {
public:
    explicit FieldReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // A field of 0, 1, 2, 4 or 8 bytes; false when it does not fit.
    bool Read(size_t size, uint64_t& value) {
        if (size > 8 || size > bytes_.size() - at_) return false;
        value = 0;
        for (size_t i = 0; i < size; ++i) value = (value << 8) | bytes_[at_ + i];
        at_ += size;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// The item's data where the item location box puts it: its first extent, in the file
// (construction method 0) or in the meta box's idat (method 1); none when it lies outside.
std::optional<std::span<const uint8_t>> ItemData(std::span<const uint8_t> file, std::span<const uint8_t> metaChildren,
                                                 uint64_t item) {
    std::optional<std::span<const uint8_t>> iloc = Child(metaChildren, "iloc");
    if (!iloc) return std::nullopt;
    FieldReader in(*iloc);
    uint64_t version, flags, sizes, moreSizes, count;
    if (!in.Read(1, version) || !in.Read(3, flags) || version > 2 || !in.Read(1, sizes) || !in.Read(1, moreSizes) ||
        !in.Read(version < 2 ? 2 : 4, count))
        return std::nullopt;
    const size_t offsetSize = sizes >> 4, lengthSize = sizes & 15, baseSize = moreSizes >> 4;
    const size_t indexSize = version >= 1 ? (moreSizes & 15) : 0;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t id, method = 0, reference, base, extents;
        if (!in.Read(version < 2 ? 2 : 4, id)) return std::nullopt;
        if (version >= 1 && !in.Read(2, method)) return std::nullopt;
        if (!in.Read(2, reference) || !in.Read(baseSize, base) || !in.Read(2, extents)) return std::nullopt;
        std::optional<std::span<const uint8_t>> first;
        for (uint64_t e = 0; e < extents; ++e) {
            uint64_t index, offset, length;
            if (!in.Read(indexSize, index) || !in.Read(offsetSize, offset) || !in.Read(lengthSize, length))
                return std::nullopt;
            if (e > 0 || id != item) continue;
            std::span<const uint8_t> source = file;
            if ((method & 15) == 1) {
                std::optional<std::span<const uint8_t>> idat = Child(metaChildren, "idat");
                if (!idat) return std::nullopt;
                source = *idat;
            } else if ((method & 15) != 0) {
                return std::nullopt;
            }
            const uint64_t start = base + offset;
            if (start < base || start > source.size()) return std::nullopt;
            const uint64_t available = source.size() - start;
            first = source.subspan(static_cast<size_t>(start),
                                   static_cast<size_t>(length == 0 ? available : std::min(length, available)));
        }
        if (id == item) return first;
    }
    return std::nullopt;
}

// The item type the item information box gives `item`; none when not listed.
std::optional<std::array<uint8_t, 4>> ItemType(std::span<const uint8_t> iinf, uint64_t item) {
    // Version and flags, then the entry count: 16 bits in version 0, 32 bits after.
    if (iinf.empty()) return std::nullopt;
    const size_t entriesAt = iinf[0] == 0 ? 6 : 8;
    if (iinf.size() < entriesAt) return std::nullopt;
    std::span<const uint8_t> entries = iinf.subspan(entriesAt);
    while (!entries.empty()) {
        size_t consumed = 0;
        std::optional<Box> infe = BoxAt(entries, consumed);
        if (!infe) return std::nullopt;
        entries = entries.subspan(consumed);
        if (std::memcmp(infe->type, "infe", 4) != 0) continue;
        FieldReader in(infe->body);
        uint64_t version, flags, id, protection, type;
        if (!in.Read(1, version) || !in.Read(3, flags) || version < 2) continue;
        if (!in.Read(version == 2 ? 2 : 4, id) || !in.Read(2, protection) || !in.Read(4, type)) continue;
        if (id == item)
            return std::array<uint8_t, 4>{uint8_t(type >> 24), uint8_t(type >> 16), uint8_t(type >> 8), uint8_t(type)};
    }
    return std::nullopt;
}

// The output size of a grid or overlay description: after its version and flags (and an
// overlay's four fill values, or a grid's rows and columns), 16-bit sides, or 32-bit
// ones when the first flag is set.
bool ReadDerivedSize(std::span<const uint8_t> description, bool overlay, HeifLayout& layout) {
    FieldReader in(description);
    uint64_t version, flags, skipped;
    if (!in.Read(1, version) || !in.Read(1, flags) || !in.Read(overlay ? 8 : 2, skipped)) return false;
    const size_t side = (flags & 1) ? 4 : 2;
    return in.Read(side, layout.derivedWidth) && in.Read(side, layout.derivedHeight);
}

}  // namespace

bool HasHeifBrand(std::span<const uint8_t> bytes) {
    size_t consumed = 0;
    std::optional<Box> ftyp = BoxAt(bytes.first(std::min<size_t>(bytes.size(), 4096)), consumed);
    if (!ftyp || std::memcmp(ftyp->type, "ftyp", 4) != 0 || ftyp->body.size() < 8) return false;
    // The major brand, then (after the minor version) the compatible ones.
    auto named = [](const uint8_t* brand) {
        for (const char* still : kStillBrands)
            if (std::memcmp(brand, still, 4) == 0) return true;
        return false;
    };
    if (named(ftyp->body.data())) return true;
    for (size_t at = 8; at + 4 <= ftyp->body.size(); at += 4)
        if (named(ftyp->body.data() + at)) return true;
    return false;
}

HeifLayout ReadHeifLayout(std::span<const uint8_t> bytes) {
    HeifLayout layout;
    layout.heif = HasHeifBrand(bytes);
    if (!layout.heif) return layout;
    // meta, iinf and the property boxes are full boxes: four bytes of version and flags
    // come before their contents.
    std::optional<std::span<const uint8_t>> meta = Child(bytes, "meta");
    if (!meta || meta->size() < 4) return layout;
    const std::span<const uint8_t> children = meta->subspan(4);
    if (std::optional<std::span<const uint8_t>> iinf = Child(children, "iinf"); iinf && iinf->size() >= 6) {
        const uint8_t version = (*iinf)[0];
        if (version == 0) {
            layout.itemCount = (uint32_t{(*iinf)[4]} << 8) | (*iinf)[5];
        } else if (iinf->size() >= 8) {
            layout.itemCount = BigEndian32(iinf->data() + 4);
        }
    }
    if (std::optional<std::span<const uint8_t>> iprp = Child(children, "iprp"))
        if (std::optional<std::span<const uint8_t>> ipco = Child(*iprp, "ipco"))
            layout.ownTransforms = HasChild(*ipco, "irot") || HasChild(*ipco, "imir");

    std::optional<std::span<const uint8_t>> pitm = Child(children, "pitm");
    std::optional<std::span<const uint8_t>> iinf = Child(children, "iinf");
    uint64_t version, flags, primary;
    if (!pitm || !iinf) return layout;
    FieldReader in(*pitm);
    if (!in.Read(1, version) || !in.Read(3, flags) || !in.Read(version == 0 ? 2 : 4, primary)) return layout;
    const std::optional<std::array<uint8_t, 4>> type = ItemType(*iinf, primary);
    const bool grid = type && std::memcmp(type->data(), "grid", 4) == 0;
    const bool overlay = type && std::memcmp(type->data(), "iovl", 4) == 0;
    if (!grid && !overlay) return layout;
    layout.derived = true;
    if (std::optional<std::span<const uint8_t>> description = ItemData(bytes, children, primary))
        layout.derivedSizeRead = ReadDerivedSize(*description, overlay, layout);
    return layout;
}

}  // namespace quorvane
