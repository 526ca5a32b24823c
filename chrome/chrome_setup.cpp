/*
 * Fills the chrome model for program start: the theme, the caption buttons, two navigation items
 * that both act through SwitchPage, then the header and footer heights.
 */
#include "chrome_setup.h"

#include "caption_commands.h"
#include "embedded_resources.h"

namespace quorvane {

void SetUpProgramChrome(Chrome& chrome) {
    LoadChromeTheme(chrome.state);
    SetUpCaptionButtons(chrome);
    AddNavItem(chrome.state, "图片水印", NavIconWatermark(), 1, SwitchPage);
    AddNavItem(chrome.state, "优惠商品", NavIconShop(), 2, SwitchPage);
    chrome.state.headerHeight = kHeaderHeight;
    chrome.state.footerHeight = kFooterHeight;
}

}  // namespace quorvane
