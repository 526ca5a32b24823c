#pragma once

namespace quorvane {

// Handles the input, timer and paint events waiting in the queue, from inside a
// handler, so that the screen catches up before the handler goes on.
void ProcessPendingMessages();

}  // namespace quorvane
