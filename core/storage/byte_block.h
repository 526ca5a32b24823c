#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace quorvane {

// An owned run of bytes whose contents start out uninitialised: whole files and
// snapshot images are tens of megabytes, and zero-filling them first would cost a
// full extra pass over memory for bytes that are overwritten at once.
class ByteBlock {
public:
    ByteBlock() = default;

    // Throws std::bad_alloc when the memory cannot be had.
    static ByteBlock Uninitialised(size_t size) {
        ByteBlock block;
        if (size > 0) {
            block.bytes_.reset(new uint8_t[size]);
            block.size_ = size;
        }
        return block;
    }

    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::span<const uint8_t> bytes() const { return {bytes_.get(), size_}; }

    // Keeps the first `size` bytes; used when a file turned out shorter than announced.
    void Shrink(size_t size) {
        if (size < size_) size_ = size;
    }

private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t size_ = 0;
};

}  // namespace quorvane
