#pragma once

#include "canvas/composition_canvas.h"
#include "canvas/object_template.h"
#include "picture/picture.h"
#include "editor/editor_controls.h"
#include "editor/editor_state.h"

namespace quorvane {

// What every editor handler works on: its state, the canvas 显示动画框, the template
// 动画物体1 from which all objects are made, and the controls of the page.
struct EditorContext {
    EditorState state;
    CompositionCanvas& canvas;
    ObjectTemplate& objectTemplate;
    EditorControls& controls;
    // The picture every watermark object is made from: the template's sample picture
    // until the user loads a watermark, the loaded one after that. Kept apart from the
    // template because product pictures pass through the template too.
    SharedPicture watermarkPicture;
};

}  // namespace quorvane
