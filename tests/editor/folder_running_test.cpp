// The window's folder run without its windows: the options a run gets, its checks and
// question, one run at a time, what later runs remember, the summary's texts, and the
// dialog's previews.

#include "editor_fixture.h"
#include "editor/exporting.h"
#include "editor/folder_marking.h"
#include "editor/folder_previewing.h"
#include "editor/folder_running.h"

namespace quorvane::testing_support {
namespace {

// Tests drive FolderRunning through one run's life, plus the free helpers that build the dialog's
// heading, previews and output folder. Begin checks the choices and the output folder, asks before
// replacing outputs already there, and moves the state from Idle to Running. RefuseWhileRunning
// and Cancel act only while a run is live, Started, FileDone and Progress report counts, and
// Finished returns the summary texts and goes back to Idle. Because the same running object
// persists through each test, later Begin calls see the earlier output folders and lastChoices.
// The fixture's photos folder holds two good BMPs and one damaged one, so every plan counts three
// photos.
class FolderRunningTest : public EditorTest {
protected:
    FolderRunningTest() {
        std::filesystem::create_directories(photos);
        WriteBmp("photos/a.bmp", 100, 80);
        WriteBmp("photos/c.bmp", 90, 120);
        // Only a signature and three bytes, so the header is incomplete: the photo is still
        // planned and counted, but decoding it fails.
        WriteBytes(photos / "b.bmp", {'B', 'M', 1, 2, 3});  // damaged
    }

    // One source, the photos folder, the second field false, and the output folder the caller
    // gives.
    FolderChoices Choices(const std::string& output) const { return {{photos.string()}, false, output}; }
    // The options come from running, so once a run has finished they carry its
    // earlierOutputFolders as well as the window's defaults.
    BatchOptions Options(const FolderChoices& choices) const { return running.Options(WindowExportDefaults(), choices); }

