#pragma once

#include <QString>
#include <functional>

namespace quorvane {

// Opens a web address with the system's browser; the outcome is not looked at.
void OpenAddressWithSystem(const QString& address);

// Lets tests see the addresses instead of starting a browser; an empty function removes it.
using OpenAddressHook = std::function<void(const QString& address)>;
void SetOpenAddressHook(OpenAddressHook hook);

}  // namespace quorvane
