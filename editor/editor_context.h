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
    // The watermark picture turned by the state's angle, made when the angle or the
    // picture changes so that drags and resizes never turn it again; null at angle 0.
    SharedPicture turnedWatermark = nullptr;
    // The files of the last successful loads, "" before any: exports read the photo's
    // metadata from its file, and presets and the last settings name the mark's file.
    // While watermarkFile is "" the mark is the sample, or the text in watermarkText.
    std::string photoFile{};
    std::string watermarkFile{};
    // The photo file's bytes as they were loaded, when it is a JPEG: an export at its own
    // quality carries the bits away from the mark over from them without reading it again.
    std::shared_ptr<const ByteBlock> photoBytes{};
    // The text and its look the mark was drawn from; its text is "" unless it was.
    TextMarkStyle watermarkText{};
    // How the window exports and marks folders: the output's settings, kept between
    // exports and runs.
    BatchOptions exportSettings{};
    // Settings whose size and place wait for a photo to be placed on: the next photo
    // loaded takes them instead of the place of the mark before.
    std::optional<BatchOptions> pendingPlacement{};
};

}  // namespace quorvane
