#pragma once

#include <string>

#include "batch/compose_options.h"

namespace quorvane {

// The editor's save without the window: the photo fills the drawing area exactly, the
// watermark lies over it, and options.output receives the canvas's BMP snapshot of the
// whole area, replaced only once every byte has been written. Returns what went wrong,
// or "" when the file is written.
std::string RunCompose(const ComposeOptions& options);

}  // namespace quorvane
