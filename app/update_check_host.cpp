/*
 * Meets each need of the update check by forwarding it to the program's own helper, turning the
 * check's std::string texts into QString where a box or the system's opener takes them.
 */
#include "update_check_host.h"

#include "http_fetch.h"
#include "message_box.h"
#include "open_address.h"
#include "pending_messages.h"
#include "program_end.h"

namespace quorvane {

// The namespace qualification makes the call reach the free function rather than this method of
// the same name; the same holds for EndProgram.
void ToolkitUpdateCheckHost::ProcessPendingMessages() { quorvane::ProcessPendingMessages(); }

std::string ToolkitUpdateCheckHost::Fetch(const std::string& address) { return HttpFetch(address); }

bool ToolkitUpdateCheckHost::AskYesNo(const std::string& text, const std::string& caption) {
    return AskYesNoBox(QString::fromStdString(text), QString::fromStdString(caption));
}

void ToolkitUpdateCheckHost::ShowMessage(const std::string& text, const std::string& caption) {
    ShowMessageBox(QString::fromStdString(text), QString::fromStdString(caption));
}

void ToolkitUpdateCheckHost::OpenAddress(const std::string& address) {
    OpenAddressWithSystem(QString::fromStdString(address));
}

void ToolkitUpdateCheckHost::EndProgram() { quorvane::EndProgram(); }

}  // namespace quorvane
