#pragma once

#include <QImage>
#include <QSize>

#include "canvas/shrunk_canvas.h"

namespace quorvane {

// The shrunk canvas for painting: its pixels seen as a QImage, without a copy.
class ScaledCanvasImage {
public:
    // Forgets everything: the drawing area of `sourceSize` is to be shown in an image of
    // `imageSize` (no larger than the source in either direction), all of it stale.
    void Reset(QSize sourceSize, QSize imageSize);
    QSize sourceSize() const { return {shrunk_.sourceWidth(), shrunk_.sourceHeight()}; }
    const QImage& image() const { return image_; }

    // Marks what shows `area` (canvas coordinates) as stale.
    void Invalidate(const CanvasRect& area) { shrunk_.Invalidate(area); }
    bool HasStaleParts() const { return shrunk_.HasStaleParts(); }
    // Computes the stale parts again from `canvas`: exactly, or quickly while a drag
    // goes on (ShrunkCanvas::RefreshQuickly).
    void Refresh(const CompositionCanvas& canvas);
    void RefreshQuickly(const CompositionCanvas& canvas);
    bool HasRoughParts() const { return shrunk_.HasRoughParts(); }

private:
    void WrapPixels();

    ShrunkCanvas shrunk_;
    QImage image_;
};

}  // namespace quorvane
