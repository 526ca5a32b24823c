#pragma once

#include <string>

#include "editor/editor_context.h"

namespace quorvane {

// The file a composition is written to: the chosen name, unchanged, plus "_.png".
std::string SaveOutputName(const std::string& chosenName);

// 按钮3: writes the canvas's drawing area to the chosen name plus "_.png", asking first
// when that would replace an existing file. The file is written off the window's thread,
// with the window disabled until the message that tells how it went.
void OnSaveClicked(EditorContext& editor);

}  // namespace quorvane
