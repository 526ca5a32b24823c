#pragma once

#include "picture/jpeg_error.h"

namespace quorvane {

// Holds the whole-image coefficient arrays of a libjpeg object in memory the thread
// reuses from one file to the next. libjpeg would allocate them afresh for every file,
// tens of megabytes the system maps, hands out a page at a time, clears and unmaps again:
// for a photo that keeps its blocks that costs about as much as decoding them. Here a
// thread keeps the last file's arrays for the next one, and their rows are cleared as
// libjpeg first reaches them, while they are in the cache anyway.
//
// Every libjpeg object that touches arrays made here must be served by a memory of its
// own, since libjpeg accesses an array through the object that uses it, not the one that
// made it. A memory outlives the use of its object's arrays by any object.
class JpegCoefficientMemory {
public:
    JpegCoefficientMemory() = default;
    ~JpegCoefficientMemory();  // gives the arrays' memory back to the thread
    JpegCoefficientMemory(const JpegCoefficientMemory&) = delete;
    JpegCoefficientMemory& operator=(const JpegCoefficientMemory&) = delete;

    // Takes over `info`'s coefficient arrays; call it right after jpeg_create_*, before
    // the object requests any. Uses `info`'s client_data.
    void Serve(j_common_ptr info);

private:
    struct Array;

    static jvirt_barray_ptr Request(j_common_ptr info, int pool, boolean preZero, JDIMENSION blocksPerRow,
                                    JDIMENSION rows, JDIMENSION maxAccess);
    static void Realize(j_common_ptr info);
    static JBLOCKARRAY Access(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION firstRow, JDIMENSION rows,
                              boolean writable);

    void (*libraryRealize_)(j_common_ptr) = nullptr;
    Array* arrays_ = nullptr;  // the latest requested first
};

}  // namespace quorvane
