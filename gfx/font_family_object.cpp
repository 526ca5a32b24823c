/*
 * Family lookup by name: the name becomes a QString, then is matched case-insensitively against a
 * collection's names or resolved among installed fonts when there is no list; only a found name
 * replaces the held one.
 */
#include "font_family_object.h"

#include "drawing_state.h"
#include "font_collection_object.h"
#include "font_substitution.h"
#include "text_conversion.h"

namespace quorvane {

bool FontFamilyObject::Delete() {
    if (GetNativeHandle() == nullptr) return false;
    SetNativeHandle(nullptr);
    return StoreStatus(kStatusOk);
}

bool FontFamilyObject::CreateFromName(std::string_view name,
                                      const FontCollectionObject* collection) {
    const QString wanted = ToWideText(name);
    const QStringList* families = collection != nullptr ? collection->GetNativeHandle() : nullptr;
    QString found;
    if (families == nullptr) {
        // A collection with no handle counts as the installed fonts.
        found = ResolveInstalledFamily(wanted);
    } else if (families->contains(wanted, Qt::CaseInsensitive)) {
        // Keeps the caller's spelling, not the collection's, when only case differs.
        found = wanted;
    }
    if (found.isEmpty()) return StoreStatus(kStatusFontFamilyNotFound);
    SetNativeHandle(std::make_unique<QString>(found));
    return StoreStatus(kStatusOk);
}

}  // namespace quorvane
