#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hidden_mark/read_mark.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quorvane {

class BackgroundWork;

// 验证隐形水印: reads the invisible mark from photos chosen or dropped on it (files or
// folders), one row each, off the window's thread, and writes the record of a found mark
// for a complaint. The shop's name for the record is kept in the user's settings.
class VerifyMarkDialog : public QDialog {
public:
    VerifyMarkDialog(QWidget* owner, const QString& pictureFilter);
    ~VerifyMarkDialog() override;

    // Reads these files, and the picture files of these folders, adding a row for each.
    void Check(const QStringList& paths);

    // For tests: the rows so far, and the button that saves a record.
    QTableWidget* results() const { return results_; }
    QPushButton* recordButton() const { return record_; }
    QLineEdit* shopNameBox() const { return shopName_; }
    // Called when every file asked for has its row.
    std::function<void()> onAllChecked;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class RowState { Reading, Read };
    struct Row {
        std::string path;
        RowState state = RowState::Reading;
        Result<MarkReading> reading = Fail("");  // when Read: the reading, or why the file gives none
    };
    void ChooseFiles();
    void ChooseFolder();
    void ShowRow(int index);
    void SaveRecord();

    QString pictureFilter_;
    QLabel* status_;
    QTableWidget* results_;
    QLineEdit* shopName_;
    QPushButton* record_;
    std::vector<Row> rows_;
    size_t pending_ = 0;
    std::unique_ptr<BackgroundWork> work_;
};

}  // namespace quorvane
