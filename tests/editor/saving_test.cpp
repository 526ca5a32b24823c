// Saving the composition: the output name, the file's contents, and the messages.

#include <tuple>

#include "abandoned_temporary.h"
#include "editor_fixture.h"
#include "editor/dragging.h"
#include "editor/exporting.h"
#include "editor/loading.h"
#include "editor/saving.h"
#include "editor/sizing.h"

namespace quorvane::testing_support {
namespace {

using Saving = EditorTest;

// The whole chosen path, extension included, is kept and "_.png" is appended to it, so "item.jpg"
// becomes "item.jpg_.png" and a bare "item" becomes "item_.png".
TEST(SaveOutputName, AppendsSuffixToChosenNameUnchanged) {
    EXPECT_EQ(SaveOutputName("/tmp/shop/item.jpg"), "/tmp/shop/item.jpg_.png");
    EXPECT_EQ(SaveOutputName("/tmp/shop/item.png"), "/tmp/shop/item.png_.png");
    EXPECT_EQ(SaveOutputName("item"), "item_.png");
}

// The dialog's answer is queued before the click, so the save runs straight through. No file
// exists at the output name yet, so the save should ask no replace question and should end with
// exactly one information message and the state back at Idle.
TEST_F(Saving, WritesDrawingAreaAsBmpAndReportsSuccess) {
    PutProductPicture(SolidPicture(30, 20, 10, 20, 30));
    const std::string chosen = (folder / "item.jpg").string();
    controls.AnswerNextDialog(chosen);
    OnSaveClicked(editor);

    EXPECT_EQ(controls.dialogType, FileDialogType::Save);
    EXPECT_EQ(controls.dialogFilter, "PNG文件|*.png|JPG文件|*.jpg");
    EXPECT_EQ(editor.state.saving, SaveState::Idle);
    EXPECT_TRUE(controls.questions.empty()) << "nothing to replace";
    ASSERT_EQ(controls.messages.size(), 1u);
    EXPECT_EQ(controls.messages[0].text, "文件 " + chosen + "_.png  保持成功");
    EXPECT_EQ(controls.messages[0].caption, "信息：");

    // The whole picture and nothing but it: the border is not part of the file.
    const std::vector<uint8_t> file = ReadBytes(chosen + "_.png");
    // A 54-byte BMP header plus 30 × 20 pixels of 4 bytes each gives 2454 bytes. Any border drawn
    // into the file would make it larger.
    ASSERT_EQ(file.size(), 54u + 30u * 20u * 4u);
    // The content starts like a BMP even though the name ends in .png.
    EXPECT_EQ(file[0], 'B');
    // The BMP header holds the width at offset 18 and the height at offset 22. Here they must be
    // the picture's own 30 and 20.
    EXPECT_EQ(Read32(file, 18), 30u);
    EXPECT_EQ(Read32(file, 22), 20u);
    // The pixel data starts right after the 54-byte header. It holds the three values given to
    // SolidPicture in the same order, followed by a zero fourth byte.
    EXPECT_EQ(file[54], 10);
    EXPECT_EQ(file[55], 20);
    EXPECT_EQ(file[56], 30);
    EXPECT_EQ(file[57], 0);
    // The index file.size() - 4 is the first byte of the final pixel, so the far end of the image
    // also holds picture content.
    EXPECT_EQ(file[file.size() - 4], 10) << "the last pixel is still the picture's";
}

// Each object as far as anything could change it: id, place, zoom, look, layer, order.
using ObjectSummary = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool, const Picture*>;
// The summary keeps canvas order and the picture pointer. A reordering or a swapped picture
// therefore counts as a change even when all the other fields match.
std::vector<ObjectSummary> Summary(const CompositionCanvas& canvas) {
    std::vector<ObjectSummary> summary;
    for (const CanvasObject& o : canvas.objects()) {
        summary.emplace_back(o.id, o.left, o.top, o.zoomX, o.zoomY, o.transparency, o.layer, o.visible,
                             o.picture.get());
    }
    return summary;
}

// The watermark is sized and dragged first. The test then saves twice under different names. The
// canvas and the watermark's stored place must come through untouched, and both files must be
// byte-identical. So anything a save moves or hides while it writes must be put back before it
// returns.
TEST_F(Saving, LeavesCompositionAsItWasSoSavingAgainWritesTheSame) {
    EditorCanvasEvents events{editor};
    canvas.SetEventSink(&events);
    PutProductPicture(SolidPicture(600, 400, 50, 50, 50));
    editor.watermarkPicture = SolidPicture(100, 80, 0, 0, 255);
    // Moving the slider to 500 and calling OnSizeChanged creates the watermark before the drag
    // starts.
    controls.sizeSlider.SetPosition(500);
    OnSizeChanged(editor);
    // Dragged toward the lower right in small steps, as a hand does.
    canvas.HandlePress(10, 10);
    // There are 61 moves of 5 right and 4 down, from (10, 10) to (310, 250), which is where the
    // release happens.
    for (int32_t step = 0; step <= 60; ++step) canvas.HandleMove(10 + 5 * step, 10 + 4 * step, true);
    canvas.HandleRelease(310, 250);
    // This guard makes sure the drag really moved the mark. Without it, an unmoved watermark would
    // make the later comparisons prove nothing.
    ASSERT_GT(Watermark()->left, 250);
    const std::vector<ObjectSummary> before = Summary(canvas);
    const EditorState stateBefore = editor.state;

    const std::string first = (folder / "first").string(), second = (folder / "second").string();
    controls.AnswerNextDialog(first);
    OnSaveClicked(editor);
    controls.AnswerNextDialog(second);
    OnSaveClicked(editor);

    EXPECT_EQ(Summary(canvas), before);
    EXPECT_EQ(editor.state.watermarkLeft, stateBefore.watermarkLeft);
    EXPECT_EQ(editor.state.watermarkTop, stateBefore.watermarkTop);
    const std::vector<uint8_t> firstFile = ReadBytes(first + "_.png");
    // The expected size is 54 + 600 × 400 × 4 = 960054 bytes, which is the photo's size alone.
    ASSERT_EQ(firstFile.size(), 54u + 600u * 400u * 4u);
    EXPECT_TRUE(firstFile == ReadBytes(second + "_.png"));
}

// The loop runs once with the answer No and once with Yes. Each round first writes 1000 bytes of 7
// at the output name and clears the recorded questions and messages, so each round is judged on
// its own.
TEST_F(Saving, ExistingOutputIsReplacedOnlyWhenTheUserSaysSo) {
    PutProductPicture(SolidPicture(8, 8, 1, 2, 3));
    const std::string chosen = (folder / "again").string();
    const std::vector<uint8_t> earlier(1000, 7);
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "Yes" : "No");
        WriteBytes(chosen + "_.png", earlier);
        controls.questions.clear();
        controls.messages.clear();
        controls.questionAnswer = answer;
        controls.AnswerNextDialog(chosen);
        OnSaveClicked(editor);