    std::filesystem::path photos = folder / "photos";
    FolderRunning running;
};

TEST_F(FolderRunningTest, OneRunAtATimeFromTheStartToItsSummary) {
    const FolderChoices choices = Choices((folder / "out").string());
    EXPECT_FALSE(running.RefuseWhileRunning(controls));
    FolderRunning::Beginning beginning = running.Begin(Options(choices), choices, controls);
    ASSERT_TRUE(beginning.run);
    // The out folder does not exist yet, so there is nothing to replace: Begin sets overwrite
    // without asking a question.
    EXPECT_TRUE(beginning.run->overwrite) << "nothing there yet to ask about";
    EXPECT_TRUE(controls.questions.empty());
    EXPECT_EQ(running.state(), FolderRunState::Running);

    // Refusal is checked in both busy states. Cancel on the first pass moves the state to
    // Cancelling, and the second pass shows the same message is still given.
    for (FolderRunState expected : {FolderRunState::Running, FolderRunState::Cancelling}) {
        controls.messages.clear();
        EXPECT_TRUE(running.RefuseWhileRunning(controls));
        ASSERT_EQ(controls.messages.size(), 1u);
        EXPECT_EQ(controls.messages[0].text, "批量加水印正在进行：请等它完成或取消后再开始下一次。");
        EXPECT_EQ(running.state(), expected);
        if (expected == FolderRunState::Running) {
            EXPECT_EQ(running.Cancel(), "正在取消：已开始的照片写完就停止…");
        }
    }

    // Started fixes the total at 3, and one FileDone makes the count read "1 / 3".
    running.Started(3);
    running.FileDone({"a.bmp", "a-marked.jpg", FileStatus::Written, {}, 0.5});
    const FolderProgressTexts progress = running.Progress(1.0);
    EXPECT_EQ(progress.done, 1u);
    EXPECT_EQ(progress.total, 3u);
    EXPECT_EQ(progress.count, "1 / 3");

    // Of 3 photos, 1 was written, 1 failed and 0 were skipped, so 3 - 1 - 1 - 0 = 1 is reported as
    // unprocessed. The English failure reason comes back in the window's language.
    BatchSummary summary;
    summary.total = 3;
    summary.written = 1;
    summary.cancelled = true;
    summary.failures.push_back({(photos / "b.bmp").string(), "file is empty"});
    const FolderSummaryTexts texts = running.Finished(summary);
    EXPECT_EQ(running.state(), FolderRunState::Idle);
    EXPECT_FALSE(running.RefuseWhileRunning(controls));
    EXPECT_EQ(texts.headline, "批量加水印已取消：已开始的照片都已完整写出，其余的没有处理。");
    EXPECT_EQ(texts.counts, "写出 1 张，失败 1 张，跳过 0 张，未处理 1 张（共 3 张）\n输出文件夹：" + choices.outputFolder);
    ASSERT_EQ(texts.failures.size(), 1u);
    EXPECT_EQ(texts.failures[0].file, (photos / "b.bmp").string());
    EXPECT_EQ(texts.failures[0].reason, "文件是空的");
}

TEST_F(FolderRunningTest, AHindranceOrANoToReplacingLeavesTheRunUnstarted) {
    FolderChoices none = Choices((folder / "out").string());
    // With no sources, Begin returns a note and no run.
    none.sources.clear();
    FolderRunning::Beginning beginning = running.Begin(Options(none), none, controls);
    EXPECT_FALSE(beginning.run);
    EXPECT_EQ(beginning.note, "请添加照片或文件夹");

    // Outputs of an earlier run already there.
    const FolderChoices choices = Choices((folder / "out").string());
    std::filesystem::create_directories(folder / "out");
    const BatchOptions options = Options(choices);
    // A one-byte file at every planned output makes all three jobs collide, which is why the
    // question speaks of 3 photos, the damaged one included.
    for (const BatchJob& job : PlanFolderRun(options).plan.jobs) WriteBytes(job.output, {1});
    // No comes first, so lastChoices is still unset when it is checked; Yes then starts the run
    // and records the choices.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        controls.questions.clear();
        controls.questionAnswer = yes;
        beginning = running.Begin(options, choices, controls);
        ASSERT_EQ(controls.questions.size(), 1u);
        EXPECT_EQ(controls.questions[0].text, "输出文件夹里已有 3 张照片的输出文件，要替换它们吗？");
        EXPECT_EQ(beginning.run.has_value(), yes);
        EXPECT_EQ(beginning.note, "");
        EXPECT_EQ(running.state(), yes ? FolderRunState::Running : FolderRunState::Idle);
        EXPECT_EQ(running.lastChoices().has_value(), yes);
    }
}

TEST_F(FolderRunningTest, AFolderARunMadeIsPassedOverByLaterRunsAndTheLastChoicesAreOffered) {
    std::filesystem::create_directories(folder / "existing");
    // This output folder lies inside the photos folder and does not exist yet, so the run creates
    // it; the other folder is made beforehand.
    const FolderChoices made = Choices((photos / "marked").string());
    const FolderChoices existing = Choices((folder / "existing").string());
    for (const FolderChoices& choices : {made, existing}) {
        ASSERT_TRUE(running.Begin(Options(choices), choices, controls).run);
        running.Finished({});
    }
    // Only the folder a run created is listed. The pre-existing one stays out, so later runs skip
    // just the folder made inside the photos.
    EXPECT_EQ(Options(existing).earlierOutputFolders, std::vector<std::string>{made.outputFolder});
    ASSERT_TRUE(running.lastChoices());
    EXPECT_EQ(running.lastChoices()->outputFolder, existing.outputFolder);
}

TEST(FolderPreviewHeading, SaysWhatTheChoicesComeToAndWhetherTheRunMayStart) {
    struct Case {
        const char* name;
        size_t photos, replaced;
        bool chosen, photoShown;
        FolderPreviewHeading expected;
    };
    const char* carry = "编辑页里还没有载入照片，水印的位置和大小无法沿用：请先载入一张照片并摆好水印，再批量加水印。";
    // Any replaced photo, or no photo shown in the editor, disables Start and adds a note. Zero
    // photos gives a note but leaves Start enabled.
    const Case cases[] = {
        {"photos", 3, 0, true, true, {"共 3 张照片", "", true}},
        {"none chosen", 0, 0, false, true, {"请添加照片或文件夹", "", true}},
        {"none found", 0, 0, true, true, {"没有找到照片", "", true}},
        {"outputs replace photos", 3, 2, true, true,
         {"共 3 张照片", "按当前的文件名规则，输出会覆盖输出文件夹里的 2 张原照片：请另选输出文件夹。", false}},
        {"no photo in the editor", 3, 0, true, false, {"共 3 张照片", carry, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolderRunPlan run;
        run.photos = c.photos;
        run.photosReplaced = c.replaced;
        const FolderPreviewHeading heading = PreviewHeading(run, c.chosen, c.photoShown);
        EXPECT_EQ(heading.photoCount, c.expected.photoCount);
        EXPECT_EQ(heading.note, c.expected.note);
        EXPECT_EQ(heading.startEnabled, c.expected.startEnabled);
    }
}

TEST_F(FolderRunningTest, PreviewsTheFirstPhotosAndStopsOnceNoLongerWanted) {
    const BatchOptions options = Options(Choices((folder / "out").string()));
    const SharedPicture mark = SolidPicture(20, 10, 0, 0, 255);
    // The keep-going callback is true only while asked < wantedRounds. With 5 both capped previews
    // arrive; with 1 only the first does, while the single heading is sent either way.
    for (size_t wantedRounds : {size_t(5), size_t(1)}) {
        SCOPED_TRACE(wantedRounds);
        std::vector<FolderPreviewHeading> headings;
        std::vector<FolderPreview> previews;
        size_t asked = 0;
        // 64 is the longer side of each preview picture, as checked below, and 2 caps how many
        // previews are made.
        MakeFolderPreviews(
            options, true, mark, 64, 2, [&] { return asked++ < wantedRounds; },
            [&](FolderPreviewHeading heading) { headings.push_back(heading); },
            [&](FolderPreview preview) { previews.push_back(preview); });
        ASSERT_EQ(headings.size(), 1u);
        EXPECT_EQ(headings[0].photoCount, "共 3 张照片");
        ASSERT_EQ(previews.size(), std::min<size_t>(2, wantedRounds));
        EXPECT_EQ(previews[0].photo, (photos / "a.bmp").string());
        ASSERT_NE(previews[0].picture, nullptr);
        EXPECT_EQ(std::max(previews[0].picture->width(), previews[0].picture->height()), 64);
        if (previews.size() > 1) {
            EXPECT_EQ(previews[1].index, 1u);
            // In name order a, b, c the second photo is the damaged b.bmp, so it comes with a
            // failure text and no picture.
            EXPECT_EQ(previews[1].picture, nullptr) << "the damaged photo";
            EXPECT_EQ(previews[1].failure, "BMP 文件头不完整") << "in the window's language";
        }
    }
}

// The output folder follows the photos while it is the one filled in for them, through a
// list emptied and filled again; a folder the user chose stays.
TEST_F(FolderRunningTest, TheOutputFolderFollowsThePhotosUntilTheUserChoosesOne) {
    const std::string shop = (folder / "shop").string(), summer = (folder / "summer").string();
    std::filesystem::create_directories(shop);
    std::filesystem::create_directories(summer);
    // The two defaults differ, so each case shows which photos the shown folder was filled in for.
    const std::string shopDefault = DefaultOutputFolder(shop), summerDefault = DefaultOutputFolder(summer);
    ASSERT_NE(shopDefault, summerDefault);
    struct Case {
        const char* name;
        std::string shown;
        std::vector<std::string> before, now;
        std::string expected;
    } cases[] = {
        {"nothing shown yet", "", {}, {shop}, shopDefault},
        {"the default of the photos before", shopDefault, {shop}, {summer, shop}, summerDefault},
        {"a file's default is its folder's", shopDefault, {shop + "/a.jpg"}, {summer}, summerDefault},
        {"the user's own folder", "/exports", {shop}, {summer}, "/exports"},
        {"a default, but of other photos", summerDefault, {shop}, {shop}, summerDefault},
        {"no photos now", shopDefault, {shop}, {}, shopDefault},
    };
    // For "a default, but of other photos", the shown folder is summer's default while the earlier
    // photos were shop's, so it counts as the user's choice and stays. With no photos now, the
    // shown folder stays as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutputFolderForSources(c.shown, c.before, c.now), c.expected);
    }
}

}  // namespace
}  // namespace quorvane::testing_support
