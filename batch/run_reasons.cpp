/*
 * Holds the English and Chinese texts of each run reason and fills their holes: up to two paths go
 * into the {detail} holes and a detail string into {reason}.
 */
#include "batch/run_reasons.h"

#include "result/reason_holes.h"

namespace quorvane {
namespace {

// One row per RunReason, English first; both texts of a row use the same holes, e.g.
// AlreadyAnOutput names two files, so both of its texts carry two {detail}.
constexpr RunReasonText kTexts[] = {
    {RunReason::NoSuchInput, "no such file or folder", "文件或文件夹不存在"},
    {RunReason::CannotReadFolder, "cannot read the folder: {reason}", "无法读取文件夹：{reason}"},
    {RunReason::CannotMakeFolder, "cannot make the folder {detail}: {reason}", "无法建立文件夹 {detail}：{reason}"},
    {RunReason::ReplacesInput, "its output {detail} would replace an input file; give --overwrite-inputs to allow that",
     "它的输出 {detail} 会覆盖一张原照片"},
    {RunReason::AlreadyAnOutput, "its output {detail} is already the output of {detail}",
     "它的输出 {detail} 已是 {detail} 的输出"},
    {RunReason::OutputNotRegular, "its output {detail} exists and is not a regular file",
     "它的输出 {detail} 已存在，且不是普通文件"},
    {RunReason::OutputWrittenForOther,
     "its output {detail} is the file {detail} this run wrote for another photo (the disk does not tell the names apart)",
     "它的输出 {detail} 就是这次为另一张照片写出的 {detail}（磁盘不区分这两个名字）"},
    {RunReason::OutputExists, "its output {detail} exists already; give --overwrite to replace it",
     "它的输出 {detail} 已存在，没有替换"},
    {RunReason::InEarlierOutputFolder, "it lies in the output folder of an earlier run",
     "它在之前加水印时建立的输出文件夹里，视为之前的输出"},
    {RunReason::NameOfAnotherOutput,
     "its name is the output name of another photo of the run, so it is taken as the output of an earlier run",
     "它的名字是这次另一张照片的输出文件名，视为之前加水印的输出"},
    {RunReason::NameOfAnOutput, "its name is one that --name gives, so it is taken as the output of an earlier run",
     "它的名字符合输出文件的命名，视为上次加水印的输出"},
    {RunReason::NameOfAnOutputOrCopy,
     "its name is one that --name or --clean-name gives, so it is taken as the output of an earlier run",
     "它的名字符合输出文件或无水印副本的命名，视为上次加水印的输出"},
    {RunReason::ReplacesPhoto, "the output {detail} would replace the photo itself", "导出的文件 {detail} 会替换原图"},
    {RunReason::CopyNeedsOwnName, "the copy without the mark must have a name of its own", "无水印副本不能与导出的文件同名"},
    {RunReason::CopyNotWritten, "the marked output is written, but not its clean copy: {reason}",
     "已导出带水印的图片，但无水印副本没有保存：{reason}"},
};

std::string Fill(std::string_view text, std::initializer_list<std::string_view> paths, std::string_view detail) {
    // A path not given fills its hole with empty text, so a reason with one path needs to pass
    // only one.
    const auto path = [&](size_t i) { return i < paths.size() ? paths.begin()[i] : std::string_view(); };
    // These texts have no {n} holes, so there are no figures; the two {detail} entries follow the
    // order of paths, for texts that name two files.
    return FillReasonText(text, {}, {{"{detail}", path(0)}, {"{detail}", path(1)}, {"{reason}", detail}});
}

}  // namespace

// The whole table, for going over every reason with both its texts.
std::span<const RunReasonText> RunReasonTexts() { return kTexts; }

// ReasonRow finds the reason's row; both languages are filled by the same Fill, so they carry the
// same paths.
std::string EnglishText(RunReason reason, std::initializer_list<std::string_view> paths, std::string_view detail) {
    return Fill(ReasonRow(kTexts, reason).english, paths, detail);
}

std::string ChineseText(RunReason reason, std::initializer_list<std::string_view> paths, std::string_view detail) {
    return Fill(ReasonRow(kTexts, reason).chinese, paths, detail);
}

}  // namespace quorvane
