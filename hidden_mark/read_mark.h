#pragma once

#include "payload_code.h"
#include "picture/picture.h"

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

}  // namespace quorvane
