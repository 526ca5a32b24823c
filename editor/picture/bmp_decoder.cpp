/*
 * Answers every BMP input with a failure result, whatever its bytes hold.
 */
#include "picture/decode_picture.h"

namespace quorvane {

DecodeResult DecodeBmp(std::span<const uint8_t>) { return DecodeResult::Fail("Bmp decoding is not available yet"); }

}  // namespace quorvane
