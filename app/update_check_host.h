#pragma once

#include "update_check.h"

namespace quorvane {

// The update check's needs met by the window toolkit: pending messages, the bounded
// fetch, the two boxes, the system's opener and the program's orderly end.
class ToolkitUpdateCheckHost : public UpdateCheckHost {
public:
    void ProcessPendingMessages() override;
    std::string Fetch(const std::string& address) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void OpenAddress(const std::string& address) override;
    void EndProgram() override;
};

}  // namespace quorvane
