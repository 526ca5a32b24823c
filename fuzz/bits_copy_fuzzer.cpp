// The JPEG writer that carries the bits of the MCUs away from a change over, fed arbitrary
// JPEGs, against coding every block again: where both write a file, the two must hold the
// same coefficients in every block; where only the bits are carried, the file must hold
// the input's coefficients outside the changed MCUs. Every file written must decode with
// our own decoder.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "encode/jpeg_block_edit.h"
#include "picture/decode_picture.h"
#include "picture/jpeg_error.h"
#include "storage/file_io.h"

namespace {
using namespace quorvane;

// Every coefficient of a JPEG, by component, row and column of its own blocks.
struct Coefficients {
    std::vector<std::vector<JCOEF>> components;
    std::vector<JDIMENSION> widths;
    std::vector<int> pixelsAcross, pixelsDown;  // that one block covers
    bool read = false;
};

Coefficients ReadCoefficients(std::span<const uint8_t> jpeg) {
    struct Session {
        jpeg_decompress_struct info{};
        JpegErrors errors;
        Session() {
            info.err = &errors;
            jpeg_create_decompress(&info);
        }
        ~Session() { jpeg_destroy_decompress(&info); }
    } session;
    Coefficients coefficients;
    const bool read = RunJpegStep(session.errors, [&] {
        jpeg_mem_src(&session.info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&session.info, TRUE);
        jvirt_barray_ptr* arrays = jpeg_read_coefficients(&session.info);
        const auto common = reinterpret_cast<j_common_ptr>(&session.info);
        for (int c = 0; c < session.info.num_components; ++c) {
            const jpeg_component_info& component = session.info.comp_info[c];
            coefficients.widths.push_back(component.width_in_blocks);
            coefficients.pixelsAcross.push_back(DCTSIZE * session.info.max_h_samp_factor / component.h_samp_factor);
            coefficients.pixelsDown.push_back(DCTSIZE * session.info.max_v_samp_factor / component.v_samp_factor);
            coefficients.components.emplace_back();
            for (JDIMENSION row = 0; row < component.height_in_blocks; ++row) {
                JBLOCKROW blocks = session.info.mem->access_virt_barray(common, arrays[c], row, 1, FALSE)[0];
                // A row's blocks lie one after another.
                const auto* first = reinterpret_cast<const JCOEF*>(blocks);
                coefficients.components.back().insert(coefficients.components.back().end(), first,
                                                      first + size_t(component.width_in_blocks) * DCTSIZE2);
            }
        }
    });
    coefficients.read = read;
    return coefficients;
}

struct Written {
    bool written = false;
    bool copiedBits = false;
    std::vector<uint8_t> bytes;
};

Written Write(std::span<const uint8_t> input, const CanvasRect& area, JpegBlockEditor::Reading reading,
              const std::string& output) {
    Written result;
    Result<std::unique_ptr<JpegBlockEditor>> opened = JpegBlockEditor::Open(input);
    if (!opened) return result;
    JpegBlockEditor& editor = *opened.value();
    if (Status read = editor.ReadBlocks(area, reading); !read) {
        if (read.reason().empty()) std::abort();
        return result;
    }
    const Status repainted = editor.Repaint(area, [&](const SharedPicture& part, const CanvasRect&) {
        std::shared_ptr<Picture> turned = Picture::Allocate(part->width(), part->height());
        for (int32_t y = 0; y < part->height(); ++y)
            for (size_t i = 0; i < size_t(part->width()) * 4; ++i) turned->row(y)[i] = uint8_t(255 - part->row(y)[i]);
        return Result<SharedPicture>(SharedPicture(turned));
    });
    if (!repainted) return result;
    AtomicFileWriter writer;
    if (!writer.Open(output) || !editor.Write({}, writer) || !writer.Commit()) return result;
    Result<ByteBlock> bytes = ReadWholeFile(output, size_t{1} << 30);
    if (!bytes) std::abort();
    result.written = true;
    result.copiedBits = editor.CopiesBits();
    result.bytes.assign(bytes.value().data(), bytes.value().data() + bytes.value().size());
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = std::filesystem::temp_directory_path().string() + "/quorvane-fuzz-bits-" +
                                      std::to_string(getpid());
    const std::span<const uint8_t> input(data, size);
    Result<std::unique_ptr<JpegBlockEditor>> opened = JpegBlockEditor::Open(input);
    if (!opened) return 0;
    // A change near the top left, or one reaching into the bottom right, as the input's
    // size falls.
    const int32_t width = opened.value()->width(), height = opened.value()->height();
    const CanvasRect area = size % 2 ? CanvasRect{3, 5, 12, 9} : CanvasRect{width - 13, height - 7, 12, 9};
    const CanvasRect changed = opened.value()->BlockArea(area);
    const Written bits = Write(input, area, JpegBlockEditor::Reading::KeepingBits, folder + "-bits.jpg");
    if (!bits.written) return 0;
    if (!DecodeJpeg(bits.bytes)) std::abort();
    const Coefficients output = ReadCoefficients(bits.bytes);
    if (!output.read) std::abort();

    const Written blocks = Write(input, area, JpegBlockEditor::Reading::EveryCoefficient, folder + "-blocks.jpg");
    if (blocks.written) {
        if (blocks.copiedBits) std::abort();
        const Coefficients coded = ReadCoefficients(blocks.bytes);
        if (!coded.read || coded.components != output.components) std::abort();
        return 0;
    }
    if (!bits.copiedBits) return 0;
    // Coding every block again refused the file (coefficients it cannot code, say): the
    // carried bits must still read as the input's.
    const Coefficients original = ReadCoefficients(input);
    if (!original.read || original.widths != output.widths) return 0;
    for (size_t c = 0; c < original.components.size(); ++c) {
        const size_t blocksAcross = output.widths[c];
        const size_t count = original.components[c].size() / DCTSIZE2;
        for (size_t block = 0; block < count; ++block) {
            const int64_t x = int64_t(block % blocksAcross) * original.pixelsAcross[c];
            const int64_t y = int64_t(block / blocksAcross) * original.pixelsDown[c];
            if (x >= changed.x && x < changed.right() && y >= changed.y && y < changed.bottom()) continue;
            if (std::memcmp(&original.components[c][block * DCTSIZE2], &output.components[c][block * DCTSIZE2],
                            DCTSIZE2 * sizeof(JCOEF)) != 0)
                std::abort();
        }
    }
    return 0;
}
