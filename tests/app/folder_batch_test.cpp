// Marking a folder from the window: the mark carried from the editor's photo, the dialog's
// refusals, drops that open it, and whole runs with their progress, cancel and summary.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "batch/batch_run.h"
#include "batch/watermark_placement.h"
#include "canvas/zoomed_picture_cache.h"
#include "embedded_resources.h"
#include "folder_batch.h"
#include "program_window_test.h"
#include "wait_for_loads.h"
#include "editor/loading.h"
#include "editor/mark_settings.h"
#include "editor/sizing.h"
#include "editor/tiling.h"
#include "editor/turning.h"
#include "message_box.h"
#include "open_address.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files a folder holds, by name; temporaries included, so that none can hide.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class FolderBatchTest : public ProgramWindowTest {
protected:
    void SetUp() override {
        ProgramWindowTest::SetUp();
        fs::create_directories(photos);
    }

    EditorContext& editor() { return loaded->editorPage->context(); }
    FolderBatch& batch() { return loaded->editorPage->folderBatch(); }

    fs::path WritePhoto(const fs::path& path, int width, int height) {
        QImage photo(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) photo.setPixel(x, y, qRgb(x * 7 % 256, y * 3 % 256, (x ^ y) % 256));
        EXPECT_TRUE(photo.save(QString::fromStdString(path.string()), nullptr, 90));
        return path;
    }
    void WriteBytes(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    // The editor's photo with the sample mark at `left`, `top` and `size` per mille, as
    // a drag and the size slider leave it.
    void PlaceMarkOnPhoto(int width, int height, int32_t left, int32_t top, int32_t size) {
        LoadPicture(editor(), WritePhoto(folder / "editor-photo.png", width, height).string());
        WaitForLoads();
        editor().controls.SetSizeSliderPosition(size);
        OnSizeChanged(editor());
        RecreateWatermark(editor(), left, top);
        RememberWatermarkCentre(editor());
        RecordMarkPlace(editor());  // as a drag leaves it
    }

    void OpenWith(const std::vector<fs::path>& sources, const fs::path& output) {
        QStringList paths;
        for (const fs::path& source : sources) paths << QString::fromStdString(source.string());
        batch().Open(paths);
        batch().dialog()->SetOutputFolder(QString::fromStdString(output.string()));
    }
    // The dialog's checks and previews run off the window's thread; their results are posted.
    void SettleDialog() {
        QTest::qWait(200);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !batch().dialog()->findChild<QLabel*>(QStringLiteral("photoCount"))->text().isEmpty();
        }, 20000));
        QTest::qWait(50);
    }
    std::string Note() { return batch().dialog()->findChild<QLabel*>(QStringLiteral("markFolderNote"))->text().toStdString(); }
    bool StartEnabled() { return batch().dialog()->findChild<QPushButton*>(QStringLiteral("startMarking"))->isEnabled(); }

    void Start() {
        QTest::keyClick(batch().dialog(), Qt::Key_Return);  // Enter starts
        ASSERT_NE(batch().progressWindow(), nullptr) << Note();
    }
    void WaitForSummary() { ASSERT_TRUE(QTest::qWaitFor([&] { return batch().summaryDialog() != nullptr; }, 60000)); }
    std::string SummaryText(const char* name) {
        return batch().summaryDialog()->findChild<QLabel*>(QString::fromLatin1(name))->text().toStdString();
    }

    // A plain RunBatch with `options` and the sample mark read from a file (turned there by
    // the options' angle) writes the very files the window's run wrote.
    void ExpectWhatAPlainRunWrites(const BatchOptions& options, size_t written) {
        BatchOptions plain = options;
        plain.outputFolder = (folder / "plain").string();
        plain.watermark = (folder / "mark.png").string();
        const std::span<const uint8_t> sample = SampleWatermarkImage();
        WriteBytes(plain.watermark, std::string_view(reinterpret_cast<const char*>(sample.data()), sample.size()));
        class Quiet : public BatchReporter {
            void Started(size_t) override {}
            void FileDone(const FileOutcome&) override {}
            void Note(const std::string&) override {}
            void Finished(const BatchSummary&) override {}
        } quiet;
        ASSERT_EQ(RunBatch(plain, quiet).written, written);
        ASSERT_EQ(FileNames(output), FileNames(plain.outputFolder));
        for (const std::string& name : FileNames(output)) {
            SCOPED_TRACE(name);
            EXPECT_EQ(ReadAll(output / name), ReadAll(fs::path(plain.outputFolder) / name));
        }
    }

    fs::path photos = folder / "photos";
    fs::path output = folder / "marked";
};

