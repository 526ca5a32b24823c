// 导出图片 and its dialog, the presets of the export settings and the settings the window
// keeps for its next run, driven through the window's own controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "batch/preset.h"
#include "embedded_resources.h"
#include "export_dialog.h"
#include "../platform/next_modal_dialog.h"
#include "program_window_test.h"
#include "text_input_box.h"
#include "text_mark_source.h"
#include "wait_for_loads.h"
#include "editor/dragging.h"
#include "editor/loading.h"
#include "editor/mark_settings.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Tests for the main window's export, driven through its own controls. The export button or Ctrl+E
// opens the dialog, and a hook set with OnNextModalDialog fills it in and closes it; WaitForLoads
// then lets the export finish before anything is checked. Several tests run the batch program with
// the same settings and compare the two output files byte for byte. Question and text-input hooks
// record what the window asks and answer for the user. Restart rebuilds the window and the program
// globals, so tests can check what a later run restores from the last settings and from presets.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Adds to the program window fixture a yes/no question hook, which records each question in
// `questions` and answers with `answer`, plus helpers that load, place, drag and export through
// the window.
class ExportWindowTest : public ProgramWindowTest {
protected:
    void SetUp() override {
        ProgramWindowTest::SetUp();
        // Each question is kept as caption, a bar, then text, so one string comparison checks
        // both. `answer` is read when the question is asked, so a test can change it before each
        // Export.
        SetQuestionBoxHook([this](const QString& text, const QString& caption) {
            questions.push_back(caption + QLatin1Char('|') + text);
            return answer;
        });
    }
    // Both hooks are cleared before the base teardown, so no hook is left capturing this fixture's
    // members.
    void TearDown() override {
        SetQuestionBoxHook({});
        SetTextInputHook({});
        ProgramWindowTest::TearDown();
    }

    MainWindow& form() { return *loaded->form; }
    EditorContext& editor() { return loaded->editorPage->context(); }

