#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace quorvane {

// Why a file cannot be read or written, beside the system's own errors. Each reason has
// one text for the command line, in English, and one for the window, in Chinese; both are
// made from the reason and its figures here.
enum class StorageReason {
    IsFolder,          //
    IsNamedPipe,       //
    IsSocket,          //
    IsDevice,          //
    NotRegular,        //
    LargerThanMb,      // megabytes
    LargerThanKb,      // kilobytes
    NoMemoryToRead,    //
    Empty,             //
    NoFileName,        //
    FolderOfThatName,  //
    NotOpen,           //
};

// Every reason, for walking them all.
inline constexpr StorageReason kStorageReasons[] = {
    StorageReason::IsFolder,     StorageReason::IsNamedPipe,    StorageReason::IsSocket,
    StorageReason::IsDevice,     StorageReason::NotRegular,     StorageReason::LargerThanMb,
    StorageReason::LargerThanKb, StorageReason::NoMemoryToRead, StorageReason::Empty,
    StorageReason::NoFileName,   StorageReason::FolderOfThatName, StorageReason::NotOpen,
};

// A reason's two texts, {n} the holes for its figures in the same order in both.
struct StorageReasonText {
    StorageReason reason;
    std::string_view english;
    std::string_view chinese;
};

// The texts of every reason, one row each.
std::span<const StorageReasonText> StorageReasonTexts();

// The command line's text of `reason` with its figures.
std::string EnglishText(StorageReason reason, std::initializer_list<int64_t> figures = {});
// The window's text of the same.
std::string ChineseText(StorageReason reason, std::initializer_list<int64_t> figures = {});

}  // namespace quorvane
