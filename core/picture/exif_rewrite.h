#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quorvane {

// How an output's pixels are stored against the input's.
enum class OutputOrientation {
    Upright,        // turned upright: the orientation must say so
    AsInputStored,  // stored as the input's were: its orientation still applies
};

// The EXIF block for an output picture of `width` x `height` (as stored), made from the
// input's APP1 payload ("Exif\0\0" included):
// - the orientation says upright for pixels that stand as they are shown, and is kept
//   for pixels stored as the input's were;
// - the Exif directory's pixel dimensions, where present, are the output's;
// - only the main directory and the Exif, GPS and interoperability directories it
//   leads to stay, and the GPS directory only when `keepGps` says so (a shop's photo
//   would otherwise tell where the seller lives): the second directory, with the thumbnail (the unmarked photo in
//   small), goes, and every byte that no kept directory points at is cleared and the
//   block cut after the last kept one, so no part of the thumbnail is left.
// Empty when the block is not EXIF whose directories can all be read: a block that
// viewers would read differently from us is not passed on.
std::vector<uint8_t> ExifForOutput(std::span<const uint8_t> payload, uint32_t width, uint32_t height, bool keepGps,
                                   OutputOrientation orientation = OutputOrientation::Upright);

}  // namespace quorvane