    // A 320 x 240 JPEG with something in every block, and the sample mark as a file.
    std::string WritePhoto(const char* name = "photo.jpg") {
        QImage photo(320, 240, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        const std::string path = (folder / name).string();
        EXPECT_TRUE(photo.save(QString::fromStdString(path), "JPG", 85));
        return path;
    }
    std::string WriteMark(const char* name = "mark.png") {
        const std::span<const uint8_t> bytes = SampleWatermarkImage();
        const fs::path path = folder / name;
        // The sample mark is written to a real file so the batch program can be given the same
        // mark the window loaded.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    void LoadPhotoAndMark() {
        // Both loads finish asynchronously. Without WaitForLoads the mark's size and place would
        // not be known yet to the helpers that read them.
        LoadPicture(editor(), WritePhoto());
        LoadWatermark(editor(), WriteMark());
        WaitForLoads();
    }
    void MoveSlider(Slider* slider, int position) {
        // Setting the position does not run the slider's handler by itself, so onPositionChanged
        // is called as a user's move would call it.
        slider->SetPosition(position);
        slider->onPositionChanged();
    }

    // Opens the export dialog with 导出图片 and lets `act` fill it in and close it; the
    // export, if any, has finished on return.
    void Export(const std::function<void(ExportDialog&)>& act) {
        // `opened` records whether any modal dialog appeared. The cast throws std::bad_cast if the
        // next modal dialog is not the export dialog.
        bool opened = false;
        OnNextModalDialog([&](QWidget& dialog) {
            opened = true;
            act(dynamic_cast<ExportDialog&>(dialog));
        });
        // `act` runs inside the modal dialog before click returns. The export it starts may still
        // be running, hence the WaitForLoads.
        form().exportButton->click();
        WaitForLoads();
        EXPECT_TRUE(opened);
    }
    // Return and Escape are sent to the name field, the way a keyboard user accepts or cancels the
    // dialog.
    static void PressEnter(ExportDialog& dialog) { QTest::keyClick(dialog.outputNameEdit(), Qt::Key_Return); }
    static void PressEscape(ExportDialog& dialog) { QTest::keyClick(dialog.outputNameEdit(), Qt::Key_Escape); }

    // Drags the mark by its top-left corner, as the view reports a drag.
    void DragMarkTo(int32_t left, int32_t top) {
        // Pressing exactly at the mark's top-left corner makes the grab offset zero, so the
        // pointer's place becomes the mark's new left and top. Example: a mark pressed at (110,
        // 70) and moved to (200, 120) ends with its corner at (200, 120).
        const CanvasRect from = MarkArea();
        const int32_t id = editor().state.watermarkObjectId;
        OnObjectPressed(editor(), id, from.x, from.y);
        OnPointerMoved(editor(), left, top, id);
        OnObjectReleased(editor(), id, id);
    }
    // Photo and mark loaded, the mark at 400 per mille and 30 % transparency, 20 pixels in
    // from the bottom-right corner: a place that carries over to any photo.
    CanvasRect PlaceMarkNearTheCorner() {
        // At 400 per mille the mark is 100 x 100, as the callers assert. Left 200 + 100 = 300 =
        // 320 - 20 and top 120 + 100 = 220 = 240 - 20, which puts it 20 pixels in from the 320 x
        // 240 photo's corner.
        LoadPhotoAndMark();
        MoveSlider(form().滑块条2, 400);
        MoveSlider(form().滑块条1, 30);
        DragMarkTo(200, 120);
        return MarkArea();
    }
    CanvasRect MarkArea() {
        const int32_t id = editor().state.watermarkObjectId;
        return {editor().canvas.GetObjectLeft(id), editor().canvas.GetObjectTop(id), editor().canvas.GetObjectWidth(id),
                editor().canvas.GetObjectHeight(id)};
    }
    // Where the mark and every further tile of its pattern lie, in order.
    std::set<std::pair<int32_t, int32_t>> PatternPlaces() {
        // A set ignores the order of the tile ids, so the same places compare equal after a
        // restart even when a different tile is the pattern's origin. Pairs are ordered by left,
        // then top.
        std::set<std::pair<int32_t, int32_t>> places;
        std::vector<int32_t> ids = editor().state.tileObjectIds;
        ids.push_back(editor().state.watermarkObjectId);
        for (const int32_t id : ids) places.insert({editor().canvas.GetObjectLeft(id), editor().canvas.GetObjectTop(id)});
        return places;
    }
    // The program ends and starts again, as a user would close and open it.
    void Restart() {
        // The old window goes before the globals it was built on, and the new globals exist before
        // the new window is loaded. WaitForLoads lets the restored mark finish loading.
        loaded.reset();
        ReleaseProgramGlobals(program);
        CreateProgramGlobals(program);
        loaded = LoadMainWindow(program);
        WaitForLoads();
    }

    // Entries are "caption|text". `answer` defaults to false, which is the No answer.
    std::vector<QString> questions;
    bool answer = false;
};

TEST_F(ExportWindowTest, WritesWhatTheCommandLineWritesForTheSameMark) {
    struct Case {
        const char* name;
        std::function<void(ExportSettingsPanel&)> choose;
        const char* options;  // the same settings on the command line
        const char* output;
    };
    const Case cases[] = {
        {"JPEG at a chosen quality on a white square",
         [](ExportSettingsPanel& panel) {
             panel.qualityChooser()->setCurrentIndex(1);
             panel.qualityBox()->setValue(77);
             panel.squareBox()->setChecked(true);
         },
         "--format jpeg -q 77 --square", "photo-marked.jpg"},
        {"PNG shrunk to its longest side",
         [](ExportSettingsPanel& panel) {
             panel.formatChooser()->setCurrentIndex(1);
             panel.maxSideBox()->setValue(200);
         },
         "--format png --max-side 200", "photo-marked.png"},
        {"JPEG of the photo's own quality within a size", [](ExportSettingsPanel& panel) {
             panel.qualityChooser()->setCurrentIndex(2);
             panel.maxKbBox()->setValue(9);
         },
         "--format jpeg --max-kb 9", "photo-marked.jpg"},
    };
    // The layout is read after both slider moves, because the zoom moves the mark about its
    // centre. The command line must get that same top-left through --at.
    LoadPhotoAndMark();
    MoveSlider(form().滑块条2, 400);
    MoveSlider(form().滑块条1, 30);
    const WatermarkLayout layout = MarkLayout(editor());
    ASSERT_NE(layout.left, 0) << "the resize moved the mark about its centre";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same export is made twice: here through the dialog, then below through the batch
        // program.
        Export([&](ExportDialog& dialog) {
            // The window keeps the last export's settings; each case starts afresh.
            dialog.panel()->Show(WindowExportDefaults());
            c.choose(*dialog.panel());
            // With no name chosen, the output goes beside the photo as its stem plus "-marked" and
            // the format's extension. Example: photo.jpg exported as PNG gives photo-marked.png.
            EXPECT_EQ(dialog.OutputName(), (folder / c.output).string()) << "named beside the photo by default";
            PressEnter(dialog);
        });
        // The success message is checked for this case, then cleared so the next case again
        // expects exactly one message.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back(), QString::fromUtf8("文件 ") + QString::fromStdString((folder / c.output).string()) +
                                       QString::fromUtf8(" 导出成功"));
        messages.clear();

