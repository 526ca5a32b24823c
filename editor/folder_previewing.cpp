/*
 * Feeds the mark-a-folder dialog. The heading is built from the run's plan, then the first planned
 * photos are marked one at a time through MarkedPreview, and each result or its failure reason
 * goes to the caller's callbacks.
 */
#include "editor/folder_previewing.h"

#include <algorithm>

#include "batch/mark_preview.h"
#include "editor/folder_run_texts.h"
#include "editor/reason_texts.h"

namespace quorvane {

FolderPreviewHeading PreviewHeading(const FolderRunPlan& run, bool photosChosen, bool photoShown) {
    FolderPreviewHeading heading;
    // The count is shown only once photos are chosen; otherwise the count line asks the user to
    // add some.
    heading.photoCount = photosChosen ? PhotoCountText(run.photos) : kNoPhotosChosenText;
    // Without a photo in the editor the note says so, and Start stays disabled whatever the plan
    // says.
    if (!photoShown) {
        heading.note = kNoPhotoToCarryText;
        return heading;
    }
    if (run.photosReplaced > 0) heading.note = OutputReplacesPhotosText(run.photosReplaced);
    // Start is enabled only when no photo would be replaced by its output.
    heading.startEnabled = run.photosReplaced == 0;
    return heading;
}

void MakeFolderPreviews(const BatchOptions& options, bool photoShown, const SharedPicture& watermark,
                        int32_t longestSide, size_t count, const std::function<bool()>& wanted,
                        const std::function<void(FolderPreviewHeading)>& heading,
                        const std::function<void(FolderPreview)>& preview) {
    const FolderRunPlan run = PlanFolderRun(options);
    heading(PreviewHeading(run, !options.inputs.empty(), photoShown));
    // Never more previews than planned jobs; a count of 0 makes none, but the heading is still
    // sent.
    const size_t shown = std::min(count, run.plan.jobs.size());
    // Wanted is asked before each photo, so a preview already being made is still finished and
    // delivered.
    for (size_t i = 0; i < shown && wanted(); ++i) {
        const std::string& photo = run.plan.jobs[i].input;
        Result<SharedPicture> marked = MarkedPreview(photo, options, watermark, longestSide);
        // A failed preview carries a null picture and the reason in the window's language; the
        // index is the job's place in the plan.
        if (marked)
            preview({i, photo, std::move(marked).value(), {}});
        else
            preview({i, photo, nullptr, ReasonInWindowLanguage(marked.reason())});
    }
}

}  // namespace quorvane
