#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <vector>

namespace quorvane {

// Marking many photos at once: the photos (files and folders, with or without their
// subfolders), the output folder, the export settings (a panel the caller makes), a
// strip of previews and 开始. The dialog only holds what is chosen; the caller decides
// what the choices mean, makes the previews and starts the run. Enter starts, Esc closes.
class MarkFolderDialog : public QDialog {
public:
    static constexpr int kPreviewCount = 8;
    static constexpr int kPreviewSide = 112;  // the box each preview is fitted into, in screen pixels

    // `pictureFilter` is the open dialog's filter ("description|*.a;*.b"); the settings
    // panel becomes the dialog's child.
    MarkFolderDialog(QWidget* owner, QWidget* settingsPanel, const QString& pictureFilter);

    // Files and folders, in the order chosen; one named twice is listed once.
    void AddSources(const QStringList& paths);
    QStringList Sources() const;
    bool Recursive() const;
    void SetRecursive(bool recursive);
    QString OutputFolder() const;
    void SetOutputFolder(const QString& folder);

    void ShowPhotoCount(const QString& text);
    // Empties the strip; slots appear as previews or failures arrive.
    void ClearPreviews();
    // `image` in its own shape, fitted into the preview's box.
    void ShowPreview(int index, const QImage& image, const QString& fileName);
    void ShowPreviewFailure(int index, const QString& fileName, const QString& reason);
    // A warning above the buttons; empty for none.
    void ShowNote(const QString& text);
    void SetStartEnabled(bool enabled);

    // The photos, the subfolder choice or the output folder changed.
    std::function<void()> onChoicesChanged;
    // 开始 or Enter; the dialog stays open until the caller closes it.
    std::function<void()> onStart;
    // What 开始 and Enter do: asks onStart, when starting is allowed.
    void accept() override;

private:
    void AddFiles();
    void AddFolder();
    void ChooseOutputFolder();
    void RemoveSelected();
    void ChoicesChanged();

    QString pictureFilter_;
    QListWidget* sources_;
    QCheckBox* recursive_;
    QLabel* photoCount_;
    QLineEdit* outputFolder_;
    std::vector<QLabel*> previews_;
    QLabel* note_;
    QPushButton* start_;
};

}  // namespace quorvane
