// 验证隐形水印: rows for files and folders chosen or dropped, read off the window's thread,
// and the record for a complaint.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <filesystem>

#include "hidden_mark/embed_mark.h"
#include "next_modal_dialog.h"
#include "textured_photo.h"
#include "verify_mark_dialog.h"

namespace quorvane {
namespace {
namespace fs = std::filesystem;

// Writes the picture as a PNG, reading each pixel as four bytes with blue at offset 0, green at 1
// and red at 2.
void SavePng(const Picture& picture, const fs::path& path) {
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) {
            const uint8_t* p = picture.row(y) + 4 * x;
            image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
        }
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

// Drops are handed to the dialog as the toolkit hands them over at the end of a drag.
class DroppableDialog : public VerifyMarkDialog {
public:
    using VerifyMarkDialog::VerifyMarkDialog;
    using VerifyMarkDialog::dropEvent;
};

class VerifyMarkDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X characters in place, so the pattern must sit in a writable
        // buffer, here the std::string's own data.
        std::string pattern = (fs::temp_directory_path() / "quorvane-verify-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::create_directories(folder_ / "unmarked");
        // The mark embedded here, 123456789 and 77, is what the first test expects to read back in
        // columns 2 and 3.
        auto marked = testing_files::TexturedPhoto(640, 480, 31);
        EmbedInvisibleMark(*marked, {123456789u, 77});
        SavePng(*marked, folder_ / "copy.png");
        // The unmarked picture sits alone in its own folder, so dropping that folder yields
        // exactly one new row.
        SavePng(*testing_files::TexturedPhoto(500, 400, 32), folder_ / "unmarked" / "own.png");
        // Each finished Check or drop adds one to the counter, however many files it covered;
        // WaitForRows compares against that running total.
        dialog_.onAllChecked = [this] { ++allChecked_; };
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Until every file asked for has its row.
    void WaitForRows(int rounds) {
        QElapsedTimer clock;
        clock.start();
        while (allChecked_ < rounds && clock.elapsed() < 30000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_EQ(allChecked_, rounds);
    }
    QString Cell(int row, int column) const {
        // A cell with no item yields an empty string, so a missing cell fails the text comparisons
        // instead of dereferencing null.
        const QTableWidgetItem* item = dialog_.results()->item(row, column);
        return item ? item->text() : QString();
    }

    fs::path folder_;
    DroppableDialog dialog_{nullptr, QStringLiteral("图片|*.png")};
    int allChecked_ = 0;
};

TEST_F(VerifyMarkDialogTest, ChosenAndDroppedFilesAndFoldersGetARowEach) {
    // Two paths in one call make one round: row 0 is the missing gone.png, row 1 the marked copy.
    dialog_.Check({QString::fromStdString((folder_ / "copy.png").string()),
                   QString::fromStdString((folder_ / "gone.png").string())});
    WaitForRows(1);
    ASSERT_EQ(dialog_.results()->rowCount(), 2);
    // A missing file is named first, with the reason; the marked copy is read.
    EXPECT_TRUE(Cell(0, 1).startsWith(QStringLiteral("无法读取"))) << Cell(0, 1).toStdString();
    EXPECT_EQ(Cell(1, 0), QStringLiteral("copy.png"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("找到隐形水印"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("123456789"));
    EXPECT_EQ(Cell(1, 3), QStringLiteral("77"));

    QMimeData data;
    // The drop carries a folder, not a file; the dialog finds the picture inside it.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder_ / "unmarked").string()))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    dialog_.dropEvent(&drop);
    // The total is now two rounds, so this waits only for the drop's round.
    WaitForRows(2);
    ASSERT_EQ(dialog_.results()->rowCount(), 3);
    EXPECT_EQ(Cell(2, 0), QStringLiteral("own.png"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("没有隐形水印"));
    // Column 2 holds the first mark value and stays empty when no mark was found.
    EXPECT_TRUE(Cell(2, 2).isEmpty());

    // Only a found mark has a record.
    dialog_.results()->selectRow(2);
    EXPECT_FALSE(dialog_.recordButton()->isEnabled());
    dialog_.results()->selectRow(1);
    EXPECT_TRUE(dialog_.recordButton()->isEnabled());
}

TEST_F(VerifyMarkDialogTest, TheRecordIsAPictureOfTheCopyWithTheReading) {
    dialog_.Check({QString::fromStdString((folder_ / "copy.png").string())});
    WaitForRows(1);
    dialog_.results()->selectRow(0);
    dialog_.shopNameBox()->setText(QStringLiteral("星河小铺"));
    const fs::path record = folder_ / "record.png";
    // The handler runs when the save dialog opens modally from the click below, checks the name it
    // proposes, then points it at record.png.
    OnNextModalDialog([&](QWidget& shown) {
        auto* files = qobject_cast<QFileDialog*>(&shown);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->selectedFiles().value(0), QString::fromStdString((folder_ / "copy-投诉记录.png").string()))
            << "named after the copy, beside it";
        files->selectFile(QString::fromStdString(record.string()));
        // QFileDialog's accept override is not public, so it is called through the QDialog base,
        // which still dispatches to it.
        static_cast<QDialog*>(files)->accept();
    });
    dialog_.recordButton()->click();
    // The click returns only after the modal dialog closed and the record was written, so the file
    // can be read right away.
    const QImage written(QString::fromStdString(record.string()));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.width(), 900);
    EXPECT_GT(written.height(), 480) << "the copy is shown whole under the readings";
    // A pixel near the top-left corner is expected to be pure white.
    EXPECT_EQ(written.pixel(5, 5), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace quorvane
