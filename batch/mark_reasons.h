#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace quorvane {

// Why a mark cannot be turned, sized, laid or seen on a photo. Each reason has one text
// for the command line, in English and naming its options, and one for the window, in
// Chinese and naming no option; both are made from the reason and its figures here.
enum class MarkReason {
    ZoomBelowPixel,          // zoom, mark width, mark height
    ZoomTooLarge,            // zoom, mark width, mark height; detail: the size limit's reason
    NothingShows,            // transparency
    BesideEveryPhoto,        // x, y, mark width, mark height
    CornerMarginsTooLarge,   //
    MarginBeyondAnyPhoto,    // pixels
    ShrunkBelowPixel,        // longest side
    TooManyTiles,            // most tiles, tile width, tile height, photo width, photo height
    EmptyAtSize,             //
    EmptyOrTooLargeAtSize,   //
    OutsidePhoto,            // mark width, mark height, x, y, photo width, photo height
    OnlyInvisiblePixels,     // mark width, mark height
    DoesNotFit,              // mark width, mark height, photo width, photo height
    NoTileReaches,           //
    TurnedTooLarge,          // detail: the size limit's reason
    AngleNotANumber,         //
    NoMemoryToTurn,          //
};

// Every reason, for walking them all.
inline constexpr MarkReason kMarkReasons[] = {
    MarkReason::ZoomBelowPixel,      MarkReason::ZoomTooLarge,          MarkReason::NothingShows,
    MarkReason::BesideEveryPhoto,    MarkReason::CornerMarginsTooLarge, MarkReason::MarginBeyondAnyPhoto,
    MarkReason::ShrunkBelowPixel,    MarkReason::TooManyTiles,          MarkReason::EmptyAtSize,
    MarkReason::EmptyOrTooLargeAtSize, MarkReason::OutsidePhoto,        MarkReason::OnlyInvisiblePixels,
    MarkReason::DoesNotFit,          MarkReason::NoTileReaches,         MarkReason::TurnedTooLarge,
    MarkReason::AngleNotANumber,     MarkReason::NoMemoryToTurn,
};

// A reason's two texts with holes for its figures, filled in the same order in both: {n}
// a whole number, {reason} another reason (which the window says in Chinese in turn).
struct MarkReasonText {
    MarkReason reason;
    std::string_view english;
    std::string_view chinese;
};

// The texts of every reason, one row each; "" where a row is missing.
std::span<const MarkReasonText> MarkReasonTexts();

// The command line's text of `reason` with its figures and the reason under it, if any.
std::string EnglishText(MarkReason reason, std::initializer_list<int64_t> figures = {}, std::string_view detail = {});
// The window's text of the same; `detail` goes in as given.
std::string ChineseText(MarkReason reason, std::initializer_list<int64_t> figures = {}, std::string_view detail = {});

}  // namespace quorvane
