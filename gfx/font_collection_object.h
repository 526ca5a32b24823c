#pragma once

#include <QStringList>

#include "drawing_object.h"

namespace quorvane {

// A set of font families to look names up in: the names of its families. An empty object
// stands for the fonts installed on the machine, which is what every lookup of the
// program uses. Destruction needs no release call.
class FontCollectionObject : public DrawingObject<QStringList> {};

}  // namespace quorvane
