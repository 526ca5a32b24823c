// What the seller sees is what every output gets: the view's picture, the export and a
// folder run's output of the same document agree, over marks, angles, tiling, the nine
// anchors and photos of both shapes, stored upright or on their side.

#include <filesystem>
#include <string>
#include <vector>

#include "../batch/test_batch_files.h"
#include "batch/batch_run.h"
#include "batch/export_photo.h"
#include "editor/loading.h"
#include "editor/mark_settings.h"
#include "editor/turning.h"
#include "editor_fixture.h"
#include "test_exif_block.h"
#include "test_jpeg_file.h"

namespace quorvane::testing_support {
namespace {

// A mark with invisible, half-seen and opaque parts, whose rows and columns all differ.
SharedPicture Mark(int32_t width, int32_t height) {
    // Premultiplication or alpha handling that differs between outputs shows up as byte
    // differences on this mark.
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = picture->row(y) + size_t(x) * 4;
            p[0] = uint8_t(200 + x % 50);
            p[1] = uint8_t(y * 9);
            p[2] = uint8_t(x * 3 + y);
            // The left fifth is opaque (columns 0 to 23 of a 120-wide mark). Elsewhere, pixels
            // where x + y divides by 3 are invisible and the rest are half seen at 140.
            p[3] = uint8_t(x < width / 5 ? 255 : (x + y) % 3 == 0 ? 0 : 140);
        }
    return picture;
}

// A reporter that drops every report, so the folder run prints nothing.
class Quiet : public BatchReporter {
    void Started(size_t) override {}
    void FileDone(const FileOutcome&) override {}
    void Note(const std::string&) override {}
    void Finished(const BatchSummary&) override {}
};

// Copied into a vector so it compares directly with ReadBytes of a written file.
std::vector<uint8_t> Bytes(const ByteBlock& block) { return {block.data(), block.data() + block.size()}; }

class Agreement : public EditorTest {
protected:
    // The photo in `file` shown with the mark placed as `document` says: the view's
    // picture, the export and a folder run's output of it must be the same file.
    void ExpectTheSamePicture(const std::filesystem::path& file, const BatchOptions& document) {
        // Placing the mark comes first, because the picture object's size, read next, is what the
        // snapshot covers.
        ASSERT_TRUE(PlaceMarkOnPhoto(editor, document));
        const int32_t width = canvas.GetObjectWidth(editor.state.pictureObjectId);
        const int32_t height = canvas.GetObjectHeight(editor.state.pictureObjectId);
        const std::vector<uint8_t> view = Bytes(canvas.Snapshot(0, 0, width, height));

        ExportRequest request;
        request.photoPath = file.string();
        // The export gets the canvas object's picture as the upright photo, the same pixels the
        // view shows.
        request.uprightPhoto = canvas.FindObject(editor.state.pictureObjectId)->picture;
        request.output = (folder / "export.bmp").string();
        request.format = OutputFormat::Bmp;
        request.layout = MarkLayout(editor);
        BatchOptions exportSettings = document;
        // Overwrite is set on a copy, because each of the 60 cases writes the same export.bmp.
        exportSettings.overwrite = true;
        ASSERT_TRUE(ExportPhoto(request, exportSettings, ShownWatermarkPicture(editor)));
        EXPECT_TRUE(testing_files::ReadBytes(request.output) == view) << "the export";

        // The run's settings come from the editor, not from `document`. The run can therefore only
        // match if placing the mark left the editor holding the document's settings.
        BatchOptions run = WindowSettings(editor);
        run.inputs = {file.string()};
        run.outputFolder = (folder / "run").string();
        // With the Bmp format this names the output after the photo's stem with .bmp, the path
        // read back below.
        run.namePattern = "{name}.{ext}";
        run.format = OutputFormat::Bmp;
        run.overwrite = true;
        run.jobs = 1;
        Quiet quiet;
        const BatchSummary summary = RunBatch(run, quiet, nullptr, ShownWatermarkPicture(editor));
        // On failure, the message shows the first file's reason, or the fatal error when no file
        // failed.
        ASSERT_EQ(summary.written, 1u) << (summary.failures.empty() ? summary.fatal : summary.failures[0].reason);
        EXPECT_TRUE(testing_files::ReadBytes(folder / "run" / (file.stem().string() + ".bmp")) == view)
            << "the folder run";
    }

