#pragma once

#include <cstddef>

namespace quorvane {

// Large blocks of memory a thread has finished with, kept for its next ones. Blocks of
// tens of megabytes come from the system freshly mapped each time, and the system then
// hands them out a page at a time; a batch worker that needs blocks of the same sizes for
// every photo of a folder reuses its last photo's instead.
struct SpareMemory {
    void* bytes = nullptr;
    size_t size = 0;
};

// At least `size` bytes, aligned for vector code, and what they hold is undefined: the
// smallest the thread kept that fits, or fresh ones; none when the system has none.
// Free them with std::free or give them back.
SpareMemory TakeSpareMemory(size_t size);

// Keeps `memory` (from TakeSpareMemory, or grown from it by std::realloc) for the
// thread's next use, freeing whatever is smaller when the thread keeps enough already.
void GiveBackSpareMemory(SpareMemory memory);

}  // namespace quorvane
