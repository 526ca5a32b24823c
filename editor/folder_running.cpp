/*
 * Tracks one folder run at a time from Idle through Running and Cancelling back to Idle. Options
 * builds the run's settings from the document and the dialog's choices, and Begin checks them and
 * asks before replacing outputs. Progress and Finished turn the counts into texts. Begin must come
 * before Finished, since Finished reads the output folder from the choices that Begin kept.
 */
#include "editor/folder_running.h"

#include <filesystem>
#include <system_error>

#include "editor/editor_texts.h"
#include "editor/folder_marking.h"
#include "editor/folder_run_texts.h"
#include "editor/reason_texts.h"

namespace quorvane {

bool FolderRunning::RefuseWhileRunning(EditorControls& controls) const {
    // Refuses while Cancelling too, until Finished returns the state to Idle.
    if (state_ == FolderRunState::Idle) return false;
    controls.ShowMessage(kRunUnderWayText, std::string(kInfoCaption));
    return true;
}

BatchOptions FolderRunning::Options(const MarkDocument& document, const FolderChoices& choices) const {
    BatchOptions options;
    static_cast<MarkDocument&>(options) = document;
    options.inputs = choices.sources;
    options.recursive = choices.recursive;
    options.outputFolder = choices.outputFolder;
    // Folders made by earlier runs of this window are passed over when photos are discovered.
    options.earlierOutputFolders = earlierOutputFolders_;
    return options;
}

FolderRunning::Beginning FolderRunning::Begin(const BatchOptions& options, const FolderChoices& choices,
                                              EditorControls& controls) {
    const FolderRunCheck check = CheckFolderRun(options);
    // A hindrance gives no options and its note; a No to replacing outputs gives neither options
    // nor a note.
    if (check.hindrance != FolderRunHindrance::None) return {std::nullopt, FolderRunNote(check)};
    // A second run into the same folder, after a cancelled one say, replaces what is there
    // only when the user says so.
    if (check.existingOutputs > 0 &&
        !controls.AskYesNo(ReplaceOutputsText(check.existingOutputs), std::string(kQuestionCaption)))
        return {};
    BatchOptions run = options;
    // Replacing is allowed only after the user has agreed to it above, or when there was nothing
    // to replace.
    run.overwrite = true;  // asked above
    // A folder the run makes holds nothing but outputs: later runs pass over it.
    std::error_code unknown;
    // Checked before the run creates the folder, so only folders this run makes are remembered;
    // the options already built do not list it, so only later runs pass over it.
    if (!std::filesystem::exists(choices.outputFolder, unknown)) earlierOutputFolders_.push_back(choices.outputFolder);
    last_ = choices;
    // Clears the last run's counts so the progress starts from nothing.
    progress_ = RunProgress{};
    state_ = FolderRunState::Running;
    return {std::move(run), {}};
}

std::string FolderRunning::Cancel() {
    // Only a running run moves to Cancelling; the text is returned whatever the state.
    if (state_ == FolderRunState::Running) state_ = FolderRunState::Cancelling;
    return kCancellingText;
}

FolderProgressTexts FolderRunning::Progress(double secondsSinceStart) const {
    const ProgressEstimate now = progress_.At(secondsSinceStart);
    return {now.done, now.total, ProgressCountText(now), RateText(now), TimeLeftText(now)};
}

FolderSummaryTexts FolderRunning::Finished(const BatchSummary& summary) {
    // Returns to Idle whatever the summary says, so the next run may begin.
    state_ = FolderRunState::Idle;
    // Without a Begin before, the summary shows an empty output folder.
    const std::string outputFolder = last_ ? last_->outputFolder : std::string();
    FolderSummaryTexts texts{SummaryHeadline(summary), SummaryCountsText(summary, outputFolder), {}};
    for (const FileFailure& failure : summary.failures)
        texts.failures.push_back({failure.file, ReasonInWindowLanguage(failure.reason)});
    return texts;
}

}  // namespace quorvane
