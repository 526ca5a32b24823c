/*
 * Replaces libjpeg's whole-image coefficient arrays with memory taken from the thread's spare
 * pool. Serve points the object's request, realize and access hooks at the static functions here,
 * which find this memory again through client_data. Request only records an array's shape in a
 * node pushed onto the list. Realize lets libjpeg realise its own arrays, then gives each newly
 * requested node a row table and one block for all its rows. Access clears rows the first time
 * they are reached, and the destructor hands every node's block back to the pool.
 */
#include "encode/jpeg_coefficient_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jerror.h>

#include "encode/thread_spare_memory.h"

namespace quorvane {
namespace {

// Valid only after Serve has stored this memory in the object's client_data.
JpegCoefficientMemory& MemoryOf(j_common_ptr info) { return *static_cast<JpegCoefficientMemory*>(info->client_data); }

}  // namespace

// One coefficient array, its rows laid out one after another in a single block, so that a run of
// rows can be cleared with one memset.
struct JpegCoefficientMemory::Array {
    JDIMENSION blocksPerRow;
    JDIMENSION rows;
    Array* next;
    SpareMemory memory{};  // none until realised
    JBLOCKROW* rowStarts = nullptr;
    JDIMENSION clearedRows = 0;  // rows before this one hold what was stored in them
};

JpegCoefficientMemory::~JpegCoefficientMemory() {
    while (Array* array = arrays_) {
        arrays_ = array->next;
        GiveBackSpareMemory(array->memory);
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
    // Newly requested arrays sit at the front of the list, so the walk ends at the first one that
    // already holds memory. An array of zero rows still gets one row, so the row count allocated
    // is never zero.
    for (Array* array = memory.arrays_; array && !array->memory.bytes; array = array->next) {
        const size_t rowBytes = size_t{array->blocksPerRow} * sizeof(JBLOCK);
        const size_t rowsHeld = std::max<size_t>(array->rows, 1);
        array->rowStarts = static_cast<JBLOCKROW*>(std::malloc(sizeof(JBLOCKROW) * rowsHeld));
        array->memory = TakeSpareMemory(rowBytes * rowsHeld);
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
    // The end < firstRow test catches a firstRow + rows that overflows.
    if (!array.memory.bytes || end < firstRow || end > array.rows) ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
    // Rows are cleared from the first uncleared one up to the end asked for: a first access of
    // rows 10 to 12 clears rows 0 to 12, and a later access ending at or below row 13 clears
    // nothing.
    if (end > array.clearedRows) {
        std::memset(array.rowStarts[array.clearedRows], 0,
                    size_t{end - array.clearedRows} * array.blocksPerRow * sizeof(JBLOCK));
        array.clearedRows = end;
    }
    return array.rowStarts + firstRow;
}

}  // namespace quorvane
