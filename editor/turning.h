#pragma once

#include <cstdint>

#include "editor/editor_context.h"
#include "result/result.h"

namespace quorvane {

// The picture watermark objects are made from: the watermark picture as it is turned.
const SharedPicture& ShownWatermarkPicture(const EditorContext& editor);

// `picture` turned by `degrees`, clockwise on screen; the picture itself at 0. Fails
// with the reason when the turned picture would be beyond the picture limits or
// cannot be held in memory.
Result<SharedPicture> TurnPicture(const SharedPicture& picture, int32_t degrees);

// Makes `picture`, turned by `degrees`, what watermark objects are made from. A picture
// that cannot be turned that far is reported and changes nothing; answers whether it
// was taken.
bool SetWatermarkPicture(EditorContext& editor, SharedPicture picture, int32_t degrees);

// The angle control changed: the watermark is turned about its centre, and the
// pattern follows. A mark that cannot be turned that far is reported and keeps its
// angle; answers whether the new angle was taken.
bool OnMarkAngleChanged(EditorContext& editor, int32_t degrees);

}  // namespace quorvane
