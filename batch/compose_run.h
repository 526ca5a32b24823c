#pragma once

#include "batch/compose_options.h"
#include "result/result.h"

namespace quorvane {

// The editor's save without the window: the photo fills the drawing area exactly, the
// watermark lies over it, and options.output receives the canvas's BMP snapshot of the
// whole area. OUT is written only where no file is, unless options.overwrite allows
// replacing an existing regular file that is neither PHOTO nor WATERMARK, and then only
// once every byte has been written. A failure says what went wrong.
Status RunCompose(const ComposeOptions& options);

}  // namespace quorvane