        // The question is asked in both rounds, before any write.
        ASSERT_EQ(controls.questions.size(), 1u);
        EXPECT_EQ(controls.questions[0].text, "文件 " + chosen + "_.png 已存在，要替换它吗？");
        EXPECT_EQ(controls.questions[0].caption, "确认：");
        if (answer) {
            // After Yes, the file is replaced by 54 + 8 × 8 × 4 = 310 bytes.
            EXPECT_EQ(ReadBytes(chosen + "_.png").size(), 54u + 8u * 8u * 4u);
            ASSERT_EQ(controls.messages.size(), 1u);
            EXPECT_EQ(controls.messages[0].caption, "信息：");
        } else {
            // After No, the old bytes stay, no message is shown and the save is over.
            EXPECT_EQ(ReadBytes(chosen + "_.png"), earlier);
            EXPECT_TRUE(controls.messages.empty());
            EXPECT_EQ(editor.state.saving, SaveState::Idle);
        }
    }
}

// One temporary file is named for the id from EndedProcessId and another for id 1. A save into
// that folder must remove only the first, keep the second and still write its own output.
TEST_F(Saving, ClearsWhatAKilledSaveLeftInTheFolder) {
    const std::string killed = TemporaryNameOf(EndedProcessId());
    const std::string running = TemporaryNameOf(1);
    WriteBytes(folder / killed, std::vector<uint8_t>(100, 1));
    WriteBytes(folder / running, std::vector<uint8_t>(100, 1));
    PutProductPicture(SolidPicture(8, 8, 1, 2, 3));
    controls.AnswerNextDialog((folder / "item").string());
    OnSaveClicked(editor);
    EXPECT_FALSE(std::filesystem::exists(folder / killed));
    EXPECT_TRUE(std::filesystem::exists(folder / running));
    EXPECT_TRUE(std::filesystem::exists(folder / "item_.png"));
}

