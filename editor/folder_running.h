#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/run_progress.h"
#include "editor/editor_controls.h"

namespace quorvane {

// Where the window's folder run stands.
enum class FolderRunState { Idle, Running, Cancelling };

// What the mark-a-folder dialog was told to mark and where; paths as the file system
// spells them.
struct FolderChoices {
    std::vector<std::string> sources;
    bool recursive = false;
    std::string outputFolder;
};

// The progress window's figures and texts at a moment of the run.
struct FolderProgressTexts {
    size_t done = 0;
    size_t total = 0;
    std::string count;
    std::string rate;
    std::string timeLeft;
};

// What the summary says: a headline, the counts and the folder, and each failed photo
// with its reason in the window's language.
struct FolderSummaryTexts {
    struct Failure {
        std::string file;
        std::string reason;
    };
    std::string headline;
    std::string counts;
    std::vector<Failure> failures;
};

// The window's folder runs, one at a time, from the dialog's choices to the summary:
// the options a run gets, the checks and the question before it starts, its progress and
// its summary, and what a later run remembers of the earlier ones.
class FolderRunning {
public:
    [[nodiscard]] FolderRunState state() const { return state_; }

    // One run at a time: a second would halve the first's speed and mix their progress.
    // While a run is under way the user is told so, and the answer is true.
    bool RefuseWhileRunning(EditorControls& controls) const;

    // The choices of the last run started, offered again when the dialog opens without
    // photos of its own; none before the first.
    [[nodiscard]] const std::optional<FolderChoices>& lastChoices() const { return last_; }

    // The options `choices` come to with the window's document (its mark and output
    // settings): the folders earlier runs made hold outputs only and are passed over.
    [[nodiscard]] BatchOptions Options(const MarkDocument& document, const FolderChoices& choices) const;

    // What Begin decided: the options to run with, or else the dialog's note ("" when the
    // user declined to replace earlier outputs).
    struct Beginning {
        std::optional<BatchOptions> run;
        std::string note;
    };
    // Checks the run once more (the previews' check may still be under way) and asks
    // before outputs of an earlier run are replaced; once it may start, the run is under
    // way from here and its choices are remembered.
    Beginning Begin(const BatchOptions& options, const FolderChoices& choices, EditorControls& controls);

    // The workers take no further photo; says so in the progress window's words.
    std::string Cancel();

    void Started(size_t total) { progress_.Started(total); }
    void FileDone(const FileOutcome& outcome) { progress_.FileDone(outcome); }
    [[nodiscard]] FolderProgressTexts Progress(double secondsSinceStart) const;

    // The run has ended; what its summary says.
    FolderSummaryTexts Finished(const BatchSummary& summary);

private:
    FolderRunState state_ = FolderRunState::Idle;
    RunProgress progress_;
    std::optional<FolderChoices> last_;
    std::vector<std::string> earlierOutputFolders_;
};

}  // namespace quorvane
