/*
 * Saves the composed canvas on the window's thread. It checks that there is a product picture,
 * asks for a name through the file dialog, and renders the whole drawing area into one image. That
 * image is written in a single step to the chosen name plus the output suffix, and the result is
 * then reported to the user. The window stays disabled while the picture is rendered and written.
 */
#include "watermark/saving.h"

#include <new>
#include <stdexcept>

#include "storage/file_io.h"
#include "watermark/editor_texts.h"
#include "watermark/sizing.h"

namespace quorvane {

namespace {

bool HasProductPicture(const EditorContext& editor) {
    const int32_t id = editor.state.pictureObjectId;
    return editor.canvas.GetObjectWidth(id) > 0 && editor.canvas.GetObjectHeight(id) > 0;
}

// Renders the drawing area and writes it; the reason for a failure, or empty. The
// image is released before returning: it is as large as the photo itself.
std::string WriteComposition(const CompositionCanvas& canvas, const std::string& outputName) {
    ByteBlock image;
    try {
        // The full drawing area from its top left; running out of memory and a length_error each
        // become a fixed reason instead of leaving the click handler.
        image = canvas.Snapshot(0, 0, canvas.width(), canvas.height());
    } catch (const std::bad_alloc&) {
        return "not enough memory to render the picture";
    } catch (const std::length_error&) {
        return "picture is too large for a BMP file";
    }
    // The image is destroyed when this returns, so it is gone before the message box appears.
    return WriteFileAtomically(outputName, image.bytes());
}

}  // namespace

std::string SaveOutputName(const std::string& chosenName) { return chosenName + std::string(kOutputNameSuffix); }

void OnSaveClicked(EditorContext& editor) {
    EditorControls& controls = editor.controls;
    if (!HasProductPicture(editor)) {
        controls.ShowMessage(NothingToSaveText(), std::string(kInfoCaption));
        return;
    }
    controls.SetFileDialogType(FileDialogType::Save);
    controls.SetFileDialogFilter(std::string(kSavePictureFilter));
    if (!controls.OpenFileDialog()) return;

    const std::string chosenName = controls.FileDialogFileName();
    // Disabled here and enabled again below, whichever way the write ends.
    controls.SetWindowEnabled(false);
    const std::string outputName = SaveOutputName(chosenName);
    const std::string failure = WriteComposition(editor.canvas, outputName);
    OnSizeChanged(editor);
    controls.SetWindowEnabled(true);
    // An empty reason means the write succeeded.
    if (failure.empty()) {
        controls.ShowMessage(SaveSucceededText(chosenName), std::string(kInfoCaption));
    } else {
        controls.ShowMessage(SaveFailedText(outputName, failure), std::string(kErrorCaption));
    }
}

}  // namespace quorvane
