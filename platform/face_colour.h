#pragma once

#include <cstdint>

namespace quorvane {

// The platform's standard face colour of controls, as a 0x00BBGGRR colour value.
uint32_t PlatformFaceColour();

}  // namespace quorvane
