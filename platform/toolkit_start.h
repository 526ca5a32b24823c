#pragma once

namespace quorvane {

// Settings the toolkit reads once, so they must be made before the application object
// exists: shared GL contexts for the embedded browser, and its sandbox, which cannot
// run as root and is switched off only then.
void PrepareToolkitStart();

}  // namespace quorvane