TEST_F(FolderBatchTest, TheMarkLandsOnEachPhotoWhereItSitsOnTheEditorsPhoto) {
    PlaceMarkOnPhoto(400, 300, 280, 190, 400);
    const CompositionCanvas& canvas = editor().canvas;
    const int32_t mark = editor().state.watermarkObjectId;
    OpenWith({photos}, output);
    const BatchOptions options = batch().ChosenOptions();
    EXPECT_EQ(options.transparency, editor().controls.OpacitySliderPosition());

    // The same photo again gets the mark where the editor shows it.
    const SharedPicture& sample = editor().watermarkPicture;
    const Result<WatermarkLayout> same = PlaceWatermark(options, 400, 300, sample->width(), sample->height());
    ASSERT_TRUE(same) << same.reason();
    EXPECT_NEAR(same->left, canvas.GetObjectLeft(mark), 1);
    EXPECT_NEAR(same->top, canvas.GetObjectTop(mark), 1);
    EXPECT_NEAR(ZoomedSide(sample->width(), same->zoom), canvas.GetObjectWidth(mark), 1);

    // A photo twice the size gets it twice as large, as far in from the same corner.
    const Result<WatermarkLayout> twice = PlaceWatermark(options, 800, 600, sample->width(), sample->height());
    ASSERT_TRUE(twice) << twice.reason();
    EXPECT_NEAR(ZoomedSide(sample->width(), twice->zoom), 2 * canvas.GetObjectWidth(mark), 2);
    EXPECT_NEAR(twice->left, 2 * canvas.GetObjectLeft(mark), 2);
    EXPECT_NEAR(twice->top, 2 * canvas.GetObjectTop(mark), 2);

    // A portrait photo of the same shorter side keeps the mark's size and its gaps to the
    // corner it was near: 20 from the right, 10 from the bottom.
    const Result<WatermarkLayout> portrait = PlaceWatermark(options, 300, 400, sample->width(), sample->height());
    ASSERT_TRUE(portrait) << portrait.reason();
    EXPECT_NEAR(portrait->left, 300 - 20 - canvas.GetObjectWidth(mark), 1);
    EXPECT_NEAR(portrait->top, 400 - 10 - canvas.GetObjectHeight(mark), 1);
}

TEST_F(FolderBatchTest, WithoutAPhotoTheDialogSaysThePlacementCannotBeCarried) {
    WritePhoto(photos / "a.jpg", 64, 48);
    OpenWith({photos}, output);
    SettleDialog();
    EXPECT_NE(Note().find("还没有载入照片"), std::string::npos) << Note();
    EXPECT_FALSE(StartEnabled());
    QTest::keyClick(batch().dialog(), Qt::Key_Return);
    EXPECT_EQ(batch().progressWindow(), nullptr);
    QTest::keyClick(batch().dialog(), Qt::Key_Escape);
    EXPECT_FALSE(batch().dialog()->isVisible());
}

