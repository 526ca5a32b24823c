/*
 * Decodes pictures from files or memory into the QImage an ImageObject holds, and answers queries
 * and transforms on it. Each load first disposes the old picture, then Decode reads through a
 * QImageReader and maps reader errors onto status codes. Loads from memory read through the
 * object's own MemoryStreamObject, which keeps the copied bytes alive beside the picture. Every
 * getter goes through CheckedImage, which records a status on each call. Clone, GetThumbnail and
 * RotateFlip build a new QImage and install it with Replace.
 */
#include "image_object.h"

#include <QColorSpace>
#include <QImageReader>
#include <QPixelFormat>
#include <QTransform>

#include "drawing_state.h"
#include "gdi_status.h"
#include "graphics_unit.h"
#include "text_conversion.h"

namespace quorvane {

namespace {

// Turns Qt's dots per metre into dots per inch: 3780 × 0.0254 ≈ 96.
constexpr double kMetresPerInch = 0.0254;

int32_t StatusOfReadError(QImageReader::ImageReaderError error) {
    switch (error) {
        case QImageReader::FileNotFoundError:
            return kStatusFileNotFound;
        case QImageReader::UnsupportedFormatError:
        case QImageReader::InvalidDataError:
            return kStatusUnknownImageFormat;
        // Any other reader error, a device error for instance, becomes the generic error.
        default:
            return kStatusGenericError;
    }
}

// Decodes whatever the reader's device holds, telling the format by content.
int32_t Decode(QImageReader& reader, bool useIcm, QImage& picture) {
    // Content decides the format, so a misnamed file still decodes.
    reader.setDecideFormatFromContent(true);
    // Pictures are shown as stored; an orientation tag is not applied behind the caller.
    reader.setAutoTransform(false);
    picture = reader.read();
    // A null result is the only sign of failure; the reader's error says why.
    if (picture.isNull()) return StatusOfReadError(reader.error());
    // Converts only when a valid profile differs from sRGB; a picture without a profile stays as
    // decoded.
    if (useIcm && picture.colorSpace().isValid() && picture.colorSpace() != QColorSpace::SRgb) {
        picture.convertToColorSpace(QColorSpace::SRgb);
    }
    return kStatusOk;
}

}  // namespace

ImageObject::~ImageObject() {
    Dispose();
    // Dispose returns early when no picture is held, and a failed LoadFromBytes leaves a stream
    // but no picture, so the stream is released here as well.
    stream_.ReleaseStream();
}

bool ImageObject::Dispose() {
    if (GetNativeHandle() == nullptr) return false;
    // The picture goes before the bytes it was decoded from.
    SetNativeHandle(nullptr);
    stream_.ReleaseStream();
    return StoreStatus(kStatusOk);
}

bool ImageObject::LoadFromFile(std::string_view fileName, bool useIcm) {
    // Disposing before reading means a failed load leaves the object empty, not holding its old
    // picture.
    Dispose();
    QImageReader reader(ToWideText(fileName));
    QImage picture;
    const int32_t status = Decode(reader, useIcm, picture);
    if (status == kStatusOk) SetNativeHandle(std::make_unique<QImage>(std::move(picture)));
    return StoreStatus(status);
}

bool ImageObject::LoadFromBytes(std::span<const uint8_t> bytes, bool useIcm) {
    Dispose();
    // The reader reads from the block owned by stream_; that block stays alive after decoding,
    // even when decoding fails, until the next load, Dispose or destruction.
    QImageReader reader(stream_.CreateFromBytes(bytes));
    QImage picture;
    const int32_t status = Decode(reader, useIcm, picture);
    if (status == kStatusOk) SetNativeHandle(std::make_unique<QImage>(std::move(picture)));
    return StoreStatus(status);
}

bool ImageObject::Replace(ImageObject& target, QImage&& picture) {
    // A null picture from scaling, transforming or copying is taken as failed allocation, and
    // target is left as it was.
    if (picture.isNull()) return StoreStatus(kStatusOutOfMemory);
    // Disposing target also frees its stream, so a clone or thumbnail carries no encoded bytes.
    target.Dispose();
    target.SetNativeHandle(std::make_unique<QImage>(std::move(picture)));
    return StoreStatus(kStatusOk);
}

bool ImageObject::Clone(ImageObject& target) const {
    const QImage* image = CheckedImage();
    if (image == nullptr) return false;
    // Qt shares pixels between copies until one of them changes, so this costs nothing
    // and the two pictures stay independent.
    return Replace(target, QImage(*image));
}

const QImage* ImageObject::CheckedImage() const {
    const QImage* image = GetNativeHandle();
    // The status is stored on success too, so it always reflects the latest query.
    StoreStatus(image != nullptr ? kStatusOk : kStatusInvalidParameter);
    return image;
}

FloatRect ImageObject::GetBounds(int32_t& unit) const {
    const QImage* image = CheckedImage();
    if (image == nullptr) return {};
    // `unit` is written only when there is a picture.
    unit = kUnitPixel;
    return {0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())};
}

