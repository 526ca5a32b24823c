// The JPEG writer that keeps the blocks a watermark does not touch, fed arbitrary JPEGs.
// When it writes a file, that file must decode with our own decoder at the input's
// stored size, within the picture limits, and a viewer must turn it as it turns the input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "batch/batch_options.h"
#include "batch/kept_blocks_output.h"
#include "encode/jpeg_block_edit.h"
#include "fuzz/picture_invariants.h"
#include "picture/decode_picture.h"
#include "picture/exif_orientation.h"
#include "picture/jpeg_metadata.h"
#include "storage/file_io.h"

namespace {

// Builds a fixed 12 by 9 watermark so every run draws the same pixels: byte i gets i*37 cut to
// eight bits (byte 9 gets 333 mod 256 = 77), then every fourth byte from index 3 becomes 255.
quorvane::SharedPicture Watermark() {
    std::shared_ptr<quorvane::Picture> mark = quorvane::Picture::Allocate(12, 9);
    for (size_t i = 0; i < mark->byteSize(); ++i) mark->data()[i] = static_cast<uint8_t>(i * 37);
    for (size_t i = 3; i < mark->byteSize(); i += 4) mark->data()[i] = 255;
    return mark;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the watermark and output path are made once per process, not once per input.
    static const quorvane::SharedPicture watermark = Watermark();
    // The process id in the name keeps parallel fuzzing processes from writing the same file.
    static const std::string output =
        (std::filesystem::temp_directory_path() / ("quorvane-fuzz-kept-" + std::to_string(getpid()) + ".jpg")).string();
    const std::span<const uint8_t> input(data, size);
    const quorvane::Result<quorvane::JpegMetadata> metadata = quorvane::ReadJpegMetadata(input);
    if (!metadata) return 0;
    quorvane::BatchOptions options;
    options.at = std::pair<int32_t, int32_t>{3, 5};
    options.transparency = 20;
    // Clears a file left by an earlier input, so the existence checks below see only what this
    // call wrote.
    std::filesystem::remove(output);
    const quorvane::Result<std::optional<quorvane::WritePath>> written =
        quorvane::WriteKeepingBlocks(input, metadata.value(), options, watermark, output);
    if (!written) {
        if (written.reason().empty()) std::abort();
        if (std::filesystem::exists(output)) std::abort();  // a failure leaves nothing behind
        return 0;
    }
    // A success holding no path means the writer chose to write nothing, which must also leave no
    // file.
    if (!written.value()) {
        if (std::filesystem::exists(output)) std::abort();
        return 0;
    }
    // The writer reported a path, so a missing or unreadable file, read up to 1 << 30 bytes, is a
    // breach.
    const quorvane::Result<quorvane::ByteBlock> bytes = quorvane::ReadWholeFile(output, size_t{1} << 30);
    if (!bytes) std::abort();
    const std::span<const uint8_t> outputBytes(bytes.value().data(), bytes.value().size());
    const quorvane::Result<quorvane::SharedPicture> decoded = quorvane::DecodeJpeg(outputBytes);
    if (!decoded) std::abort();
    quorvane::fuzz::CheckDecodeResult(decoded);
    // The input's block editor supplies its stored width and height to compare with the decoded
    // output.
    const auto editor = quorvane::JpegBlockEditor::Open(input);
    if (!editor) std::abort();
    if (decoded.value()->width() != editor.value()->width() || decoded.value()->height() != editor.value()->height())
        std::abort();
    const quorvane::Result<quorvane::JpegMetadata> outputMetadata = quorvane::ReadJpegMetadata(outputBytes);
    if (!outputMetadata) std::abort();
    // The orientation values of both EXIF blocks must match, so a viewer turns output and input
    // alike.
    if (quorvane::FindExifOrientation(outputMetadata.value().exif).value !=
        quorvane::FindExifOrientation(metadata.value().exif).value)
        std::abort();
    return 0;
}
