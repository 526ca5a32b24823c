/*
 * Builds the Chinese texts of the folder run from plan counts, progress estimates and the run's
 * summary: photo counts, hindrance notes, the progress line, the rate, the time left, and the
 * summary's headline and counts.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "batch/batch_run.h"
#include "batch/run_progress.h"
#include "editor/reason_texts.h"

namespace quorvane {

// What the mark-a-folder dialog, the progress window and the summary say, in UTF-8.

// The folder a run's outputs go to by default, beside the photos.
inline constexpr const char* kDefaultOutputFolderName = "已加水印";

inline std::string PhotoCountText(size_t photos) {
    // Zero photos gets its own sentence instead of a count of 0.
    return photos == 0 ? "没有找到照片" : "共 " + std::to_string(photos) + " 张照片";
}
inline constexpr const char* kNoPhotoToCarryText =
    "编辑页里还没有载入照片，水印的位置和大小无法沿用：请先载入一张照片并摆好水印，再批量加水印。";
inline constexpr const char* kNoPhotosChosenText = "请添加照片或文件夹";
inline constexpr const char* kNoOutputFolderText = "请选择输出文件夹。";
inline std::string OutputReplacesPhotosText(size_t photos) {
    return "按当前的文件名规则，输出会覆盖输出文件夹里的 " + std::to_string(photos) +
           " 张原照片：请另选输出文件夹。";
}
inline std::string ReplaceOutputsText(size_t photos) {
    return "输出文件夹里已有 " + std::to_string(photos) + " 张照片的输出文件，要替换它们吗？";
}
inline constexpr const char* kRunUnderWayText = "批量加水印正在进行：请等它完成或取消后再开始下一次。";
inline constexpr const char* kCancellingText = "正在取消：已开始的照片写完就停止…";

inline std::string ProgressCountText(const ProgressEstimate& progress) {
    return std::to_string(progress.done) + " / " + std::to_string(progress.total);
}
inline std::string RateText(const ProgressEstimate& progress) {
    char text[48];
    // The rate is shown to one decimal; a longer text is cut to fit the 48-byte buffer.
    std::snprintf(text, sizeof text, "每秒 %.1f 张", progress.filesPerSecond);
    return text;
}
inline std::string TimeLeftText(const ProgressEstimate& progress) {
    // With no estimate yet, the text says the time is still being estimated.
    if (!progress.secondsLeft) return "正在估算剩余时间…";
    // Rounds up to whole seconds: 61.2 becomes 62, shown as 1 minute 2 seconds, and 59.1 becomes
    // 60, which already takes the minutes form.
    const long seconds = std::lround(std::ceil(*progress.secondsLeft));
    if (seconds < 60) return "还需约 " + std::to_string(seconds) + " 秒";
    return "还需约 " + std::to_string(seconds / 60) + " 分 " + std::to_string(seconds % 60) + " 秒";
}

inline std::string SummaryHeadline(const BatchSummary& summary) {
    // A fatal reason comes first, then a cancel, then an empty run; failures only change the
    // wording of a completed run.
    if (!summary.fatal.empty()) return "批量加水印没有进行：" + ReasonInWindowLanguage(summary.fatal);
    if (summary.cancelled) return "批量加水印已取消：已开始的照片都已完整写出，其余的没有处理。";
    if (summary.total == 0) return "没有找到可加水印的照片。";
    return summary.failures.empty() ? "批量加水印完成。" : "批量加水印完成，有照片失败。";
}
inline std::string SummaryCountsText(const BatchSummary& summary, const std::string& outputFolder) {
    // Photos neither written, failed nor skipped are the unprocessed ones: a total of 10 with 6
    // written, 1 failed and 1 skipped adds "2 unprocessed".
    const size_t accounted = summary.written + summary.failures.size() + summary.skipped;
    std::string text = "写出 " + std::to_string(summary.written) + " 张，失败 " + std::to_string(summary.failures.size()) +
                       " 张，跳过 " + std::to_string(summary.skipped) + " 张";
    if (summary.total > accounted) text += "，未处理 " + std::to_string(summary.total - accounted) + " 张";
    return text + "（共 " + std::to_string(summary.total) + " 张）\n输出文件夹：" + outputFolder;
}

}  // namespace quorvane