        // The batch program gets the same mark file, place, zoom 400, transparency 30 and export
        // options. --overwrite is needed because the cli folder is reused across cases, and the
        // name template gives the same file name the dialog used.
        const fs::path cli = folder / "cli";
        const std::string command = std::string(QUORVANE_BATCH_PROGRAM) + " -w " + (folder / "mark.png").string() + " -o " +
                                    cli.string() + " --overwrite --name '{name}-marked.{ext}' --at " + std::to_string(layout.left) + "," +
                                    std::to_string(layout.top) + " --zoom 400 -t 30 " + c.options + " " +
                                    (folder / "photo.jpg").string() + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // The same bytes show that the window and the command line encode identically, not just
        // similarly.
        EXPECT_TRUE(ReadFile(folder / c.output) == ReadFile(cli / c.output)) << "the same bytes";
        fs::remove(folder / c.output);  // no question about replacing it next time
    }
    // No replace question came up, because each case removed its output first.
    EXPECT_TRUE(questions.empty());
}

TEST_F(ExportWindowTest, ATurnedTiledMarkIsExportedAsTheCommandLineTurnsAndTilesIt) {
    LoadPhotoAndMark();
    // Zoom, angle, tiling and gap are all set through the window's controls before the layout is
    // read, so the --at given below matches the turned, tiled pattern.
    MoveSlider(form().滑块条2, 300);
    MarkTools& tools = *form().markTools;
    tools.angleBox()->setValue(-30);
    tools.tileSwitch()->click();
    tools.gapBox()->setValue(9);
    // The pattern produced at least one further tile, so tiling is really compared below.
    ASSERT_FALSE(editor().state.tileObjectIds.empty());
    const WatermarkLayout layout = MarkLayout(editor());

    Export([](ExportDialog& dialog) {
        dialog.panel()->Show(WindowExportDefaults());
        dialog.panel()->formatChooser()->setCurrentIndex(1);
        PressEnter(dialog);
    });
    ASSERT_EQ(messages.size(), 1u) << messages.front().toStdString();

    const fs::path cli = folder / "cli";
    const std::string command = std::string(QUORVANE_BATCH_PROGRAM) + " -w " + (folder / "mark.png").string() + " -o " +
                                cli.string() + " --overwrite --name '{name}-marked.{ext}' --at " + std::to_string(layout.left) + "," +
                                std::to_string(layout.top) + " --zoom 300 --angle -30 --tile --gap 9 --format png " +
                                (folder / "photo.jpg").string() + " >/dev/null";
    // The flags --angle -30 --tile --gap 9 --format png mirror the controls set above. PNG keeps
    // the comparison free of any quality setting.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(ReadFile(folder / "photo-marked.png") == ReadFile(cli / "photo-marked.png")) << "the same bytes";
}

