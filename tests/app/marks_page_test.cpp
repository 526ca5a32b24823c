// The mark's text, angle and tiling through the window's own controls: the text dialog
// as a person fills it, and the saved composition against the batch's for the same
// settings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "batch/export_photo.h"
#include "batch/turned_mark.h"
#include "file_dialog.h"
#include "../platform/next_modal_dialog.h"
#include "program_window_test.h"
#include "test_jpeg_file.h"
#include "text/text_mark.h"
#include "wait_for_loads.h"
#include "editor/loading.h"
#include "editor/tiling.h"

namespace quorvane {
namespace {

// Reads the whole file as raw bytes. If the file cannot be opened, the stream iterators meet end
// at once and the vector comes back empty. The save test relies on this in its emptiness check
// before comparing two outputs byte for byte.
std::vector<char> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An opaque black picture.
SharedPicture SolidPicture(int32_t width, int32_t height) {
    // Zeroes every byte over byteSize(). The angle test uses it to make a 30000 x 10 mark that is
    // too large to turn.
    const auto picture = Picture::Allocate(width, height);
    std::fill(picture->data(), picture->data() + picture->byteSize(), uint8_t{0});
    return picture;
}

// Builds on ProgramWindowTest. Its SetUp replaces the base message hook with one that keeps the
// caption too, so each entry reads "caption|text"; the checks at 169 and 224 match on that prefix.
// File dialogs take their answer from the answers queue, first in first out, and an empty queue
// answers nullopt.
class MarksPageTest : public ProgramWindowTest {
protected:
    void SetUp() override {
        ProgramWindowTest::SetUp();
        // Popping from the front lets each test queue exactly the path the next file dialog should
        // return, in order.
        form().通用对话框1.answerHook = [this](const FileDialogObject&) -> std::optional<QString> {
            if (answers.empty()) return std::nullopt;
            QString answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
        // Registered after the base SetUp, this hook replaces the one there, which kept only the
        // text.
        SetMessageBoxHook([this](const QString& text, const QString& caption) {
            messages.push_back(caption + QLatin1Char('|') + text);
        });
    }

    MainWindow& form() { return *loaded->form; }
    const EditorContext& editor() { return loaded->editorPage->context(); }

    // A 300 x 200 photo of colour ramps, opaque: the canvas's face colour, which the
    // window takes from the platform, never shows through.
    std::filesystem::path LoadPhoto() {
        // The ramps wrap through the uint8_t casts. At x = 299, y = 199 the channels are 43, 199
        // and 242, since 498 wraps to 242.
        const auto picture = Picture::Allocate(300, 200);
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 300; ++x) {
                uint8_t* pixel = picture->row(y) + x * 4;
                pixel[0] = static_cast<uint8_t>(x);
                pixel[1] = static_cast<uint8_t>(y);
                pixel[2] = static_cast<uint8_t>(x + y);
                pixel[3] = 0;
            }
        // The picture is encoded as a JPEG at quality 90 and written into the scratch folder. Its
        // path is then queued so the file dialog opened by 按钮1 returns it.
        const std::vector<uint8_t> bytes = testing_files::EncodeJpeg(*picture, 90);
        const std::filesystem::path path = folder / "photo.jpg";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The file is closed before the click so its bytes are flushed before the program reads
        // it.
        out.close();
        answers = {QString::fromStdString(path.string())};
        form().按钮1->click();
        // Returns only after the decoded photo is placed, when the busy pointer clears.
        WaitForLoads();
        return path;
    }

