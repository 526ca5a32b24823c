#include "font_object.h"

#include <algorithm>
#include <cmath>

#include "drawing_state.h"
#include "font_collection_object.h"
#include "font_family_object.h"

namespace quorvane {

namespace {

// A font of `family`; the status it would be made with goes to `status`.
std::unique_ptr<QFont> MakeFont(const QString* family, float emSize, int32_t style, int32_t unit,
                                int32_t& status) {
    const float pixelsPerUnit = unit == kUnitDisplay ? 0 : PixelsPerUnit(unit);
    if (family == nullptr || pixelsPerUnit == 0 || !(emSize > 0) || !std::isfinite(emSize)) {
        status = kStatusInvalidParameter;
        return nullptr;
    }
    auto font = std::make_unique<QFont>(*family);
    font->setPixelSize(std::max(1, static_cast<int>(std::lround(emSize * pixelsPerUnit))));
    font->setBold((style & kFontStyleBold) != 0);
    font->setItalic((style & kFontStyleItalic) != 0);
    font->setUnderline((style & kFontStyleUnderline) != 0);
    font->setStrikeOut((style & kFontStyleStrikeout) != 0);
    status = kStatusOk;
    return font;
}

}  // namespace

FontObject::~FontObject() { Delete(); }

bool FontObject::Delete() {
    if (GetNativeHandle() == nullptr) return false;
    SetNativeHandle(nullptr);
    return StoreStatus(kStatusOk);
}

bool FontObject::CreateFromName(std::string_view familyName, float emSize, int32_t style,
                                int32_t unit) {
    FontFamilyObject family;
    {
        const FontCollectionObject installedFonts;
        family.CreateFromName(familyName, &installedFonts);
    }
    int32_t status = kStatusOk;
    std::unique_ptr<QFont> font = MakeFont(family.GetNativeHandle(), emSize, style, unit, status);
    // The font keeps its own copy of the family name.
    family.Delete();
    if (font != nullptr) SetNativeHandle(std::move(font));
    // The result is the font's status, not that of the family's release.
    return StoreStatus(status);
}

}  // namespace quorvane
