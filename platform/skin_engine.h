#pragma once

#include <QWidget>
#include <cstdint>
#include <span>

namespace quorvane {

// Our skin engine: a style sheet that the program's windows wear.
//
// Attaching hands the engine the skin data (a UTF-8 style sheet); from then on every
// top-level window the program shows (message boxes and file dialogs included) wears it.
// Detaching takes the skin off one window and its controls for good, while the other
// windows keep it. Returns whether the call took effect.
bool SkinH_AttachRes(std::span<const uint8_t> skinData);
bool SkinH_DetachEx(QWidget* window);

}  // namespace quorvane
