/*
 * Holds the table of English and Chinese texts for each MarkReason and fills them on request.
 * EnglishText and ChineseText find the reason's row with ReasonRow. They then pass its template,
 * the figures and the detail for the {reason} hole to FillReasonText. Both languages come from one
 * row, so their holes stay in the same order.
 */
#include "batch/mark_reasons.h"

#include "result/reason_holes.h"

namespace quorvane {
namespace {

// One row per reason. The {n} holes take the figures in order, so a reason's figure list in the
// header must match the holes of both texts. For example, OutsidePhoto with {200, 100, 10, 20,
// 800, 600} reads "the watermark (200 x 100 at 10,20) lies wholly outside the 800 x 600 photo".
constexpr MarkReasonText kTexts[] = {
    {MarkReason::ZoomBelowPixel, "--zoom {n} makes the {n} x {n} watermark smaller than a pixel",
     "水印大小 {n} 使 {n} x {n} 的水印小于一个像素"},
    {MarkReason::ZoomTooLarge, "--zoom {n} makes the {n} x {n} watermark too large: {reason}",
     "水印大小 {n} 使 {n} x {n} 的水印过大：{reason}"},
    {MarkReason::NothingShows, "no pixel of the watermark shows at --transparency {n}", "透明度为 {n} 时水印完全不可见"},
    {MarkReason::BesideEveryPhoto, "--at {n},{n} puts the {n} x {n} watermark beside every photo",
     "位于 {n},{n} 的 {n} x {n} 水印在任何图片之外"},
    {MarkReason::CornerMarginsTooLarge,
     "--margin of 100% or more of the shorter side leaves no room for the watermark in a corner",
     "边距达到或超过短边的 100%，角上放不下水印"},
    {MarkReason::MarginBeyondAnyPhoto, "--margin of {n} pixels or more leaves no room on any photo",
     "边距达到或超过 {n} 像素，任何图片上都放不下水印"},
    {MarkReason::ShrunkBelowPixel, "--max-side {n} shrinks the watermark below a pixel",
     "输出的长边限制为 {n} 像素时，水印小于一个像素"},
    {MarkReason::TooManyTiles,
     "--tile would lay more than {n} tiles of {n} x {n} on the {n} x {n} photo; make the watermark or the gap larger",
     "平铺会放超过 {n} 个 {n} x {n} 的水印到 {n} x {n} 的图片上；请把水印或间距调大"},
    {MarkReason::EmptyAtSize, "the watermark comes out empty at this size", "在这个大小下水印是空的"},
    {MarkReason::EmptyOrTooLargeAtSize, "the watermark would come out empty or too large at this size",
     "在这个大小下水印是空的或过大"},
    {MarkReason::OutsidePhoto, "the watermark ({n} x {n} at {n},{n}) lies wholly outside the {n} x {n} photo",
     "水印（{n} x {n}，位于 {n},{n}）完全在 {n} x {n} 的图片之外"},
    {MarkReason::OnlyInvisiblePixels, "only invisible pixels of the watermark ({n} x {n} at this size) fall on the photo",
     "落在图片上的只有水印（此大小下为 {n} x {n}）的透明部分"},
    {MarkReason::DoesNotFit, "the watermark ({n} x {n} at this size) does not fit on the {n} x {n} photo with its margin",
     "水印（此大小下为 {n} x {n}）加上边距放不进 {n} x {n} 的图片"},
    {MarkReason::NoTileReaches, "no tile of the watermark reaches the photo", "没有一个平铺的水印落在图片上"},
    {MarkReason::TurnedTooLarge, "the watermark turned by --angle would be too large: {reason}", "旋转后的水印太大：{reason}"},
    {MarkReason::AngleNotANumber, "the watermark's angle must be a number of degrees", "水印的角度必须是度数"},
    {MarkReason::NoMemoryToTurn, "not enough memory to turn the watermark", "内存不足，无法旋转水印"},
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole run and can be used to
// check every reason's row.
std::span<const MarkReasonText> MarkReasonTexts() { return kTexts; }

// The initializer_list is passed on as a pointer and a count over its own elements, which live
// until this call ends. `detail` fills the {reason} hole.
std::string EnglishText(MarkReason reason, std::initializer_list<int64_t> figures, std::string_view detail) {
    return FillReasonText(ReasonRow(kTexts, reason).english, {figures.begin(), figures.size()}, {{"{reason}", detail}});
}

// Works like EnglishText but reads the chinese column. `detail` is inserted unchanged, so a
// Chinese text needs a detail that is already in Chinese.
std::string ChineseText(MarkReason reason, std::initializer_list<int64_t> figures, std::string_view detail) {
    return FillReasonText(ReasonRow(kTexts, reason).chinese, {figures.begin(), figures.size()}, {{"{reason}", detail}});
}

}  // namespace quorvane
