// PNG decoding beyond what the conformance corpus shows: hostile headers, cut-off
// files, colour-space chunks and floods of ancillary chunks. Fixtures are built here
// from bytes, with zlib for the compressed stream and the chunk checksums.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "picture/decode_picture.h"

namespace quorvane {
namespace {

using Bytes = std::vector<uint8_t>;

void AppendBigEndian(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    AppendBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    AppendBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart))));
}

Bytes Ihdr(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType) {
    Bytes data;
    AppendBigEndian(data, width);
    AppendBigEndian(data, height);
    data.insert(data.end(), {bitDepth, colorType, 0, 0, 0});
    return data;
}

// `rows` holds the raw scanlines, each led by its filter byte.
Bytes Idat(const Bytes& rows) {
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes compressed(size);
    EXPECT_EQ(compress(compressed.data(), &size, rows.data(), static_cast<uLong>(rows.size())), Z_OK);
    compressed.resize(size);
    return compressed;
}

// A PNG whose chunks between IHDR and IDAT are `extra`.
Bytes MakePng(const Bytes& ihdr, const Bytes& rows, const std::vector<std::pair<const char*, Bytes>>& extra = {}) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    AppendChunk(png, "IHDR", ihdr);
    for (const auto& [type, data] : extra) {
        char name[5] = {type[0], type[1], type[2], type[3], 0};
        AppendChunk(png, name, data);
    }
    AppendChunk(png, "IDAT", Idat(rows));
    AppendChunk(png, "IEND", {});
    return png;
}

// 2 x 2 RGBA: opaque red, half-transparent green / fully transparent blue, opaque grey.
Bytes TwoByTwoRgba() {
    return MakePng(Ihdr(2, 2, 8, 6), {0, 255, 0, 0, 255, 0, 255, 0, 128,  //
                                      0, 0, 0, 255, 0, 90, 90, 90, 255});
}

TEST(PngDecoderTest, DecodesRgbaIntoBgrtAfterSniffingTheContent) {
    Result<SharedPicture> result = DecodePicture(TwoByTwoRgba());
    ASSERT_TRUE(result) << result.reason();
    ASSERT_EQ(result.value()->width(), 2);
    ASSERT_EQ(result.value()->height(), 2);
    const Bytes pixels(result.value()->data(), result.value()->data() + result.value()->byteSize());
    EXPECT_EQ(pixels, (Bytes{0, 0, 255, 0, 0, 255, 0, 127, 255, 0, 0, 255, 90, 90, 90, 0}));
}

TEST(PngDecoderTest, RefusesOversizedHeadersWithTheLimitAsReason) {
    // No IDAT follows: a decoder that allocated before checking would fail later
    // with a truncation or corruption reason instead, or run out of memory.
    struct Case {
        uint32_t width, height;
    };
    for (const Case& c : {Case{40000, 1}, Case{1, 40000}, Case{20000, 20000}, Case{0x7fffffff, 0x7fffffff}}) {
        Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        AppendChunk(png, "IHDR", Ihdr(c.width, c.height, 8, 6));
        Result<SharedPicture> result = DecodePicture(png);
        EXPECT_FALSE(result) << c.width << " x " << c.height;
        EXPECT_NE(result.reason().find("limit"), std::string::npos) << result.reason();
    }
}

TEST(PngDecoderTest, CutOffFileIsRefusedAsTruncated) {
    const Bytes whole = TwoByTwoRgba();
    const size_t iendLength = 12;
    // Inside IHDR, just after IHDR, inside IDAT, and with IEND missing.
    for (size_t length : {size_t{20}, size_t{33}, whole.size() - iendLength - 6, whole.size() - iendLength}) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        Result<SharedPicture> result = DecodePicture(cut);
        EXPECT_FALSE(result) << "cut at " << length;
        EXPECT_EQ(result.reason(), "truncated PNG file") << "cut at " << length;
    }
}

TEST(PngDecoderTest, CorruptImageDataNamesTheFault) {
    Bytes png = TwoByTwoRgba();
    png[33 + 8 + 2] ^= 0xff;  // first byte of the deflate data inside IDAT
    Result<SharedPicture> result = DecodePicture(png);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason().rfind("PNG data is corrupt: ", 0), 0u) << result.reason();
}

