#include "picture/heif_boxes.h"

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
    return layout;
}

}  // namespace quorvane
