/*
 * Builds a whole icon file in memory with one image: a 6-byte header, one 16-byte directory entry,
 * a 40-byte BITMAPINFOHEADER, the colour rows, then the AND mask. Put16 and Put32 append
 * little-endian fields. The size and offset in the directory entry are computed from the same byte
 * counts the body writes, so changing the layout means changing both.
 */
#include "ico_writer.h"

#include <QtEndian>
#include <cstdint>

namespace {

void Put16(QByteArray& out, uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

}  // namespace

QByteArray EncodeIco(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    // Mask rows hold 1 bit per pixel, padded to whole 4-byte words: a width of 64 gives (64 + 31)
    // / 32 * 4 = 8 bytes.
    const uint32_t maskStride = ((width + 31) / 32) * 4;
    const uint32_t colourBytes = static_cast<uint32_t>(width * height * 4);
    const uint32_t maskBytes = maskStride * static_cast<uint32_t>(height);
    const uint32_t headerBytes = 40;
    // The one image's data begins right after the header and its single entry, at offset 22.
    const uint32_t directoryBytes = 6 + 16;

    QByteArray out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // icon
    Put16(out, 1);  // one entry
    // The one-byte size field stores 256 as 0, which is why the image is limited to 256.
    out.append(static_cast<char>(width == 256 ? 0 : width));
    out.append(static_cast<char>(height == 256 ? 0 : height));
    out.append('\0');  // no palette
    out.append('\0');  // reserved
    Put16(out, 1);     // planes
    Put16(out, 32);    // bits per pixel
    Put32(out, headerBytes + colourBytes + maskBytes);
    Put32(out, directoryBytes);

    Put32(out, headerBytes);
    Put32(out, static_cast<uint32_t>(width));
    // A DIB inside an icon counts the colour rows and the mask rows together, so 64 rows are
    // recorded as 128.
    Put32(out, static_cast<uint32_t>(height * 2));  // colour rows and mask rows
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // uncompressed
    Put32(out, colourBytes + maskBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);

    // Rows go bottom-up as B, G, R, A, with straight alpha because of the ARGB32 conversion above.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
            out.append(static_cast<char>(qAlpha(row[x])));
        }
    }
    // The AND mask marks fully transparent pixels, for readers that ignore alpha.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        QByteArray maskRow(static_cast<qsizetype>(maskStride), '\0');
        for (int x = 0; x < width; ++x) {
            // Bits fill from the most significant end: x = 9 sets 0x40 in byte 1.
            if (qAlpha(row[x]) == 0)
                maskRow[x / 8] = static_cast<char>(maskRow[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(maskRow);
    }
    return out;
}
