#include "picture/described_icc_profile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace quorvane {
namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix product{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) product[i][j] += a[i][k] * b[k][j];
    return product;
}

Vector Apply(const Matrix& m, const Vector& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

double Determinant(const Matrix& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Each entry is the 2×2 cofactor of the transposed position, and the cyclic row and column picks
// supply the sign, so the result is the adjugate divided by the determinant; callers must rule out
// a near-zero determinant first.
Matrix Inverse(const Matrix& m, double determinant) {
    Matrix inverse{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            inverse[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / determinant;
        }
    return inverse;
}

// Turns x, y chromaticity into XYZ with Y fixed at 1; the caller has already made y positive.
Vector XyzOf(const double xy[2]) { return {xy[0] / xy[1], 1.0, (1.0 - xy[0] - xy[1]) / xy[1]}; }

constexpr Vector kD50{0.9642, 1.0, 0.8249};

// Bradford's cone response matrix.
constexpr Matrix kBradford{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};

// The decoded value of a coded one, 0 to 1.
double Linear(double coded, int transfer) {
    // Example: coded 0.5 gives about 0.214 on this curve; every other transfer code takes the
    // second curve.
    if (transfer == 13) return coded <= 0.04045 ? coded / 12.92 : std::pow((coded + 0.055) / 1.055, 2.4);
    return coded < 0.081 ? coded / 4.5 : std::pow((coded + 0.099) / 1.099, 1.0 / 0.45);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = uint8_t(value >> 24);
    out[at + 1] = uint8_t(value >> 16);
    out[at + 2] = uint8_t(value >> 8);
    out[at + 3] = uint8_t(value);
}

void Append32(std::vector<uint8_t>& out, uint32_t value) {
    out.resize(out.size() + 4);
    Put32(out, out.size() - 4, value);
}

// A tag's type signature and its four reserved bytes.
std::vector<uint8_t> TagStart(const char* type) {
    std::vector<uint8_t> tag(8, 0);
    std::memcpy(tag.data(), type, 4);
    return tag;
}

// Signed 16.16 fixed point: 0.9642 becomes 63190, and a negative value keeps its two's-complement
// bits through the int32_t cast.
uint32_t Fixed(double value) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(value * 65536.0))); }

std::vector<uint8_t> XyzTag(const Vector& xyz) {
    std::vector<uint8_t> tag = TagStart("XYZ ");
    for (double v : xyz) Append32(tag, Fixed(v));
    return tag;
}

std::vector<uint8_t> CurveTag(int transfer) {
    constexpr int kPoints = 1024;
    std::vector<uint8_t> tag = TagStart("curv");
    Append32(tag, kPoints);
    for (int i = 0; i < kPoints; ++i) {
        // Sample i stands for i/1023, so i = 1023 gives 1.0 and 65535; samples go out high byte
        // first, making the tag 2060 bytes.
        const long value = std::lround(Linear(double(i) / (kPoints - 1), transfer) * 65535.0);
        tag.push_back(uint8_t(value >> 8));
        tag.push_back(uint8_t(value));
    }
    return tag;
}

// Both text tags are written at their whole size first: the text, its terminating zero
// and, for the description, empty Unicode and ScriptCode texts.
std::vector<uint8_t> DescriptionTag(std::string_view text) {
    std::vector<uint8_t> tag = TagStart("desc");
    const size_t start = tag.size();
    // For the 39-character description used below, this comes to 130 bytes.
    tag.resize(start + 4 + text.size() + 1 + 4 + 4 + 2 + 1 + 67, 0);
    Put32(tag, start, static_cast<uint32_t>(text.size() + 1));
    std::memcpy(tag.data() + start + 4, text.data(), text.size());
    return tag;
}

std::vector<uint8_t> TextTag(std::string_view text) {
    std::vector<uint8_t> tag = TagStart("text");
    const size_t start = tag.size();
    tag.resize(start + text.size() + 1, 0);
    std::memcpy(tag.data() + start, text.data(), text.size());
    return tag;
}

}  // namespace

