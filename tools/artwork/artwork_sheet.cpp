// Renders a contact sheet of every embedded picture to a PNG file, for a person to look
// at: each picture decoded from its embedded bytes through the drawing layer, shown at
// its own size on a checkerboard and enlarged without smoothing over the chrome's
// dark blue, and a preview of the
// window's top band and footer drawn with the layer's objects.

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <span>
#include <vector>

#include "brush_object.h"
#include "embedded_resources.h"
#include "float_geometry.h"
#include "font_object.h"
#include "graphics_object.h"
#include "image_object.h"
#include "offscreen_surface.h"
#include "program_version.h"
#include "string_format_object.h"

namespace {

using namespace quorvane;

struct Entry {
    const char* name;
    std::span<const uint8_t> (*bytes)();
    int zoom;
};

const Entry kEntries[] = {
    {"close normal", CloseButtonNormalImage, 4},
    {"close hover", CloseButtonHoverImage, 4},
    {"close pressed", CloseButtonPressedImage, 4},
    {"minimise normal", MinimiseButtonNormalImage, 4},
    {"minimise hover", MinimiseButtonHoverImage, 4},
    {"minimise pressed", MinimiseButtonPressedImage, 4},
    {"size grip", SizeGripImage, 8},
    {"nav icon watermark", NavIconWatermark, 2},
    {"nav icon shop", NavIconShop, 2},
    {"window icon", WindowIcon, 2},
    {"nav hover overlay", NavHoverOverlay, 2},
    {"nav pressed overlay", NavPressedOverlay, 2},
    {"sample watermark", SampleWatermarkImage, 1},
};

void Checkerboard(QPainter& p, const QRect& area) {
    for (int y = area.top(); y < area.bottom(); y += 8) {
        for (int x = area.left(); x < area.right(); x += 8) {
            const bool dark = ((x - area.left()) / 8 + (y - area.top()) / 8) % 2 != 0;
            p.fillRect(QRect(x, y, 8, 8).intersected(area),
                       dark ? QColor(200, 200, 200) : Qt::white);
        }
    }
}

// The top band of a 564 x 633 window as the chrome lays it out, drawn with the layer's
// objects, with item 1 under its hover overlay; then the footer of the same window.
void DrawChromePreview(OffscreenSurface& band, OffscreenSurface& footer) {
    ImageObject background, icon, overlay, button;
    background.LoadFromBytes(BackgroundImage());
    BrushObject panel, shadow, text;
    panel.CreateSolid(0xFFFFFFFF);
    shadow.CreateSolid(0xFF000000);
    text.CreateSolid(0xFFFFFFFF);
    FontObject font;
    font.CreateFromName("宋体", 12);
    StringFormatObject format;
    format.CreateFormat(0x800);

    GraphicsObject g;
    auto label = [&](const char* words, float x, float y) {
        g.DrawString(words, font, shadow, FloatRect{x + 1, y + 1, 0, 0}, &format);
        g.DrawString(words, font, text, FloatRect{x, y, 0, 0}, &format);
    };

    g.CreateFromHdc(&band);
    g.DrawImagePart(background, 0, 0, 564, 643, 0, 5, 800, 600);
    g.FillRectangle(panel, 4, 95, 556, 100);
    icon.LoadFromBytes(WindowIcon());
    g.DrawImagePart(icon, 8, 5, 16, 16, 0, 0, 64, 64);
    label(kProgramTitle, 24, 7);
    std::span<const uint8_t> (*const icons[])() = {NavIconWatermark, NavIconShop};
    const char* labels[] = {"图片水印", "优惠商品"};
    for (int i = 0; i < 2; ++i) {
        icon.LoadFromBytes(icons[i]());
        g.DrawImagePart(icon, 10 + 64 * i, 28, 64, 64, 0, 0, 64, 64);
        label(labels[i], 14 + 64 * i, 75);
    }
    overlay.LoadFromBytes(NavHoverOverlay());
    g.DrawImage(overlay, 10, 28, 64, 64);
    button.LoadFromBytes(CloseButtonHoverImage());
    g.DrawImage(button, 522, 2, 37, 19);
    button.LoadFromBytes(MinimiseButtonNormalImage());
    g.DrawImage(button, 472, 2, 25, 19);

    // The footer: the last 40 rows of the same window.
    const float top = -(633.0f - 40.0f);
    g.CreateFromHdc(&footer);
    g.DrawImagePart(background, 0, top, 564, 643, 0, 5, 800, 600);
    g.FillRectangle(panel, 4, 0, 556, 15);
    icon.LoadFromBytes(SizeGripImage());
    g.DrawImagePart(icon, 552, 40 - 25 + 14, 9, 8, 0, 0, 9, 8);
    label("By:Tessaloom  图片打水印", 5, 40 - 25 + 7);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    OffscreenSurface sheet(1180, 1000);
    sheet.pixels().fill(QColor(236, 236, 236));

    // Background, scaled to half size, and the chrome preview beside it.
    {
        GraphicsObject g;
        g.CreateFromHdc(&sheet);
        ImageObject background;
        background.LoadFromBytes(BackgroundImage());
        g.DrawImage(background, 10, 10, 400, 300);
    }
    OffscreenSurface band(564, 140);
    OffscreenSurface footer(564, 40);
    DrawChromePreview(band, footer);
    {
        QPainter p(&sheet.pixels());
        p.drawImage(420, 10, band.pixels());
        p.drawImage(420, 160, footer.pixels());
        // The same band at twice the size, to judge the small details.
        p.drawImage(QRect(420, 210, 400, 100), band.pixels(), QRect(0, 0, 200, 50));
    }

    // Every other picture: its own size on a checkerboard, then enlarged pixel by pixel.
    int x = 10;
    int y = 330;
    int rowHeight = 0;
    for (const Entry& entry : kEntries) {
        ImageObject image;
        if (!image.LoadFromBytes(entry.bytes())) {
            std::fprintf(stderr, "%s does not decode\n", entry.name);
            return 1;
        }
        const int w = image.GetWidth();
        const int h = image.GetHeight();
        const int cellWidth = w + 10 + w * entry.zoom + 20;
        const int cellHeight = std::max(h, h * entry.zoom) + 30;
        if (x + cellWidth > sheet.width()) {
            x = 10;
            y += rowHeight;
            rowHeight = 0;
        }
        {
            QPainter p(&sheet.pixels());
            Checkerboard(p, QRect(x, y, w, h));
            // Enlarged over the dark blue of the window's chrome, where the white glyphs live.
            p.fillRect(QRect(x + w + 10, y, w * entry.zoom, h * entry.zoom),
                       QColor(0x21, 0x5f, 0x86));
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
            p.setPen(Qt::black);
            p.drawText(QPointF(x, y + std::max(h, h * entry.zoom) + 14),
                       QString("%1  %2 x %3").arg(entry.name).arg(w).arg(h));
            p.drawImage(QRect(x + w + 10, y, w * entry.zoom, h * entry.zoom),
                        *image.GetNativeHandle());
        }
        GraphicsObject g;
        g.CreateFromHdc(&sheet);
        g.DrawImage(image, x, y, w, h);
        x += cellWidth;
        rowHeight = std::max(rowHeight, cellHeight);
    }
    return sheet.pixels().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
