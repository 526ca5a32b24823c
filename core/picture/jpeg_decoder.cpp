#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "picture/decode_picture.h"
#include "picture/jpeg_error.h"
#include "picture/jpeg_scan_limit.h"
#include "picture/picture_limits.h"

#include <jerror.h>

namespace quorvane {

namespace {

// Rows handed to libjpeg per call. It returns as many as its row group holds, so a
// batch is always a few rows that are still in the cache when they are finished off.
constexpr int kRowsPerCall = 16;

// One decode's libjpeg state.
struct JpegSession {
    jpeg_decompress_struct info{};  // zeroed, so destroying it is safe even if creation failed
    JpegErrors errors;
    JpegScanLimit scanLimit{errors};

    JpegSession();
    ~JpegSession() { jpeg_destroy_decompress(&info); }
    JpegSession(const JpegSession&) = delete;
    JpegSession& operator=(const JpegSession&) = delete;
};

JpegSession::JpegSession() {
    info.err = &errors;
    errors.RefuseDamagedPictureData();
}

// libjpeg fills the fourth byte of BGRX pixels with 0xFF; the pixel model wants t = 0.
void MakeOpaque(uint8_t* pixels, size_t count) {
    constexpr uint64_t kColourBytes = 0x00FFFFFF00FFFFFFull;
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        uint64_t pair;
        std::memcpy(&pair, pixels + i * 4, sizeof pair);
        pair &= kColourBytes;
        std::memcpy(pixels + i * 4, &pair, sizeof pair);
    }
    if (i < count) pixels[i * 4 + 3] = 0;
}

// Rounded a * b / 255 for bytes.
inline uint8_t MulDiv255(unsigned a, unsigned b) {
    unsigned product = a * b + 128;
    return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

// Turns C, M, Y, K samples into B, G, R, t in place. Writers that put an Adobe marker
// in the file store the inks inverted (255 = no ink); libjpeg passes them on as stored.
// Each colour is the paper's white filtered by its ink and by the black ink.
void CmykToBgrt(uint8_t* pixels, size_t count, bool inverted) {
    const unsigned flip = inverted ? 0 : 255;
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = pixels + i * 4;
        const unsigned k = p[3] ^ flip;
        const uint8_t red = MulDiv255(p[0] ^ flip, k);
        const uint8_t green = MulDiv255(p[1] ^ flip, k);
        const uint8_t blue = MulDiv255(p[2] ^ flip, k);
        p[0] = blue;
        p[1] = green;
        p[2] = red;
        p[3] = 0;
    }
}

// Decodes straight into the picture's rows and finishes each batch while it is hot.
// Runs as a libjpeg step: no local owns memory.
void ReadRows(JpegSession& session, Picture& picture) {
    jpeg_decompress_struct& info = session.info;
    const bool cmyk = info.out_color_space == JCS_CMYK;
    const bool inverted = info.saw_Adobe_marker;
    const size_t width = info.output_width;
    JSAMPROW rows[kRowsPerCall];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION wanted = std::min<JDIMENSION>(kRowsPerCall, info.output_height - first);
        for (JDIMENSION i = 0; i < wanted; ++i) rows[i] = picture.row(static_cast<int32_t>(first + i));
        const JDIMENSION got = jpeg_read_scanlines(&info, rows, wanted);
        if (got == 0) session.errors.Stop("JPEG file is truncated");
        uint8_t* batch = picture.row(static_cast<int32_t>(first));
        if (cmyk) {
            CmykToBgrt(batch, width * got, inverted);
        } else {
            MakeOpaque(batch, width * got);
        }
    }
}

Failure FailureOf(const JpegSession& session) {
    const JpegErrors& errors = session.errors;
    if (errors.ownReason.empty()) {
        const int parameter = errors.msg_parm.i[0];
        switch (errors.msg_code) {
            case JERR_IMAGE_TOO_BIG:
                // libjpeg's own limit is looser than ours; give the usual reason.
                if (Status size = CheckPictureSize(session.info.image_width, session.info.image_height); !size)
                    return Fail(size.reason());
                break;
            case JERR_OUT_OF_MEMORY:
                return Fail("not enough memory to decode the picture");
            case JERR_BAD_PRECISION:
                return Fail("JPEG with " + std::to_string(parameter) + "-bit samples is not supported");
            case JERR_SOF_UNSUPPORTED:
                // SOF3, SOF7, SOF11 and SOF15 are the lossless processes.
                if ((parameter & 3) == 3) return Fail("lossless JPEG is not supported");
                break;
            default:
                break;
        }
    }
    return Fail(errors.Reason("cannot decode JPEG: "));
}

// The smallest of libjpeg's scales, M/8, whose output's longer side still reaches
// `longestSide`: the library then computes only the coarser frequencies of each block,
// which makes a small picture several times faster than decoding it whole. No scale
// reaches beyond the whole size. Runs as a libjpeg step.
void ChooseReducedScale(jpeg_decompress_struct& info, int32_t longestSide) {
    info.scale_denom = 8;
    for (info.scale_num = 1; info.scale_num < 8; ++info.scale_num) {
        jpeg_calc_output_dimensions(&info);
        if (std::max(info.output_width, info.output_height) >= static_cast<JDIMENSION>(longestSide)) return;
    }
}

// The whole picture when `longestSide` is 0, else reduced to it as ChooseReducedScale says.
Result<ReducedPicture> Decode(std::span<const uint8_t> bytes, int32_t longestSide) {
    JpegSession session;
    jpeg_decompress_struct& info = session.info;
    const bool headerRead = RunJpegStep(session.errors, [&] {
        jpeg_create_decompress(&info);
        info.progress = &session.scanLimit;
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
    });
    if (!headerRead) return FailureOf(session);
    if (Status size = CheckPictureSize(info.image_width, info.image_height); !size) return Fail(size.reason());
    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_RGB:
        case JCS_YCbCr:
            info.out_color_space = JCS_EXT_BGRX;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            // libjpeg turns YCCK into CMYK; the step to BGR is ours.
            info.out_color_space = JCS_CMYK;
            break;
        default:
            return Fail("JPEG with " + std::to_string(info.num_components) +
                        " colour components of unknown meaning is not supported");
    }
    // libjpeg's defaults, spelled out because other decoders of the same files give these
    // colours: the accurate integer IDCT and smooth (not merged) chroma upsampling.
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    if (longestSide > 0 && !RunJpegStep(session.errors, [&] { ChooseReducedScale(info, longestSide); }))
        return FailureOf(session);

    // For a progressive or multi-scan file this absorbs every scan.
    if (!RunJpegStep(session.errors, [&] { jpeg_start_decompress(&info); })) return FailureOf(session);
    std::shared_ptr<Picture> picture =
        Picture::Allocate(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height));
    if (!RunJpegStep(session.errors, [&] { ReadRows(session, *picture); })) return FailureOf(session);
    // The rest of the file (up to the end marker) holds nothing for the picture, so it is
    // left unread; the session's destructor releases libjpeg's state.
    return ReducedPicture{std::move(picture), static_cast<int32_t>(info.image_width),
                          static_cast<int32_t>(info.image_height)};
}

}  // namespace

Result<SharedPicture> DecodeJpeg(std::span<const uint8_t> bytes) {
    Result<ReducedPicture> whole = Decode(bytes, 0);
    if (!whole) return Fail(whole.reason());
    return std::move(whole.value().picture);
}

Result<ReducedPicture> DecodeReducedJpeg(std::span<const uint8_t> bytes, int32_t longestSide) {
    return Decode(bytes, std::max(longestSide, 1));
}

}  // namespace quorvane