std::vector<uint8_t> IccProfileFor(const ColourDescription& colours) {
    const bool srgbCurve = colours.transfer == 13;
    const bool bt709Curve = colours.transfer == 1 || colours.transfer == 6 || colours.transfer == 14 ||
                            colours.transfer == 15;
    // Any other transfer code gets no profile.
    if (!srgbCurve && !bt709Curve) return {};
    // The negated test also rejects NaN coordinates, since every comparison with NaN is false.
    for (const double* xy : {colours.red, colours.green, colours.blue, colours.white})
        if (!(xy[0] > 0 && xy[1] > 0 && xy[0] + xy[1] <= 1)) return {};
    auto near = [](const double* xy, double x, double y) {
        return std::abs(xy[0] - x) < 0.001 && std::abs(xy[1] - y) < 0.001;
    };
    // sRGB's primaries and white: what a picture without a profile is taken to be (with
    // either curve; viewers show BT.709 pictures with sRGB's).
    if (near(colours.red, 0.64, 0.33) && near(colours.green, 0.30, 0.60) && near(colours.blue, 0.15, 0.06) &&
        near(colours.white, 0.3127, 0.3290))
        return {};

    // RGB to XYZ: the primaries' XYZ, scaled so that RGB 1, 1, 1 is the white point.
    const Vector r = XyzOf(colours.red), g = XyzOf(colours.green), b = XyzOf(colours.blue);
    const Matrix primaries{{{r[0], g[0], b[0]}, {r[1], g[1], b[1]}, {r[2], g[2], b[2]}}};
    const double determinant = Determinant(primaries);
    if (std::abs(determinant) < 1e-9) return {};
    const Vector white = XyzOf(colours.white);
    // Solving primaries × scale = white gives each primary's weight, so after the columns are
    // scaled, RGB 1, 1, 1 maps to the white point.
    const Vector scale = Apply(Inverse(primaries, determinant), white);
    Matrix toXyz = primaries;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) toXyz[i][j] *= scale[j];
    // Adapted from the white point to D50, the profile connection space's.
    const Vector whiteCone = Apply(kBradford, white), d50Cone = Apply(kBradford, kD50);
    const Matrix gain{{{d50Cone[0] / whiteCone[0], 0, 0}, {0, d50Cone[1] / whiteCone[1], 0}, {0, 0, d50Cone[2] / whiteCone[2]}}};
    // Read right to left: RGB to XYZ, into cone space, each cone scaled by the D50-to-white ratio,
    // then back out. Column j of the result is primary j under D50.
    const Matrix adapted = Multiply(Multiply(Inverse(kBradford, Determinant(kBradford)), Multiply(gain, kBradford)), toXyz);

    const std::vector<uint8_t> curve = CurveTag(colours.transfer);
    const std::pair<const char*, std::vector<uint8_t>> tags[] = {
        {"desc", DescriptionTag("RGB from the photo's colour description")},
        {"cprt", TextTag("No copyright, use freely")},
        {"wtpt", XyzTag(kD50)},
        {"rXYZ", XyzTag({adapted[0][0], adapted[1][0], adapted[2][0]})},
        {"gXYZ", XyzTag({adapted[0][1], adapted[1][1], adapted[2][1]})},
        {"bXYZ", XyzTag({adapted[0][2], adapted[1][2], adapted[2][2]})},
        {"rTRC", curve},
    };
    constexpr size_t kHeader = 128;
    // With seven listed tags the table holds nine entries, so tag data starts at 128 + 4 + 108 =
    // 240.
    const size_t tagCount = std::size(tags) + 2;  // gTRC and bTRC share rTRC's data
    std::vector<uint8_t> profile(kHeader + 4 + tagCount * 12);
    Put32(profile, kHeader, static_cast<uint32_t>(tagCount));
    size_t entry = kHeader + 4;
    auto addEntry = [&](const char* signature, size_t at, size_t size) {
        std::memcpy(profile.data() + entry, signature, 4);
        Put32(profile, entry + 4, static_cast<uint32_t>(at));
        Put32(profile, entry + 8, static_cast<uint32_t>(size));
        entry += 12;
    };
    for (const auto& [signature, data] : tags) {
        const size_t at = profile.size();
        profile.insert(profile.end(), data.begin(), data.end());
        // The recorded size stays unpadded; padding only moves the next tag's start, so the
        // 130-byte description takes 132.
        profile.resize((profile.size() + 3) & ~size_t{3});  // tags start on 4-byte boundaries
        addEntry(signature, at, data.size());
        if (std::string_view(signature) == "rTRC") {
            addEntry("gTRC", at, data.size());
            addEntry("bTRC", at, data.size());
        }
    }
    // The total length is only known once every tag has been appended.
    Put32(profile, 0, static_cast<uint32_t>(profile.size()));
    Put32(profile, 8, 0x02100000);  // version 2.1
    // Device class, data colour space and connection space side by side, then the acsp file
    // signature and, from offset 68, the D50 illuminant.
    std::memcpy(profile.data() + 12, "mntrRGB XYZ ", 12);
    std::memcpy(profile.data() + 36, "acsp", 4);
    for (int i = 0; i < 3; ++i) Put32(profile, 68 + 4 * i, Fixed(kD50[i]));
    return profile;
}

}  // namespace quorvane
