#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The marks and keys of the published version page, as the GBK bytes the page is written
// in. The page is matched as bytes, so a page in any other encoding matches nothing.
inline constexpr std::string_view kBlockStartMark = "////\xBF\xAA\xCA\xBC";                // ////开始
inline constexpr std::string_view kBlockEndMark = "////\xBD\xE1\xCA\xF8";                  // ////结束
inline constexpr std::string_view kLatestVersionKey = "\xD7\xEE\xD0\xC2\xB0\xE6=";         // 最新版=
inline constexpr std::string_view kDownloadAddressKey = "\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7=";  // 下载地址=
inline constexpr std::string_view kDownloadModeKey = "\xCF\xC2\xD4\xD8\xB7\xBD\xCA\xBD=";     // 下载方式=
inline constexpr std::string_view kMandatoryDownloadMode = "\xCF\xC2\xD4\xD8\xCE\xC4\xBC\xFE";  // 下载文件
inline constexpr std::string_view kValueEnd = "</p>";

// The page as text: the fetched body up to its first zero byte.
std::string_view VersionPageText(std::string_view body);

// The marked block of the page; empty when either mark is missing. Keys outside it do not
// count.
std::string VersionBlock(std::string_view pageText);

// A key's value in the block: everything from the key to the next "</p>", taken exactly,
// markup and blanks included; empty when the key or the "</p>" after it is missing.
std::string VersionValue(std::string_view block, std::string_view key);

// Whether the published version is newer than the current one: its number must exceed the
// current number by more than 0.0000001, so rounding noise in the page never prompts.
bool IsNewerVersion(std::string_view latestValue, std::string_view currentVersion);

}  // namespace quorvane
