#include "encode/thread_spare_memory.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace quorvane {
namespace {

// Aligned as libjpeg aligns its own arrays for its vector code.
constexpr size_t kAlignment = 64;

// A few of the largest: a photo's coefficient arrays, one for each component, and the
// buffer its output is encoded in, with room for one more.
class SpareMemoryList {
public:
    SpareMemoryList() = default;
    ~SpareMemoryList() {
        for (int i = 0; i < count_; ++i) std::free(kept_[i].bytes);
    }
    SpareMemoryList(const SpareMemoryList&) = delete;
    SpareMemoryList& operator=(const SpareMemoryList&) = delete;

    SpareMemory Take(size_t size) {
        int best = -1;
        for (int i = 0; i < count_; ++i)
            if (kept_[i].size >= size && (best < 0 || kept_[i].size < kept_[best].size)) best = i;
        if (best >= 0) {
            const SpareMemory taken = kept_[best];
            kept_[best] = kept_[--count_];
            return taken;
        }
        const size_t rounded = (std::max<size_t>(size, 1) + kAlignment - 1) / kAlignment * kAlignment;
        void* bytes = std::aligned_alloc(kAlignment, rounded);
        return {bytes, bytes ? rounded : 0};
    }

    void GiveBack(SpareMemory memory) {
        if (count_ < kKept) {
            kept_[count_++] = memory;
            return;
        }
        int smallest = 0;
        for (int i = 1; i < count_; ++i)
            if (kept_[i].size < kept_[smallest].size) smallest = i;
        if (kept_[smallest].size < memory.size) std::swap(kept_[smallest], memory);
        std::free(memory.bytes);
    }

private:
    static constexpr int kKept = 5;
    std::array<SpareMemory, kKept> kept_{};
    int count_ = 0;
};

thread_local SpareMemoryList spare;

}  // namespace

SpareMemory TakeSpareMemory(size_t size) { return spare.Take(size); }

void GiveBackSpareMemory(SpareMemory memory) {
    if (memory.bytes) spare.GiveBack(memory);
}

}  // namespace quorvane
