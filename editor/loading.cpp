#include "editor/loading.h"

#include <memory>
#include <optional>
#include <utility>

#include "picture/decode_picture.h"
#include "picture/picture_limits.h"
#include "storage/file_io.h"
#include "picture/upright_decode.h"
#include "editor/editor_texts.h"
#include "editor/mark_settings.h"
#include "editor/picture_files.h"
#include "editor/saving.h"
#include "editor/sizing.h"
#include "editor/tiling.h"
#include "editor/turning.h"

namespace quorvane {

namespace {

bool AskForPictureFile(EditorControls& controls) {
    controls.SetFileDialogType(FileDialogType::Open);
    controls.SetFileDialogFilter(OpenPictureFilter());
    return controls.OpenFileDialog();
}

using PictureDecoder = Result<SharedPicture> (*)(std::span<const uint8_t>);
using PictureUse = void (*)(EditorContext&, SharedPicture, std::shared_ptr<const ByteBlock> bytes,
                            const std::string& fileName);

// Reads and decodes off the window's thread, which a large photo would hold for longer
// than a frame; then hands the picture and the file's bytes to `use` on the window's
// thread, or tells the user why there is none.
void LoadPictureFile(EditorContext& editor, const std::string& fileName, PictureDecoder decode, PictureUse use) {
    if (SaveUnderWay(editor)) return;
    struct Loaded {
        SharedPicture picture;
        std::shared_ptr<const ByteBlock> bytes;
    };
    auto read = std::make_shared<std::optional<Result<Loaded>>>();
    editor.controls.RunOffWindowThread(
        [read, fileName, decode] {
            Result<ByteBlock> file = ReadWholeFile(fileName, kMaxPictureFileBytes);
            if (!file) {
                read->emplace(Fail(file.reason()));
                return;
            }
            auto bytes = std::make_shared<const ByteBlock>(std::move(file).value());
            Result<SharedPicture> decoded = decode(bytes->bytes());
            if (decoded)
                read->emplace(Loaded{std::move(decoded).value(), std::move(bytes)});
            else
                read->emplace(Fail(decoded.reason()));
        },
        [&editor, read, fileName, use] {
            Result<Loaded>& loaded = **read;
            if (!loaded) {
                editor.controls.ShowMessage(LoadFailedText(fileName, loaded.reason()), std::string(kErrorCaption));
                return;
            }
            use(editor, std::move(loaded->picture), std::move(loaded->bytes), fileName);
        });
}

void PlacePicture(EditorContext& editor, SharedPicture picture, std::shared_ptr<const ByteBlock> bytes,
                  const std::string& fileName) {
    // A mark on the photo shown goes to the same place relative to the next one, at the
    // same share of its size, as a folder run carries it; without one, the next mark
    // comes at the origin and full size.
    const bool carried = editor.placementPending || (editor.canvas.FindObject(editor.state.pictureObjectId) != nullptr &&
                                                     editor.canvas.FindObject(editor.state.watermarkObjectId) != nullptr);
    editor.controls.SetSizeSliderMaximum(kSizeSliderMaximum);
    editor.controls.SetSizeSliderMinimum(kSizeSliderMinimum);
    if (!carried) {
        // A mark shown before any photo keeps its place and size, and the slider shows it.
        if (editor.canvas.FindObject(editor.state.watermarkObjectId) == nullptr) {
            editor.state.watermarkTop = 0;
            editor.state.watermarkLeft = 0;
            editor.state.markZoom = kSizeSliderMaximum;
        }
        editor.controls.SetSizeSliderPosition(editor.state.markZoom);
    }

    editor.objectTemplate.SetPicture(std::move(picture));
    editor.objectTemplate.SetLayer(1);
    // A size change leaves its zoom in the template; the photo is always shown 1:1.
    editor.objectTemplate.SetZoom(1000);
    // One product picture at a time: the old one would only cost memory under the new.
    editor.canvas.RemoveObject(editor.state.pictureObjectId);
    editor.state.pictureObjectId = editor.canvas.CreateObject(editor.objectTemplate, 0, 0, true);
    FitCanvasToPicture(editor);
    // The pattern covers the new photo.
    if (carried)
        PlaceMarkOnPhoto(editor, MarkDocument(editor.state.document));
    else {
        LayTiles(editor);
        RecordMarkPlace(editor);
    }
    editor.photoFile = fileName;
    // Only a JPEG's blocks are kept by an export; any other file's bytes are let go.
    editor.photoBytes = SniffPictureFormat(bytes->bytes()) == PictureFormat::Jpeg ? std::move(bytes) : nullptr;
}

void PlaceWatermark(EditorContext& editor, SharedPicture picture, std::shared_ptr<const ByteBlock>,
                    const std::string& fileName) {
    if (!UseWatermarkPicture(editor, std::move(picture))) return;
    editor.state.document.watermark = fileName;
    editor.state.document.textMark = {};
}

}  // namespace

void OnLoadPictureClicked(EditorContext& editor) {
    if (SaveUnderWay(editor) || !AskForPictureFile(editor.controls)) return;
    LoadPicture(editor, editor.controls.FileDialogFileName());
}

void LoadPicture(EditorContext& editor, const std::string& fileName) {
    // Decoded first: a failure must leave the canvas, the template and the sliders as
    // they were. A phone photo is turned upright as it is loaded, so what the user sees
    // and saves stands the way the shop will show it.
    LoadPictureFile(editor, fileName, DecodeUprightPicture, PlacePicture);
}

void OnLoadWatermarkClicked(EditorContext& editor) {
    if (SaveUnderWay(editor) || !AskForPictureFile(editor.controls)) return;
    LoadWatermark(editor, editor.controls.FileDialogFileName());
}

void LoadWatermark(EditorContext& editor, const std::string& fileName) {
    LoadPictureFile(editor, fileName, DecodePicture, PlaceWatermark);
}

void UseTextMark(EditorContext& editor, SharedPicture drawn, const TextMarkStyle& style) {
    if (!UseWatermarkPicture(editor, std::move(drawn))) return;
    editor.state.document.watermark.clear();
    editor.state.document.textMark = style;
}

const TextMarkStyle& TextMarkToOffer(const EditorContext& editor, const TextMarkStyle& lastConfirmed) {
    return editor.state.document.textMark.text.empty() ? lastConfirmed : editor.state.document.textMark;
}

bool UseWatermarkPicture(EditorContext& editor, SharedPicture picture) {
    if (!SetWatermarkPicture(editor, std::move(picture), editor.turnedDegrees)) return false;
    editor.objectTemplate.SetPicture(ShownWatermarkPicture(editor));
    editor.objectTemplate.SetLayer(2);
    editor.controls.SetSizeSliderPosition(editor.state.markZoom);
    RecreateWatermark(editor, editor.state.watermarkLeft, editor.state.watermarkTop);
    RememberWatermarkCentre(editor);
    LayTiles(editor);
    RecordMarkPlace(editor);
    return true;
}

}  // namespace quorvane