TEST_F(ExportWindowTest, CtrlEOpensTheExportDialog) {
    LoadPhotoAndMark();
    // The shortcut reaches the window only once it is active, so the test waits for that first.
    form().window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().window.get()));
    bool opened = false;
    // The hook closes the dialog itself, so the key click does not stay blocked in it.
    OnNextModalDialog([&](QWidget& dialog) {
        opened = dynamic_cast<ExportDialog*>(&dialog) != nullptr;
        dialog.close();
    });
    QTest::keyClick(form().window.get(), Qt::Key_E, Qt::ControlModifier);
    // qWaitFor polls for up to 5000 ms until the hook has seen the export dialog.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 5000));
}

// The mark's number boxes keep digits but let the window's keys through, taking the
// value typed so far first; a click on the photo takes the keyboard from them.
TEST_F(ExportWindowTest, TheWindowsKeysWorkWhileTheAngleBoxHasTheKeyboard) {
    LoadPhotoAndMark();
    form().window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().window.get()));
    QSpinBox* angle = form().markTools->angleBox();
    angle->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return angle->hasFocus(); }, 2000));
    QLineEdit* typed = angle->findChild<QLineEdit*>();
    // Selecting the box's text makes the typed "-30" replace the old value rather than add to it.
    angle->selectAll();
    QTest::keyClicks(typed, QStringLiteral("-30"));
    bool opened = false;
    OnNextModalDialog([&](QWidget& dialog) {
        opened = dynamic_cast<ExportDialog*>(&dialog) != nullptr;
        dialog.close();
    });
    // Ctrl+E goes to the spin box's own line edit. The check below shows the value typed so far is
    // taken before the dialog opens.
    QTest::keyClick(typed, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 5000));
    EXPECT_EQ(editor().state.document.angle, -30) << "the export takes the angle typed";
    // The window is activated again after the dialog closed, so the following key clicks reach it.
    form().window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().window.get()));

    CanvasWidget& view = *form().显示动画框;
    // Starting at actual size makes the F key's switch to Fit visible. Ctrl+1 then switches back,
    // both typed while the angle box has the keyboard.
    view.SetDisplayScale(CanvasWidget::DisplayScale::ActualSize);
    angle->setFocus();
    QTest::keyClick(typed, Qt::Key_F);
    EXPECT_EQ(view.displayScale(), CanvasWidget::DisplayScale::Fit);
    QTest::keyClick(typed, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(view.displayScale(), CanvasWidget::DisplayScale::ActualSize);

    // A click on the view moves the keyboard to the view. The angle value typed earlier is kept.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(view.hasFocus());
    QTest::keyClick(&view, Qt::Key_F);
    EXPECT_EQ(view.displayScale(), CanvasWidget::DisplayScale::Fit);
    EXPECT_EQ(angle->value(), -30);
}

