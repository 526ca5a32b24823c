#pragma once

#include <cstdint>
#include <span>

#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// The settings from which canvas objects are made. It draws nothing and takes no input.
class ObjectTemplate {
public:
    // Starts with the given sample picture (may be null: no picture), transparency 0,
    // zoom 1000 per mille and layer 0.
    explicit ObjectTemplate(SharedPicture samplePicture = nullptr);

    // Decodes the raw bytes of an image file into the template's picture. Bytes that
    // do not decode leave the template without a picture, and the failure says why.
    Status SetPictureBytes(std::span<const uint8_t> bytes);
    void SetPicture(SharedPicture picture) { picture_ = std::move(picture); }

    void SetTransparency(int32_t percent);  // clamped to 0..100
    void SetZoom(int32_t perMille);         // a negative value is stored as 0
    void SetLayer(int32_t layer) { layer_ = layer; }

    const SharedPicture& picture() const { return picture_; }
    int32_t transparency() const { return transparency_; }
    int32_t zoom() const { return zoom_; }
    int32_t layer() const { return layer_; }

private:
    SharedPicture picture_;
    int32_t transparency_ = 0;
    int32_t zoom_ = 1000;
    int32_t layer_ = 0;
};

}  // namespace quorvane