FloatSize ImageObject::GetPhysicalDimension() const {
    const QImage* image = CheckedImage();
    if (image == nullptr) return {};
    // The physical dimension is reported in pixels, the same numbers as the width and height.
    return {static_cast<float>(image->width()), static_cast<float>(image->height())};
}

int32_t ImageObject::GetType() const { return CheckedImage() != nullptr ? kImageTypeBitmap : 0; }

int32_t ImageObject::GetWidth() const {
    const QImage* image = CheckedImage();
    return image != nullptr ? image->width() : 0;
}

int32_t ImageObject::GetHeight() const {
    const QImage* image = CheckedImage();
    return image != nullptr ? image->height() : 0;
}

float ImageObject::GetHorizontalResolution() const {
    const QImage* image = CheckedImage();
    return image != nullptr ? static_cast<float>(image->dotsPerMeterX() * kMetresPerInch) : 0;
}

float ImageObject::GetVerticalResolution() const {
    const QImage* image = CheckedImage();
    return image != nullptr ? static_cast<float>(image->dotsPerMeterY() * kMetresPerInch) : 0;
}

uint32_t ImageObject::GetFlags() const {
    const QImage* image = CheckedImage();
    if (image == nullptr) return 0;
    // Grayscale pictures are flagged gray and all others RGB; the alpha flag is OR-ed on top.
    uint32_t flags = image->isGrayscale() ? kImageFlagColorSpaceGray : kImageFlagColorSpaceRgb;
    if (image->hasAlphaChannel()) flags |= kImageFlagHasAlpha;
    return flags;
}

int32_t ImageObject::GetPixelFormat() const {
    const QImage* image = CheckedImage();
    if (image == nullptr) return 0;
    if (image->hasAlphaChannel()) {
        // Any picture with an alpha channel reports a 32-bit ARGB code whatever its depth;
        // premultiplication picks between the two codes.
        return image->pixelFormat().premultiplied() == QPixelFormat::Premultiplied
                   ? kPixelFormat32bppPArgb
                   : kPixelFormat32bppArgb;
    }
    // Depths of 8 or less, 1-bit pictures included, count as 8-bit indexed; every opaque depth
    // other than 24, 16 for example, reports 32-bit RGB.
    if (image->depth() <= 8) return kPixelFormat8bppIndexed;
    if (image->depth() == 24) return kPixelFormat24bppRgb;
    return kPixelFormat32bppRgb;
}

bool ImageObject::GetThumbnail(int32_t width, int32_t height, ImageObject& target) const {
    const QImage* image = CheckedImage();
    if (image == nullptr) return false;
    // An empty source returns false through CheckedImage before the size is checked.
    if (width <= 0 || height <= 0) return StoreStatus(kStatusInvalidParameter);
    return Replace(target,
                   image->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool ImageObject::RotateFlip(int32_t type) {
    const QImage* image = CheckedImage();
    if (image == nullptr) return false;
    if (type < 0 || type > 7) return StoreStatus(kStatusInvalidParameter);
    QImage turned = *image;
    // For example, type 6: 6 & 3 = 2 gives a 180° turn, and 6 & 4 then mirrors it left to right,
    // which together flip the picture top to bottom.
    if ((type & 3) != 0) turned = turned.transformed(QTransform().rotate(90.0 * (type & 3)));
    if ((type & 4) != 0) turned = std::move(turned).mirrored(true, false);
    // On failure the stored picture is left unchanged.
    if (turned.isNull()) return StoreStatus(kStatusOutOfMemory);
    *GetNativeHandle() = std::move(turned);
    return StoreStatus(kStatusOk);
}

}  // namespace quorvane
