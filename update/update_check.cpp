#include "update_check.h"

#include "download_address.h"
#include "gbk_text.h"
#include "http_fetch.h"
#include "version_page.h"

namespace quorvane {
namespace {

constexpr std::string_view kQuestionCaption = "是否下载最新版？";
constexpr std::string_view kGetNewVersionFirstText = "请先下载最新版在使用！";
constexpr std::string_view kInformationCaption = "信息：";

// A version value runs to the page's next "</p>", so a page can publish one of up to the
// fetch limit; shown whole it would take seconds to lay out and make a box taller than the
// screen. Its start is shown instead, ample for any real version.
constexpr std::size_t kShownVersionCharacters = 32;
constexpr std::string_view kCutMark = "…";

std::string ShownVersion(std::string_view latestValue) {
    // One line only: a value of line breaks would otherwise stack its characters into a
    // box as tall as the screen. No GBK trail byte is a line break, so the cut is safe.
    const std::string_view firstLine = latestValue.substr(0, latestValue.find_first_of("\r\n"));
    const std::string_view shown = GbkPrefix(firstLine, kShownVersionCharacters);
    std::string text = GbkToUtf8(shown);
    if (shown.size() < latestValue.size()) text += kCutMark;
    return text;
}

std::string QuestionText(std::string_view currentVersion, std::string_view latestValue) {
    return std::string("当前版本：").append(currentVersion).append("\r\n最新版本：").append(ShownVersion(latestValue));
}

}  // namespace

UpdateCheckOutcome UpdateCheck(UpdateState& state, std::string_view currentVersion, UpdateCheckHost& host) {
    host.ProcessPendingMessages();
    const std::string body = host.Fetch(VersionPageAddress());
    const std::string block = VersionBlock(VersionPageText(body));
    const std::string latest = VersionValue(block, kLatestVersionKey);
    if (!IsNewerVersion(latest, currentVersion)) return UpdateCheckOutcome::StartUpGoesOn;

    state.downloadAddress = VersionValue(block, kDownloadAddressKey);
    const bool mandatory = VersionValue(block, kDownloadModeKey) == kMandatoryDownloadMode;

    // The answer decides nothing: only the page's download mode does.
    host.AskYesNo(QuestionText(currentVersion, latest), std::string(kQuestionCaption));
    if (!mandatory) return UpdateCheckOutcome::StartUpGoesOn;

    const std::string address = GbkToUtf8(state.downloadAddress);
    if (IsOpenableDownloadAddress(address)) host.OpenAddress(address);
    host.ShowMessage(std::string(kGetNewVersionFirstText), std::string(kInformationCaption));
    host.EndProgram();
    return UpdateCheckOutcome::ProgramEnded;
}

}  // namespace quorvane
