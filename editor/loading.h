#pragma once

#include <string>

#include "editor/editor_context.h"

namespace quorvane {

// 按钮1: asks for a product picture and loads it.
void OnLoadPictureClicked(EditorContext& editor);
// Replaces the product picture with the one in `fileName`, once it has been read and
// decoded off the window's thread. A file that cannot be read or decoded is reported and
// changes nothing.
void LoadPicture(EditorContext& editor, const std::string& fileName);
// 按钮2: asks for a watermark picture and loads it.
void OnLoadWatermarkClicked(EditorContext& editor);
// Makes the picture in `fileName` the watermark, where the watermark was, once it has
// been read and decoded off the window's thread. A file that cannot be read or decoded
// is reported and changes nothing.
void LoadWatermark(EditorContext& editor, const std::string& fileName);
// Makes `picture` the watermark, where the watermark was, turned to the mark's angle and
// tiled as the pattern is: a loaded file and a rendered text both come this way. A
// picture that cannot be turned to the angle is reported and not taken; answers whether
// it was.
bool UseWatermarkPicture(EditorContext& editor, SharedPicture picture);
// Makes `drawn`, the picture of `style`'s text, the watermark the same way, remembering
// the text so that the settings can name it.
void UseTextMark(EditorContext& editor, SharedPicture drawn, const TextMarkStyle& style);
// The text the text mark dialog starts from: the text of the mark shown, or else the one
// last confirmed there.
const TextMarkStyle& TextMarkToOffer(const EditorContext& editor, const TextMarkStyle& lastConfirmed);

}  // namespace quorvane
