#pragma once

#include "chrome.h"

namespace quorvane {

// Fills the chrome model as the program's start shows it: the theme, the caption
// buttons, the two navigation items ("图片水印" for the editor, "优惠商品" for the
// shop's page) and the band heights. `chrome.platform` must be set: the caption
// buttons are placed from the window's width.
void SetUpProgramChrome(Chrome& chrome);

}  // namespace quorvane
