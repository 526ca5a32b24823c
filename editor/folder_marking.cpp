#include "editor/folder_marking.h"

#include <filesystem>
#include <system_error>

#include "batch/batch_plan.h"
#include "editor/folder_run_texts.h"

namespace quorvane {

namespace fs = std::filesystem;

std::string DefaultOutputFolder(const std::string& firstSource) {
    std::error_code unknown;
    const fs::path source = fs::absolute(firstSource, unknown);
    const fs::path folder = fs::is_directory(source, unknown) ? source : source.parent_path();
    return (folder / kDefaultOutputFolderName).string();
}

size_t PhotosReplaced(const BatchOptions& options, const DiscoveredInputs& found) {
    BatchOptions replacing = options;
    replacing.overwriteInputs = true;
    return PlanBatch(options, found).failures.size() - PlanBatch(replacing, found).failures.size();
}

FolderRunCheck CheckFolderRun(const BatchOptions& options) {
    if (options.inputs.empty()) return {FolderRunHindrance::NoPhotosChosen};
    if (options.outputFolder.empty()) return {FolderRunHindrance::NoOutputFolder};
    const DiscoveredInputs found = DiscoverInputs(options.inputs, options.recursive, options.outputFolder);
    if (const size_t replaced = PhotosReplaced(options, found); replaced > 0)
        return {FolderRunHindrance::ReplacesPhotos, replaced};
    return {FolderRunHindrance::None, 0, ExistingOutputs(PlanBatch(options, found))};
}

std::string FolderRunNote(const FolderRunCheck& check) {
    switch (check.hindrance) {
        case FolderRunHindrance::None: return {};
        case FolderRunHindrance::NoPhotosChosen: return kNoPhotosChosenText;
        case FolderRunHindrance::NoOutputFolder: return kNoOutputFolderText;
        case FolderRunHindrance::ReplacesPhotos: return OutputReplacesPhotosText(check.photosReplaced);
    }
    return {};
}

}  // namespace quorvane
