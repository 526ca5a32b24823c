/*
 * Holds the English and Chinese texts of every storage reason in one table and fills a row's {n}
 * holes with the figures given. EnglishText and ChineseText find the row through ReasonRow and
 * hand its text to FillReasonText, and only the column they read differs.
 */
#include "storage/storage_reasons.h"

#include "result/reason_holes.h"

namespace quorvane {
namespace {

// Each of the twelve reasons has exactly one row, and a row has a hole in both of its texts or in
// neither.
constexpr StorageReasonText kTexts[] = {
    {StorageReason::IsFolder, "it is a folder, not a file", "这是文件夹，不是文件"},
    {StorageReason::IsNamedPipe, "it is a named pipe, not a regular file", "这是命名管道，不是普通文件"},
    {StorageReason::IsSocket, "it is a socket, not a regular file", "这是套接字，不是普通文件"},
    {StorageReason::IsDevice, "it is a device, not a regular file", "这是设备，不是普通文件"},
    {StorageReason::NotRegular, "it is not a regular file", "这不是普通文件"},
    {StorageReason::LargerThanMb, "file is larger than {n} MB", "文件大于 {n} MB"},
    {StorageReason::LargerThanKb, "file is larger than {n} KB", "文件大于 {n} KB"},
    {StorageReason::NoMemoryToRead, "not enough memory to read the file", "内存不足，无法读取文件"},
    {StorageReason::Empty, "file is empty", "文件是空的"},
    {StorageReason::NoFileName, "no file name", "没有文件名"},
    {StorageReason::FolderOfThatName, "a folder of that name exists", "已有同名的文件夹"},
    {StorageReason::NotOpen, "file is not open", "文件没有打开"},
};

}  // namespace

std::span<const StorageReasonText> StorageReasonTexts() { return kTexts; }

// ReadWholeFile passes maxSize >> 20, so a 64 MB limit reads "file is larger than 64 MB".
std::string EnglishText(StorageReason reason, std::initializer_list<int64_t> figures) {
    return FillReasonText(ReasonRow(kTexts, reason).english, {figures.begin(), figures.size()}, {});
}

std::string ChineseText(StorageReason reason, std::initializer_list<int64_t> figures) {
    return FillReasonText(ReasonRow(kTexts, reason).chinese, {figures.begin(), figures.size()}, {});
}

}  // namespace quorvane
