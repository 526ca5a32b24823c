/*
 * Answers every PNG input with a failure result, whatever its bytes hold.
 */
#include "picture/decode_picture.h"

namespace quorvane {

DecodeResult DecodePng(std::span<const uint8_t>) { return DecodeResult::Fail("Png decoding is not available yet"); }

}  // namespace quorvane
