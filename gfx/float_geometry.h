#pragma once

namespace quorvane {

// Rectangles and sizes as the drawing layer takes them: 32-bit floats in the drawing
// context's world units (pixels on an unscaled surface).
struct FloatRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct FloatSize {
    float width = 0;
    float height = 0;
};

}  // namespace quorvane
