#include "picture/jpeg_icc_profile.h"

#include <array>
#include <cstring>

#include "picture/jpeg_segments.h"

namespace quorvane {
namespace {

constexpr uint8_t kIccSignature[12] = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0};
// The signature, then the chunk's number (from 1) and the number of chunks.
constexpr size_t kChunkHeaderBytes = sizeof kIccSignature + 2;
// A profile header is 128 bytes, followed by the count of its tags.
constexpr uint32_t kSmallestProfile = 132;

uint32_t BigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace

std::vector<uint8_t> FindJpegIccProfile(std::span<const uint8_t> jpeg) {
    std::array<std::span<const uint8_t>, 256> chunks{};
    std::array<bool, 256> seen{};
    int chunkCount = 0;
    size_t total = 0;
    JpegSegments segments(jpeg);
    uint8_t marker;
    std::span<const uint8_t> payload;
    while (segments.Next(marker, payload)) {
        if (marker != kJpegApp2 || payload.size() < kChunkHeaderBytes ||
            std::memcmp(payload.data(), kIccSignature, sizeof kIccSignature) != 0)
            continue;
        const int number = payload[sizeof kIccSignature];
        const int count = payload[sizeof kIccSignature + 1];
        if (chunkCount == 0) chunkCount = count;
        if (count == 0 || count != chunkCount || number == 0 || number > count || seen[number]) return {};
        seen[number] = true;
        chunks[number] = payload.subspan(kChunkHeaderBytes);
        total += chunks[number].size();
        if (total > kMaxIccProfileBytes) return {};
    }
    if (chunkCount == 0) return {};
    std::vector<uint8_t> profile;
    profile.reserve(total);
    for (int number = 1; number <= chunkCount; ++number) {
        if (!seen[number]) return {};
        profile.insert(profile.end(), chunks[number].begin(), chunks[number].end());
    }
    if (profile.size() < kSmallestProfile) return {};
    const uint32_t declared = BigEndian32(profile.data());
    // A profile whose size says otherwise than its data is damaged: cut at its size it
    // would be a profile of another length than its tables say.
    if (declared != profile.size()) return {};
    return profile;
}

// The profile header's data colour space field, at byte 16.
bool IccProfileDescribesRgb(std::span<const uint8_t> profile) {
    return profile.size() >= 20 && std::memcmp(profile.data() + 16, "RGB ", 4) == 0;
}

}  // namespace quorvane
