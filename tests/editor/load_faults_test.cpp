// Files that cannot become a picture: each is reported with the file's name and a reason
// the user can act on, in the window's language, and the editor stays exactly as it was.

#include <sys/stat.h>

#include <functional>

#include "file_faults.h"
#include "editor_fixture.h"
#include "editor/loading.h"
#include "editor/sizing.h"

namespace quorvane::testing_support {
namespace {

// A PNG that is only a signature and a header claiming width x height pixels.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(value >> shift));
    }
    file.insert(file.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, RGBA, methods, CRC (unchecked here)
    return file;
}

// A BMP whose header claims width x height; the pixels are left out.
std::vector<uint8_t> BmpHeaderOnly(int32_t width, int32_t height) {
    std::vector<uint8_t> file = SolidBmpFile(1, 1, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        file[18 + i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (8 * i));
        file[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (8 * i));
    }
    return file;
}

struct LoadFault {
    const char* name;
    const char* reason;  // as the window shows it
    std::function<void(const std::filesystem::path&)> make;
    bool withoutRootPowers = false;  // permission bits apply while the file is read
};

class LoadFaults : public EditorTest {
protected:
    // A shown picture, a watermark and a size change: the state a failed load must keep.
    void SetUp() override {
        PutProductPicture(SolidPicture(300, 200, 1, 1, 1));
        RecreateWatermark(editor, 12, 34);
        controls.sizeSlider.SetPosition(300);
        OnSizeChanged(editor);
    }
};

TEST_F(LoadFaults, EachIsReportedWithItsReasonAndChangesNothing) {
    const LoadFault faults[] = {
        {"empty.png", "文件是空的", [](const auto& path) { WriteBytes(path, {}); }},
        {"album.jpg", "这是文件夹，不是文件", [](const auto& path) { std::filesystem::create_directory(path); }},
        {"locked.bmp", "没有访问权限",
         [](const auto& path) {
             WriteBytes(path, SolidBmpFile(4, 4, 1, 2, 3));
             ::chmod(path.c_str(), 0);
         },
         true},
        {"wide.bmp", "图片为 40000 x 10 像素，每边最多 32767 像素", [](const auto& path) { WriteBytes(path, BmpHeaderOnly(40000, 10)); }},
        {"huge.png", "图片为 20000 x 20000 像素（400 百万像素），最多 100 百万像素",
         [](const auto& path) { WriteBytes(path, PngHeaderOnly(20000, 20000)); }},
        {"cut.png", "PNG 数据已损坏：IHDR: CRC error", [](const auto& path) { WriteBytes(path, PngHeaderOnly(64, 64)); }},
        {"cut.bmp", "BMP 信息头不完整",
         [](const auto& path) {
             std::vector<uint8_t> bmp = SolidBmpFile(40, 40, 1, 2, 3);
             bmp.resize(30);
             WriteBytes(path, bmp);
         }},
        {"missing.bmp", "文件或文件夹不存在", [](const auto&) {}},
        {"pipe.png", "这是命名管道，不是普通文件", [](const auto& path) { ::mkfifo(path.c_str(), 0644); }},
        {"notes.png", "不是 BMP、JPEG、GIF、PNG、HEIF、AVIF 或 WebP 图片",
         [](const auto& path) { WriteBytes(path, {'h', 'e', 'l', 'l', 'o'}); }},
    };
    const EditorState stateBefore = editor.state;
    const SharedPicture templatePicture = objectTemplate.picture();
    const int32_t templateLayer = objectTemplate.layer();
    const size_t objectsBefore = canvas.objects().size();

    for (const LoadFault& fault : faults) {
        const std::filesystem::path path = folder / fault.name;
        fault.make(path);
        for (bool asWatermark : {false, true}) {
            SCOPED_TRACE(std::string(fault.name) + (asWatermark ? " as watermark" : " as picture"));
            controls.messages.clear();
            controls.AnswerNextDialog(path.string());
            {
                std::optional<PermissionBitsApply> bitsApply;
                if (fault.withoutRootPowers) bitsApply.emplace();
                asWatermark ? OnLoadWatermarkClicked(editor) : OnLoadPictureClicked(editor);
            }

            ASSERT_EQ(controls.messages.size(), 1u);
            const ShownMessage& shown = controls.messages[0];
            EXPECT_EQ(shown.caption, "错误：");
            EXPECT_EQ(shown.text, "无法载入图片 " + path.string() + "：" + fault.reason);
            EXPECT_EQ(canvas.objects().size(), objectsBefore);
            EXPECT_EQ(canvas.GetObjectWidth(editor.state.pictureObjectId), 300);
            EXPECT_EQ(canvas.width(), 302);
            EXPECT_EQ(editor.state.pictureObjectId, stateBefore.pictureObjectId);
            EXPECT_EQ(editor.state.watermarkObjectId, stateBefore.watermarkObjectId);
            EXPECT_EQ(editor.state.watermarkLeft, stateBefore.watermarkLeft);
            EXPECT_EQ(objectTemplate.picture(), templatePicture);
            EXPECT_EQ(objectTemplate.layer(), templateLayer);
            EXPECT_EQ(objectTemplate.zoom(), 300);
            EXPECT_EQ(editor.watermarkPicture, samplePicture);
            EXPECT_EQ(controls.sizeSlider.position(), 300);
        }
    }
}

}  // namespace
}  // namespace quorvane::testing_support