    std::filesystem::path WritePhoto(const std::string& name, int32_t storedWidth, int32_t storedHeight,
                                     int orientation) {
        const std::filesystem::path file = folder / name;
        WriteBytes(file, testing_files::EncodeJpeg(*testing_files::DetailedPhoto(storedWidth, storedHeight), 92,
                                                   testing_files::ExifBlock(false, orientation)));
        return file;
    }
};

// Everything but angle, tiling and anchor stays fixed, so each case varies only those three on top
// of the photo and mark.
BatchOptions Document(int32_t angle, bool tiled, Anchor anchor) {
    BatchOptions document;
    document.angle = angle;
    document.tile = tiled;
    document.gap = {0, 4};
    document.anchor = anchor;
    document.marginX = document.marginY = {0, 3};
    document.sizeMode = SizeMode::ShortSideFraction;
    document.fraction = 0.3;
    document.transparency = 35;
    document.format = OutputFormat::Bmp;
    return document;
}

TEST_F(Agreement, TheViewTheExportAndTheFolderRunWriteTheSamePicture) {
    struct Photo {
        int32_t storedWidth, storedHeight;
        int orientation;  // EXIF: 6 and 8 are stored on their side
    };
    // Two wide and two tall photos, two of them stored on their side, plus one larger wide photo.
    const Photo photos[] = {{640, 480, 1}, {480, 640, 1}, {800, 600, 6}, {600, 800, 8}, {1600, 1200, 1}};
    const SharedPicture marks[] = {Mark(120, 48), Mark(36, 90)};
    const int32_t angles[] = {0, -30, 90};
    // Counted across all cases rather than reset per loop, so `anchor++ % 9` walks the nine
    // anchors over the 60 cases. That is 5 photos x 2 marks x 3 angles x 2 tilings.
    int anchor = 0;
    int cases = 0;
    for (const Photo& photo : photos) {
        // Named by the case count so far (photo-0, photo-12, ...), so each photo gets its own
        // file.
        const std::filesystem::path file =
            WritePhoto("photo-" + std::to_string(cases) + ".jpg", photo.storedWidth, photo.storedHeight, photo.orientation);
        LoadPicture(editor, file.string());
        ASSERT_TRUE(controls.messages.empty()) << controls.messages[0].text;
        for (const SharedPicture& mark : marks) {
            ASSERT_TRUE(UseWatermarkPicture(editor, mark));
            for (int32_t angle : angles) {
                for (bool tiled : {false, true}) {
                    const BatchOptions document = Document(angle, tiled, static_cast<Anchor>(anchor++ % 9));
                    SCOPED_TRACE(std::to_string(photo.storedWidth) + " x " + std::to_string(photo.storedHeight) +
                                 " stored, orientation " + std::to_string(photo.orientation) + ", mark " +
                                 std::to_string(mark->width()) + ", angle " + std::to_string(angle) +
                                 (tiled ? ", tiled" : "") + ", anchor " + std::to_string(static_cast<int>(document.anchor)));
                    ++cases;
                    ExpectTheSamePicture(file, document);
                }
            }
        }
    }
    // Guards against a loop that silently ran fewer cases.
    EXPECT_EQ(cases, 60);
}

// A phone's 12 MP photo stored on its side and a 24 MP one, as sellers load them.
TEST_F(Agreement, LargePhotosAgreeToo) {
    ASSERT_TRUE(UseWatermarkPicture(editor, Mark(600, 240)));
    const std::filesystem::path phone = WritePhoto("phone.jpg", 4000, 3000, 6);
    LoadPicture(editor, phone.string());
    // Stored 4000 x 3000 with orientation 6, the photo loads upright at 3000 wide.
    ASSERT_EQ(canvas.GetObjectWidth(editor.state.pictureObjectId), 3000);
    ExpectTheSamePicture(phone, Document(-30, true, Anchor::Centre));
    const std::filesystem::path large = WritePhoto("large.jpg", 6000, 4000, 1);
    LoadPicture(editor, large.string());
    ExpectTheSamePicture(large, Document(90, false, Anchor::BottomRight));
}

}  // namespace
}  // namespace quorvane::testing_support
