// GIF decoding through giflib, record by record. Only the first frame is shown, so
// reading stops there: a file with thousands of frames costs no more than its first.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/picture_limits.h"

namespace quorvane {

namespace {

struct GifSource {
    const uint8_t* bytes;
    size_t size;
    size_t position;
    // giflib reports a short read under the name of whatever it was reading
    // ("no screen descriptor"), so the source remembers that the bytes ran out.
    bool truncated;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    const size_t wanted = static_cast<size_t>(std::max(length, 0));
    const size_t count = std::min(wanted, source->size - source->position);
    if (count < wanted) source->truncated = true;
    std::memcpy(out, source->bytes + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

Failure GifFailure(const GifSource& source, int error) {
    if (source.truncated) return Fail("truncated GIF file");
    switch (error) {
        case D_GIF_ERR_NOT_GIF_FILE: return Fail("not a GIF file");
        case D_GIF_ERR_NOT_ENOUGH_MEM: return Fail("not enough memory to decode the GIF picture");
        default: break;
    }
    const char* message = GifErrorString(error);
    return Fail(std::string("GIF data is corrupt: ") + (message ? message : "unknown error"));
}

// Reads an extension record to its end; remembers the transparent index of a graphics
// control extension. A malformed one is skipped rather than trusted.
bool ReadExtension(GifFileType* gif, int& transparentIndex) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparentIndex = control.TransparentColor;
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// Rows of an interlaced frame arrive in four passes: every 8th row from 0, every 8th
// from 4, every 4th from 2, every 2nd from 1.
std::vector<int> FrameRowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    }
    return order;
}

// Writes one frame row onto the screen, clipped to it. Indices beyond the colour map
// and the transparent index give t = 255.
void PlaceRow(const GifPixelType* indices, const GifImageDesc& frame, int frameRow, const ColorMapObject& colors,
              int transparentIndex, Picture& screen) {
    const int y = frame.Top + frameRow;
    const int end = std::min(frame.Left + frame.Width, screen.width());
    uint8_t* out = screen.row(y) + static_cast<size_t>(frame.Left) * Picture::kBytesPerPixel;
    for (int x = frame.Left; x < end; ++x, out += Picture::kBytesPerPixel) {
        const int index = indices[x - frame.Left];
        if (index == transparentIndex || index >= colors.ColorCount) continue;
        const GifColorType& color = colors.Colors[index];
        out[0] = color.Blue;
        out[1] = color.Green;
        out[2] = color.Red;
        out[3] = 0;
    }
}

// A frame that has no colour table, nor a global one to fall back on, is shown as the
// common decoders show it: index 0 black and index 1 white, as for a two-level picture.
// Other indices have no colour and stay transparent.
GifColorType kDefaultColours[] = {{0, 0, 0}, {255, 255, 255}};
const ColorMapObject kDefaultColourMap{2, 1, false, kDefaultColours};

Result<SharedPicture> ReadFirstFrame(GifFileType* gif, const GifSource& source, int transparentIndex) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) return GifFailure(source, gif->Error);
    const GifImageDesc& frame = gif->Image;
    if (Status size = CheckPictureSize(frame.Width, frame.Height); !size) {
        return Fail("GIF frame refused: " + size.reason());
    }
    const ColorMapObject* colors = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colors == nullptr) colors = &kDefaultColourMap;

    // The screen outside the frame shows nothing of the picture: it stays transparent.
    // One row is filled pixel by pixel and copied to the others, which is several times
    // faster for a screen of many megapixels, as a few header bytes can claim.
    std::shared_ptr<Picture> screen = Picture::Allocate(gif->SWidth, gif->SHeight);
    for (size_t offset = 0; offset < screen->stride(); offset += Picture::kBytesPerPixel) {
        std::memcpy(screen->data() + offset, "\0\0\0\xff", Picture::kBytesPerPixel);
    }
    for (int32_t y = 1; y < screen->height(); ++y) std::memcpy(screen->row(y), screen->data(), screen->stride());

    std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
    const std::vector<int> rowOrder = FrameRowOrder(frame.Height, frame.Interlace);
    // Rows below the screen are still decoded when more visible rows follow them in
    // the file (interlacing), but never after the last visible one.
    const int visibleRows = std::max(0, std::min(frame.Height, screen->height() - frame.Top));
    int visibleRowsLeft = frame.Left < screen->width() ? visibleRows : 0;
    for (size_t i = 0; i < rowOrder.size() && visibleRowsLeft > 0; ++i) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return GifFailure(source, gif->Error);
        if (rowOrder[i] < visibleRows) {
            PlaceRow(line.data(), frame, rowOrder[i], *colors, transparentIndex, *screen);
            --visibleRowsLeft;
        }
    }
    return screen;
}

}  // namespace

Result<SharedPicture> DecodeGif(std::span<const uint8_t> bytes) {
    GifSource source{bytes.data(), bytes.size(), 0, false};
    int error = 0;
    GifFile gif(DGifOpen(&source, ReadFromMemory, &error));
    if (!gif) return GifFailure(source, error);
    if (Status size = CheckPictureSize(gif->SWidth, gif->SHeight); !size) return Fail(size.reason());

    int transparentIndex = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return GifFailure(source, gif->Error);
        switch (record) {
            case IMAGE_DESC_RECORD_TYPE: return ReadFirstFrame(gif.get(), source, transparentIndex);
            case EXTENSION_RECORD_TYPE:
                if (!ReadExtension(gif.get(), transparentIndex)) return GifFailure(source, gif->Error);
                break;
            case TERMINATE_RECORD_TYPE: return Fail("GIF file holds no picture");
            default: return Fail("GIF data is corrupt: unknown record");
        }
    }
}

}  // namespace quorvane
