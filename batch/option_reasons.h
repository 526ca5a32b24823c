#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

// Why a setting is refused, on the command line or in a preset. Each reason has one text
// for the command line, in English and naming the option, and one for the window, in
// Chinese and naming the setting as the window calls it (its preset key where the window
// has no name for it), never an option; both are made from the refusal here.
enum class OptionReason {
    WholeNumberFromTo,     // low, high
    WholeNumber,           //
    TransparencyRange,     //
    ZoomAboveZero,         //
    FractionRange,         //
    Length,                //
    MarginLength,          //
    OffsetLength,          //
    OffsetNotAPair,        //
    Point,                 //
    OutlineWidth,          //
    OutlineColour,         //
    Colour,                //
    Degrees,               //
    ShopId,                //
    NoText,                //
    NoFontFamily,          //
    NoListFile,            //
    NoPreset,              //
    NoReportFile,          //
    UnknownAnchor,         // detail: the name given
    UnknownFormat,         // detail: the name given
    NoPattern,             //
    PatternHasFolder,      //
    PatternOpenBrace,      //
    PatternCloseBrace,     //
    PatternUnknownPart,    // detail: the part
    PatternWithoutName,    //
    OneSize,               //
    OnePlace,              //
    OneMark,               //
    NotKeyValue,           //
    UnknownSetting,        // detail: the key
    GivenTwice,            //
    TrueOrFalse,           //
    QuoteNotClosed,        //
    AfterClosingQuote,     //
};

// Every reason, for walking them all.
inline constexpr OptionReason kOptionReasons[] = {
    OptionReason::WholeNumberFromTo, OptionReason::WholeNumber,        OptionReason::TransparencyRange,
    OptionReason::ZoomAboveZero,     OptionReason::FractionRange,      OptionReason::Length,
    OptionReason::MarginLength,      OptionReason::OffsetLength,       OptionReason::OffsetNotAPair,
    OptionReason::Point,             OptionReason::OutlineWidth,       OptionReason::OutlineColour,
    OptionReason::Colour,            OptionReason::Degrees,            OptionReason::ShopId,
    OptionReason::NoText,            OptionReason::NoFontFamily,       OptionReason::NoListFile,
    OptionReason::NoPreset,          OptionReason::NoReportFile,       OptionReason::UnknownAnchor,
    OptionReason::UnknownFormat,     OptionReason::NoPattern,          OptionReason::PatternHasFolder,
    OptionReason::PatternOpenBrace,  OptionReason::PatternCloseBrace,  OptionReason::PatternUnknownPart,
    OptionReason::PatternWithoutName, OptionReason::OneSize,           OptionReason::OnePlace,
    OptionReason::OneMark,           OptionReason::NotKeyValue,        OptionReason::UnknownSetting,
    OptionReason::GivenTwice,        OptionReason::TrueOrFalse,        OptionReason::QuoteNotClosed,
    OptionReason::AfterClosingQuote,
};

// What is wrong with which setting, with its figures.
struct OptionRefusal {
    OptionReason reason{};
    std::string option;            // as it was given: "--zoom" on the command line, "zoom" in a preset
    std::vector<int64_t> figures;  // {n} in the texts, in order
    std::string detail;            // what was given, kept as written

    bool operator==(const OptionRefusal&) const = default;
};

// Nothing when a setting was taken, else why not.
using Refusal = std::optional<OptionRefusal>;

// Why `option` is refused.
inline Refusal Refuse(OptionReason reason, std::string_view option, std::vector<int64_t> figures = {},
                      std::string_view detail = {}) {
    return OptionRefusal{reason, std::string(option), std::move(figures), std::string(detail)};
}

// A reason's two texts with holes, filled in the same order in both: {option} the option
// (English) or the setting's name (Chinese), {n} a whole number, {detail} what was given.
struct OptionReasonText {
    OptionReason reason;
    std::string_view english;
    std::string_view chinese;
};

// The texts of every reason, one row each.
std::span<const OptionReasonText> OptionReasonTexts();

// The setting an option or preset key sets, as the window calls it; the key itself where
// the window has no name for it.
std::string_view SettingName(std::string_view option);

// The command line's text of `refusal`.
std::string EnglishText(const OptionRefusal& refusal);
// The window's text of the same.
std::string ChineseText(const OptionRefusal& refusal);

}  // namespace quorvane
