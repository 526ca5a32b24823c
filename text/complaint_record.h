#pragma once

#include <string>

#include "hidden_mark/payload_code.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// What a record for a complaint about a copied photo shows: the suspect picture, the mark
// read from it, and when, by which shop.
struct ComplaintRecord {
    std::string file;       // the suspect picture's file name, as shown
    SharedPicture picture;  // its decode, upright
    MarkPayload payload;
    double confidence = 0;  // MarkReading::confidence
    std::string shopName;   // "" when the shop gave none
    std::string checkedAt;  // the date and time of the check, as shown
    std::string sha256;     // of the suspect file's bytes, in hex
};

// Draws the record into an opaque picture: the readings in Chinese above the suspect
// picture shrunk to fit. Needs a QGuiApplication (the offscreen platform will do).
SharedPicture DrawComplaintRecord(const ComplaintRecord& record);

// Draws the record and writes it to `path` as a PNG, under a temporary name renamed into
// place when whole.
Status WriteComplaintRecord(const ComplaintRecord& record, const std::string& path);

}  // namespace quorvane
