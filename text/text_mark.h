#pragma once

#include <string>
#include <vector>

#include "batch/text_mark_style.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// Draws the text anti-aliased into a picture with alpha, just large enough for its
// lines, rim and shadow; lines are centred on each other. Refused with the reason for
// empty text, a family that is not installed, or a picture beyond the picture limits.
// Needs a QGuiApplication (the offscreen platform will do) on the calling thread.
Result<SharedPicture> RenderTextMark(const TextMarkStyle& style);

// The installed font families a mark can be written in: faces with Chinese letters
// first, Song (Ming) faces at their head, then the rest, each group in name order. The
// first one is the default family. Needs a QGuiApplication.
std::vector<std::string> MarkFontFamilies();

}  // namespace quorvane
