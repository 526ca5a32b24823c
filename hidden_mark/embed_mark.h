#pragma once

#include "payload_code.h"
#include "picture/picture.h"

namespace quorvane {

// Hides `payload` in the picture's luminance, in place. The tiled pattern is stronger
// where the picture has texture to hide it and weaker where it is smooth, scaled so that
// the whole change stays near kMarkRmsChange levels; pixels of pure white or pure black
// (a product shot's background) and fully transparent ones are left exactly as they are.
void EmbedInvisibleMark(Picture& picture, const MarkPayload& payload);

// The root-mean-square change of luminance the mark aims at over the whole picture,
// in 8-bit levels (about 42.5 dB PSNR).
inline constexpr double kMarkRmsChange = 1.9;

}  // namespace quorvane
