/*
 * Keeps the English and the Chinese text of each encode reason in one table. It hands the chosen
 * row's text, its figures and its detail to FillReasonText.
 */
#include "encode/encode_reasons.h"

#include "result/reason_holes.h"

namespace quorvane {
namespace {

// There is one row per reason, in the enum's order. DoesNotFitInKb holds two {n}: by the header,
// the kilobytes asked for and the kilobytes at quality 1, for example figures {200, 340}.
constexpr EncodeReasonText kTexts[] = {
    {EncodeReason::NothingToEncode, "nothing to encode", "没有可保存的图像"},
    {EncodeReason::TooLargeForJpeg, "picture too large for JPEG", "图片太大，无法保存为 JPEG"},
    {EncodeReason::TooLargeForWebp, "picture too large for WebP", "图片太大，无法保存为 WebP"},
    {EncodeReason::DoesNotFitInKb, "does not fit in {n} KB even at JPEG quality 1 (it takes {n} KB)",
     "即使 JPEG 质量为 1 也无法小于 {n} KB（需要 {n} KB）"},
    {EncodeReason::NoMemoryToRender, "not enough memory to render the picture", "内存不足，无法生成图片"},
    {EncodeReason::TooLargeForFormat, "picture is too large for its file format", "图片太大，超出了文件格式的限制"},
    {EncodeReason::CannotBuild, "cannot build the picture: {detail}", "无法生成图片：{detail}"},
    {EncodeReason::NoMemoryToEncodePng, "not enough memory to encode PNG", "内存不足，无法编码 PNG"},
    {EncodeReason::NoMemoryToEncodeWebp, "not enough memory to encode WebP", "内存不足，无法编码 WebP"},
};

}  // namespace

std::span<const EncodeReasonText> EncodeReasonTexts() { return kTexts; }

std::string EnglishText(EncodeReason reason, std::initializer_list<int64_t> figures, std::string_view detail) {
    // The figures go on as a pointer and a count that stay valid for this call, and {detail} is
    // the only named hole given.
    return FillReasonText(ReasonRow(kTexts, reason).english, {figures.begin(), figures.size()}, {{"{detail}", detail}});
}

std::string ChineseText(EncodeReason reason, std::initializer_list<int64_t> figures, std::string_view detail) {
    // The same filling as EnglishText, taken from the row's Chinese text.
    return FillReasonText(ReasonRow(kTexts, reason).chinese, {figures.begin(), figures.size()}, {{"{detail}", detail}});
}

}  // namespace quorvane
