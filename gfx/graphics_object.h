#pragma once

#include <QPainter>
#include <cstdint>
#include <string_view>

#include "drawing_object.h"
#include "float_geometry.h"
#include "graphics_unit.h"

namespace quorvane {

class BrushObject;
class FontObject;
class ImageAttributesObject;
class ImageObject;
class OffscreenSurface;
class PenObject;
class StringFormatObject;

// Smoothing modes for lines and fills.
enum SmoothingMode : int32_t {
    kSmoothingModeDefault = 0,
    kSmoothingModeHighSpeed = 1,
    kSmoothingModeHighQuality = 2,
    kSmoothingModeNone = 3,
    kSmoothingModeAntiAlias = 4,
};

// A drawing context over an off-screen surface: a QPainter that composes source-over.
// Coordinates are floats in world units, which are the surface's pixels. Lines and fills
// start without anti-aliasing; pictures are scaled bilinearly and text is smoothed.
//
// Every drawing operation records a status; an empty context, pen, brush, font or
// picture gets kStatusInvalidParameter and draws nothing.
class GraphicsObject : public DrawingObject<QPainter> {
public:
    GraphicsObject() = default;
    ~GraphicsObject();
    GraphicsObject(GraphicsObject&&) noexcept = default;
    GraphicsObject& operator=(GraphicsObject&&) noexcept = default;

    // Ends drawing and releases the context; false at once, status untouched, when empty.
    bool Delete();

    // Replaces the context with one that draws into `surface`, which must outlive it.
    // A surface that another context is drawing into gives kStatusObjectBusy (Qt allows
    // one painter per surface), a surface without pixels kStatusGenericError.
    bool CreateFromHdc(OffscreenSurface* surface);

    // Anti-aliases lines and fills for the high-quality and anti-alias modes.
    bool SetSmoothingMode(int32_t mode);

    // Outlines (x, y) to (x + width, y + height), the stroke centred on the outline.
    bool DrawRectangle(const PenObject& pen, float x, float y, float width, float height);

    // Fills the rectangle, blending the brush's colour by its alpha.
    bool FillRectangle(const BrushObject& brush, float x, float y, float width, float height);

    // Draws `text` (UTF-8; a NUL ends it) from the layout's top-left corner. A layout of
    // width 0 neither wraps nor clips sideways, one of height 0 does not clip
    // downwards. An omitted or empty format is the default format.
    bool DrawString(std::string_view text, const FontObject& font, const BrushObject& brush,
                    const FloatRect& layout, const StringFormatObject* format = nullptr);

    // Draws the whole picture scaled into the destination, blended by its alpha.
    bool DrawImage(const ImageObject& image, float x, float y, float width, float height,
                   int32_t unit = kUnitPixel);

    // Draws the source rectangle (in `unit`) of the picture scaled into the destination.
    // A source reaching past the picture's edge is cut to the picture, and the
    // destination shrinks in proportion. Attributes carry no adjustments (see
    // image_attributes_object.h) and are accepted for the callers' sake.
    bool DrawImagePart(const ImageObject& image, float x, float y, float width, float height,
                       float srcX, float srcY, float srcWidth, float srcHeight,
                       int32_t unit = kUnitPixel,
                       const ImageAttributesObject* attributes = nullptr);
};

}  // namespace quorvane
