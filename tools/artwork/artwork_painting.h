#pragma once

#include <QImage>

// The embedded pictures, drawn with QPainter. Each returns a premultiplied ARGB image of
// the final size; drawing is deterministic, so the files come out the same every run.

QImage PaintBackground();               // 800 x 600, opaque
QImage PaintCloseButton(int state);     // 39 x 19; 0 normal, 1 hover, 2 pressed
QImage PaintMinimiseButton(int state);  // 27 x 19
QImage PaintNavIconWatermark();         // 64 x 64
QImage PaintNavIconShop();              // 64 x 64
QImage PaintWindowIcon(int size);        // size x size; embedded at 64
QImage PaintSizeGrip();                 // 9 x 8
QImage PaintNavOverlay(bool pressed);   // 64 x 64
QImage PaintSampleWatermark();          // 250 x 250
