#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace quorvane {

// Opens a web address with the system's browser; the outcome is not looked at.
void OpenAddressWithSystem(const QString& address);

// The address as it is handed to the system: characters not allowed in an address are
// percent-encoded, so it is valid whenever its scheme, host and port are.
QUrl AddressAsUrl(const QString& address);

// Lets tests see the addresses instead of starting a browser; an empty function removes it.
using OpenAddressHook = std::function<void(const QString& address)>;
void SetOpenAddressHook(OpenAddressHook hook);

}  // namespace quorvane
