// HEIC, HEIF, AVIF and WebP as phones and shops write them, from the small files that
// tests/picture/phone-fixtures/make_fixtures.py makes: every file shows four quadrants
// (red, green / blue, white) so that any turn, mirror or misplaced tile shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/exif_orientation.h"
#include "picture/heif_metadata.h"
#include "picture/upright_decode.h"
#include "picture/webp_metadata.h"

namespace quorvane {
namespace {

std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(QUORVANE_SOURCE_DIR) / "tests/picture/phone-fixtures" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rgb {
    int r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// The pixel at x, y as R, G, B; lossy coding leaves a little off the pure colours.
testing::AssertionResult ColourNear(const Picture& picture, int32_t x, int32_t y, Rgb want, int tolerance = 16) {
    const uint8_t* p = picture.row(y) + size_t(x) * 4;
    const Rgb got{p[2], p[1], p[0]};
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel " << x << "," << y << " is " << got.r << "," << got.g << ","
                                       << got.b << ", not " << want.r << "," << want.g << "," << want.b;
}

TEST(PhoneFormats, StandUprightOnceWhateverTurnsThem) {
    struct Case {
        const char* file;
        int32_t width, height;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain.heic", 128, 64, kRed, kGreen, kBlue, kWhite},
        {"plain.avif", 128, 64, kRed, kGreen, kBlue, kWhite},
        // irot turns anticlockwise in quarters.
        {"irot1.heic", 64, 128, kGreen, kWhite, kRed, kBlue},
        {"irot3.heic", 64, 128, kBlue, kRed, kWhite, kGreen},
        // Mirrors about either axis, as libheif reads the axis.
        {"imir0.heic", 128, 64, kBlue, kWhite, kRed, kGreen},
        {"imir1.heic", 128, 64, kGreen, kRed, kWhite, kBlue},
        // The crop keeps the red quarter.
        {"clap.heic", 64, 32, kRed, kRed, kRed, kRed},
        // A phone writes the turn twice, in irot and in EXIF: turned once.
        {"irot3-exif6.heic", 64, 128, kBlue, kRed, kWhite, kGreen},
        // Without irot or imir, the EXIF orientation turns the photo.
        {"exif6.heic", 64, 128, kBlue, kRed, kWhite, kGreen},
        {"exif3.heic", 128, 64, kWhite, kBlue, kGreen, kRed},
        {"exif6-icc.webp", 64, 128, kBlue, kRed, kWhite, kGreen},
        // Four 64x64 tiles of one colour each, shown as 120x100.
        {"grid.heic", 120, 100, kRed, kGreen, kBlue, kWhite},
        // An animation's first frame.
        {"animated.webp", 128, 64, kRed, kGreen, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> bytes = Fixture(c.file);
        Result<SharedPicture> upright = DecodeUprightPicture(bytes);
        ASSERT_TRUE(upright) << upright.reason();
        const Picture& p = *upright.value();
        ASSERT_EQ(p.width(), c.width);
        ASSERT_EQ(p.height(), c.height);
        EXPECT_TRUE(ColourNear(p, 2, 2, c.topLeft));
        EXPECT_TRUE(ColourNear(p, c.width - 3, 2, c.topRight));
        EXPECT_TRUE(ColourNear(p, 2, c.height - 3, c.bottomLeft));
        EXPECT_TRUE(ColourNear(p, c.width - 3, c.height - 3, c.bottomRight));
        // A preview stands the same way and knows the whole photo's upright size.
        Result<ReducedPicture> reduced = DecodeUprightReducedPicture(bytes, 32);
        ASSERT_TRUE(reduced) << reduced.reason();
        EXPECT_EQ(reduced->fullWidth, c.width);
        EXPECT_EQ(reduced->fullHeight, c.height);
        EXPECT_TRUE(ColourNear(*reduced->picture, 0, 0, c.topLeft));
    }
}

TEST(PhoneFormats, DeepSamplesAreRoundedToEightBits) {
    // Stored losslessly: 10-bit 7 | 1021 and 12-bit 25, which drop to 1, 255 and 1 when
    // their low bits are cut off.
    Result<SharedPicture> ten = DecodePicture(Fixture("deep10.heic"));
    ASSERT_TRUE(ten) << ten.reason();
    EXPECT_TRUE(ColourNear(*ten.value(), 2, 2, {2, 2, 2}, 0));
    EXPECT_TRUE(ColourNear(*ten.value(), 12, 2, {255, 255, 255}, 0));
    Result<SharedPicture> twelve = DecodePicture(Fixture("deep12.heic"));
    ASSERT_TRUE(twelve) << twelve.reason();
    EXPECT_TRUE(ColourNear(*twelve.value(), 5, 5, {2, 2, 2}, 0));
}

TEST(PhoneFormats, AlphaIsKept) {
    // Left half opaque red-brown, right half fully transparent.
    for (const char* file : {"alpha.heic", "alpha.avif", "alpha-lossless.webp"}) {
        SCOPED_TRACE(file);
        Result<SharedPicture> decoded = DecodePicture(Fixture(file));
        ASSERT_TRUE(decoded) << decoded.reason();
        const Picture& p = *decoded.value();
        EXPECT_LE(p.row(4)[4 * 4 + 3], 8);  // t = 255 - alpha
        EXPECT_GE(p.row(4)[28 * 4 + 3], 247);
        EXPECT_TRUE(ColourNear(p, 4, 4, {200, 40, 40}));
    }
}

uint32_t BigEndian32(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// An XYZ tag's three numbers, found through the profile's tag table; none when missing.
std::vector<double> TagXyz(const std::vector<uint8_t>& profile, const char* signature) {
    const uint32_t count = BigEndian32(profile.data() + 128);
    for (uint32_t i = 0; i < count && 132 + 12 * (i + 1) <= profile.size(); ++i) {
        const uint8_t* entry = profile.data() + 132 + 12 * i;
        const uint32_t at = BigEndian32(entry + 4);
        if (std::memcmp(entry, signature, 4) != 0 || at + 20 > profile.size()) continue;
        std::vector<double> xyz;
        for (int c = 0; c < 3; ++c) xyz.push_back(int32_t(BigEndian32(profile.data() + at + 8 + 4 * c)) / 65536.0);
        return xyz;
    }
    return {};
}

TEST(PhoneFormats, MetadataIsHandedOver) {
    // From a JPEG with orientation 6, GPS, a thumbnail and an RGB profile.
    Result<HeifMetadata> heif = ReadHeifMetadata(Fixture("exif6-gps-thumb.heic"));
    ASSERT_TRUE(heif) << heif.reason();
    EXPECT_EQ(heif->orientation, 6);
    EXPECT_EQ(FindExifOrientation(heif->exif).value, 6);
    ASSERT_GE(heif->iccProfile.size(), 132u);
    EXPECT_EQ(std::string(heif->iccProfile.begin() + 16, heif->iccProfile.begin() + 20), "RGB ");

    const WebpMetadata webp = ReadWebpMetadata(Fixture("exif6-icc.webp"));
    EXPECT_EQ(FindExifOrientation(webp.exif).value, 6);
    EXPECT_FALSE(webp.iccProfile.empty());

    // Display P3 given by an nclx description alone becomes a profile of those primaries
    // (Bradford-adapted to D50, as the published Display P3 profile has them); sRGB's
    // description needs none.
    Result<HeifMetadata> p3 = ReadHeifMetadata(Fixture("p3-nclx.avif"));
    ASSERT_TRUE(p3) << p3.reason();
    const std::vector<uint8_t>& profile = p3->iccProfile;
    ASSERT_GE(profile.size(), 132u);
    EXPECT_EQ(BigEndian32(profile.data()), profile.size());
    EXPECT_EQ(std::string(profile.begin() + 12, profile.begin() + 20), "mntrRGB ");
    const struct {
        const char* tag;
        double x, y, z;
    } primaries[] = {{"rXYZ", 0.5151, 0.2412, -0.0011}, {"gXYZ", 0.2920, 0.6922, 0.0419}, {"bXYZ", 0.1571, 0.0666, 0.7841}};
    for (const auto& p : primaries) {
        SCOPED_TRACE(p.tag);
        const std::vector<double> xyz = TagXyz(profile, p.tag);
        ASSERT_EQ(xyz.size(), 3u);
        EXPECT_NEAR(xyz[0], p.x, 0.002);
        EXPECT_NEAR(xyz[1], p.y, 0.002);
        EXPECT_NEAR(xyz[2], p.z, 0.002);
    }
    EXPECT_TRUE(ReadHeifMetadata(Fixture("plain.avif"))->iccProfile.empty());

    // irot stands for the turn; the EXIF orientation beside it must not turn it again.
    Result<HeifMetadata> turned = ReadHeifMetadata(Fixture("irot3-exif6.heic"));
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->orientation, 1);
    EXPECT_EQ(FindExifOrientation(turned->exif).value, 6);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// Four bytes flipped `after` bytes past the first `marker`: a coded stream's framing,
// which a decoder can tell is wrong (damage inside entropy-coded data often cannot be).
std::vector<uint8_t> Damaged(std::vector<uint8_t> bytes, const std::string& marker, size_t after) {
    const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    for (size_t i = 0; i < 4; ++i) *(at + static_cast<std::ptrdiff_t>(marker.size() + after + i)) ^= 0x5A;
    return bytes;
}

std::vector<uint8_t> Rebranded(std::vector<uint8_t> bytes) {
    // The major brand and every compatible brand of the ftyp box.
    const size_t ftypSize = bytes[3];
    for (size_t at = 8; at < ftypSize; at += 4)
        if (at != 12) std::copy_n("qt  ", 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

TEST(PhoneFormats, HostileFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> heic = Fixture("plain.heic");
    const std::vector<uint8_t> webp = Fixture("exif6-icc.webp");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reasonHas;
    } cases[] = {
        {"HEIC cut in its boxes", Cut(heic, 200), ""},
        {"HEIC cut in its coded picture", Cut(heic, heic.size() - 40), ""},
        {"HEIC coded picture framing damaged", Damaged(heic, "mdat", 0), ""},
        {"no HEIF brand", Rebranded(heic), "not a BMP"},
        {"grid naming a missing tile", Fixture("grid-missing-tile.heic"), ""},
        {"900 megapixels declared", Fixture("grid-huge.heic"), "megapixels"},
        {"900 megapixels in the grid's description alone", Fixture("grid-lying-size.heic"), "megapixels"},
        {"a grid's description larger than its size property", Fixture("../../regression-inputs/heif/grid-description-past-its-size.heic"),
         "size property"},
        {"thousands of items", Fixture("many-items.heic"), "the limit is 4096"},
        {"WebP cut", Cut(webp, webp.size() / 2), ""},
        {"WebP frame header damaged", Damaged(webp, "VP8 ", 4), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool reduced : {false, true}) {
            const std::string reason = reduced ? DecodeUprightReducedPicture(c.bytes, 16).reason()
                                               : DecodeUprightPicture(c.bytes).reason();
            EXPECT_NE(reason, "");
            EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << reason;
        }
    }
}

}  // namespace
}  // namespace quorvane