TEST_F(FolderBatchTest, ThePhotosOwnFolderIsRefusedOnlyWhereTheNamesWouldReplaceThem) {
    PlaceMarkOnPhoto(400, 300, 10, 10, 300);
    WritePhoto(photos / "a.jpg", 64, 48);
    WritePhoto(photos / "b.jpg", 64, 48);
    struct Case {
        const char* pattern;
        bool refused;
    };
    for (const Case& c : {Case{"{name}.{ext}", true}, Case{"{name}-marked.{ext}", false}}) {
        SCOPED_TRACE(c.pattern);
        editor().state.document.namePattern = c.pattern;
        OpenWith({photos}, photos);
        SettleDialog();
        EXPECT_EQ(!StartEnabled(), c.refused);
        EXPECT_EQ(Note().find("覆盖") != std::string::npos, c.refused) << Note();
        QTest::keyClick(batch().dialog(), Qt::Key_Escape);
    }
}

TEST_F(FolderBatchTest, FoldersAndSeveralPhotosDroppedOnTheViewOpenTheDialog) {
    const fs::path a = WritePhoto(photos / "a.png", 40, 30);
    const fs::path b = WritePhoto(photos / "b.png", 40, 30);
    WriteBytes(folder / "notes.txt", "hi");
    struct Case {
        const char* what;
        std::vector<fs::path> dropped;
        bool opens;
        qsizetype sources;
    };
    const Case cases[] = {
        {"a folder", {photos}, true, 1},
        {"two photos", {a, b}, true, 2},
        {"a photo and a text", {a, folder / "notes.txt"}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData data;
        QList<QUrl> urls;
        for (const fs::path& path : c.dropped) urls << QUrl::fromLocalFile(QString::fromStdString(path.string()));
        data.setUrls(urls);
        EXPECT_EQ(loaded->form->显示动画框->DropFiles(&data, Qt::NoModifier), c.opens);
        EXPECT_EQ(batch().dialog() != nullptr && batch().dialog()->isVisible(), c.opens);
        if (!c.opens) continue;
        EXPECT_EQ(batch().dialog()->Sources().size(), c.sources);
        batch().dialog()->reject();
    }
    EXPECT_EQ(editor().state.pictureObjectId, 0) << "nothing of these is the editor's photo";
}

// The run through the window (its thread, the mark from memory) and a plain RunBatch with
// the same options and the mark read from its file write the very same bytes.
TEST_F(FolderBatchTest, TheWindowsRunWritesWhatABatchRunWritesAndListsTheBrokenFile) {
    PlaceMarkOnPhoto(400, 300, 300, 200, 250);
    WritePhoto(photos / "landscape.jpg", 320, 200);
    WritePhoto(photos / "portrait.jpg", 200, 320);
    WritePhoto(photos / "lossless.png", 120, 90);
    WriteBytes(photos / "broken.jpg", "\xFF\xD8\xFF\xE0 not a photo");
    OpenWith({photos}, output);
    SettleDialog();
    const BatchOptions options = batch().ChosenOptions();
    Start();
    WaitForSummary();

    EXPECT_EQ(SummaryText("summaryCounts"), "写出 3 张，失败 1 张，跳过 0 张（共 4 张）\n输出文件夹：" + output.string());
    const auto* failures = batch().summaryDialog()->findChild<QTreeWidget*>(QStringLiteral("summaryFailures"));
    ASSERT_NE(failures, nullptr);
    ASSERT_EQ(failures->topLevelItemCount(), 1);
    const QTreeWidgetItem& failure = *failures->topLevelItem(0);
    EXPECT_TRUE(failure.text(0).endsWith(QStringLiteral("broken.jpg"))) << failure.text(0).toStdString();
    EXPECT_EQ(failure.text(1).toStdString(), "JPEG 文件不完整");

    ExpectWhatAPlainRunWrites(options, 3);

    QString opened;
    SetOpenAddressHook([&](const QString& address) { opened = address; });
    batch().summaryDialog()->findChild<QPushButton*>(QStringLiteral("summaryOpenFolder"))->click();
    SetOpenAddressHook({});
    EXPECT_EQ(QUrl(opened).toLocalFile(), QString::fromStdString(output.string()));
}

// The window hands the run the mark it shows, already turned; the command line turns the
// file's mark by the same angle. Both put the same tiled pattern on every photo.
TEST_F(FolderBatchTest, ATurnedTiledMarkGoesOnEveryPhotoAsTheCommandLinePutsIt) {
    PlaceMarkOnPhoto(400, 300, 120, 90, 250);
    ASSERT_TRUE(OnMarkAngleChanged(editor(), -30));
    OnTilingChanged(editor(), true, 20);
    WritePhoto(photos / "landscape.jpg", 320, 200);
    WritePhoto(photos / "portrait.png", 200, 320);
    OpenWith({photos}, output);
    SettleDialog();
    const BatchOptions options = batch().ChosenOptions();
    EXPECT_EQ(options.angle, -30);
    EXPECT_TRUE(options.tile);
    Start();
    WaitForSummary();
    ExpectWhatAPlainRunWrites(options, 2);
}

// A second run into a folder that holds the first's outputs replaces them only after a Yes.
TEST_F(FolderBatchTest, ASecondRunAsksBeforeItReplacesTheOutputsThere) {
    PlaceMarkOnPhoto(400, 300, 300, 200, 250);
    WritePhoto(photos / "landscape.jpg", 320, 200);
    WritePhoto(photos / "portrait.png", 200, 320);
    fs::create_directories(output);
    WriteBytes(output / "landscape-marked.jpg", "left by an earlier run");
    std::vector<std::string> questions;
    bool answer = false;
    SetQuestionBoxHook([&](const QString& text, const QString& caption) {
        questions.push_back((caption + text).toStdString());
        return answer;
    });
    OpenWith({photos}, output);
    SettleDialog();
    QTest::keyClick(batch().dialog(), Qt::Key_Return);
    EXPECT_EQ(questions, std::vector<std::string>{"确认：输出文件夹里已有 1 张照片的输出文件，要替换它们吗？"});
    EXPECT_EQ(batch().progressWindow(), nullptr);
    EXPECT_EQ(FileNames(output), std::vector<std::string>{"landscape-marked.jpg"});
    EXPECT_EQ(ReadAll(output / "landscape-marked.jpg"), "left by an earlier run");

    answer = true;
    Start();
    WaitForSummary();
    SetQuestionBoxHook({});
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(FileNames(output), (std::vector<std::string>{"landscape-marked.jpg", "portrait-marked.jpg"}));
    EXPECT_NE(ReadAll(output / "landscape-marked.jpg"), "left by an earlier run");
}

// After a run, cancelled or not, the button offers the same photos and folders again.
TEST_F(FolderBatchTest, TheButtonOpensTheDialogWithTheLastRunsPhotos) {
    PlaceMarkOnPhoto(400, 300, 300, 200, 250);
    WritePhoto(photos / "landscape.jpg", 320, 200);
    OpenWith({photos}, output);
    batch().dialog()->SetRecursive(true);
    SettleDialog();
    Start();
    WaitForSummary();
    batch().dialog()->close();

    batch().Open({});
    EXPECT_EQ(batch().dialog()->Sources(), QStringList{QString::fromStdString(photos.string())});
    EXPECT_EQ(batch().dialog()->OutputFolder(), QString::fromStdString(output.string()));
    EXPECT_TRUE(batch().dialog()->Recursive());
}

// A second run over the photos' folder and its subfolders, into another folder, counts and
// marks the photos only, never the first run's outputs in the default folder among them.
TEST_F(FolderBatchTest, ASecondRunWithSubfoldersTakesThePhotosNotTheFirstRunsOutputs) {
    PlaceMarkOnPhoto(400, 300, 300, 200, 250);
    WritePhoto(photos / "a.jpg", 320, 200);
    WritePhoto(photos / "b.jpg", 200, 320);
    batch().Open({QString::fromStdString(photos.string())});
    batch().dialog()->SetRecursive(true);
    SettleDialog();
    Start();
    WaitForSummary();
    ASSERT_EQ(FileNames(photos / "已加水印"), (std::vector<std::string>{"a-marked.jpg", "b-marked.jpg"}));
    batch().summaryDialog()->close();

    batch().Open({});
    batch().dialog()->SetOutputFolder(QString::fromStdString(output.string()));
    SettleDialog();
    EXPECT_EQ(batch().dialog()->findChild<QLabel*>(QStringLiteral("photoCount"))->text(), QStringLiteral("共 2 张照片"));
    Start();
    WaitForSummary();
    EXPECT_EQ(FileNames(output), (std::vector<std::string>{"a-marked.jpg", "b-marked.jpg"}));
}

// A run stopped midway, by 取消 or by the program's end, has only whole outputs.
class StoppedRunTest : public FolderBatchTest {
protected:
    static constexpr size_t kPhotos = 40;

    // A run of 40 photos, under way: its first file is done.
    void StartLongRun() {
        PlaceMarkOnPhoto(400, 300, 20, 20, 500);
        WritePhoto(photos / "p00.jpg", 1600, 1200);
        for (size_t i = 1; i < kPhotos; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "p%02zu.jpg", i);
            fs::copy_file(photos / "p00.jpg", photos / name);  // a link would be the same photo, marked once
        }
        OpenWith({photos}, output);
        SettleDialog();
        Start();
        auto* count = batch().progressWindow()->findChild<QLabel*>(QStringLiteral("progressCount"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !count->text().startsWith(QStringLiteral("0 /")); }, 20000));
        EXPECT_TRUE(count->text().endsWith(QStringLiteral("/ 40")));
    }

    void ExpectOnlyWholeOutputs() {
        const std::vector<std::string> written = FileNames(output);
        EXPECT_LT(written.size(), kPhotos) << "the run stopped";
        for (const std::string& name : written) {
            SCOPED_TRACE(name);
            EXPECT_EQ(fs::path(name).extension(), ".jpg") << "no temporary is left";
            const std::string bytes = ReadAll(output / name);
            ASSERT_GT(bytes.size(), 4u);
            EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9") << "every output is whole";
        }
    }
};

