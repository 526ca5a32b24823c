// The editor's handlers bound to the real controls: buttons, dialogs, sliders and the
// message box, with the dialogs and boxes answered by the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <vector>

#include "embedded_resources.h"
#include "file_dialog.h"
#include "load_main_window.h"
#include "message_box.h"
#include "program_hooks.h"
#include "wait_for_loads.h"

namespace quorvane {
namespace {

// Each test builds fresh program state and main window. The file dialog, message box and question
// box are routed through hooks so that no step waits on a user.
class EditorPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        CreateProgramGlobals(program);
        loaded = LoadMainWindow(program);
        // Every dialog shown records its filter and takes the next queued answer; an empty queue
        // gives no answer.
        form().通用对话框1.answerHook = [this](const FileDialogObject& dialog) -> std::optional<QString> {
            dialogs.push_back(dialog.filter);
            if (answers.empty()) return std::nullopt;
            QString answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
        // Messages are kept as "caption|text" so a test compares one string per box.
        SetMessageBoxHook([this](const QString& text, const QString& caption) {
            messages.push_back(caption + QLatin1Char('|') + text);
        });
        SetQuestionBoxHook([this](const QString& text, const QString& caption) {
            questions.push_back(caption + QLatin1Char('|') + text);
            // Every question is answered No.
            return false;
        });
    }
    // Hooks are cleared and the window destroyed before the program globals it was loaded with are
    // released.
    void TearDown() override {
        SetMessageBoxHook({});
        SetQuestionBoxHook({});
        loaded.reset();
        ReleaseProgramGlobals(program);
        std::filesystem::remove_all(folder);
    }

    // The sample watermark doubles as a 250 x 250 product photo.
    QString WritePhoto() {
        const std::filesystem::path path = folder / "photo.png";
        std::ofstream out(path, std::ios::binary);
        const auto bytes = SampleWatermarkImage();
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return QString::fromStdString(path.string());
    }

    MainWindow& form() { return *loaded->form; }

    // The process id in the name keeps test processes running at once out of each other's folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("quorvane-editor-page-test-" + std::to_string(::getpid()));
    ProgramState program;
    std::unique_ptr<LoadedMainWindow> loaded;
    std::vector<QString> answers, dialogs, messages, questions;
};

TEST_F(EditorPageTest, LoadResizeAndSaveThroughTheControls) {
    answers = {WritePhoto()};
    // The click shows the file dialog once with the picture filter; WaitForLoads lets the load
    // finish before the checks.
    form().按钮1->click();
    WaitForLoads();
    EXPECT_EQ(dialogs, std::vector<QString>{QString::fromUtf8("图像文件|*.bmp;*.jpg;*.jpeg;*.jpe;*.jfif;*.gif;*.png;*.heic;*.heif;*.hif;*.avif;*.webp")});
    EXPECT_TRUE(messages.empty());
    // The 250 x 250 photo gives a 252 x 252 display box placed at (1, 1).
    EXPECT_EQ(form().显示动画框->geometry(), QRect(1, 1, 252, 252));
    EXPECT_FALSE(form().横向滚动条1->isEnabled());
    EXPECT_EQ(form().滑块条2->Position(), 1000);

    // The first move of the size slider creates the watermark, and its zoomX reads 995 afterwards.
    form().滑块条2->triggerAction(QAbstractSlider::SliderPageStepSub);
    const EditorContext& editor = loaded->editorPage->context();
    ASSERT_NE(editor.state.watermarkObjectId, 0) << "the size slider made the watermark";
    EXPECT_EQ(editor.canvas.FindObject(editor.state.watermarkObjectId)->zoomX, 995);

    // The transparency slider at its maximum gives the watermark a transparency of 100.
    form().滑块条1->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(editor.canvas.FindObject(editor.state.watermarkObjectId)->transparency, 100);

    const QString chosen = QString::fromStdString((folder / "item.jpg").string());
    answers = {chosen};
    form().按钮3->click();
    // The click returns before the file is written: the window's thread goes on
    // repainting and answering under the busy pointer, the window enabled throughout.
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_TRUE(form().window->isEnabled());
    WaitForLoads();
    ASSERT_EQ(messages.size(), 1u);
    // The saved name is the chosen name with "_.png" appended.
    EXPECT_EQ(messages[0], QString::fromUtf8("信息：|文件 ") + chosen + QString::fromUtf8("_.png  保持成功"));
    // 54 bytes plus 4 for each of the 250 x 250 pixels: 250054 bytes in all.
    EXPECT_EQ(std::filesystem::file_size(folder / "item.jpg_.png"), 54u + 250u * 250u * 4u);
    EXPECT_EQ(form().通用对话框1.fileName, chosen) << "the name pre-fills the next dialog";
    EXPECT_TRUE(questions.empty());

    // The same name again: the file written to exists, and the answer No keeps it.
    std::filesystem::resize_file(folder / "item.jpg_.png", 10);
    answers = {chosen};
    form().按钮3->click();
    // The second save asks once about replacing the file; with No it writes nothing and shows no
    // new message.
    EXPECT_EQ(questions, std::vector<QString>{QString::fromUtf8("确认：|文件 ") + chosen +
                                              QString::fromUtf8("_.png 已存在，要替换它吗？")});
    EXPECT_EQ(std::filesystem::file_size(folder / "item.jpg_.png"), 10u);
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace quorvane
