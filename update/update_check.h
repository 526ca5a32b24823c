#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// What the update check keeps for the life of the program.
struct UpdateState {
    std::string downloadAddress;  // the page's download address value, GBK bytes as published
};

// What the update check needs of the platform. Texts are UTF-8; fetched pages are bytes.
class UpdateCheckHost {
public:
    virtual ~UpdateCheckHost() = default;
    // Dispatches every message already waiting, then returns.
    virtual void ProcessPendingMessages() = 0;
    // One GET of address; the whole body as bytes, or no bytes when the request fails.
    virtual std::string Fetch(const std::string& address) = 0;
    // A task-modal question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    // A task-modal message with OK; returns once the user has closed it.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // Opens address with the system; the outcome is not looked at.
    virtual void OpenAddress(const std::string& address) = 0;
    // The program's orderly end: releases the program's state once and exits with code 0.
    // The real program does not come back from it; a test double may.
    virtual void EndProgram() = 0;
};

enum class UpdateCheckOutcome {
    StartUpGoesOn,
    ProgramEnded,  // EndProgram has been called; the caller must not run anything more
};

// The start-up check of the published version page. When the page publishes a version
// newer than currentVersion it asks whether to download it; when the page makes the
// download mandatory it then opens the download address (web addresses only), tells the
// user to get the new version first and ends the program, whatever the answer was.
[[nodiscard]] UpdateCheckOutcome UpdateCheck(UpdateState& state, std::string_view currentVersion,
                                             UpdateCheckHost& host);

}  // namespace quorvane
