#pragma once

#include <cstdint>

#include "editor/editor_context.h"

namespace quorvane {

// The picture watermark objects are made from: the watermark picture as it is turned.
const SharedPicture& ShownWatermarkPicture(const EditorContext& editor);

// Makes `picture`, turned by `degrees` clockwise on screen, what watermark objects are
// made from; it is turned the way a batch run turns its mark, so both show the same. A picture
// that cannot be turned that far is reported and changes nothing; answers whether it
// was taken.
bool SetWatermarkPicture(EditorContext& editor, SharedPicture picture, int32_t degrees);

// The angle control changed: the watermark is turned about its centre, and the
// pattern follows. A mark that cannot be turned that far is reported and keeps its
// angle; answers whether the new angle was taken.
bool OnMarkAngleChanged(EditorContext& editor, int32_t degrees);

}  // namespace quorvane