    // Opens the text dialog from its button and fills it as a person would; `finish`
    // then closes it.
    void FillTextDialog(const TextMarkStyle& style, std::function<void(QDialog&)> finish) {
        // The handler must be registered before the click at 106, because the click runs the
        // dialog modally and returns only once finish has closed it. The family is left alone when
        // empty, so the dialog keeps its own first choice. That is why the tests render their
        // expected picture with MarkFontFamilies().front().
        OnNextModalDialog([style, finish](QWidget& widget) {
            auto& dialog = dynamic_cast<QDialog&>(widget);
            dialog.findChild<QPlainTextEdit*>(QStringLiteral("text"))->setPlainText(QString::fromStdString(style.text));
            auto* family = dialog.findChild<QComboBox*>(QStringLiteral("family"));
            if (!style.family.empty()) family->setCurrentText(QString::fromStdString(style.family));
            dialog.findChild<QSpinBox*>(QStringLiteral("size"))->setValue(style.pixelSize);
            dialog.findChild<QCheckBox*>(QStringLiteral("bold"))->setChecked(style.bold);
            dialog.findChild<QSpinBox*>(QStringLiteral("outline"))->setValue(style.outline);
            dialog.findChild<QCheckBox*>(QStringLiteral("shadow"))->setChecked(style.shadow);
            // Each colour goes through a nested colour dialog, so each nested dialog needs its own
            // handler before its button is clicked.
            PickColour(dialog, QStringLiteral("colour"), style.colour);
            PickColour(dialog, QStringLiteral("outlineColour"), style.outlineColour);
            finish(dialog);
        });
        form().markTools->textMarkButton()->click();
    }
    // Through the colour dialog its button opens.
    static void PickColour(QDialog& dialog, const QString& button, uint32_t rgb) {
        OnNextModalDialog([rgb](QWidget& widget) {
            auto& colours = dynamic_cast<QColorDialog&>(widget);
            // QColor::fromRgb(QRgb) ignores the top byte, so only the 0xRRGGBB part of the style's
            // colour is chosen.
            colours.setCurrentColor(QColor::fromRgb(static_cast<QRgb>(rgb)));
            colours.accept();
        });
        dialog.findChild<QPushButton*>(button)->click();
    }
    // Has finish's signature, so it can be passed to FillTextDialog directly.
    static void PressOk(QDialog& dialog) {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    std::vector<QString> answers;
};

TEST_F(MarksPageTest, TextDialogMakesTheDrawnTextTheWatermarkAndOffersItAgain) {
    LoadPhoto();
    TextMarkStyle style;
    style.text = "水印\nMark";
    style.pixelSize = 30;
    style.outline = 2;
    FillTextDialog(style, PressOk);

    // An empty message list means the text was accepted without complaint.
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    style.family = MarkFontFamilies().front();
    const Result<SharedPicture> expected = RenderTextMark(style);
    ASSERT_TRUE(expected) << expected.reason();
    const CanvasObject* mark = editor().canvas.FindObject(editor().state.watermarkObjectId);
    ASSERT_NE(mark, nullptr);
    // Compares shared pointers, so the canvas object holds the very picture the editor keeps as
    // its watermark.
    EXPECT_EQ(mark->picture, editor().watermarkPicture);
    ASSERT_EQ(mark->picture->width(), expected.value()->width());
    ASSERT_EQ(mark->picture->height(), expected.value()->height());
    // Sizes are asserted first, so comparing byteSize() bytes reads only within the expected
    // picture.
    EXPECT_TRUE(std::equal(mark->picture->data(), mark->picture->data() + mark->picture->byteSize(),
                           expected.value()->data()));

    // Opened again, it starts from what was confirmed; Esc changes nothing.
    QString offeredText;
    // reject() stands in for Esc. The handler reads what the dialog offers before closing it.
    OnNextModalDialog([&offeredText](QWidget& dialog) {
        offeredText = dialog.findChild<QPlainTextEdit*>(QStringLiteral("text"))->toPlainText();
        dynamic_cast<QDialog&>(dialog).reject();
    });
    form().markTools->textMarkButton()->click();
    EXPECT_EQ(offeredText, QString::fromUtf8("水印\nMark"));
    // The canvas still holds the same picture object, so the rejected dialog replaced nothing.
    EXPECT_EQ(editor().canvas.FindObject(editor().state.watermarkObjectId)->picture, mark->picture);
}

TEST_F(MarksPageTest, TextBeyondThePictureLimitsIsRefusedAndTheDialogStaysOpen) {
    LoadPhoto();
    const SharedPicture before = editor().watermarkPicture;
    TextMarkStyle style;
    style.text = std::string(200, 'W');
    style.pixelSize = 2000;
    bool stayedOpen = false;
    // finish presses OK, records whether the dialog is still showing, then rejects it. Rejecting
    // is needed because the button click at 106 returns only once the dialog closes.
    FillTextDialog(style, [&stayedOpen](QDialog& dialog) {
        PressOk(dialog);
        stayedOpen = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("文字水印|文字水印将有 "))) << messages[0].toStdString();
    // The watermark is still the same object it was before the dialog opened.
    EXPECT_EQ(editor().watermarkPicture, before);
}

TEST_F(MarksPageTest, ToolsSitOnTheHeaderBandAndShowWithTheEditorsPageOnly) {
    MarkTools& tools = *form().markTools;
    QApplication::processEvents();
    // processEvents lets the resize and layout take effect before geometry is read. The right edge
    // sits 11 pixels inside the window: 553 for a width of 564 and 889 for 900.
    for (const QSize size : {QSize(564, 633), QSize(900, 700)}) {
        form().window->resize(size);
        QApplication::processEvents();
        const QRect place = tools.geometry();
        EXPECT_EQ(place.right(), size.width() - 11) << "kept to the window's right edge";
        EXPECT_GE(place.left(), 148) << "clear of the navigation bar";
        EXPECT_GE(place.top(), 28) << "below the caption's buttons";
        EXPECT_LE(place.bottom(), form().选择夹1->y()) << "above the pages";
        for (QWidget* control : {static_cast<QWidget*>(tools.textMarkButton()), static_cast<QWidget*>(tools.gapBox())})
            EXPECT_TRUE(tools.rect().contains(control->geometry())) << control->objectName().toStdString();
    }

    EXPECT_FALSE(tools.isHidden());
    // Switching 选择夹1 to page 1 hides the tools, and back to page 0 shows them again.
    form().选择夹1->setCurrentIndex(1);
    EXPECT_TRUE(tools.isHidden());
    form().选择夹1->setCurrentIndex(0);
    EXPECT_FALSE(tools.isHidden());
}

TEST_F(MarksPageTest, AngleAndTileControlsDriveTheEditor) {
    LoadPhoto();
    form().滑块条2->triggerAction(QAbstractSlider::SliderPageStepSub);  // the sample mark shows
    EditorContext& context = loaded->editorPage->context();
    MarkTools& tools = *form().markTools;
    EXPECT_FALSE(tools.gapBox()->isEnabled());
    tools.angleBox()->setValue(90);
    EXPECT_EQ(context.state.document.angle, 90);
    ASSERT_NE(context.turnedWatermark, nullptr);
    // A 90-degree turn swaps the sides, so the turned width equals the source height.
    EXPECT_EQ(context.turnedWatermark->width(), context.watermarkPicture->height());

    // Turning tiling on enables the gap box, and the state's gap starts at the box's value.
    // Turning it off again empties the tile object ids.
    tools.tileSwitch()->click();
    EXPECT_TRUE(tools.gapBox()->isEnabled());
    EXPECT_TRUE(context.state.document.tile);
    EXPECT_EQ(context.state.tileGap, tools.gapBox()->value());
    tools.gapBox()->setValue(3);
    EXPECT_EQ(context.state.tileGap, 3);
    EXPECT_FALSE(context.state.tileObjectIds.empty());
    tools.tileSwitch()->click();
    EXPECT_TRUE(context.state.tileObjectIds.empty());

    // A mark too large to turn further keeps its angle, and the box goes back to it.
    UseWatermarkPicture(context, SolidPicture(30000, 10));
    ASSERT_TRUE(messages.empty());
    // Setting 0 first makes 45 a real change. The 45 is then refused: both the box and the
    // document stay at 0, with exactly one error message.
    tools.angleBox()->setValue(0);
    tools.angleBox()->setValue(45);
    EXPECT_EQ(tools.angleBox()->value(), 0);
    EXPECT_EQ(context.state.document.angle, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("错误：|旋转后的水印太大"))) << messages[0].toStdString();
}

TEST_F(MarksPageTest, SavedTextMarkTurnedAndTiledIsWhatTheBatchWritesForTheSameSettings) {
    const std::filesystem::path photo = LoadPhoto();
    TextMarkStyle style;
    style.text = "样品\nQv";
    style.pixelSize = 22;
    style.bold = true;
    style.colour = 0x00FFEE00;
    style.outline = 2;
    style.outlineColour = 0x00102030;
    style.shadow = true;
    FillTextDialog(style, PressOk);
    ASSERT_TRUE(messages.empty());
    MarkTools& tools = *form().markTools;
    // The same angle, tiling and gap of 7 are set here as in the batch request below. The 滑块条1
    // page step changes that slider's position, which the request then reads back.
    tools.angleBox()->setValue(-30);
    tools.tileSwitch()->click();
    tools.gapBox()->setValue(7);
    form().滑块条1->triggerAction(QAbstractSlider::SliderPageStepSub);

    // Dragged by a press on some tile other than the pattern's origin.
    CompositionCanvas& canvas = loaded->form->显示动画框->model();
    const EditorState& state = editor().state;
    ASSERT_GT(state.tileObjectIds.size(), 4u);
    int32_t pressX = -1, pressY = -1;
    // Scans the 300 x 200 canvas row by row for the first pixel owned by a tile other than the
    // origin. Both loops stop once pressX is set.
    for (int32_t y = 0; y < 200 && pressX < 0; ++y)
        for (int32_t x = 0; x < 300 && pressX < 0; ++x) {
            const int32_t hit = canvas.ObjectAt(x, y);
            if (hit != state.watermarkObjectId && IsWatermarkObject(state, hit)) pressX = x, pressY = y;
        }
    ASSERT_GE(pressX, 0);
    canvas.HandlePress(pressX, pressY);
    // Moves the pattern by 9 right and 4 down through a press on a non-origin tile. The origin's
    // position, read at 270, reflects that drag.
    canvas.HandleMove(pressX + 9, pressY + 4, true);
    canvas.HandleRelease(pressX + 9, pressY + 4);

    // The save dialog gets the "window" path, and the file read back at 279 is "window_.png" in
    // the same folder.
    answers = {QString::fromStdString((folder / "window").string())};
    form().按钮3->click();
    WaitForLoads();
    // The save must leave exactly one message.
    ASSERT_EQ(messages.size(), 1u);

    style.family = MarkFontFamilies().front();
    Result<SharedPicture> drawn = RenderTextMark(style);
    ASSERT_TRUE(drawn) << drawn.reason();
    // The text is drawn and turned by -30, just as the window did.
    Result<SharedPicture> turned = TurnMark(std::move(drawn).value(), -30);
    ASSERT_TRUE(turned) << turned.reason();
    const CanvasObject* origin = canvas.FindObject(state.watermarkObjectId);
    ExportRequest request;
    request.photoPath = photo.string();
    request.output = (folder / "batch.bmp").string();
    request.format = OutputFormat::Bmp;
    // The layout carries the dragged origin's left and top, both sliders' current positions,
    // tiling on and the gap of 7. ExportPhoto then runs with default BatchOptions and the turned
    // mark.
    request.layout = {origin->left, origin->top, form().滑块条2->Position(), form().滑块条1->Position(), true, 7};
    Result<WritePath> written = ExportPhoto(request, BatchOptions{}, turned.value());
    ASSERT_TRUE(written) << written.reason();

    const std::vector<char> window = FileBytes(folder / "window_.png");
    ASSERT_FALSE(window.empty());
    // The two files must match byte for byte.
    EXPECT_TRUE(window == FileBytes(folder / "batch.bmp")) << "the window's save and the batch's output differ";
}

}  // namespace
}  // namespace quorvane
