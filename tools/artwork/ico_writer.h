#pragma once

#include <QByteArray>
#include <QImage>

// An icon file holding `image` as its one entry, stored the classic way: a 32-bit
// uncompressed DIB (BITMAPINFOHEADER, bottom-up BGRA rows with straight alpha) followed
// by the 1-bit AND mask, never PNG-compressed. The image must be at most 256 x 256.
QByteArray EncodeIco(const QImage& image);
