#pragma once

#include <string>

#include "load_main_window.h"

namespace quorvane {

// Loads `fileName` as the product picture, the way a drop on the view does, once the
// window has been drawn for the first time: the window appears at once however long the
// picture takes to decode, and a file that gives no picture is reported over it.
void LoadPictureWhenShown(LoadedMainWindow& loaded, std::string fileName);

}  // namespace quorvane