TEST_F(Saving, FailedWriteIsReportedNotCelebrated) {
    struct Case {
        std::string chosen;
        const char* reason;  // as the window shows it
    };
    // A directory named like the output occupies the name that "taken" would produce.
    std::filesystem::create_directories(folder / "taken_.png");
    const Case cases[] = {
        {(folder / "no-such-folder" / "item").string(), "文件或文件夹不存在"},
        {(folder / "taken").string(), "已有同名的文件夹"},
    };
    PutProductPicture(SolidPicture(8, 8, 1, 2, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        controls.messages.clear();
        controls.AnswerNextDialog(c.chosen);
        OnSaveClicked(editor);
        ASSERT_EQ(controls.messages.size(), 1u);
        const ShownMessage& shown = controls.messages[0];
        EXPECT_EQ(shown.caption, "错误：");
        EXPECT_EQ(shown.text, "文件 " + c.chosen + "_.png 保存失败：" + c.reason);
        EXPECT_EQ(editor.state.saving, SaveState::Idle) << "the save is over";
    }
    // A folder at the output name is never treated as a file to replace, so no question is asked
    // and the folder survives both attempts.
    EXPECT_TRUE(controls.questions.empty()) << "a folder is not offered for replacing";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken_.png"));
}

// The window answers while the file is written; what would start on a file meanwhile is
// refused with a word, and the save's own question, message and file are as ever.
TEST_F(Saving, WhileAFileIsWrittenTheWindowAnswersButRefusesFurtherFileWork) {
    // An existing 10-byte output makes the replace question come first. holdWork keeps the write
    // queued until ReleaseHeldWork.
    PutProductPicture(SolidPicture(30, 20, 10, 20, 30));
    editor.photoFile = (folder / "shown.jpg").string();
    const std::string photo = WriteBmp("next.bmp", 40, 30).string();
    const std::string chosen = (folder / "item").string();
    WriteBytes(chosen + "_.png", std::vector<uint8_t>(10, 7));
    controls.questionAnswer = true;
    controls.holdWork = true;
    controls.AnswerNextDialog(chosen);
    OnSaveClicked(editor);
    // After the click there is exactly one queued piece of work, the question has already been
    // answered, and the state reads Saving.
    ASSERT_EQ(controls.HeldWork(), 1u);
    ASSERT_EQ(controls.questions.size(), 1u) << "asked before the write, as ever";
    EXPECT_EQ(editor.state.saving, SaveState::Saving);

    // Every attempt below must show this one text.
    const std::string refused = "正在保存图片：请等它完成后再试。";
    struct Attempt {
        const char* what;
        std::function<void()> run;
    };
    const Attempt attempts[] = {
        {"save again", [&] { OnSaveClicked(editor); }},
        {"load photo button", [&] { OnLoadPictureClicked(editor); }},
        {"load mark button", [&] { OnLoadWatermarkClicked(editor); }},
        {"photo dropped", [&] { LoadPicture(editor, photo); }},
        {"export", [&] { EXPECT_FALSE(ReadyToExport(editor)); }},
    };
    // Each attempt must show only the refusal, open no dialog beyond the save's own, and queue no
    // new work.
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        controls.messages.clear();
        attempt.run();
        ASSERT_EQ(controls.messages.size(), 1u);
        EXPECT_EQ(controls.messages[0].text, refused);
        EXPECT_EQ(controls.dialogsOpened, 1) << "no file is asked for";
        EXPECT_EQ(controls.HeldWork(), 1u) << "nothing more is started";
    }
    // The output still holds its old 10 bytes while the write is held.
    EXPECT_EQ(ReadBytes(chosen + "_.png").size(), 10u) << "not written before the work runs";

    controls.messages.clear();
    // Releasing runs the write. The state returns to Idle, one success message appears and the
    // file grows to 2454 bytes.
    controls.ReleaseHeldWork();
    EXPECT_EQ(editor.state.saving, SaveState::Idle);
    ASSERT_EQ(controls.messages.size(), 1u);
    EXPECT_EQ(controls.messages[0].text, "文件 " + chosen + "_.png  保持成功");
    EXPECT_EQ(ReadBytes(chosen + "_.png").size(), 54u + 30u * 20u * 4u);

    // Once written, file work goes on as before.
    controls.messages.clear();
    // holdWork is still set, so the load is queued too. Once released, it updates photoFile
    // without any message.
    LoadPicture(editor, photo);
    controls.ReleaseHeldWork();
    EXPECT_TRUE(controls.messages.empty());
    EXPECT_EQ(editor.photoFile, photo);
}

// The watermark exists but no photo does. The save stops before any dialog, writes nothing,
// explains why and leaves the state at Idle.
TEST_F(Saving, WithoutPictureNothingIsWrittenAndUserIsTold) {
    RecreateWatermark(editor, 0, 0);  // a watermark alone is not a picture to save
    controls.AnswerNextDialog((folder / "empty").string());
    OnSaveClicked(editor);
    EXPECT_EQ(controls.dialogsOpened, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "empty_.png"));
    ASSERT_EQ(controls.messages.size(), 1u);
    EXPECT_EQ(controls.messages[0].text, "没有可保存的图片：请先载入图片。");
    EXPECT_EQ(editor.state.saving, SaveState::Idle);
}

// No answer was queued, so the dialog returns without a name. Nothing is written, no message is
// shown and the folder stays empty.
TEST_F(Saving, CancelledDialogWritesNothing) {
    PutProductPicture(SolidPicture(8, 8, 1, 2, 3));
    OnSaveClicked(editor);
    EXPECT_EQ(controls.dialogsOpened, 1);
    EXPECT_TRUE(controls.messages.empty());
    EXPECT_EQ(editor.state.saving, SaveState::Idle);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace quorvane::testing_support
