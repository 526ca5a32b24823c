// Draws every embedded picture into a folder (resources/images) in the file formats the
// program embeds: a baseline JPEG for the background, 8-bit RGBA PNGs, and icon files
// holding one 64 x 64 32-bit DIB. With --desktop-icons it draws instead the window icon
// at the sizes desktops look for (desktop/icons), which the install puts in the icon
// theme. Deterministic: running it again gives the same files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

#include "artwork_painting.h"
#include "ico_writer.h"

namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WritePng(const QString& path, const QImage& image) {
    // Straight ARGB is written as 8-bit RGBA, whatever the pixels hold.
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

bool WriteJpeg(const QString& path, const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 90);
}

bool WriteDesktopIcons(const QDir& out) {
    // The sizes desktops look up in the hicolor theme, from menus (16) to large views (256).
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok &= WritePng(out.filePath(QString("window_icon_%1.png").arg(size)), PaintWindowIcon(size));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts for the sample watermark's lettering need the GUI side of Qt.
    QGuiApplication app(argc, argv);
    const bool desktopIcons = argc == 3 && QByteArray(argv[1]) == "--desktop-icons";
    if (argc != 2 && !desktopIcons) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n       %s --desktop-icons OUTPUT_DIR\n", argv[0], argv[0]);
        return 2;
    }
    const char* outName = argv[argc - 1];
    const QDir out(QString::fromLocal8Bit(outName));
    if (desktopIcons) {
        if (WriteDesktopIcons(out)) return 0;
        std::fprintf(stderr, "could not write every icon into %s\n", outName);
        return 1;
    }
    const char* const states[] = {"normal", "hover", "pressed"};
    bool ok = WriteJpeg(out.filePath("background.jpg"), PaintBackground());
    for (int state = 0; state < 3; ++state) {
        ok &= WritePng(out.filePath(QString("close_%1.png").arg(states[state])),
                       PaintCloseButton(state));
        ok &= WritePng(out.filePath(QString("minimise_%1.png").arg(states[state])),
                       PaintMinimiseButton(state));
    }
    ok &= WriteBytes(out.filePath("nav_watermark.ico"), EncodeIco(PaintNavIconWatermark()));
    ok &= WriteBytes(out.filePath("nav_shop.ico"), EncodeIco(PaintNavIconShop()));
    ok &= WriteBytes(out.filePath("window_icon.ico"), EncodeIco(PaintWindowIcon(64)));
    ok &= WritePng(out.filePath("size_grip.png"), PaintSizeGrip());
    ok &= WritePng(out.filePath("nav_hover_overlay.png"), PaintNavOverlay(false));
    ok &= WritePng(out.filePath("nav_pressed_overlay.png"), PaintNavOverlay(true));
    ok &= WritePng(out.filePath("sample_watermark.png"), PaintSampleWatermark());
    if (!ok) {
        std::fprintf(stderr, "could not write every picture into %s\n", outName);
        return 1;
    }
    return 0;
}
