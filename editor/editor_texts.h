#pragma once

#include <string>
#include <string_view>

#include "editor/reason_texts.h"

namespace quorvane {

// Texts the editor shows or writes, in UTF-8.
inline constexpr std::string_view kPictureFilesDescription = "图像文件";
inline constexpr std::string_view kSavePictureFilter = "PNG文件|*.png|JPG文件|*.jpg";
inline constexpr std::string_view kOutputNameSuffix = "_.png";
inline constexpr std::string_view kInfoCaption = "信息：";
inline constexpr std::string_view kErrorCaption = "错误：";
inline constexpr std::string_view kQuestionCaption = "确认：";

inline std::string SaveSucceededText(const std::string& chosenName) {
    return "文件 " + chosenName + "_.png  保持成功";
}
// `reason` is the English reason of the storage or an encoder; it is shown in Chinese.
inline std::string SaveFailedText(const std::string& outputName, const std::string& reason) {
    return "文件 " + outputName + " 保存失败：" + ReasonInWindowLanguage(reason);
}
inline std::string ReplaceExistingFileText(const std::string& outputName) {
    return "文件 " + outputName + " 已存在，要替换它吗？";
}
inline std::string NothingToExportText() { return "没有可导出的图片：请先载入图片。"; }
inline std::string NoExportNameText() { return "请填写导出的文件名。"; }
inline std::string ExportSucceededText(const std::string& outputName) { return "文件 " + outputName + " 导出成功"; }
// `reason` is the English reason of the export; it is shown in Chinese.
inline std::string ExportFailedText(const std::string& outputName, const std::string& reason) {
    return "文件 " + outputName + " 导出失败：" + ReasonInWindowLanguage(reason);
}
// `line` is 0 when the preset could not be read at all; `reason` is said in Chinese.
inline std::string PresetFailedText(const std::string& presetFile, int line, const std::string& reason) {
    const std::string where = line > 0 ? "第 " + std::to_string(line) + " 行" : std::string();
    return "预设 " + presetFile + " " + where + "有误：" + reason;
}
inline std::string PresetNameRefusedText() { return "预设名称不能为空，不能以“.”开头，也不能含有“/”。"; }
inline std::string ReplacePresetText(const std::string& name) { return "预设 " + name + " 已存在，要替换它吗？"; }
inline std::string PresetNotSavedText(const std::string& presetFile, const std::string& reason) {
    return "预设 " + presetFile + " 保存失败：" + ReasonInWindowLanguage(reason);
}
inline std::string NothingToSaveText() { return "没有可保存的图片：请先载入图片。"; }
inline std::string SaveUnderWayText() { return "正在保存图片：请等它完成后再试。"; }
// `reason` is the English reason of the storage or a decoder; it is shown in Chinese.
inline std::string LoadFailedText(const std::string& fileName, const std::string& reason) {
    return "无法载入图片 " + fileName + "：" + ReasonInWindowLanguage(reason);
}

}  // namespace quorvane
