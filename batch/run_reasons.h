#pragma once

#include <span>
#include <string>
#include <string_view>
#include <initializer_list>

namespace quorvane {

// Why a folder run passes over a photo, or a run or an export cannot write its output.
// Each reason has one
// text for the command line, in English and naming its options, and one for the window,
// in Chinese and naming none; both are made from the reason and its paths here. {detail}
// holds a path, kept as it is, {reason} the system's reason under it.
enum class RunReason {
    NoSuchInput,            //
    CannotReadFolder,       // reason
    CannotMakeFolder,       // folder, reason
    ReplacesInput,          // output
    AlreadyAnOutput,        // output, the input it is already the output of
    OutputNotRegular,       // output
    OutputWrittenForOther,  // output, the file written
    OutputExists,           // output
    InEarlierOutputFolder,  //
    NameOfAnotherOutput,    //
    NameOfAnOutput,         //
    NameOfAnOutputOrCopy,   //
    ReplacesPhoto,          // output
    CopyNeedsOwnName,       //
    CopyNotWritten,         // reason
};

// Every reason, for walking them all.
inline constexpr RunReason kRunReasons[] = {
    RunReason::NoSuchInput,           RunReason::CannotReadFolder,      RunReason::CannotMakeFolder,
    RunReason::ReplacesInput,         RunReason::AlreadyAnOutput,       RunReason::OutputNotRegular,
    RunReason::OutputWrittenForOther, RunReason::OutputExists,          RunReason::InEarlierOutputFolder,
    RunReason::NameOfAnotherOutput,   RunReason::NameOfAnOutput,        RunReason::NameOfAnOutputOrCopy,
    RunReason::ReplacesPhoto,         RunReason::CopyNeedsOwnName,      RunReason::CopyNotWritten,
};

struct RunReasonText {
    RunReason reason;
    std::string_view english;
    std::string_view chinese;
};

// The texts of every reason, one row each.
std::span<const RunReasonText> RunReasonTexts();

// The command line's text of `reason` with its paths, in order, and the reason under it.
std::string EnglishText(RunReason reason, std::initializer_list<std::string_view> paths = {},
                        std::string_view detail = {});
// The window's text of the same; `detail` goes in as given.
std::string ChineseText(RunReason reason, std::initializer_list<std::string_view> paths = {},
                        std::string_view detail = {});

}  // namespace quorvane
