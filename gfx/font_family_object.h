#pragma once

#include <QString>
#include <string_view>

#include "drawing_object.h"

namespace quorvane {

class FontCollectionObject;

// A font family found by name: the family name that Qt is to draw with.
class FontFamilyObject : public DrawingObject<QString> {
public:
    // Releases the family; false at once, status untouched, when empty.
    bool Delete();

    // Looks `name` up in `collection`, or among the installed fonts (with the program's
    // substitutes, see font_substitution.h) when the collection is omitted or empty. On
    // success the found family replaces the object's; otherwise the status is
    // kStatusFontFamilyNotFound and the object is left as it was.
    bool CreateFromName(std::string_view name, const FontCollectionObject* collection = nullptr);
};

}  // namespace quorvane
