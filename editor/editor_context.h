#pragma once

#include <memory>
#include <optional>
#include <string>

#include "batch/batch_options.h"
#include "canvas/composition_canvas.h"
#include "canvas/object_template.h"
#include "picture/picture.h"
#include "storage/byte_block.h"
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
    // The watermark picture turned by `turnedDegrees`, made when the angle or the picture
    // changes so that drags and resizes never turn it again; null at angle 0.
    SharedPicture turnedWatermark = nullptr;
    int32_t turnedDegrees = 0;
    // The file of the last successful photo load, "" before any: exports read the photo's
    // metadata from it. The mark's file or text is the document's.
    std::string photoFile{};
    // The photo file's bytes as they were loaded, when it is a JPEG: an export at its own
    // quality carries the bits away from the mark over from them without reading it again.
    std::shared_ptr<const ByteBlock> photoBytes{};
    // The document's size and place were given while no photo was shown: the next photo
    // loaded lays the mark by them instead of keeping the mark's pixels.
    bool placementPending = false;
};

}  // namespace quorvane
