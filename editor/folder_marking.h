#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_plan.h"
#include "batch/input_discovery.h"

namespace quorvane {

// Where a folder run's outputs go unless the user says otherwise: a folder of their own
// beside the first photos chosen, where the photos' own names cannot clash with them.
std::string DefaultOutputFolder(const std::string& firstSource);

// The output folder to show once the chosen photos change from `before` to `now`: the
// default of the new first photos while the folder shown is empty or is the default of
// the photos chosen before, so that it follows the photos; the user's own choice stays.
std::string OutputFolderForSources(const std::string& shown, const std::vector<std::string>& before,
                                   const std::vector<std::string>& now);

// What a run with these options would do, as the dialog shows it before the start.
struct FolderRunPlan {
    BatchPlan plan;
    size_t photos = 0;          // as the run counts them: a photo named twice, or linked to,
                                // once; outputs of earlier runs not at all
    size_t photosReplaced = 0;  // refused because their outputs would replace them
};
FolderRunPlan PlanFolderRun(const BatchOptions& options);

// What keeps a run with these options from starting, if anything.
enum class FolderRunHindrance { None, NoPhotosChosen, NoOutputFolder, ReplacesPhotos };

struct FolderRunCheck {
    FolderRunHindrance hindrance = FolderRunHindrance::None;
    size_t photosReplaced = 0;   // with ReplacesPhotos
    size_t existingOutputs = 0;  // outputs already there, which the user is asked about
};

// Checks a run before it starts: photos and an output folder chosen, no photo replaced by
// an output, and how many outputs of an earlier run it would replace.
FolderRunCheck CheckFolderRun(const BatchOptions& options);

// What the dialog says of a hindrance; "" for none.
std::string FolderRunNote(const FolderRunCheck& check);

}  // namespace quorvane
