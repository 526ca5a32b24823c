/*
 * Answers every JPEG input with a failure result, whatever its bytes hold.
 */
#include "picture/decode_picture.h"

namespace quorvane {

DecodeResult DecodeJpeg(std::span<const uint8_t>) { return DecodeResult::Fail("Jpeg decoding is not available yet"); }

}  // namespace quorvane
