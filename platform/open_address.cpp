#include "open_address.h"

#include <QDesktopServices>

namespace quorvane {

namespace {

OpenAddressHook& Hook() {
    static OpenAddressHook hook;
    return hook;
}

}  // namespace

void SetOpenAddressHook(OpenAddressHook hook) { Hook() = std::move(hook); }

QUrl AddressAsUrl(const QString& address) {
    // Tolerant: characters a web page may leave unencoded after the host ('|', '^', '{', a
    // lone '%', non-ASCII) are percent-encoded rather than refused, so an address the
    // caller has checked always reaches the system.
    return QUrl(address, QUrl::TolerantMode);
}

void OpenAddressWithSystem(const QString& address) {
    if (Hook()) {
        Hook()(address);
        return;
    }
    QDesktopServices::openUrl(AddressAsUrl(address));
}

}  // namespace quorvane
