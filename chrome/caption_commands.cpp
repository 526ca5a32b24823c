/*
 * Turns caption and navigation clicks into platform calls: a caption slot's name picks close or
 * minimise, and navigation positions 1 and 2 pick the stacked page and point the browser at a
 * blank page or the shop address.
 */
#include "caption_commands.h"

#include <cstdlib>

#include "chrome.h"

namespace quorvane {

namespace {

constexpr const char* kShopAddressVariable = "QUORVANE_SHOP_URL";
constexpr const char* kBlankAddress = "about:blank";

}  // namespace

std::string ShopAddress() {
    const char* address = std::getenv(kShopAddressVariable);
    // An unset variable and an empty one both fall back to kShopAddress.
    return address != nullptr && *address != '\0' ? address : kShopAddress;
}

bool RunCaptionCommand(Chrome& chrome, int32_t slot) {
    const std::string& name = chrome.state.CaptionSlot(slot).name;
    if (name == kCloseButtonName) {
        chrome.platform->EndProgram();
        return true;
    }
    if (name == kMinimiseButtonName) chrome.platform->MinimiseWindow();
    return false;
}

void SwitchPage(Chrome& chrome, int32_t position) {
    ChromePlatform& platform = *chrome.platform;
    if (position == 1) {
        platform.SetCurrentPage(0);
        platform.NavigateBrowser(kBlankAddress);
    } else if (position == 2) {
        platform.SetCurrentPage(1);
        platform.NavigateBrowser(ShopAddress());
    }
}

}  // namespace quorvane
