#pragma once

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace quorvane {

// A read-only stream over a private copy of encoded bytes, from which an image is
// decoded. The stream is a QBuffer that owns its block (its own QByteArray), so the
// block lives exactly as long as the stream and one release frees both.
// Touches no status: nothing here can fail in a way a caller could act on.
class MemoryStreamObject {
public:
    MemoryStreamObject() = default;
    MemoryStreamObject(MemoryStreamObject&&) noexcept = default;
    MemoryStreamObject& operator=(MemoryStreamObject&&) noexcept = default;

    // Releases any previous stream, then copies the first `size` bytes (all of `bytes`
    // when omitted; a size beyond the sequence is cut to it) into a new block and opens
    // a stream over it at position 0. Returns the stream, owned by this object.
    QBuffer* CreateFromBytes(std::span<const uint8_t> bytes, std::optional<size_t> size = {});

    // Frees the stream and its block; nothing happens when there is none.
    void ReleaseStream();

    // Size of the block in bytes; 0 without one.
    size_t GetBlockSize() const;

    QBuffer* GetStream() const { return stream_.get(); }

    // The block, null when there is none.
    const QByteArray* GetBlockHandle() const { return stream_ ? &stream_->buffer() : nullptr; }

    // Releases any previous stream and takes over `stream` together with its block; true
    // when there is one. The buffer must own its bytes (not be set over an outside
    // QByteArray), as every stream made by CreateFromBytes does.
    bool AttachStream(std::unique_ptr<QBuffer> stream);

    // A copy of the block's contents; empty without a block.
    std::vector<uint8_t> ToBytes() const;

private:
    std::unique_ptr<QBuffer> stream_;
};

}  // namespace quorvane
