#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "batch/batch_options.h"
#include "export_settings_panel.h"
#include "file_dialog.h"

class QLineEdit;
class QPushButton;

namespace quorvane {

// Asks how and where to export the photo: the export settings and the output file.
// Enter exports, Esc cancels; the export itself is the caller's, after Accepted.
class ExportDialog : public QDialog {
public:
    // `outputNameFor` gives the default output file for some settings; the name follows
    // a change of format for as long as the user has not typed a name of their own.
    ExportDialog(QWidget* owner, std::function<std::string(const BatchOptions&)> outputNameFor);

    ExportSettingsPanel* panel() const { return panel_; }
    QLineEdit* outputNameEdit() const { return outputName_; }
    QPushButton* browseButton() const { return browse_; }
    // 浏览…'s save dialog; tests answer it through its hook.
    FileDialogObject& browseDialog() { return browseDialog_; }

    // Shows `settings` in the panel and their default output name.
    void Show(const MarkDocument& settings);
    std::string OutputName() const;

private:
    void ShowDefaultName();
    void Browse();

    std::function<std::string(const BatchOptions&)> outputNameFor_;
    ExportSettingsPanel* panel_;
    QLineEdit* outputName_;
    QPushButton* browse_;
    FileDialogObject browseDialog_;
    BatchOptions shown_;  // what the panel does not show, such as the name pattern
    QString defaultName_;
};

}  // namespace quorvane
