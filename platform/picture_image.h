#pragma once

#include <QImage>

#include "picture/picture.h"

namespace quorvane {

// An opaque picture as an image for the screen, sharing its pixels: the image keeps the
// picture alive for as long as it (or a copy of it) lives.
QImage OpaquePictureImage(SharedPicture picture);

}  // namespace quorvane
