// The reasons the core gives in English, as the window shows them in Chinese.

#include "editor/reason_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "batch/batch_options.h"
#include "batch/mark_reasons.h"
#include "batch/option_reasons.h"
#include "batch/run_reasons.h"
#include "encode/encode_reasons.h"
#include "storage/storage_reasons.h"

namespace quorvane {
namespace {

struct Translation {
    std::string english;
    std::string chinese;
};

TEST(ReasonTexts, EveryKindOfReasonHasItsChineseText) {
    const Translation cases[] = {
        // Fixed texts, whole.
        {"file is empty", "文件是空的"},
        {"it is a folder, not a file", "这是文件夹，不是文件"},
        {"it is a named pipe, not a regular file", "这是命名管道，不是普通文件"},
        {"a folder of that name exists", "已有同名的文件夹"},
        {"truncated PNG file", "PNG 文件不完整"},
        {"not a BMP, JPEG, GIF, PNG, HEIF, AVIF or WebP picture", "不是 BMP、JPEG、GIF、PNG、HEIF、AVIF 或 WebP 图片"},
        {"24-bit RLE-compressed OS/2 BMP files are not supported", "不支持 24 位 RLE 压缩的 OS/2 BMP 文件"},
        {"GIF data is corrupt: unknown record", "GIF 数据已损坏：未知的记录"},
        // Numbers kept where they stand, wherever that is.
        {"file is larger than 256 MB", "文件大于 256 MB"},
        {"picture is 40000 x 10 pixels; the limit is 32767 on each side", "图片为 40000 x 10 像素，每边最多 32767 像素"},
        {"picture is 20000 x 20000 pixels (400 megapixels); the limit is 100 megapixels",
         "图片为 20000 x 20000 像素（400 百万像素），最多 100 百万像素"},
        {"picture has no pixels (0 x -3)", "图片没有像素（0 x -3）"},
        {"12-bit BMP files are not supported", "不支持 12 位的 BMP 文件"},
        {"RLE4 compression on a 8-bit BMP is not supported", "不支持 8 位 BMP 的 RLE4 压缩"},
        {"JPEG with 12-bit samples is not supported", "不支持 12 位采样的 JPEG"},
        // A library's own words kept as they are; a reason inside a reason translated too.
        {"PNG data is corrupt: IDAT: CRC error", "PNG 数据已损坏：IDAT: CRC error"},
        {"cannot decode JPEG: Bogus marker length", "无法解码 JPEG：Bogus marker length"},
        {"GIF frame refused: picture is 1 x 40000 pixels; the limit is 32767 on each side",
         "GIF 帧被拒绝：图片为 1 x 40000 像素，每边最多 32767 像素"},
        // The text mark's and the turned mark's refusals.
        {"the font family \"Noto Serif CJK SC\" is not installed", "没有安装字体“Noto Serif CJK SC”"},
        {"the text mark would be 40002 x 130 pixels, larger than a picture may be (at most 32767 pixels a side and "
         "100000000 pixels); use fewer letters or a smaller size",
         "文字水印将有 40002 x 130 像素，超出了图片的大小限制（每边最多 32767 像素，总共最多 100000000 像素）；请减少文字或缩小字号"},
        {"the watermark turned by --angle would be too large: picture is 21220 x 21220 pixels (450 megapixels); the "
         "limit is 100 megapixels",
         "旋转后的水印太大：图片为 21220 x 21220 像素（450 百万像素），最多 100 百万像素"},
        // An export's reasons, the file names kept.
        {"the output /shop/a.jpg would replace the photo itself", "导出的文件 /shop/a.jpg 会替换原图"},
        {"does not fit in 9 KB even at JPEG quality 1 (it takes 12 KB)", "即使 JPEG 质量为 1 也无法小于 9 KB（需要 12 KB）"},
        {"the marked output is written, but not its clean copy: file is empty",
         "已导出带水印的图片，但无水印副本没有保存：文件是空的"},
        // A folder run's own reasons, with paths kept as they are.
        {"its output /shop/a b.jpg would replace an input file; give --overwrite-inputs to allow that",
         "它的输出 /shop/a b.jpg 会覆盖一张原照片"},
        {"cannot make the folder /out/x: " + std::string(std::strerror(EACCES)), "无法建立文件夹 /out/x：没有访问权限"},
        // System errors by the system's text.
        {std::strerror(ENOENT), "文件或文件夹不存在"},
        {std::strerror(EACCES), "没有访问权限"},
        {std::strerror(ENOSPC), "磁盘空间不足"},
        {std::strerror(ENAMETOOLONG), "文件名太长"},
        // Anything else, and near misses of the patterns, as given behind a lead-in.
        {"the moon is in the way", "错误详情：the moon is in the way"},
        {"", "错误详情："},
        {"file is empty!", "错误详情：file is empty!"},
        {"file is larger than many MB", "错误详情：file is larger than many MB"},
        {"x-bit BMP files are not supported", "错误详情：x-bit BMP files are not supported"},
        {"PNG data is corrupt: ", "错误详情：PNG data is corrupt: "},
    };
    for (const Translation& c : cases) {
        EXPECT_EQ(ReasonInWindowLanguage(c.english), c.chinese) << c.english;
    }
}

// Every reason of the mark's rules has both its texts, and the window says it in Chinese,
// figures and the reason under it included, without naming a command-line option.
TEST(ReasonTexts, EveryMarkReasonHasBothTextsAndTheWindowNamesNoOption) {
    for (MarkReason reason : kMarkReasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        const auto row = std::ranges::find(MarkReasonTexts(), reason, &MarkReasonText::reason);
        ASSERT_NE(row, MarkReasonTexts().end()) << "a reason without its texts";
        EXPECT_FALSE(row->english.empty());
        EXPECT_FALSE(row->chinese.empty());
        const std::string english = EnglishText(reason, {120, -7, 33, 4000, 3000, 8}, "file is empty");
        const std::string chinese = ReasonInWindowLanguage(english);
        EXPECT_EQ(chinese, ChineseText(reason, {120, -7, 33, 4000, 3000, 8}, "文件是空的")) << english;
        EXPECT_EQ(chinese.find("--"), std::string::npos) << chinese;
    }
    EXPECT_EQ(std::size(kMarkReasons), MarkReasonTexts().size()) << "a row for a reason not listed";
}

// Every reason the storage and the encoders give has both their texts, and the window says
// the English they give in Chinese with its figures and the library's words kept.
TEST(ReasonTexts, EveryStorageAndEncoderReasonHasBothTexts) {
    for (StorageReason reason : kStorageReasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        const auto row = std::ranges::find(StorageReasonTexts(), reason, &StorageReasonText::reason);
        ASSERT_NE(row, StorageReasonTexts().end()) << "a reason without its texts";
        EXPECT_FALSE(row->english.empty());
        EXPECT_FALSE(row->chinese.empty());
        EXPECT_EQ(ReasonInWindowLanguage(EnglishText(reason, {64})), ChineseText(reason, {64}));
    }
    EXPECT_EQ(std::size(kStorageReasons), StorageReasonTexts().size()) << "a row for a reason not listed";
    for (EncodeReason reason : kEncodeReasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        const auto row = std::ranges::find(EncodeReasonTexts(), reason, &EncodeReasonText::reason);
        ASSERT_NE(row, EncodeReasonTexts().end()) << "a reason without its texts";
        EXPECT_FALSE(row->english.empty());
        EXPECT_FALSE(row->chinese.empty());
        EXPECT_EQ(ReasonInWindowLanguage(EnglishText(reason, {9, 12}, "bad_alloc")),
                  ChineseText(reason, {9, 12}, "bad_alloc"));
    }
    EXPECT_EQ(std::size(kEncodeReasons), EncodeReasonTexts().size()) << "a row for a reason not listed";
}

// Every reason a folder run gives for a photo has both its texts; the window says the
// English the run gives in Chinese, paths kept and the system's reason under it translated,
// without naming a command-line option.
TEST(ReasonTexts, EveryRunReasonHasBothTextsAndTheWindowNamesNoOption) {
    const std::string denied = std::strerror(EACCES);
    for (RunReason reason : kRunReasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        const auto row = std::ranges::find(RunReasonTexts(), reason, &RunReasonText::reason);
        ASSERT_NE(row, RunReasonTexts().end()) << "a reason without its texts";
        EXPECT_FALSE(row->english.empty());
        EXPECT_FALSE(row->chinese.empty());
        const std::string chinese = ReasonInWindowLanguage(EnglishText(reason, {"/shop/a b.jpg", "/shop/c.jpg"}, denied));
        EXPECT_EQ(chinese, ChineseText(reason, {"/shop/a b.jpg", "/shop/c.jpg"}, "没有访问权限"));
        EXPECT_EQ(chinese.find("--"), std::string::npos) << chinese;
    }
    EXPECT_EQ(std::size(kRunReasons), RunReasonTexts().size()) << "a row for a reason not listed";
}

size_t Holes(std::string_view text, std::string_view hole) {
    size_t count = 0;
    for (size_t at = text.find(hole); at != std::string_view::npos; at = text.find(hole, at + 1)) ++count;
    return count;
}

// Every reason a setting is refused for, on the command line or in a preset, has both its
// texts with the same figures; the window's names the setting of any option as the window
// calls it, never the option.
TEST(ReasonTexts, EveryOptionReasonHasBothTextsAndTheWindowNamesNoOption) {
    for (OptionReason reason : kOptionReasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        const auto row = std::ranges::find(OptionReasonTexts(), reason, &OptionReasonText::reason);
        ASSERT_NE(row, OptionReasonTexts().end()) << "a reason without its texts";
        ASSERT_FALSE(row->english.empty());
        ASSERT_FALSE(row->chinese.empty());
        EXPECT_EQ(Holes(row->english, "{n}"), Holes(row->chinese, "{n}")) << row->chinese;
        EXPECT_EQ(Holes(row->english, "{detail}"), Holes(row->chinese, "{detail}")) << row->chinese;
        for (const OptionRule<BatchOptions>& rule : BatchOptionRules()) {
            const OptionRefusal refusal{reason, std::string(rule.name), {3, 97}, "top-middle"};
            const std::string chinese = ChineseText(refusal);
            EXPECT_EQ(chinese.find("--"), std::string::npos) << chinese;
            EXPECT_EQ(chinese.find("{option}"), std::string::npos) << chinese;
            EXPECT_FALSE(EnglishText(refusal).empty());
        }
    }
    EXPECT_EQ(std::size(kOptionReasons), OptionReasonTexts().size()) << "a row for a reason not listed";
}

}  // namespace
}  // namespace quorvane
