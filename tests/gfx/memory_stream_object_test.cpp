/*
 * Checks MemoryStreamObject, which keeps its own copy of caller bytes in a QBuffer. The copy can
 * be made from a byte sequence with an optional size, read back through the buffer or ToBytes,
 * released, or replaced by attaching a buffer made elsewhere. None of these calls store a status.
 */
#include "memory_stream_object.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <memory>
#include <vector>

#include "gfx_test_support.h"

namespace quorvane {
namespace {

using test::GfxTest;
using test::kUntouchedStatus;
using test::LastStatus;

using MemoryStreamObjectTest = GfxTest;

TEST_F(MemoryStreamObjectTest, StreamReadsAPrivateCopyFromTheStart) {
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    MemoryStreamObject stream;
    QBuffer* buffer = stream.CreateFromBytes(bytes);
    // The caller's vector is overwritten after creation, yet the buffer still reads 1 to 5 from
    // position 0.
    bytes.assign(5, 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->pos(), 0);
    EXPECT_EQ(buffer->readAll(), QByteArray("\x01\x02\x03\x04\x05", 5));
    EXPECT_EQ(stream.GetBlockSize(), 5u);
    EXPECT_EQ(stream.ToBytes(), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(LastStatus(), kUntouchedStatus);
}

TEST_F(MemoryStreamObjectTest, SizeTakesAPrefixAndNeverReadsPastTheSequence) {
    const std::vector<uint8_t> bytes = {9, 8, 7};
    MemoryStreamObject stream;
    stream.CreateFromBytes(bytes, 2);
    EXPECT_EQ(stream.ToBytes(), (std::vector<uint8_t>{9, 8}));
    // A size of 1000 asks for more than the 3 bytes given, so only those 3 are copied.
    stream.CreateFromBytes(bytes, 1000);
    EXPECT_EQ(stream.ToBytes(), bytes);
}

TEST_F(MemoryStreamObjectTest, ReleaseAndAttach) {
    MemoryStreamObject stream;
    stream.ReleaseStream();  // nothing to release
    stream.CreateFromBytes(std::vector<uint8_t>{1, 2});
    stream.ReleaseStream();
    EXPECT_EQ(stream.GetStream(), nullptr);
    EXPECT_EQ(stream.GetBlockHandle(), nullptr);
    EXPECT_EQ(stream.GetBlockSize(), 0u);
    EXPECT_TRUE(stream.ToBytes().empty());

    auto own = std::make_unique<QBuffer>();
    own->setData("abc", 3);
    QBuffer* raw = own.get();
    // Attaching hands the buffer over, and the block size comes from the buffer's data. Attaching
    // null fails and leaves no stream.
    EXPECT_TRUE(stream.AttachStream(std::move(own)));
    EXPECT_EQ(stream.GetStream(), raw);
    EXPECT_EQ(stream.GetBlockSize(), 3u);
    EXPECT_FALSE(stream.AttachStream(nullptr));
    EXPECT_EQ(stream.GetStream(), nullptr);
}

}  // namespace
}  // namespace quorvane