TEST_F(ExportWindowTest, TheDefaultNameFollowsTheFormatUntilTheUserChoosesOne) {
    LoadPhotoAndMark();
    const QString chosen = QString::fromStdString((folder / "for-the-shop.jpg").string());
    QString filter;
    Export([&](ExportDialog& dialog) {
        ExportSettingsPanel& panel = *dialog.panel();
        // While no name has been chosen, switching to index 1 renames the default to .png.
        panel.formatChooser()->setCurrentIndex(1);
        EXPECT_EQ(dialog.OutputName(), (folder / "photo-marked.png").string());
        panel.formatChooser()->setCurrentIndex(0);
        // The browse dialog's hook records the filter it was opened with and answers with the
        // user's name.
        dialog.browseDialog().answerHook = [&](const FileDialogObject& browse) -> std::optional<QString> {
            filter = browse.filter;
            return chosen;
        };
        dialog.browseButton()->click();
        // After the user has chosen a name, a format change no longer renames the output.
        panel.formatChooser()->setCurrentIndex(1);
        EXPECT_EQ(dialog.OutputName(), chosen.toStdString()) << "the user's own name stays";
        PressEscape(dialog);
    });
    // Browsing happened with the format back at index 0, and the filter shown is the JPG one.
    EXPECT_EQ(filter, QString::fromUtf8("JPG文件|*.jpg;*.jpeg"));
}

TEST_F(ExportWindowTest, AsksBeforeReplacingAFileAndNoWritesNothing) {
    LoadPhotoAndMark();
    const fs::path output = folder / "photo-marked.jpg";
    // No is tried first, then Yes, each time over a fresh file that reads "kept".
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        std::ofstream(output) << "kept";
        answer = yes;
        questions.clear();
        messages.clear();
        Export(PressEnter);
        EXPECT_EQ(questions, std::vector<QString>{QString::fromUtf8("确认：|文件 ") + QString::fromStdString(output.string()) +
                                                  QString::fromUtf8(" 已存在，要替换它吗？")});
        // No leaves the old contents and no message. Yes replaces the file and gives the one
        // success message.
        EXPECT_EQ(ReadFile(output) == "kept", !yes);
        EXPECT_EQ(messages.size(), yes ? 1u : 0u);
    }
}

