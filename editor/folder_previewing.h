#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "batch/batch_options.h"
#include "editor/folder_marking.h"
#include "picture/picture.h"

namespace quorvane {

// What the mark-a-folder dialog says above its previews: how many photos its choices
// come to, a note, and whether 开始 may be pressed. Without a photo in the editor there
// is no place of the mark to carry, and the note says so.
struct FolderPreviewHeading {
    std::string photoCount;
    std::string note;
    bool startEnabled = false;
};
FolderPreviewHeading PreviewHeading(const FolderRunPlan& run, bool photosChosen, bool photoShown);

// One of the dialog's previews: the photo and its marked picture, or why it has none in
// the window's language.
struct FolderPreview {
    size_t index = 0;
    std::string photo;
    SharedPicture picture;
    std::string failure;
};

// Makes the dialog's previews for `options` one by one, off the window's thread: the
// heading first, then the first `count` photos the run would write, each marked as the
// run marks it, at most `longestSide` pixels on its longer side. Stops as soon as
// `wanted` says the choices have changed since.
void MakeFolderPreviews(const BatchOptions& options, bool photoShown, const SharedPicture& watermark,
                        int32_t longestSide, size_t count, const std::function<bool()>& wanted,
                        const std::function<void(FolderPreviewHeading)>& heading,
                        const std::function<void(FolderPreview)>& preview);

}  // namespace quorvane
