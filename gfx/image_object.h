#pragma once

#include <QImage>
#include <cstdint>
#include <span>
#include <string_view>

#include "drawing_object.h"
#include "float_geometry.h"
#include "memory_stream_object.h"

namespace quorvane {

// Values that the image getters report, in the numbering the layer's callers know.
enum ImageType : int32_t { kImageTypeBitmap = 1 };

enum ImageFlags : uint32_t {
    kImageFlagHasAlpha = 0x2,
    kImageFlagColorSpaceRgb = 0x10,
    kImageFlagColorSpaceGray = 0x40,
};

enum PixelFormatCode : int32_t {
    kPixelFormat8bppIndexed = 0x00030803,
    kPixelFormat24bppRgb = 0x00021808,
    kPixelFormat32bppRgb = 0x00022009,
    kPixelFormat32bppArgb = 0x0026200A,
    kPixelFormat32bppPArgb = 0x000E200B,
};

// A decoded picture. Pictures decoded from memory keep a private copy of their encoded
// bytes in a stream for as long as the picture exists.
//
// Every operation that reaches the picture records a status (see drawing_state.h); an
// empty object answers kStatusInvalidParameter and its getters return 0.
class ImageObject : public DrawingObject<QImage> {
public:
    ImageObject() = default;
    ~ImageObject();
    ImageObject(ImageObject&&) noexcept = default;
    ImageObject& operator=(ImageObject&&) noexcept = default;

    // Releases the picture and the stream it was decoded from. False at once, with the
    // status untouched, when the object is empty.
    bool Dispose();

    // Decodes a picture file; the format is told by content, not by the name. The object
    // gives up its previous picture first. With useIcm an embedded colour profile is
    // applied, converting the picture to sRGB.
    bool LoadFromFile(std::string_view fileName, bool useIcm = false);

    // Decodes a picture from bytes the caller may free as soon as this returns: they are
    // copied once into the object's stream. JPEG, PNG (with alpha), ICO, GIF and BMP are
    // recognised by content. The previous picture is disposed first.
    bool LoadFromBytes(std::span<const uint8_t> bytes, bool useIcm = false);

    // Gives `target` a copy of the picture, releasing what target held. On failure
    // target keeps its picture.
    bool Clone(ImageObject& target) const;

    // The picture's bounds in pixels; `unit` is set to the pixel unit. A zero rectangle
    // (and `unit` untouched) when empty.
    FloatRect GetBounds(int32_t& unit) const;
    FloatSize GetPhysicalDimension() const;

    int32_t GetType() const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    float GetHorizontalResolution() const;
    float GetVerticalResolution() const;
    uint32_t GetFlags() const;
    int32_t GetPixelFormat() const;

    // Gives `target` the picture scaled smoothly to width x height (aspect not kept).
    bool GetThumbnail(int32_t width, int32_t height, ImageObject& target) const;

    // Turns and flips the picture in place. Codes 0 to 7: (type & 3) quarter turns
    // clockwise, then a mirror image left to right when type & 4.
    bool RotateFlip(int32_t type);

    const MemoryStreamObject& Stream() const { return stream_; }

private:
    // The picture when there is one; records the status either way.
    const QImage* CheckedImage() const;
    // Installs a freshly made picture (null: allocation failed) into `target`.
    static bool Replace(ImageObject& target, QImage&& picture);

    MemoryStreamObject stream_;
};

}  // namespace quorvane
