#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "batch_progress_window.h"
#include "batch_summary_dialog.h"
#include "export_commands.h"
#include "export_settings_panel.h"
#include "folder_run.h"
#include "main_window.h"
#include "mark_folder_dialog.h"
#include "editor/editor_context.h"
#include "editor/folder_running.h"

namespace quorvane {

// Marking many photos the way the editor's photo is marked: the dialog that 批量加水印
// and a drop of folders or several photos open, its previews, the run on its own thread
// with its progress window, and the summary. The mark goes on each photo where it sits on
// the editor's photo, relative to the photo's size.
class FolderBatch {
public:
    FolderBatch(MainWindow& window, EditorContext& editor, ExportCommands& exportCommands);
    // A run still going is cancelled; its files under way are finished first.
    ~FolderBatch();
    FolderBatch(const FolderBatch&) = delete;
    FolderBatch& operator=(const FolderBatch&) = delete;

    // Opens the dialog with these photos added, or brings it back with them.
    void Open(const QStringList& sources);

    // The windows on show, for tests and the benchmark; null when not shown.
    MarkFolderDialog* dialog() const { return dialog_.get(); }
    ExportSettingsPanel* settingsPanel() const { return panel_; }
    BatchProgressWindow* progressWindow() const { return progress_.get(); }
    BatchSummaryDialog* summaryDialog() const { return summary_.get(); }
    // The options the dialog's choices come to, as the run gets them.
    BatchOptions ChosenOptions() const;

private:
    // Without a photo in the editor there is no place of the mark to carry.
    bool PhotoShown() const;
    FolderChoices Choices() const;
    void ChoicesChanged();
    void MakePreviews();
    void Start();
    void ShowProgress();
    void RunFinished(const BatchSummary& summary);

    MainWindow& window_;
    EditorContext& editor_;
    ExportCommands& exportCommands_;
    std::unique_ptr<MarkFolderDialog> dialog_;
    ExportSettingsPanel* panel_ = nullptr;  // the dialog's
    // The photos last chosen, kept while the list is emptied to be filled again: the
    // output folder follows them from one choice to the next.
    std::vector<std::string> shownSources_;

    // Previews are made one by one on a thread of their own; those of choices since
    // changed are dropped.
    QThreadPool previewThread_;
    std::atomic<uint64_t> previewRound_{0};
    QTimer previewDelay_;
    // The window's side of the timers and of the previews' posts: posts still queued
    // when it goes are dropped with it.
    QObject receiver_;

    FolderRunning running_;
    std::unique_ptr<FolderRun> run_;
    QElapsedTimer runClock_;
    QTimer progressTicker_;
    std::unique_ptr<BatchProgressWindow> progress_;
    std::unique_ptr<BatchSummaryDialog> summary_;
};

}  // namespace quorvane
