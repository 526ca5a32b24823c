/*
 * Keeps the English and Chinese texts of every OptionReason, plus the window's names for settings,
 * and fills a refusal into either language. EnglishText puts the option into {option} exactly as
 * it was given. ChineseText first passes the option through SettingName, which strips leading
 * dashes and looks the key up in kSettings, so "--zoom" and the preset key "zoom" show as the same
 * name. Both then hand the row, the refusal's figures and the {option} and {detail} values to
 * FillReasonText.
 */
#include "batch/option_reasons.h"

#include <algorithm>

#include "result/reason_holes.h"

namespace quorvane {
namespace {

// The two texts of a row need not use the same holes. Some English texts name their options
// outright, such as UnknownAnchor, UnknownFormat, OneSize and OnePlace, while the Chinese still
// puts the setting's name in {option}. Worked example: option "--quality" with figures {1, 100}
// under WholeNumberFromTo gives "--quality needs a whole number from 1 to 100" in English and
// "JPEG 质量应为 1 到 100 的整数" in Chinese.
constexpr OptionReasonText kTexts[] = {
    {OptionReason::WholeNumberFromTo, "{option} needs a whole number from {n} to {n}", "{option}应为 {n} 到 {n} 的整数"},
    {OptionReason::WholeNumber, "{option} needs a whole number", "{option}应为整数"},
    {OptionReason::TransparencyRange, "{option} must lie between 0 and 100", "{option}应在 0 到 100 之间"},
    {OptionReason::ZoomAboveZero, "{option} must be greater than 0", "{option}应大于 0"},
    {OptionReason::FractionRange, "{option} needs a number above 0 and at most 10", "{option}应为大于 0、不超过 10 的数"},
    {OptionReason::Length, "{option} needs whole pixels or a percent from 0% to 1000%",
     "{option}应为整数像素，或 0% 到 1000% 的百分比"},
    {OptionReason::MarginLength, "{option} needs whole pixels or a percent from 0% to 1000%, for all edges or as X,Y",
     "{option}应为整数像素或 0% 到 1000% 的百分比：四边一个值，或写成 X,Y"},
    {OptionReason::OffsetLength, "{option} needs whole pixels or a percent from -1000% to 1000%, as X,Y",
     "{option}应写成 X,Y，各为整数像素或 -1000% 到 1000% 的百分比"},
    {OptionReason::OffsetNotAPair, "{option} needs X,Y", "{option}应写成 X,Y"},
    {OptionReason::Point, "{option} needs two whole numbers, as in {option} 10,20", "{option}应为两个整数，写成 10,20 这样"},
    {OptionReason::OutlineWidth, "{option} needs a width from 1 to 100 pixels, then ,RRGGBB if not black",
     "{option}应为 1 到 100 像素的宽度，不是黑色时再加 ,RRGGBB"},
    {OptionReason::OutlineColour, "{option} takes its colour as RRGGBB, such as 000000 for black",
     "{option}的颜色应写成 RRGGBB，如黑色为 000000"},
    {OptionReason::Colour, "{option} takes RRGGBB, such as FFFFFF for white", "{option}应写成 RRGGBB，如白色为 FFFFFF"},
    {OptionReason::Degrees, "{option} needs degrees from -360 to 360", "{option}应为 -360 到 360 度"},
    {OptionReason::ShopId, "{option} needs the shop id, a whole number from 0 to 4294967295",
     "{option}应为 0 到 4294967295 的整数"},
    {OptionReason::NoText, "{option} needs the text to write", "{option}不能为空"},
    {OptionReason::NoFontFamily, "{option} needs a font family", "{option}需要字体名称"},
    {OptionReason::NoListFile, "{option} needs a file name (- for standard input)", "{option}需要文件名（- 表示标准输入）"},
    {OptionReason::NoPreset, "{option} needs a name or a file", "{option}需要预设名称或文件"},
    {OptionReason::NoReportFile, "{option} needs a file name (- for standard output)", "{option}需要文件名（- 表示标准输出）"},
    {OptionReason::UnknownAnchor, "unknown anchor {detail}; see --help", "未知的{option}“{detail}”"},
    {OptionReason::UnknownFormat, "--format takes jpeg, png, webp, bmp or auto, not {detail}",
     "{option}只能是 jpeg、png、webp、bmp 或 auto，不能是“{detail}”"},
    {OptionReason::NoPattern, "{option} needs a pattern", "{option}不能为空"},
    {OptionReason::PatternHasFolder, "{option} must be a file name, without folders", "{option}只能是文件名，不能含文件夹"},
    {OptionReason::PatternOpenBrace, "{option} has a { without }", "{option}中的 { 没有对应的 }"},
    {OptionReason::PatternCloseBrace, "{option} has a } without {", "{option}中的 } 没有对应的 {"},
    {OptionReason::PatternUnknownPart, "{option} knows {name} and {ext}, not {detail}",
     "{option}中只能用 {name} 和 {ext}，不能用 {detail}"},
    {OptionReason::PatternWithoutName, "{option} must contain {name}", "{option}必须包含 {name}"},
    {OptionReason::OneSize, "give one of --zoom, --width-fraction and --short-side-fraction", "{option}只能设置一种"},
    {OptionReason::OnePlace, "give either --at or --anchor", "{option}只能设置一种"},
    {OptionReason::OneMark, "give either --watermark or --text", "水印只能是图片或文字中的一种"},
    {OptionReason::NotKeyValue, "a setting is written key = value", "设置应写成“键 = 值”"},
    {OptionReason::UnknownSetting, "unknown setting \"{detail}\"", "未知的设置“{detail}”"},
    {OptionReason::GivenTwice, "{option} is given twice", "{option}重复设置"},
    {OptionReason::TrueOrFalse, "{option} takes true or false", "{option}只能是 true 或 false"},
    {OptionReason::QuoteNotClosed, "a quoted value has no closing quote", "带引号的值缺少结尾的引号"},
    {OptionReason::AfterClosingQuote, "a quoted value ends at its closing quote", "带引号的值在结尾的引号之后只能跟注释"},
};

// Pairs a preset key, written without dashes, with the name the window shows for it.
struct Setting {
    std::string_view key;
    std::string_view name;
};

// The window's names for the settings it shows; the rest have none but their key.
constexpr Setting kSettings[] = {
    {"transparency", "透明度"}, {"zoom", "大小"},        {"width-fraction", "大小"}, {"short-side-fraction", "大小"},
    {"angle", "角度"},          {"tile", "平铺"},        {"gap", "间距"},           {"bold", "粗体"},
    {"shadow", "阴影"},         {"colour", "文字颜色"},  {"outline", "描边"},        {"text", "文字水印"},
    {"font", "字体"},           {"font-size", "字号"},   {"watermark", "水印图片"},  {"anchor", "位置"},
    {"at", "位置"},             {"margin", "边距"},      {"offset", "偏移"},         {"quality", "JPEG 质量"},
    {"max-kb", "最大文件大小"}, {"keep-gps", "保留 GPS 位置"}, {"square", "放在白色正方形画布上"},
    {"clean-copy", "无水印的副本"}, {"clean-name", "无水印副本的文件名"}, {"name", "输出文件名"},
    {"format", "输出格式"},     {"lossless", "WebP 无损压缩"}, {"invisible", "店铺编号"},
    {"photo-number", "照片编号"}, {"max-side", "最长边"},
};

}  // namespace

// Returns a view of the static table, valid for the whole run, so callers can walk every reason's
// row.
std::span<const OptionReasonText> OptionReasonTexts() { return kTexts; }

// The loop strips any number of leading dashes, so "-zoom", "--zoom" and "zoom" all find the same
// row. An unknown key comes back as the stripped key itself, which is a view into the caller's
// string, so the result must not outlive the argument.
std::string_view SettingName(std::string_view option) {
    while (option.starts_with('-')) option.remove_prefix(1);
    // Finds the first row whose key matches. Keys are distinct, but names are shared: zoom,
    // width-fraction and short-side-fraction all show as one size setting.
    const auto row = std::ranges::find(kSettings, option, &Setting::key);
    return row == std::end(kSettings) ? option : row->name;
}

// The option goes in as it was given, so a preset refusal reads "zoom needs..." and a command-line
// one "--zoom needs...".
std::string EnglishText(const OptionRefusal& refusal) {
    return FillReasonText(ReasonRow(kTexts, refusal.reason).english, refusal.figures,
                          {{"{option}", refusal.option}, {"{detail}", refusal.detail}});
}

// The view SettingName returns points into refusal.option or into the static table, and both
// outlive this call.
std::string ChineseText(const OptionRefusal& refusal) {
    return FillReasonText(ReasonRow(kTexts, refusal.reason).chinese, refusal.figures,
                          {{"{option}", SettingName(refusal.option)}, {"{detail}", refusal.detail}});
}

}  // namespace quorvane
