// Saving when the file system says no: a full disk, a folder that cannot be written to, a
// name taken by a folder, a name too long. The message names the output file and the
// problem in the window's language, an earlier file of that name keeps its bytes, and no temporary file is left.

#include <sys/stat.h>

#include <functional>
#include <set>

#include "file_faults.h"
#include "editor_fixture.h"
#include "editor/saving.h"

namespace quorvane::testing_support {
namespace {

std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

struct SaveFault {
    const char* label;
    std::string chosenName;  // relative to the fault's folder
    const char* reason;  // as the window shows it
    bool withoutRootPowers = false;
};

using SaveFaults = EditorTest;

TEST_F(SaveFaults, EachIsReportedAndLeavesTheFolderAsItWas) {
    // 298 x 298 pixels make a BMP of about 355 KB, far more than the small disk holds.
    PutProductPicture(SolidPicture(300, 300, 1, 2, 3));
    const std::vector<uint8_t> earlier = {'o', 'l', 'd'};
    const SaveFault faults[] = {
        {"full disk", "item", "磁盘空间不足"},
        {"read-only folder", "item", "没有访问权限", true},
        {"name taken by a folder", "taken", "已有同名的文件夹"},
        {"name too long", std::string(300, 'n'), "文件名太长"},
    };
    for (const SaveFault& fault : faults) {
        SCOPED_TRACE(fault.label);
        const std::filesystem::path where = folder / (std::string("case-") + fault.label);
        std::filesystem::create_directories(where);
        std::optional<SmallFileSystem> smallDisk;
        if (std::string_view(fault.label) == "full disk") {
            smallDisk.emplace(where.string(), 64 * 1024);
            if (!smallDisk->error().empty()) {
                ADD_FAILURE() << "the full-disk case needs a small tmpfs: " << smallDisk->error();
                continue;
            }
        }
        const std::filesystem::path output = where / SaveOutputName(fault.chosenName);
        if (std::string_view(fault.label) == "name taken by a folder") {
            std::filesystem::create_directory(output);
        } else if (output.filename().string().size() < 256) {
            WriteBytes(output, earlier);
        }
        const std::set<std::string> entriesBefore = Entries(where);
        if (fault.withoutRootPowers) ::chmod(where.c_str(), 0555);

        controls.messages.clear();
        controls.questionAnswer = true;  // replace the earlier file
        controls.AnswerNextDialog((where / fault.chosenName).string());
        {
            std::optional<PermissionBitsApply> bitsApply;
            if (fault.withoutRootPowers) bitsApply.emplace();
            OnSaveClicked(editor);
        }
        ::chmod(where.c_str(), 0755);

        ASSERT_EQ(controls.messages.size(), 1u);
        const ShownMessage& shown = controls.messages[0];
        EXPECT_EQ(shown.caption, "错误：");
        EXPECT_EQ(shown.text, "文件 " + output.string() + " 保存失败：" + fault.reason);
        EXPECT_EQ(editor.state.saving, SaveState::Idle) << "the save is over";
        EXPECT_EQ(Entries(where), entriesBefore) << "no temporary file is left";
        std::error_code noSuchFile;
        if (std::filesystem::is_regular_file(output, noSuchFile)) {
            EXPECT_EQ(ReadBytes(output), earlier);
        }
    }
}

}  // namespace
}  // namespace quorvane::testing_support
