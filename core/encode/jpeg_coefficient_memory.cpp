#include "encode/jpeg_coefficient_memory.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jerror.h>

namespace quorvane {
namespace {

// Aligned for the library's vector code, as its own arrays are.
constexpr size_t kBlockAlignment = 64;

struct BlockMemory {
    void* bytes = nullptr;
    size_t size = 0;
};

// What a thread keeps of the arrays it no longer needs, for its next ones: the few
// largest, enough for one photo's components, so that every file of a folder of photos
// alike reuses them.
class SpareBlockMemory {
public:
    SpareBlockMemory() = default;
    ~SpareBlockMemory() {
        for (int i = 0; i < count_; ++i) std::free(kept_[i].bytes);
    }
    SpareBlockMemory(const SpareBlockMemory&) = delete;
    SpareBlockMemory& operator=(const SpareBlockMemory&) = delete;

    // At least `size` bytes, the smallest kept that fit or fresh ones; none when the
    // system has none.
    BlockMemory Take(size_t size) {
        int best = -1;
        for (int i = 0; i < count_; ++i)
            if (kept_[i].size >= size && (best < 0 || kept_[i].size < kept_[best].size)) best = i;
        if (best >= 0) {
            const BlockMemory taken = kept_[best];
            kept_[best] = kept_[--count_];
            return taken;
        }
        const size_t rounded = (size + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
        void* bytes = std::aligned_alloc(kBlockAlignment, rounded);
        return {bytes, bytes ? rounded : 0};
    }

    void GiveBack(BlockMemory memory) {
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
    static constexpr int kKept = 4;
    std::array<BlockMemory, kKept> kept_{};
    int count_ = 0;
};

thread_local SpareBlockMemory spareBlocks;

JpegCoefficientMemory& MemoryOf(j_common_ptr info) { return *static_cast<JpegCoefficientMemory*>(info->client_data); }

}  // namespace

struct JpegCoefficientMemory::Array {
    JDIMENSION blocksPerRow;
    JDIMENSION rows;
    Array* next;
    BlockMemory memory{};  // none until realised
    JBLOCKROW* rowStarts = nullptr;
    JDIMENSION clearedRows = 0;  // rows before this one hold what was stored in them
};

JpegCoefficientMemory::~JpegCoefficientMemory() {
    while (Array* array = arrays_) {
        arrays_ = array->next;
        if (array->memory.bytes) spareBlocks.GiveBack(array->memory);
        std::free(array->rowStarts);
        delete array;
    }
}

void JpegCoefficientMemory::Serve(j_common_ptr info) {
    info->client_data = this;
    libraryRealize_ = info->mem->realize_virt_arrays;
    info->mem->request_virt_barray = Request;
    info->mem->realize_virt_arrays = Realize;
    info->mem->access_virt_barray = Access;
}

jvirt_barray_ptr JpegCoefficientMemory::Request(j_common_ptr info, int, boolean, JDIMENSION blocksPerRow,
                                                JDIMENSION rows, JDIMENSION) {
    JpegCoefficientMemory& memory = MemoryOf(info);
    // Every array starts cleared, whatever the caller asks: libjpeg leaves the blocks at
    // a picture's padded edge unwritten.
    auto* array = new (std::nothrow) Array{blocksPerRow, rows, memory.arrays_};
    if (!array) JpegErrorsOf(info).Stop("not enough memory for the JPEG's coefficients");
    memory.arrays_ = array;
    return reinterpret_cast<jvirt_barray_ptr>(array);
}

void JpegCoefficientMemory::Realize(j_common_ptr info) {
    JpegCoefficientMemory& memory = MemoryOf(info);
    memory.libraryRealize_(info);
    for (Array* array = memory.arrays_; array && !array->memory.bytes; array = array->next) {
        const size_t rowBytes = size_t{array->blocksPerRow} * sizeof(JBLOCK);
        const size_t rowsHeld = std::max<size_t>(array->rows, 1);
        array->rowStarts = static_cast<JBLOCKROW*>(std::malloc(sizeof(JBLOCKROW) * rowsHeld));
        array->memory = spareBlocks.Take(std::max<size_t>(rowBytes, kBlockAlignment) * rowsHeld);
        if (!array->rowStarts || !array->memory.bytes)
            JpegErrorsOf(info).Stop("not enough memory for the JPEG's coefficients");
        auto* first = static_cast<unsigned char*>(array->memory.bytes);
        for (JDIMENSION row = 0; row < array->rows; ++row)
            array->rowStarts[row] = reinterpret_cast<JBLOCKROW>(first + rowBytes * row);
    }
}

JBLOCKARRAY JpegCoefficientMemory::Access(j_common_ptr info, jvirt_barray_ptr handle, JDIMENSION firstRow,
                                          JDIMENSION rows, boolean) {
    Array& array = *reinterpret_cast<Array*>(handle);
    const JDIMENSION end = firstRow + rows;
    if (!array.memory.bytes || end < firstRow || end > array.rows) ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
    if (end > array.clearedRows) {
        std::memset(array.rowStarts[array.clearedRows], 0,
                    size_t{end - array.clearedRows} * array.blocksPerRow * sizeof(JBLOCK));
        array.clearedRows = end;
    }
    return array.rowStarts + firstRow;
}

}  // namespace quorvane
