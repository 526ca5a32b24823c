/*
 * Prepares a folder run before it starts. It picks a default output folder beside the chosen
 * photos and makes the shown folder follow the photos until the user picks another one. It then
 * plans the run from the discovered inputs, counts the photos and those an output would replace,
 * and turns the first hindrance found into the dialog's note.
 */
#include "editor/folder_marking.h"

#include <filesystem>
#include <system_error>

#include "batch/batch_plan.h"
#include "editor/folder_run_texts.h"

namespace quorvane {

namespace fs = std::filesystem;

namespace {

// How many photos a run would refuse because their outputs would replace them. The plan
// holds that rule; a plan allowed to replace inputs refuses exactly those fewer.
size_t PhotosReplaced(const BatchOptions& options, const DiscoveredInputs& found) {
    // The copy differs only in allowing inputs to be replaced, so the drop in failures counts just
    // the photos refused for that reason.
    BatchOptions replacing = options;
    replacing.overwriteInputs = true;
    return PlanBatch(options, found).failures.size() - PlanBatch(replacing, found).failures.size();
}

}  // namespace

// A directory gets the output folder inside it, a file gets it beside itself: "/p/a.jpg" gives
// "/p/" plus kDefaultOutputFolderName. When the directory check fails, the path is treated as a
// file.
std::string DefaultOutputFolder(const std::string& firstSource) {
    std::error_code unknown;
    const fs::path source = fs::absolute(firstSource, unknown);
    const fs::path folder = fs::is_directory(source, unknown) ? source : source.parent_path();
    return (folder / kDefaultOutputFolderName).string();
}

std::string OutputFolderForSources(const std::string& shown, const std::vector<std::string>& before,
                                   const std::vector<std::string>& now) {
    // With no photos chosen now, the shown folder stays as it is, even when empty.
    if (now.empty()) return shown;
    // The folder follows the photos when it is empty or equals the default of the earlier first
    // photo. With before {"/a/x.jpg"} and shown "/a/" plus the default name, choosing {"/b/y.jpg"}
    // moves it to /b.
    const bool followsPhotos = shown.empty() || (!before.empty() && shown == DefaultOutputFolder(before.front()));
    return followsPhotos ? DefaultOutputFolder(now.front()) : shown;
}

FolderRunPlan PlanFolderRun(const BatchOptions& options) {
    const DiscoveredInputs found = DiscoverInputs(options.inputs, options.recursive, options.outputFolder);
    FolderRunPlan run{PlanBatch(options, found)};
    // Adds up jobs, failures and skips, then takes out the plan's earlierOutputs so that outputs
    // of earlier runs are not counted as photos.
    run.photos = run.plan.jobs.size() + run.plan.failures.size() + run.plan.skipped.size() - run.plan.earlierOutputs;
    run.photosReplaced = PhotosReplaced(options, found);
    return run;
}

// Checks run in order: no photos, then no output folder, then replaced photos. Only when all of
// them pass are the existing outputs counted.
FolderRunCheck CheckFolderRun(const BatchOptions& options) {
    if (options.inputs.empty()) return {FolderRunHindrance::NoPhotosChosen};
    if (options.outputFolder.empty()) return {FolderRunHindrance::NoOutputFolder};
    const FolderRunPlan run = PlanFolderRun(options);
    if (run.photosReplaced > 0) return {FolderRunHindrance::ReplacesPhotos, run.photosReplaced};
    return {FolderRunHindrance::None, 0, ExistingOutputs(run.plan)};
}

std::string FolderRunNote(const FolderRunCheck& check) {
    switch (check.hindrance) {
        case FolderRunHindrance::None: return {};
        case FolderRunHindrance::NoPhotosChosen: return kNoPhotosChosenText;
        case FolderRunHindrance::NoOutputFolder: return kNoOutputFolderText;
        case FolderRunHindrance::ReplacesPhotos: return OutputReplacesPhotosText(check.photosReplaced);
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}

}  // namespace quorvane