TEST_F(StoppedRunTest, CancelledByEsc) {
    StartLongRun();
    QTest::keyClick(batch().progressWindow(), Qt::Key_Escape);
    WaitForSummary();

    EXPECT_NE(SummaryText("summaryHeadline").find("已取消"), std::string::npos) << SummaryText("summaryHeadline");
    EXPECT_NE(SummaryText("summaryCounts").find("未处理"), std::string::npos) << SummaryText("summaryCounts");
    ExpectOnlyWholeOutputs();
    QTest::keyClick(batch().summaryDialog(), Qt::Key_Return);  // Enter closes
    EXPECT_FALSE(batch().summaryDialog()->isVisible());
}

// The editor goes on taking input during a run; a second run is refused with a word.
TEST_F(StoppedRunTest, TheEditorStaysUsableAndASecondRunWaitsItsTurn) {
    StartLongRun();
    EXPECT_EQ(batch().progressWindow()->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    messages.clear();
    batch().Open({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("正在进行"))) << messages[0].toStdString();
    EXPECT_TRUE(batch().dialog() == nullptr || !batch().dialog()->isVisible());
    QTest::keyClick(batch().progressWindow(), Qt::Key_Escape);
    WaitForSummary();
    ExpectOnlyWholeOutputs();
}

TEST_F(StoppedRunTest, EndedWithTheProgram) {
    StartLongRun();
    loaded.reset();  // as the program ends: the run is cancelled and its files under way finished
    ExpectOnlyWholeOutputs();
}

}  // namespace
}  // namespace quorvane
