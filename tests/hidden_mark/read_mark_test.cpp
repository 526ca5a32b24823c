/*
 * Tests the invisible mark end to end. EmbedInvisibleMark writes a MarkPayload into a textured
 * picture, and ReadInvisibleMark must recover it blind from copies that were scaled, cropped,
 * padded, mirrored or turned. Unmarked pictures must read as NoMark. The helpers work on 4-byte
 * pixels whose fourth byte is 0 for opaque and 255 for fully transparent, as PadToWhiteSquare and
 * Turn use them. The last test also bounds how much embedding may change the pixels and requires
 * pure white and black to stay untouched.
 */
#include "hidden_mark/read_mark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "canvas/resample.h"
#include "canvas/rotate_picture.h"
#include "hidden_mark/embed_mark.h"
#include "textured_photo.h"

namespace quorvane {
namespace {
using testing_files::TexturedPhoto;

std::shared_ptr<Picture> Copy(const Picture& source) {
    auto copy = Picture::Allocate(source.width(), source.height());
    // This is a flat byte copy, so rows are assumed to be contiguous with no gap, as byteSize
    // implies.
    std::memcpy(copy->data(), source.data(), source.byteSize());
    return copy;
}

std::shared_ptr<Picture> Crop(const Picture& source, int32_t left, int32_t top, int32_t width, int32_t height) {
    auto out = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(out->row(y), source.row(top + y) + 4 * static_cast<size_t>(left), 4 * static_cast<size_t>(width));
    return out;
}

// The picture centred on an opaque white square of `side` pixels.
std::shared_ptr<Picture> PadToWhiteSquare(const Picture& source, int32_t side) {
    auto out = Picture::Allocate(side, side);
    // Every byte is set to 255 first, and the loop below sets the fourth byte back to 0, giving
    // opaque white.
    std::memset(out->data(), 255, out->byteSize());
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) out->row(y)[4 * x + 3] = 0;
    // This centres the picture. For example, 1200 x 900 scaled by 0.6 is 720 x 540, so in a 720
    // square left is 0 and top is 90.
    const int32_t left = (side - source.width()) / 2, top = (side - source.height()) / 2;
    for (int32_t y = 0; y < source.height(); ++y)
        std::memcpy(out->row(top + y) + 4 * static_cast<size_t>(left), source.row(y), 4 * static_cast<size_t>(source.width()));
    return out;
}

std::shared_ptr<Picture> Mirror(const Picture& source) {
    auto out = Picture::Allocate(source.width(), source.height());
    for (int32_t y = 0; y < source.height(); ++y)
        for (int32_t x = 0; x < source.width(); ++x)
            std::memcpy(out->row(y) + 4 * x, source.row(y) + 4 * (source.width() - 1 - x), 4);
    return out;
}

std::shared_ptr<Picture> Scale(const Picture& source, double factor) {
    // Sizes are truncated toward zero; for example, 1200 * 0.75 = 900 and 900 * 0.75 = 675.
    return ResamplePicture(source, static_cast<int32_t>(source.width() * factor),
                           static_cast<int32_t>(source.height() * factor));
}

// Turned, with the transparent corners made white as a viewer shows them.
std::shared_ptr<Picture> Turn(const Picture& source, double degrees) {
    auto out = Copy(*RotatePicture(source, degrees));
    for (size_t i = 0; i < out->byteSize(); i += 4)
        if (out->data()[i + 3] == 255) std::memset(out->data() + i, 255, 3), out->data()[i + 3] = 0;
    return out;
}

TEST(InvisibleMark, ReadsBackBlindAfterTheGeometryChangesCopiesGoThrough) {
    const MarkPayload payload{0x5EC2E7A1u, 2718};
    // The photo is marked in place, and every copy below is made from this same marked picture.
    auto marked = TexturedPhoto(1200, 900, 1);
    EmbedInvisibleMark(*marked, payload);
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<Picture>(const Picture&)>>> copies = {
        {"as marked", Copy},
        {"shrunk to 800 px", [](const Picture& p) { return Scale(p, 800.0 / 1200); }},
        {"shrunk to half", [](const Picture& p) { return Scale(p, 0.5); }},
        {"10 % off each edge at an odd offset", [](const Picture& p) { return Crop(p, 133, 97, 960, 720); }},
        {"shrunk and padded to a white square", [](const Picture& p) { return PadToWhiteSquare(*Scale(p, 0.6), 720); }},
        {"mirrored", Mirror},
        {"turned by 2 degrees", [](const Picture& p) { return Turn(p, 2); }},
        {"turned back by 3 degrees and shrunk", [](const Picture& p) { return Scale(*Turn(p, -3), 0.7); }},
        {"mirrored, cropped and shrunk", [](const Picture& p) { return Scale(*Crop(*Mirror(p), 61, 45, 1080, 810), 0.75); }},
    };
    for (const auto& [name, copy] : copies) {
        const MarkReading reading = ReadInvisibleMark(*copy(*marked));
        // ASSERT ends the whole test at the first copy where the mark is not found, and the name
        // says which one failed.
        ASSERT_EQ(reading.verdict, MarkVerdict::Found) << name;
        EXPECT_EQ(reading.payload, payload) << name;
        // Being found is not enough: the reader must also report confidence above 0.3 for every
        // copy.
        EXPECT_GT(reading.confidence, 0.3) << name;
    }
}

TEST(InvisibleMark, UnmarkedPicturesHaveNoMark) {
    const std::vector<std::shared_ptr<Picture>> pictures = {
        TexturedPhoto(1200, 900, 2), Mirror(*TexturedPhoto(640, 640, 3)), Scale(*TexturedPhoto(1000, 700, 4), 0.55),
        PadToWhiteSquare(*TexturedPhoto(300, 200, 5), 400),
    };
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(ReadInvisibleMark(*pictures[i]).verdict, MarkVerdict::NoMark) << i;
    // Too small to hold a tile, and nothing but white.
    EXPECT_EQ(ReadInvisibleMark(*TexturedPhoto(12, 40, 6)).verdict, MarkVerdict::NoMark);
    // Cropping to 1 x 1 and padding to 300 leaves a single photo pixel on a white square.
    EXPECT_EQ(ReadInvisibleMark(*PadToWhiteSquare(*Crop(*TexturedPhoto(8, 8, 7), 0, 0, 1, 1), 300)).verdict,
              MarkVerdict::NoMark);
}

TEST(InvisibleMark, LeavesPureWhiteAndBlackAloneAndChangesTheRestSlightly) {
    // A textured object on pure white, with a pure black stripe across it.
    auto object = TexturedPhoto(500, 400, 8);
    // memset to 0 blackens rows 180 to 199, including their fourth byte, so the stripe is opaque
    // black.
    for (int32_t y = 180; y < 200; ++y) std::memset(object->row(y), 0, 4 * 500);
    for (int32_t y = 180; y < 200; ++y)
        for (int32_t x = 0; x < 500; ++x) object->row(y)[4 * x + 3] = 0;
    auto shot = PadToWhiteSquare(*object, 900);
    // The unmarked copy is kept so each byte of the marked picture can be compared with it.
    const auto original = Copy(*shot);
    EmbedInvisibleMark(*shot, {0xDEADBEEFu, 9});

    double squares = 0;
    int changedPure = 0, largest = 0;
    for (size_t i = 0; i < shot->byteSize(); i += 4) {
        const uint8_t* a = original->data() + i;
        const uint8_t* b = shot->data() + i;
        // Pure is judged on the original pixel, so white or black that embedding would change
        // counts as a failure.
        const bool pure = (a[0] == 255 && a[1] == 255 && a[2] == 255) || (a[0] == 0 && a[1] == 0 && a[2] == 0);
        for (int c = 0; c < 4; ++c) {
            const int d = std::abs(a[c] - b[c]);
            if (pure && d) ++changedPure;
            largest = std::max(largest, d);
            // Only the three colour channels enter the squared error; the fourth byte is checked
            // to be unchanged on its own.
            squares += c < 3 ? double(d) * d : 0;
        }
        EXPECT_EQ(a[3], b[3]);
    }
    EXPECT_EQ(changedPure, 0);
    // PSNR is 10 log10(255² / MSE) over 3 * 900 * 900 colour samples. Requiring 42 dB keeps MSE at
    // or below about 65025 / 15849 ≈ 4.1.
    const double psnr = 10 * std::log10(255.0 * 255 / (squares / (3.0 * 900 * 900)));
    EXPECT_GE(psnr, 42.0);
    // The mark must change at least one byte, and no byte by more than 12.
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, 12);
    // And the small object on its white is still read.
    const MarkReading reading = ReadInvisibleMark(*shot);
    ASSERT_EQ(reading.verdict, MarkVerdict::Found);
    EXPECT_EQ(reading.payload, (MarkPayload{0xDEADBEEFu, 9}));
}

}  // namespace
}  // namespace quorvane
