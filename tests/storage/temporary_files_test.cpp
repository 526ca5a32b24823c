// The atomic writer's temporaries: names that fit beside any final name and say who
// owns them, and the removal of those that a killed program left behind.

#include "storage/atomic_file_writer.h"
#include "storage/temporary_files.h"

#include "abandoned_temporary.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// File and folder names alike, as a set so the order of the listing does not matter.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

using testing_support::EndedProcessId;
using testing_support::TemporaryNameOf;

class TemporaryFiles : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvane-temporaries-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Creates a regular file with some bytes in it.
    void Touch(const std::string& name) { std::ofstream(folder_ / name) << "part of a picture"; }

    fs::path folder_;
};

TEST_F(TemporaryFiles, NamesTellTheOwnerAndNothingElseParses) {
    // A name made for this process parses back to its pid and a non-empty host.
    std::optional<TemporaryOwner> own = ParseTemporaryName(TemporaryNameOf(getpid()));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->pid, getpid());
    EXPECT_FALSE(own->host.empty());
    // The host may itself hold dashes: only the last dash segment before .part is the random part.
    const auto other = ParseTemporaryName(".quorvane-17@build-host-7-Zz09aB.part");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->pid, 17);
    EXPECT_EQ(other->host, "build-host-7");
    // Each is refused: no .part suffix, an empty or non-digit pid, an empty host, a missing @, a
    // missing leading dot, pid 0, and a name in another pattern.
    for (const char* name : {".quorvane-17@host-Zz09aB", ".quorvane-@host-Zz09aB.part", ".quorvane-x7@host-Zz09aB.part",
                             ".quorvane-17@-Zz09aB.part", ".quorvane-17host-Zz09aB.part", "quorvane-17@host-Zz09aB.part",
                             ".quorvane-0@host-Zz09aB.part", ".shirt.jpg.Zz09aB"})
        EXPECT_FALSE(ParseTemporaryName(name)) << name;
}

// The temporary's extra characters must not push a legal name past the limit.
TEST_F(TemporaryFiles, AFinalNameOfTheLongestLegalLengthIsWritten) {
    // Together with ".jpg" this is exactly NAME_MAX characters.
    const std::string longest(NAME_MAX - 4, 'n');
    const std::string path = (folder_ / (longest + ".jpg")).string();
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    ASSERT_TRUE(writer.Write(std::vector<uint8_t>{1, 2, 3}));
    // While the writer is open the folder holds only its temporary, and that name parses with this
    // process as owner.
    const std::set<std::string> whileWriting = NamesIn(folder_);
    ASSERT_EQ(whileWriting.size(), 1u);
    std::optional<TemporaryOwner> owner = ParseTemporaryName(*whileWriting.begin());
    ASSERT_TRUE(owner) << *whileWriting.begin();
    EXPECT_EQ(owner->pid, getpid());
    // Commit leaves only the final name, holding the three bytes written.
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(NamesIn(folder_), std::set<std::string>{longest + ".jpg"});
    EXPECT_EQ(fs::file_size(path), 3u);
}

TEST_F(TemporaryFiles, OnlyThoseNoRunningProcessOwnsAreRemoved) {
    const pid_t ended = EndedProcessId();
    ASSERT_GT(ended, 0);
    // Made by a process that has ended, so nothing running owns it.
    const std::string killedWriters = TemporaryNameOf(ended);
    Touch(killedWriters);
    // Left before this process started by one that had the same number (a restart).
    const std::string beforeThisProcess = TemporaryNameOf(getpid());
    Touch(beforeThisProcess);
    // Modification time set to 1000 seconds after the epoch, before this process started, so the
    // matching pid no longer counts as the owner.
    const timespec longAgo[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder_ / beforeThisProcess).c_str(), longAgo, 0), 0);
    // Same ended pid but another host: a process elsewhere may own it, so it stays.
    const std::string otherMachines = ".quorvane-" + std::to_string(ended) + "@elsewhere-a1B2c3.part";
    Touch(otherMachines);
    // Pid 1 is a running process, so its temporary stays.
    const std::string runningProcesses = TemporaryNameOf(1);  // started before the file was written
    Touch(runningProcesses);
    Touch(".quorvane-notes.part");
    Touch("photo.jpg");
    fs::create_directory(folder_ / TemporaryNameOf(ended, "d4E5f6"));  // a folder is never a temporary
    AtomicFileWriter live;
    // The live writer's own temporary is fresh and owned by this process, so it must survive the
    // sweep.
    ASSERT_TRUE(live.Open((folder_ / "out.jpg").string()));

    std::set<std::string> expected = NamesIn(folder_);
    expected.erase(killedWriters);
    expected.erase(beforeThisProcess);
    // Exactly the two ownerless files go; everything else, the live temporary included, remains.
    EXPECT_EQ(RemoveAbandonedTemporaries(folder_.string()), 2u);
    EXPECT_EQ(NamesIn(folder_), expected);
    ASSERT_TRUE(live.Commit());
    EXPECT_TRUE(fs::exists(folder_ / "out.jpg"));
    // A folder that does not exist yields a count of 0.
    EXPECT_EQ(RemoveAbandonedTemporaries((folder_ / "missing").string()), 0u);
}

}  // namespace
}  // namespace quorvane
