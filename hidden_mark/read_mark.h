#pragma once

#include <string>

#include "payload_code.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

enum class MarkVerdict {
    Found,   // the payload's check bits match: the photo carries this mark
    NoMark,  // no mark whose check bits match
};

struct MarkReading {
    MarkVerdict verdict = MarkVerdict::NoMark;
    MarkPayload payload;    // for Found
    // For Found: how cleanly the bits were read, 0 to 1 (the decoder's agreement);
    // a mark survives with all its bits down to about 0.1.
    double confidence = 0;
};

// Looks for an invisible mark in a picture without being told how it was scaled, cropped,
// padded, turned or mirrored since it was marked.
MarkReading ReadInvisibleMark(const Picture& picture);

// The same for a picture file, turned upright from its EXIF orientation first; fails
// when the file gives no picture.
Result<MarkReading> ReadInvisibleMarkFromFile(const std::string& path);

}  // namespace quorvane
