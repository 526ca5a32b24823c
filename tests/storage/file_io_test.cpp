#include "storage/atomic_file_writer.h"
#include "storage/file_io.h"

#include "file_faults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// A whole file written through the writer, as every save of the program does.
Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    AtomicFileWriter writer;
    if (Status opened = writer.Open(path); !opened) return opened;
    if (Status written = writer.Write(bytes); !written) return written;
    return writer.Commit();
}

class FileIoTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvane-io-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
        return names;
    }

    std::string folder_;
};

TEST_F(FileIoTest, WritesThenReadsBackTheSameBytes) {
    std::vector<uint8_t> bytes{1, 2, 3, 0, 255};
    std::string path = folder_ + "/out.bmp";
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    Result<ByteBlock> read = ReadWholeFile(path, 1 << 20);
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(std::vector<uint8_t>(read->data(), read->data() + read->size()), bytes);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.bmp"});
}

// Megabytes in pieces that end anywhere in a page, as an encoder writes them.
TEST_F(FileIoTest, WritesMegabytesInPieces) {
    const auto pattern = [](size_t size, uint8_t seed) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 131 + seed + (i >> 12));
        return bytes;
    };
    const std::vector<uint8_t> bytes = pattern(3'000'001, 1);
    const std::string path = folder_ + "/out.jpg";
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    for (size_t at = 0; at < bytes.size(); at += 700'001)
        ASSERT_TRUE(writer.Write(std::span(bytes).subspan(at, std::min<size_t>(700'001, bytes.size() - at))));
    ASSERT_TRUE(writer.Commit());
    Result<ByteBlock> read = ReadWholeFile(path, 1 << 30);
    ASSERT_TRUE(read) << read.reason();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), read->data(), read->data() + read->size()));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.jpg"});
}

TEST_F(FileIoTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    std::string path = folder_ + "/out.bmp";
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<uint8_t>{7, 7, 7}));
    // A folder that cannot be written to: the old file stays and nothing is left over.
    chmod(folder_.c_str(), 0555);
    Status written;
    {
        testing_support::PermissionBitsApply asForAnyUser;
        written = WriteFileAtomically(path, std::vector<uint8_t>{1});
    }
    chmod(folder_.c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason(), "Permission denied");
    EXPECT_EQ(ReadWholeFile(path, 100)->size(), 3u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"out.bmp"});
}

TEST_F(FileIoTest, WritingOverAFolderIsRefused) {
    fs::create_directory(folder_ + "/taken");
    Status written = WriteFileAtomically(folder_ + "/taken", std::vector<uint8_t>{1});
    EXPECT_FALSE(written);
    EXPECT_NE(written.reason(), "");
    EXPECT_TRUE(fs::is_directory(folder_ + "/taken"));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"taken"});
}

// A named pipe without a writer would block a plain open for ever.
TEST_F(FileIoTest, ReadRefusesWhatIsNotAWholeRegularFileAndSaysWhy) {
    std::ofstream(folder_ + "/empty");
    std::ofstream(folder_ + "/big") << std::string(100, 'x');
    ASSERT_EQ(mkfifo((folder_ + "/pipe.jpg").c_str(), 0644), 0);
    struct Case {
        std::string path;
        size_t limit;
        std::string reason;
    } cases[] = {{folder_, 100, "folder"},
                 {folder_ + "/missing", 100, "No such file"},
                 {folder_ + "/empty", 100, "empty"},
                 {folder_ + "/big", 99, "larger than"},
                 {folder_ + "/pipe.jpg", 100, "named pipe"},
                 {"/dev/zero", 100, "device"}};
    for (const Case& c : cases) {
        Result<ByteBlock> read = ReadWholeFile(c.path, c.limit);
        EXPECT_FALSE(read) << c.path;
        EXPECT_NE(read.reason().find(c.reason), std::string::npos) << c.path << ": " << read.reason();
    }
    EXPECT_TRUE(ReadWholeFile(folder_ + "/big", 100));
}

TEST_F(FileIoTest, ReadOfAFileWithoutReadPermissionGivesTheReason) {
    const std::string path = folder_ + "/locked";
    std::ofstream(path) << "secret";
    chmod(path.c_str(), 0);
    testing_support::PermissionBitsApply asForAnyUser;
    Result<ByteBlock> read = ReadWholeFile(path, 100);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.reason(), "Permission denied");
}

// A file that holds fewer bytes than its size said when it was opened, as one cut short
// while it is read does: what was there is returned, nothing past it. Kernel attribute
// files report a size of a page and hold a line, which makes that case repeatable.
TEST_F(FileIoTest, ReadStopsWhereAShrunkFileEnds) {
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || info.st_size <= 0) GTEST_SKIP() << path << " is not there to read";
    std::ifstream in(path);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_LT(expected.size(), static_cast<size_t>(info.st_size));
    Result<ByteBlock> read = ReadWholeFile(path, 1 << 20);
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(std::string(read->data(), read->data() + read->size()), expected);
}

}  // namespace
}  // namespace quorvane