TEST_F(ExportWindowTest, EscapeCancelsAndWithoutAPhotoThereIsNothingToExport) {
    // Without a photo the button gives a message instead of a dialog, which is why Export,
    // expecting a dialog, is not used here.
    form().exportButton->click();
    EXPECT_EQ(messages, std::vector<QString>{QString::fromUtf8("没有可导出的图片：请先载入图片。")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog for nothing";

    messages.clear();
    LoadPhotoAndMark();
    Export([](ExportDialog& dialog) { QTest::keyClick(dialog.outputNameEdit(), Qt::Key_Escape); });
    EXPECT_TRUE(messages.empty());
    // Cancelling writes nothing under the default name.
    EXPECT_FALSE(fs::exists(folder / "photo-marked.jpg"));
}

TEST_F(ExportWindowTest, AFailedExportIsToldInChinese) {
    LoadPhotoAndMark();
    // Yes is given to any replace question, so the failure comes from the export itself, not from
    // the question.
    answer = true;
    Export([this](ExportDialog& dialog) {
        // The output is named as the photo itself; the message says it would replace the original.
        dialog.outputNameEdit()->setText(QString::fromStdString((folder / "photo.jpg").string()));
        PressEnter(dialog);
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("导出失败：导出的文件"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("会替换原图"))) << messages[0].toStdString();
}

TEST_F(ExportWindowTest, ABadPresetIsReportedWithItsLineAndChangesNothing) {
    LoadPhotoAndMark();
    MoveSlider(form().滑块条1, 30);
    // The preset's folder may not exist yet in a fresh test folder.
    fs::create_directories(fs::path(PresetPath("bad")).parent_path());
    std::ofstream(PresetPath("bad")) << "transparency = 80\nshadow-colour = red\n";
    Export([](ExportDialog& dialog) {
        ExportSettingsPanel& panel = *dialog.panel();
        panel.ListPresets();
        const int bad = panel.presetChooser()->findText(QStringLiteral("bad"));
        ASSERT_GT(bad, 0);
        panel.presetChooser()->setCurrentIndex(bad);
        emit panel.presetChooser()->activated(bad);
        // After the failure the chooser goes back to index 0 rather than showing the rejected
        // preset.
        EXPECT_EQ(panel.presetChooser()->currentIndex(), 0) << "the chooser shows what is in use";
        QTest::keyClick(dialog.outputNameEdit(), Qt::Key_Escape);
    });
    EXPECT_EQ(messages, std::vector<QString>{QString::fromUtf8("预设 ") + QString::fromStdString(PresetPath("bad")) +
                                             QString::fromUtf8(" 第 2 行有误：未知的设置“shadow-colour”")});
    EXPECT_EQ(form().滑块条1->Position(), 30);
}

TEST_F(ExportWindowTest, APresetKeepsTheMarkAndTheExportSettings) {
    const CanvasRect placed = PlaceMarkNearTheCorner();
    ASSERT_EQ(placed, (CanvasRect{200, 120, 100, 100}));
    std::vector<QString> asked;
    // The text input hook stands in for the preset-name prompt: it records the prompt and answers
    // "shop".
    SetTextInputHook([&](const QString& text, const QString&) -> std::optional<QString> {
        asked.push_back(text);
        return QStringLiteral("shop");
    });
    Export([](ExportDialog& dialog) {
        ExportSettingsPanel& panel = *dialog.panel();
        panel.formatChooser()->setCurrentIndex(1);
        panel.maxSideBox()->setValue(200);
        panel.savePresetButton()->click();
        EXPECT_EQ(panel.presetChooser()->currentText(), QStringLiteral("shop")) << "listed and shown";
        PressEscape(dialog);
    });
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_TRUE(fs::exists(PresetPath("shop")));
    const std::string saved = ReadFile(PresetPath("shop"));

    // Saving again under the name asks first; No keeps the preset as it was.
    MoveSlider(form().滑块条1, 70);
    // Saving again under "shop" asks to replace it. With `answer` false the saved file stays byte
    // for byte.
    Export([](ExportDialog& dialog) {
        dialog.panel()->savePresetButton()->click();
        PressEscape(dialog);
    });
    EXPECT_EQ(questions, std::vector<QString>{QString::fromUtf8("确认：|预设 shop 已存在，要替换它吗？")});
    EXPECT_EQ(ReadFile(PresetPath("shop")), saved);

    // Everything else changed, then the preset chosen again.
    MoveSlider(form().滑块条2, 900);
    editor().state.document = WindowExportDefaults();
    Export([](ExportDialog& dialog) {
        ExportSettingsPanel& panel = *dialog.panel();
        const int shop = panel.presetChooser()->findText(QStringLiteral("shop"));
        panel.presetChooser()->setCurrentIndex(shop);
        emit panel.presetChooser()->activated(shop);
        EXPECT_EQ(panel.formatChooser()->currentText(), QStringLiteral("PNG"));
        EXPECT_EQ(panel.maxSideBox()->value(), 200);
        PressEscape(dialog);
    });
    // Any load started by applying the preset finishes before place and settings are checked.
    WaitForLoads();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form().滑块条1->Position(), 30);
    EXPECT_EQ(MarkArea(), placed);
    EXPECT_EQ(editor().state.document.format, OutputFormat::Png);
    EXPECT_EQ(editor().state.document.maxSide, 200);
}

TEST_F(ExportWindowTest, TheNextStartRestoresTheMarkAndTheExportSettings) {
    const CanvasRect placed = PlaceMarkNearTheCorner();
    ASSERT_EQ(placed, (CanvasRect{200, 120, 100, 100}));
    // These export settings are set directly in the document; the restart must bring them back.
    editor().state.document.format = OutputFormat::Png;
    editor().state.document.square = true;
    const std::string mark = editor().state.document.watermark;
    ASSERT_FALSE(mark.empty());

    Restart();
    EXPECT_EQ(form().滑块条1->Position(), 30);
    EXPECT_EQ(editor().state.document.watermark, mark);
    EXPECT_EQ(editor().state.document.format, OutputFormat::Png);
    EXPECT_TRUE(editor().state.document.square);
    // The place waits for a photo, and lands where it was on the same photo.
    LoadPicture(editor(), (folder / "photo.jpg").string());
    WaitForLoads();
    EXPECT_EQ(MarkArea(), placed);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportWindowTest, TheNextRunTurnsAndTilesTheMarkAsTheLastOneLeftIt) {
    LoadPhotoAndMark();
    MoveSlider(form().滑块条2, 300);
    form().markTools->angleBox()->setValue(-30);
    form().markTools->tileSwitch()->click();
    form().markTools->gapBox()->setValue(9);
    // 20 pixels in from the bottom-right corner, a place that carries over to any photo.
    DragMarkTo(320 - 20 - MarkArea().width, 240 - 20 - MarkArea().height);
    const std::set<std::pair<int32_t, int32_t>> placed = PatternPlaces();
    ASSERT_GT(placed.size(), 1u);

    Restart();
    LoadPicture(editor(), (folder / "photo.jpg").string());
    WaitForLoads();
    EXPECT_EQ(editor().state.document.angle, -30);
    // The same tiles, whichever of them is the pattern's origin now.
    EXPECT_EQ(PatternPlaces(), placed);
    const MarkTools& tools = *form().markTools;
    EXPECT_EQ(tools.Angle(), -30);
    EXPECT_TRUE(tools.Tiled());
    // The gap box is enabled again because tiling is restored as on.
    EXPECT_TRUE(tools.gapBox()->isEnabled());
    EXPECT_EQ(tools.Gap(), 9);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportWindowTest, ATextMarkIsKeptAsItsTextAndDrawnAgainByTheNextRun) {
    LoadPhotoAndMark();
    TextMarkStyle style;
    style.text = "样品\nShop";
    style.pixelSize = 40;
    style.outline = 2;
    Result<SharedPicture> drawn = DrawTextMark(style);
    ASSERT_TRUE(drawn) << drawn.reason();
    // Using a drawn text mark makes the settings keep the style and no file name.
    UseTextMark(editor(), drawn.value(), style);
    const BatchOptions settings = WindowSettings(editor());
    EXPECT_EQ(settings.textMark, style);
    EXPECT_TRUE(settings.watermark.empty()) << "the mark no longer comes from a file";

    Restart();
    EXPECT_EQ(editor().state.document.textMark, style);
    const Picture& again = *editor().watermarkPicture;
    // After restart the mark is drawn again from its style and must match the first drawing byte
    // for byte.
    ASSERT_EQ(again.byteSize(), drawn.value()->byteSize());
    EXPECT_TRUE(std::equal(again.data(), again.data() + again.byteSize(), drawn.value()->data()));

    // A mark loaded from a file afterwards is named by its file again.
    LoadWatermark(editor(), WriteMark("other.png"));
    WaitForLoads();
    // Loading a file mark clears the kept text.
    EXPECT_TRUE(WindowSettings(editor()).textMark.text.empty());
    EXPECT_TRUE(messages.empty());
}

// A text mark turned and tiled, kept in a preset and chosen again after everything
// changed, and brought back by the next start: the view is what it was, and the export
// writes what the view shows.
TEST_F(ExportWindowTest, APresetAndTheNextStartShowTheTurnedTiledTextMarkAsItWasSeen) {
    LoadPicture(editor(), WritePhoto());
    WaitForLoads();
    TextMarkStyle style;
    style.text = "Sale #1 today  \nShop #2";
    style.pixelSize = 30;
    Result<SharedPicture> drawn = DrawTextMark(style);
    ASSERT_TRUE(drawn) << drawn.reason();
    UseTextMark(editor(), drawn.value(), style);
    form().markTools->angleBox()->setValue(-30);
    form().markTools->tileSwitch()->click();
    // Nearer the bottom-right corner than the middle: kept to that corner on any photo.
    DragMarkTo(320 - MarkArea().width - 10, 240 - MarkArea().height - 10);
    MoveSlider(form().滑块条1, 40);
    // A snapshot of the whole 320 x 240 view as raw bytes, so two views can be compared exactly.
    const auto view = [this] {
        const ByteBlock shot = editor().canvas.Snapshot(0, 0, 320, 240);
        return std::string(reinterpret_cast<const char*>(shot.data()), shot.size());
    };
    const std::string seen = view();
    // The prompt for the preset name is answered with "sale".
    SetTextInputHook([](const QString&, const QString&) -> std::optional<QString> { return QStringLiteral("sale"); });
    Export([](ExportDialog& dialog) {
        dialog.panel()->savePresetButton()->click();
        PressEscape(dialog);
    });

    // Tiling, angle, place and transparency are all changed. The ASSERT makes sure the later
    // equalities are not trivially true.
    form().markTools->tileSwitch()->click();
    form().markTools->angleBox()->setValue(10);
    DragMarkTo(0, 0);
    MoveSlider(form().滑块条1, 90);
    ASSERT_NE(view(), seen);
    Export([](ExportDialog& dialog) {
        ExportSettingsPanel& panel = *dialog.panel();
        panel.ListPresets();
        const int sale = panel.presetChooser()->findText(QStringLiteral("sale"));
        ASSERT_GT(sale, 0);
        panel.presetChooser()->setCurrentIndex(sale);
        emit panel.presetChooser()->activated(sale);
        PressEscape(dialog);
    });
    // Choosing the preset may start a load of the mark, which must finish before the view is
    // compared.
    WaitForLoads();
    EXPECT_EQ(editor().state.document.textMark, style);
    EXPECT_EQ(form().markTools->Angle(), -30);
    EXPECT_TRUE(form().markTools->Tiled());
    EXPECT_TRUE(view() == seen) << "the preset shows what was seen";

    Restart();
    LoadPicture(editor(), (folder / "photo.jpg").string());
    WaitForLoads();
    EXPECT_TRUE(view() == seen) << "the next start shows what was seen";
    EXPECT_EQ(form().markTools->Angle(), -30);

    // PNG is set so the export is lossless and can be compared pixel for pixel with the snapshot.
    editor().state.document.format = OutputFormat::Png;
    Export([](ExportDialog& dialog) { PressEnter(dialog); });
    const QImage exported(QString::fromStdString((folder / "photo-marked.png").string()));
    // The snapshot bytes are decoded as BMP data. Both images are converted to one format so only
    // the pixels are compared.
    const QImage shown = QImage::fromData(reinterpret_cast<const uchar*>(seen.data()), int(seen.size()), "BMP");
    ASSERT_FALSE(exported.isNull());
    EXPECT_TRUE(exported.convertToFormat(QImage::Format_RGB32) == shown.convertToFormat(QImage::Format_RGB32))
        << "the export writes what the view shows";
}

TEST_F(ExportWindowTest, StartsQuietlyWithoutTheLastMarkOrFromABadLastSettingsFile) {
    LoadPhotoAndMark();
    MoveSlider(form().滑块条1, 30);
    // With the mark file gone, the next start has no mark to restore but keeps the other settings.
    fs::remove(folder / "mark.png");
    Restart();
    EXPECT_TRUE(editor().state.document.watermark.empty()) << "the sample stands in";
    EXPECT_EQ(form().滑块条1->Position(), 30) << "the rest is restored";

    // The window is closed first, so the settings file written next is the one the restart reads.
    loaded.reset();
    std::ofstream(LastSettingsPath()) << "transparency = 12\nnot a setting\n";
    Restart();
    // One bad line rejects the whole file: 50 is the slider's default, and the document equals the
    // window defaults.
    EXPECT_EQ(form().滑块条1->Position(), 50) << "a bad file is not used at all";
    EXPECT_EQ(editor().state.document, WindowExportDefaults());
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace quorvane
