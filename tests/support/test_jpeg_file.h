#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "picture/picture.h"

namespace quorvane::testing_files {

// How a fixture's blocks are laid out; the defaults are libjpeg's own (4:2:0, baseline).
struct JpegFixtureLayout {
    int lumaH = 2, lumaV = 2;  // luma sampling factors
    bool grey = false;
    bool progressive = false;
    int restartRows = 0;  // 0: no restart markers
    bool fittedCodes = false;  // code tables fitted to the picture: only the codes it uses
};

// Encodes a picture with plain libjpeg (independent of the encoder under test).
// `exif` is an APP1 payload, "Exif\0\0" included; empty ones are left out.
inline std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality, const std::vector<uint8_t>& exif = {},
                                       const std::vector<uint8_t>& icc = {}, const JpegFixtureLayout& layout = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr) { std::abort(); };  // fixtures are always valid
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (layout.grey) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    info.comp_info[0].h_samp_factor = layout.lumaH;
    info.comp_info[0].v_samp_factor = layout.lumaV;
    if (layout.progressive) jpeg_simple_progression(&info);
    info.restart_in_rows = layout.restartRows;
    info.optimize_coding = layout.fittedCodes;
    jpeg_start_compress(&info, TRUE);
    if (!exif.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), unsigned(exif.size()));
    if (!icc.empty()) jpeg_write_icc_profile(&info, icc.data(), unsigned(icc.size()));
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(picture.row(int32_t(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// A small made-up RGB profile: a header that says "RGB " at byte 16, padded out.
inline std::vector<uint8_t> FakeRgbProfile() {
    std::vector<uint8_t> icc(300, 0);
    icc[3] = uint8_t(icc.size());
    icc[2] = 1;
    for (size_t i = 0; i < 4; ++i) icc[16 + i] = uint8_t("RGB "[i]);
    for (size_t i = 128; i < icc.size(); ++i) icc[i] = uint8_t(i * 7);
    return icc;
}

}  // namespace quorvane::testing_files
