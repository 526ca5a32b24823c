// What the corpus run cannot show: refusals and their reasons, the guards against
// hostile headers and scan counts, and CMYK colours (the corpus accepts any outcome
// for CMYK, so its pixels are checked here against the corpus reference).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "picture/decode_picture.h"

namespace quorvane {
namespace {

std::vector<uint8_t> CorpusJpeg(const std::string& name) {
    std::ifstream file(std::string(QUORVANE_SHARED_DIR) + "/corpus/jpeg/" + name, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

size_t SegmentLength(const std::vector<uint8_t>& bytes, size_t marker) {
    return size_t{bytes[marker + 2]} << 8 | bytes[marker + 3];
}

// End of the scan that starts at `sos`: the first marker after its entropy-coded data
// that is neither a stuffed zero nor a restart marker.
size_t ScanEnd(const std::vector<uint8_t>& bytes, size_t sos) {
    size_t at = sos + 2 + SegmentLength(bytes, sos);
    while (at + 1 < bytes.size()) {
        const uint8_t next = bytes[at + 1];
        if (bytes[at] == 0xFF && next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) return at;
        ++at;
    }
    return bytes.size();
}

// Offset of the first marker segment with this code, walking the segments from the start.
size_t FindSegment(const std::vector<uint8_t>& bytes, uint8_t code) {
    size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
        if (bytes[at + 1] == code) return at;
        at = bytes[at + 1] == 0xDA ? ScanEnd(bytes, at) : at + 2 + SegmentLength(bytes, at);
    }
    return std::string::npos;
}

// A flat grey progressive picture from libjpeg's encoder.
std::vector<uint8_t> ProgressiveGrey(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &encoded, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width), 128);
    JSAMPROW rows[1] = {row.data()};
    while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(encoded, encoded + size);
    std::free(encoded);
    return bytes;
}

// The file with its last scan repeated until it has `scans` scans. libjpeg warns about
// the bogus progression but decodes every repeat over the whole picture.
std::vector<uint8_t> WithScans(const std::vector<uint8_t>& original, int scans) {
    int count = 0;
    size_t last = 0;
    size_t at = 2;
    while (at + 4 <= original.size() && original[at] == 0xFF && original[at + 1] != 0xD9) {
        if (original[at + 1] == 0xDA) {
            last = at;
            ++count;
            at = ScanEnd(original, at);
        } else {
            at += 2 + SegmentLength(original, at);
        }
    }
    EXPECT_GT(count, 0);
    const size_t end = ScanEnd(original, last);
    std::vector<uint8_t> bytes(original.begin(), original.begin() + static_cast<ptrdiff_t>(end));
    for (int i = count; i < scans; ++i) {
        bytes.insert(bytes.end(), original.begin() + static_cast<ptrdiff_t>(last),
                     original.begin() + static_cast<ptrdiff_t>(end));
    }
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

// Whole and reduced decodes share every check: a refusal must not depend on the size asked.
Result<SharedPicture> ReducedTo16(std::span<const uint8_t> bytes) {
    Result<ReducedPicture> reduced = DecodeReducedJpeg(bytes, 16);
    if (!reduced) return Fail(reduced.reason());
    return reduced->picture;
}
using JpegDecode = Result<SharedPicture> (*)(std::span<const uint8_t>);
constexpr JpegDecode kDecodes[] = {DecodeJpeg, ReducedTo16};

TEST(JpegDecoderTest, RefusesHugeHeaderBeforeAllocating) {
    // 40000 x 40000 is within libjpeg's own limit, so without our check it would ask for
    // 6.4 GB of pixels; the reason must be the size limit, not a failed allocation.
    std::vector<uint8_t> bytes = CorpusJpeg("libjpeg-turbo/testorig.jpg");
    const size_t sof = FindSegment(bytes, 0xC0);
    ASSERT_NE(sof, std::string::npos);
    for (size_t field : {sof + 5, sof + 7}) {
        bytes[field] = 40000 >> 8;
        bytes[field + 1] = 40000 & 0xFF;
    }
    for (JpegDecode decode : kDecodes) {
        Result<SharedPicture> result = decode(bytes);
        EXPECT_FALSE(result);
        EXPECT_NE(result.reason().find("limit"), std::string::npos) << result.reason();
    }
}

TEST(JpegDecoderTest, RefusesFloodsOfScans) {
    // Each repeat costs a walk over every block, so the cap that matters for a large
    // picture is the work, for a small one the count.
    const std::vector<uint8_t> small = ProgressiveGrey(64, 64);
    const std::vector<uint8_t> large = ProgressiveGrey(4096, 4096);
    for (const std::vector<uint8_t>& flood : {WithScans(small, 3000), WithScans(large, 300)}) {
        Result<SharedPicture> result = DecodeJpeg(flood);
        EXPECT_FALSE(result);
        EXPECT_NE(result.reason().find("scans"), std::string::npos) << result.reason();
    }

    // Far more scans than real files have still decode: the caps only stop floods.
    for (const std::vector<uint8_t>& many : {WithScans(small, 200), WithScans(large, 40)}) {
        Result<SharedPicture> result = DecodeJpeg(many);
        ASSERT_TRUE(result) << result.reason();
        EXPECT_EQ(result.value()->row(0)[0], 128);
    }
}

TEST(JpegDecoderTest, RefusesWithReason) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> baseline = CorpusJpeg("libjpeg-turbo/testorig.jpg");
    std::vector<uint8_t> progressive = CorpusJpeg("libjpeg-turbo/testimgp.jpg");
    const Case cases[] = {
        // libjpeg would pad the missing part with grey and report success.
        {std::vector<uint8_t>(baseline.begin(), baseline.begin() + static_cast<ptrdiff_t>(baseline.size() / 2)),
         "truncated"},
        {std::vector<uint8_t>(progressive.begin(), progressive.end() - 200), "truncated"},
        {CorpusJpeg("libjpeg-turbo/testorig12.jpg"), "12-bit"},
        {CorpusJpeg("jpeg-decoder/jpeg_lossless_sel1-8bit.jpg"), "lossless"},
        {std::vector<uint8_t>(baseline.begin(), baseline.begin() + 2), "JPEG"},
    };
    for (const Case& c : cases)
        for (JpegDecode decode : kDecodes) {
            Result<SharedPicture> result = decode(c.bytes);
            EXPECT_FALSE(result) << c.reason;
            EXPECT_NE(result.reason().find(c.reason), std::string::npos) << result.reason();
        }
}

// The smallest of the eighths whose longer side still reaches the side asked for, and
// never more than the whole picture; the whole size comes with it.
TEST(JpegDecoderTest, ReducedDecodeTakesTheSmallestScaleThatReachesTheSide) {
    struct Photo {
        std::vector<uint8_t> bytes;
        int32_t width, height;
    };
    const Photo landscape{ProgressiveGrey(800, 600), 800, 600}, odd{ProgressiveGrey(601, 803), 601, 803};
    const struct {
        const Photo& photo;
        int32_t side, width, height;
    } cases[] = {
        {landscape, 1, 100, 75},    {landscape, 100, 100, 75},  {landscape, 101, 200, 150},
        {landscape, 600, 600, 450}, {landscape, 799, 800, 600}, {landscape, 5000, 800, 600},
        {odd, 101, 76, 101},        {odd, 102, 151, 201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.photo.width) + " to " + std::to_string(c.side));
        Result<ReducedPicture> reduced = DecodeReducedJpeg(c.photo.bytes, c.side);
        ASSERT_TRUE(reduced) << reduced.reason();
        EXPECT_EQ(reduced->picture->width(), c.width);
        EXPECT_EQ(reduced->picture->height(), c.height);
        EXPECT_EQ(reduced->fullWidth, c.photo.width);
        EXPECT_EQ(reduced->fullHeight, c.photo.height);
        EXPECT_EQ(reduced->picture->row(c.height - 1)[(c.width - 1) * 4], 128);
    }
}

TEST(JpegDecoderTest, CmykMatchesCorpusReference) {
    struct Pixel {
        int x, y;
        uint8_t b, g, r;
    };
    struct Case {
        const char* file;
        std::vector<Pixel> pixels;
    };
    // Both files carry an Adobe marker (inverted inks); the second is YCCK.
    const Case cases[] = {
        {"jpeg-decoder/jpg-cmyk-1.jpg", {{27, 8, 33, 189, 33}, {26, 27, 181, 33, 41}, {16, 16, 8, 123, 123}}},
        {"pillow/pil_sample_cmyk.jpg", {{69, 34, 21, 16, 170}, {49, 39, 24, 17, 121}, {0, 0, 25, 13, 255}}},
    };
    for (const Case& c : cases) {
        Result<SharedPicture> result = DecodeJpeg(CorpusJpeg(c.file));
        ASSERT_TRUE(result) << c.file << ": " << result.reason();
        for (const Pixel& p : c.pixels) {
            const uint8_t* px = result.value()->row(p.y) + p.x * 4;
            EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{p.b, p.g, p.r, 0}))
                << c.file << " at " << p.x << "," << p.y;
        }
    }
}

}  // namespace
}  // namespace quorvane
