#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace quorvane {

// Why the encoders cannot write a picture, beside a library's own words. Each reason has
// one text for the command line, in English, and one for the window, in Chinese; both are
// made from the reason, its figures ({n}) and the words under it ({detail}) here.
enum class EncodeReason {
    NothingToEncode,      //
    TooLargeForJpeg,      //
    TooLargeForWebp,      //
    DoesNotFitInKb,       // kilobytes asked for, kilobytes at quality 1
    NoMemoryToRender,     //
    TooLargeForFormat,    //
    CannotBuild,          // detail: what went wrong
    NoMemoryToEncodePng,  //
    NoMemoryToEncodeWebp, //
};

// Every reason, for walking them all.
inline constexpr EncodeReason kEncodeReasons[] = {
    EncodeReason::NothingToEncode,     EncodeReason::TooLargeForJpeg,  EncodeReason::TooLargeForWebp,
    EncodeReason::DoesNotFitInKb,      EncodeReason::NoMemoryToRender, EncodeReason::TooLargeForFormat,
    EncodeReason::CannotBuild,         EncodeReason::NoMemoryToEncodePng, EncodeReason::NoMemoryToEncodeWebp,
};

struct EncodeReasonText {
    EncodeReason reason;
    std::string_view english;
    std::string_view chinese;
};

// The texts of every reason, one row each.
std::span<const EncodeReasonText> EncodeReasonTexts();

// The command line's text of `reason` with its figures and the words under it.
std::string EnglishText(EncodeReason reason, std::initializer_list<int64_t> figures = {}, std::string_view detail = {});
// The window's text of the same.
std::string ChineseText(EncodeReason reason, std::initializer_list<int64_t> figures = {}, std::string_view detail = {});

}  // namespace quorvane
