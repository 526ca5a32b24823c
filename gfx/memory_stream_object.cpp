/*
 * Each object holds at most one owned QBuffer: CreateFromBytes and AttachStream both release the
 * previous stream first. The getters read through that stream and return empty values when there
 * is none.
 */
#include "memory_stream_object.h"

#include <algorithm>

namespace quorvane {

QBuffer* MemoryStreamObject::CreateFromBytes(std::span<const uint8_t> bytes,
                                             std::optional<size_t> size) {
    ReleaseStream();
    // Copying past the caller's sequence would read memory that is not theirs to give.
    const size_t count = std::min(size.value_or(bytes.size()), bytes.size());
    auto stream = std::make_unique<QBuffer>();
    // setData copies into the buffer's own QByteArray, so the caller's bytes are no longer needed
    // after this.
    stream->setData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(count));
    // Opening the buffer read-only puts the read position at 0, ready for an image reader.
    stream->open(QIODevice::ReadOnly);
    stream_ = std::move(stream);
    return stream_.get();
}

void MemoryStreamObject::ReleaseStream() { stream_.reset(); }

size_t MemoryStreamObject::GetBlockSize() const {
    return stream_ ? static_cast<size_t>(stream_->buffer().size()) : 0;
}

bool MemoryStreamObject::AttachStream(std::unique_ptr<QBuffer> stream) {
    ReleaseStream();
    stream_ = std::move(stream);
    // A null stream leaves the object empty and returns false.
    return stream_ != nullptr;
}

std::vector<uint8_t> MemoryStreamObject::ToBytes() const {
    if (!stream_) return {};
    const QByteArray& block = stream_->buffer();
    // This returns a separate copy, so later releases do not affect it.
    return {block.begin(), block.end()};
}

}  // namespace quorvane
