/*
 * Chooses the 16-bit photo number for the invisible mark. It either counts up from the first
 * number or reads the first run of digits in the file's stem.
 */
#include "batch/photo_number.h"

#include <filesystem>
#include <optional>

namespace quorvane {
namespace {

std::optional<uint32_t> FirstNumberIn(const std::string& name) {
    std::optional<uint32_t> number;
    for (char c : name) {
        if (c >= '0' && c <= '9') {
            // Reducing modulo 65536 at each digit keeps the value small enough not to overflow and
            // equals the whole number modulo 65536: "70000" gives 4464.
            number = (number.value_or(0) * 10 + static_cast<uint32_t>(c - '0')) % 65536;
        } else if (number) {
            // Stops at the first non-digit after digits, so "IMG_0042_7" gives 42.
            break;
        }
    }
    return number;
}

}  // namespace

uint16_t PhotoNumberFor(const BatchOptions& options, const std::string& path, size_t index) {
    const uint16_t counted = static_cast<uint16_t>((static_cast<size_t>(options.firstPhotoNumber) + index) % 65536);
    if (!options.photoNumberFromName) return counted;
    // The stem drops the folders and the extension, so digits there never count.
    return static_cast<uint16_t>(FirstNumberIn(std::filesystem::path(path).stem().string()).value_or(counted));
}

}  // namespace quorvane
