#pragma once

#include <string>

#include "editor/editor_context.h"

namespace quorvane {

// The file a composition is written to: the chosen name, unchanged, plus "_.png".
std::string SaveOutputName(const std::string& chosenName);

// 按钮3: writes the canvas's drawing area to the chosen name plus "_.png", asking first
// when that would replace an existing file. The file is written off the window's thread;
// the window keeps answering, and the state says a save is under way until the message
// that tells how it went.
void OnSaveClicked(EditorContext& editor);

// Whether a save is under way; the user is told so when it is. Saves, loads and exports
// ask first: one would otherwise start on a file the save has not finished.
bool SaveUnderWay(EditorContext& editor);

}  // namespace quorvane
