/*
 * Answers every GIF input with a failure result, whatever its bytes hold.
 */
#include "picture/decode_picture.h"

namespace quorvane {

DecodeResult DecodeGif(std::span<const uint8_t>) { return DecodeResult::Fail("Gif decoding is not available yet"); }

}  // namespace quorvane