// The deflate stream of `rows` going on with `zeros` more bytes after them, flushed but
// never ended: far more data than the picture needs, and far more to inflate.
Bytes StreamGoingOn(const Bytes& rows, size_t zeros) {
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, 9), Z_OK);
    Bytes out;
    auto feed = [&](const uint8_t* data, size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(size);
        uint8_t buffer[1 << 14];
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.insert(out.end(), buffer, stream.next_out);
        } while (stream.avail_out == 0);
    };
    feed(rows.data(), rows.size(), Z_NO_FLUSH);
    const Bytes block(size_t{1} << 20, 0);
    for (size_t left = zeros; left > 0;) {
        const size_t size = std::min(left, block.size());
        feed(block.data(), size, Z_NO_FLUSH);
        left -= size;
    }
    feed(nullptr, 0, Z_SYNC_FLUSH);
    deflateEnd(&stream);
    return out;
}

TEST(PngDecoderTest, PictureIsCompleteAtItsLastRowWhateverFollows) {
    // After the rows, the stream goes on with 32 MB of zeros in 8 KB chunks, and the file
    // is cut off in the middle of one: a decoder that read on would inflate all of it and
    // then fail. Stopping soon after the last row keeps any such file cheap.
    Bytes interlaced = Ihdr(1, 1, 8, 2);
    interlaced.back() = 1;  // Adam7: the one pixel is in the first pass
    const struct {
        const char* name;
        Bytes ihdr;
        Bytes rows;
        Bytes pixels;
    } cases[] = {
        {"plain", Ihdr(2, 1, 8, 2), {0, 1, 2, 3, 4, 5, 6}, {3, 2, 1, 0, 6, 5, 4, 0}},
        {"interlaced", interlaced, {0, 1, 2, 3}, {3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        AppendChunk(png, "IHDR", c.ihdr);
        const Bytes stream = StreamGoingOn(c.rows, size_t{32} << 20);
        for (size_t start = 0; start < stream.size(); start += 8192) {
            const auto from = stream.begin() + static_cast<std::ptrdiff_t>(start);
            AppendChunk(png, "IDAT", Bytes(from, from + std::min<std::ptrdiff_t>(8192, stream.end() - from)));
        }
        png.resize(png.size() - 100);
        Result<SharedPicture> result = DecodePicture(png);
        ASSERT_TRUE(result) << result.reason();
        EXPECT_EQ(Bytes(result.value()->data(), result.value()->data() + result.value()->byteSize()), c.pixels);
    }
}

TEST(PngDecoderTest, ColourSpaceChunksLeaveTheStoredSamplesAlone) {
    Bytes gamma;
    AppendBigEndian(gamma, 10000);  // gamma 0.1, far from anything a display uses
    Bytes chrm(32, 0);
    const Bytes png = MakePng(Ihdr(1, 1, 16, 2), {0, 0x80, 0xff, 0x40, 0x01, 0x10, 0x80},
                              {{"gAMA", gamma}, {"cHRM", chrm}, {"sRGB", {0}}});
    Result<SharedPicture> result = DecodePicture(png);
    ASSERT_TRUE(result) << result.reason();
    const uint8_t* pixel = result.value()->data();
    EXPECT_EQ((Bytes{pixel, pixel + 4}), (Bytes{0x10, 0x40, 0x80, 0}));
}

TEST(PngDecoderTest, FloodOfTextChunksIsDroppedAndThePictureStillDecodes) {
    std::vector<std::pair<const char*, Bytes>> texts(2000, {"tEXt", Bytes{'k', 0, 'v'}});
    texts.push_back({"zTXt", Bytes{'k', 0, 0}});
    texts.back().second.resize(3 + 64, 'x');  // not a deflate stream: the chunk alone is dropped
    const Bytes png = MakePng(Ihdr(1, 1, 8, 0), {0, 200}, texts);
    Result<SharedPicture> result = DecodePicture(png);
    ASSERT_TRUE(result) << result.reason();
    const uint8_t* pixel = result.value()->data();
    EXPECT_EQ((Bytes{pixel, pixel + 4}), (Bytes{200, 200, 200, 0}));
}

}  // namespace
}  // namespace quorvane
