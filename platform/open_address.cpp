#include "open_address.h"

#include <QDesktopServices>
#include <QUrl>

namespace quorvane {

namespace {

OpenAddressHook& Hook() {
    static OpenAddressHook hook;
    return hook;
}

}  // namespace

void SetOpenAddressHook(OpenAddressHook hook) { Hook() = std::move(hook); }

void OpenAddressWithSystem(const QString& address) {
    if (Hook()) {
        Hook()(address);
        return;
    }
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace quorvane
