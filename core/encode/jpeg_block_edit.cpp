#include "encode/jpeg_block_edit.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>
#include <cstdlib>
#include <cstring>

#include "encode/jpeg_code_table.h"
#include "encode/jpeg_scan_splice.h"
#include "encode/jpeg_coefficient_memory.h"
#include "encode/thread_spare_memory.h"
#include "picture/decode_picture.h"
#include "picture/jpeg_error.h"
#include "picture/jpeg_scan_limit.h"
#include "picture/picture_limits.h"

#include <jerror.h>

namespace quorvane {
namespace {

// A JPEG libjpeg writes into memory, in a buffer from the thread's spare memory that
// grows as it fills. (The library's own memory destination cannot be released safely
// after an error.)
struct MemoryJpeg {
    jpeg_destination_mgr destination{};  // first, so that the callbacks find the rest
    unsigned char* bytes = nullptr;
    size_t capacity = 0;
    size_t size = 0;

    MemoryJpeg() = default;
    ~MemoryJpeg() { GiveBackSpareMemory({bytes, capacity}); }
    MemoryJpeg(const MemoryJpeg&) = delete;
    MemoryJpeg& operator=(const MemoryJpeg&) = delete;
    std::span<const uint8_t> span() const { return {bytes, size}; }

    void Attach(jpeg_compress_struct& info) {
        destination.init_destination = [](j_compress_ptr info) { Grow(info, 0); };
        destination.empty_output_buffer = [](j_compress_ptr info) -> boolean {
            Grow(info, Of(info).capacity);
            return TRUE;
        };
        destination.term_destination = [](j_compress_ptr info) {
            Of(info).size = Of(info).capacity - info->dest->free_in_buffer;
        };
        info.dest = &destination;
    }

private:
    static MemoryJpeg& Of(j_compress_ptr info) { return *reinterpret_cast<MemoryJpeg*>(info->dest); }

    // Makes room after the first `used` bytes.
    static void Grow(j_compress_ptr info, size_t used) {
        MemoryJpeg& memory = Of(info);
        SpareMemory grown{};
        if (!memory.bytes) {
            grown = TakeSpareMemory(size_t{64} * 1024);
        } else {
            grown.size = memory.capacity * 2;
            grown.bytes = std::realloc(memory.bytes, grown.size);
        }
        if (!grown.bytes) JpegErrorsOf(reinterpret_cast<j_common_ptr>(info)).Stop("not enough memory to encode JPEG");
        memory.bytes = static_cast<unsigned char*>(grown.bytes);
        memory.capacity = grown.size;
        info->dest->next_output_byte = memory.bytes + used;
        info->dest->free_in_buffer = memory.capacity - used;
    }
};

// A JPEG libjpeg writes into a file a megabyte at a time, so that the disk takes the
// first while the rest is encoded.
struct StreamedJpeg {
    jpeg_destination_mgr destination{};  // first, so that the callbacks find the rest
    AtomicFileWriter& writer;
    SpareMemory buffer{};

    explicit StreamedJpeg(AtomicFileWriter& writer) : writer(writer) {}
    ~StreamedJpeg() { GiveBackSpareMemory(buffer); }
    StreamedJpeg(const StreamedJpeg&) = delete;
    StreamedJpeg& operator=(const StreamedJpeg&) = delete;

    void Attach(jpeg_compress_struct& info) {
        destination.init_destination = [](j_compress_ptr info) {
            StreamedJpeg& file = Of(info);
            file.buffer = TakeSpareMemory(kChunk);
            if (!file.buffer.bytes) JpegErrorsOf(reinterpret_cast<j_common_ptr>(info)).Stop("not enough memory to encode JPEG");
            file.Restart(info);
        };
        destination.empty_output_buffer = [](j_compress_ptr info) -> boolean {
            Of(info).Pass(info, kChunk);
            return TRUE;
        };
        destination.term_destination = [](j_compress_ptr info) {
            Of(info).Pass(info, kChunk - info->dest->free_in_buffer);
        };
        info.dest = &destination;
    }

private:
    static constexpr size_t kChunk = size_t{1} << 20;

    static StreamedJpeg& Of(j_compress_ptr info) { return *reinterpret_cast<StreamedJpeg*>(info->dest); }

    void Restart(j_compress_ptr info) {
        info->dest->next_output_byte = static_cast<JOCTET*>(buffer.bytes);
        info->dest->free_in_buffer = kChunk;
    }

    // Writes the buffer's first `used` bytes and starts it again.
    void Pass(j_compress_ptr info, size_t used) {
        bool written = true;
        {
            // Gone before Stop jumps past this frame.
            const Status status = writer.Write({static_cast<const uint8_t*>(buffer.bytes), used});
            if (!status) {
                JpegErrorsOf(reinterpret_cast<j_common_ptr>(info)).ownReason = status.reason();
                written = false;
            }
        }
        if (!written) JpegErrorsOf(reinterpret_cast<j_common_ptr>(info)).Stop();
        Restart(info);
    }
};

// Every libjpeg object here has its coefficient arrays served by a JpegCoefficientMemory,
// as the write reads the file's arrays and the excerpt's are filled from them.
struct Compressor {
    jpeg_compress_struct info{};
    JpegErrors errors;
    JpegCoefficientMemory coefficientMemory;
    Compressor() { info.err = &errors; }
    // A libjpeg step.
    void Create() {
        jpeg_create_compress(&info);
        coefficientMemory.Serve(reinterpret_cast<j_common_ptr>(&info));
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
};

struct Decompressor {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    JpegScanLimit scanLimit{errors};
    JpegCoefficientMemory coefficientMemory;
    jvirt_barray_ptr* coefficients = nullptr;
    Decompressor() { info.err = &errors; }
    // A libjpeg step.
    void Create() {
        jpeg_create_decompress(&info);
        coefficientMemory.Serve(reinterpret_cast<j_common_ptr>(&info));
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

// Reads the header of `bytes` into `session`; a libjpeg step.
void ReadHeader(Decompressor& session, std::span<const uint8_t> bytes) {
    session.Create();
    session.info.progress = &session.scanLimit;
    jpeg_mem_src(&session.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&session.info, TRUE);
}

// Reads the coefficients of `bytes` into `session`; a libjpeg step.
void ReadCoefficients(Decompressor& session, std::span<const uint8_t> bytes) {
    ReadHeader(session, bytes);
    session.coefficients = jpeg_read_coefficients(&session.info);
}

bool FullResolutionChroma(const jpeg_decompress_struct& info) {
    for (int c = 1; c < info.num_components; ++c)
        if (info.comp_info[c].h_samp_factor != 1 || info.comp_info[c].v_samp_factor != 1) return false;
    return true;
}

// A quantisation table with a step the encoder cannot divide by: zero (decoders read
// such files) or one whose eightfold overflows the encoder's 16-bit divisors.
bool HasUnusableQuantisationStep(const jpeg_decompress_struct& info) {
    constexpr UINT16 kLargestStep = 8191;
    for (int c = 0; c < info.num_components; ++c) {
        const int table = info.comp_info[c].quant_tbl_no;
        const JQUANT_TBL* steps = table >= 0 && table < NUM_QUANT_TBLS ? info.quant_tbl_ptrs[table] : nullptr;
        if (!steps) return true;
        for (UINT16 step : steps->quantval)
            if (step == 0 || step > kLargestStep) return true;
    }
    return false;
}

// Whether every coefficient lies within what 8-bit JPEG can code: a DC value fits 11
// bits (so that the difference of two fits the largest DC category) and an AC value 10.
// A file holding others decodes, clamped, but written again as it is it would not.
bool CoefficientsInRange(jpeg_decompress_struct& info, jvirt_barray_ptr* coefficients) {
    const auto common = reinterpret_cast<j_common_ptr>(&info);
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        for (JDIMENSION row = 0; row < component.height_in_blocks; ++row) {
            JBLOCKARRAY blocks = info.mem->access_virt_barray(common, coefficients[c], row, 1, FALSE);
            for (JDIMENSION column = 0; column < component.width_in_blocks; ++column) {
                const JCOEF* block = blocks[0][column];
                if (block[0] < -1024 || block[0] > 1023) return false;
                for (int k = 1; k < DCTSIZE2; ++k)
                    if (block[k] < -1023 || block[k] > 1023) return false;
            }
        }
    }
    return true;
}

// Blocks of one component over a span of whole MCUs.
JDIMENSION BlocksOver(int32_t mcus, int samplingFactor) { return static_cast<JDIMENSION>(mcus) * samplingFactor; }

}  // namespace

struct JpegBlockEditor::State {
    Decompressor source;
    int32_t mcuWidth = 8;   // in pixels
    int32_t mcuHeight = 8;
    // The file's code tables completed as far as they have room (CompleteCodeTable), by index.
    std::array<std::optional<JHUFF_TBL>, NUM_HUFF_TBLS> completedDc, completedAc;
    // Where the file's other MCUs keep their bits: from Open until ReadBlocks or Write
    // finds they cannot.
    std::unique_ptr<JpegScanSplice> splice;
    CanvasRect changedMcus;  // the MCUs ReadBlocks read for (in MCUs)

    int32_t width() const { return static_cast<int32_t>(source.info.image_width); }
    int32_t height() const { return static_cast<int32_t>(source.info.image_height); }
    CanvasRect picture() const { return {0, 0, width(), height()}; }

    // `area` widened to whole MCUs and `margin` MCUs more on each side, within the picture.
    CanvasRect McuArea(const CanvasRect& area, int32_t margin) const {
        const CanvasRect inside = area.Intersect(picture());
        if (inside.empty()) return {};
        const int64_t left = (inside.x / mcuWidth - margin) * int64_t{mcuWidth};
        const int64_t top = (inside.y / mcuHeight - margin) * int64_t{mcuHeight};
        const int64_t right = ((inside.right() + mcuWidth - 1) / mcuWidth + margin) * mcuWidth;
        const int64_t bottom = ((inside.bottom() + mcuHeight - 1) / mcuHeight + margin) * mcuHeight;
        const auto clamp = [](int64_t v, int32_t high) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, high)); };
        const int32_t x = clamp(left, width()), y = clamp(top, height());
        return {x, y, clamp(right, width()) - x, clamp(bottom, height()) - y};
    }

    void CompleteCodeTables() {
        for (size_t i = 0; i < NUM_HUFF_TBLS; ++i) {
            if (const JHUFF_TBL* dc = source.info.dc_huff_tbl_ptrs[i]) {
                completedDc[i] = *dc;
                CompleteCodeTable(*completedDc[i], CodedValues::Dc);
            }
            if (const JHUFF_TBL* ac = source.info.ac_huff_tbl_ptrs[i]) {
                completedAc[i] = *ac;
                CompleteCodeTable(*completedAc[i], CodedValues::Ac);
            }
        }
    }

    OutputCodeTables CompletedTables() const {
        OutputCodeTables tables;
        for (size_t i = 0; i < NUM_HUFF_TBLS; ++i) {
            tables.dc[i] = completedDc[i] ? &*completedDc[i] : nullptr;
            tables.ac[i] = completedAc[i] ? &*completedAc[i] : nullptr;
        }
        return tables;
    }

    OutputCodeTables FileTables() const {
        OutputCodeTables tables;
        for (size_t i = 0; i < NUM_HUFF_TBLS; ++i) {
            tables.dc[i] = source.info.dc_huff_tbl_ptrs[i];
            tables.ac[i] = source.info.ac_huff_tbl_ptrs[i];
        }
        return tables;
    }

    // Reads every coefficient of the file with libjpeg, which refuses damaged data.
    Status ReadEveryCoefficient() {
        if (!RunJpegStep(source.errors, [&] { source.coefficients = jpeg_read_coefficients(&source.info); }))
            return Fail(source.errors.Reason("cannot read JPEG: "));
        // A table may be defined again between the scans of a progressive file; the
        // encoder takes the last one, so it is checked again once every scan is read.
        if (HasUnusableQuantisationStep(source.info))
            return Fail("JPEG quantisation table holds a step the encoder cannot use");
        bool inRange = false;
        if (!RunJpegStep(source.errors, [&] { inRange = CoefficientsInRange(source.info, source.coefficients); }))
            return Fail(source.errors.Reason("cannot read JPEG: "));
        if (!inRange) return Fail("JPEG coefficients lie outside what 8-bit JPEG can code");
        return {};
    }

    // Leaves the splice for every coefficient, with the MCUs `changed` as the splice holds them.
    Status LeaveSplice(const CanvasRect& changed) {
        const std::unique_ptr<JpegScanSplice> spliced = std::move(splice);
        if (Status read = ReadEveryCoefficient(); !read) return read;
        if (!RunJpegStep(source.errors, [&] {
                ForEachBlock(changed, [&](int c, JDIMENSION row, JDIMENSION fileRow, JDIMENSION fileColumn,
                                          JDIMENSION columns) {
                    for (JDIMENSION column = fileColumn; column < fileColumn + columns; ++column) {
                        const int16_t* block = spliced->Block(c, column, fileRow + row);
                        if (!block) source.errors.Stop("JPEG block was not read");
                        std::memcpy(FileBlock(c, fileRow + row, column, true), block, sizeof(JBLOCK));
                    }
                });
            }))
            return Fail(source.errors.Reason("cannot copy JPEG blocks: "));
        return {};
    }

    // The file's block of component `c` at block `row` and `column`: from the coefficients
    // libjpeg read, or those the splice kept; a libjpeg step.
    JCOEF* FileBlock(int c, JDIMENSION row, JDIMENSION column, bool writable) {
        if (splice) {
            int16_t* block = splice->Block(c, column, row);
            if (!block) JpegErrorsOf(reinterpret_cast<j_common_ptr>(&source.info)).Stop("JPEG block was not read");
            return block;
        }
        const auto info = reinterpret_cast<j_common_ptr>(&source.info);
        return info->mem->access_virt_barray(info, source.coefficients[c], row, 1, writable)[0][column];
    }

    // Calls `visit(c, row, fileRow, fileColumn, columns)` for each row of blocks of each
    // component `c` over the whole MCUs `mcus` (in MCU units): `row` counted from their
    // first, the first block of the row in the file's, and how many blocks; a libjpeg step.
    template <typename Visit>
    void ForEachBlock(const CanvasRect& mcus, Visit&& visit) {
        for (int c = 0; c < source.info.num_components; ++c) {
            const jpeg_component_info& component = source.info.comp_info[c];
            const JDIMENSION fileRow = BlocksOver(mcus.y, component.v_samp_factor);
            const JDIMENSION fileColumn = BlocksOver(mcus.x, component.h_samp_factor);
            // The arrays hold whole MCUs; the picture's last ones may be partly outside it.
            const JDIMENSION fileRows = RoundedBlocks(component.height_in_blocks, component.v_samp_factor);
            const JDIMENSION fileColumns = RoundedBlocks(component.width_in_blocks, component.h_samp_factor);
            const JDIMENSION rows = std::min(BlocksOver(mcus.height, component.v_samp_factor), fileRows - fileRow);
            const JDIMENSION columns =
                std::min(BlocksOver(mcus.width, component.h_samp_factor), fileColumns - fileColumn);
            for (JDIMENSION row = 0; row < rows; ++row) visit(c, row, fileRow, fileColumn, columns);
        }
    }

    // Copies the blocks of the whole MCUs `mcus` (in MCU units) between the file's
    // coefficients and another compression's, which start with the first of them.
    void CopyMcus(const CanvasRect& mcus, j_common_ptr otherInfo, jvirt_barray_ptr* other, bool intoFile) {
        ForEachBlock(mcus, [&](int c, JDIMENSION row, JDIMENSION fileRow, JDIMENSION fileColumn, JDIMENSION columns) {
            JBLOCKROW blocks = otherInfo->mem->access_virt_barray(otherInfo, other[c], row, 1, !intoFile)[0];
            for (JDIMENSION column = 0; column < columns; ++column) {
                JCOEF* file = FileBlock(c, fileRow + row, fileColumn + column, intoFile);
                if (intoFile)
                    std::memcpy(file, blocks[column], sizeof(JBLOCK));
                else
                    std::memcpy(blocks[column], file, sizeof(JBLOCK));
            }
        });
    }

    static JDIMENSION RoundedBlocks(JDIMENSION blocks, int factor) {
        return (blocks + JDIMENSION(factor) - 1) / JDIMENSION(factor) * JDIMENSION(factor);
    }

    CanvasRect InMcus(const CanvasRect& pixels) const {
        return {pixels.x / mcuWidth, pixels.y / mcuHeight, (pixels.width + mcuWidth - 1) / mcuWidth,
                (pixels.height + mcuHeight - 1) / mcuHeight};
    }

    // Writes the file's blocks of `pixels` (whole MCUs, or up to the picture's edge) as
    // a JPEG of their own with the file's tables; a libjpeg step.
    void WriteExcerpt(Compressor& excerpt, MemoryJpeg& into, const CanvasRect& pixels) {
        jpeg_compress_struct& info = excerpt.info;
        excerpt.Create();
        into.Attach(info);
        jpeg_copy_critical_parameters(&source.info, &info);
        info.image_width = static_cast<JDIMENSION>(pixels.width);
        info.image_height = static_cast<JDIMENSION>(pixels.height);
        const CanvasRect mcus = InMcus(pixels);
        auto* arrays = static_cast<jvirt_barray_ptr*>(info.mem->alloc_small(
            reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, sizeof(jvirt_barray_ptr) * info.num_components));
        for (int c = 0; c < info.num_components; ++c) {
            const jpeg_component_info& component = source.info.comp_info[c];
            arrays[c] = info.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, TRUE,
                                                      BlocksOver(mcus.width, component.h_samp_factor),
                                                      BlocksOver(mcus.height, component.v_samp_factor),
                                                      static_cast<JDIMENSION>(component.v_samp_factor));
        }
        info.mem->realize_virt_arrays(reinterpret_cast<j_common_ptr>(&info));
        CopyMcus(mcus, reinterpret_cast<j_common_ptr>(&info), arrays, false);
        jpeg_write_coefficients(&info, arrays);
        jpeg_finish_compress(&info);
    }

    // Gives the compressor `tables`: the file's own, or those completed for whatever the
    // repainted blocks may need.
    void UseCodeTables(jpeg_compress_struct& info, const OutputCodeTables& tables) const {
        for (size_t i = 0; i < NUM_HUFF_TBLS; ++i) {
            CopyCodeTable(info, tables.dc[i], info.dc_huff_tbl_ptrs[i]);
            CopyCodeTable(info, tables.ac[i], info.ac_huff_tbl_ptrs[i]);
        }
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].dc_tbl_no = source.info.comp_info[c].dc_tbl_no;
            info.comp_info[c].ac_tbl_no = source.info.comp_info[c].ac_tbl_no;
        }
    }

    static void CopyCodeTable(jpeg_compress_struct& info, const JHUFF_TBL* from, JHUFF_TBL*& to) {
        if (!from) return;
        if (!to) to = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(&info));
        std::memcpy(to->bits, from->bits, sizeof to->bits);
        std::memcpy(to->huffval, from->huffval, sizeof to->huffval);
        to->sent_table = FALSE;
    }

    // Sets `output` up to write the file's blocks as they are, progressive when the file
    // was, and writes the markers up to the metadata; a libjpeg step.
    void StartWriting(jpeg_compress_struct& info, jvirt_barray_ptr* coefficients, const JpegMetadataMarkers& markers,
                      const OutputCodeTables& tables) {
        info.restart_interval = source.info.restart_interval;
        if (source.info.progressive_mode) {
            jpeg_simple_progression(&info);
        } else if (!source.info.arith_code) {
            UseCodeTables(info, tables);
        } else {
            info.optimize_coding = TRUE;
        }
        PrepareForMetadataMarkers(info, markers);
        jpeg_write_coefficients(&info, coefficients);
        WriteMetadataMarkers(info, markers);
    }

    // Writes every block into `into`; a libjpeg step.
    void WriteAll(Compressor& output, StreamedJpeg& into, const JpegMetadataMarkers& markers) {
        jpeg_compress_struct& info = output.info;
        output.Create();
        into.Attach(info);
        jpeg_copy_critical_parameters(&source.info, &info);
        StartWriting(info, source.coefficients, markers, CompletedTables());
        jpeg_finish_compress(&info);
    }

    // Writes into `into` what WriteAll writes, for a picture of one blank MCU: the same
    // markers but for the frame's size; a libjpeg step.
    void WriteHeaders(Compressor& output, MemoryJpeg& into, const JpegMetadataMarkers& markers,
                      const OutputCodeTables& tables) {
        jpeg_compress_struct& info = output.info;
        output.Create();
        into.Attach(info);
        jpeg_copy_critical_parameters(&source.info, &info);
        info.image_width = static_cast<JDIMENSION>(mcuWidth);
        info.image_height = static_cast<JDIMENSION>(mcuHeight);
        const auto common = reinterpret_cast<j_common_ptr>(&info);
        auto* arrays = static_cast<jvirt_barray_ptr*>(
            info.mem->alloc_small(common, JPOOL_IMAGE, sizeof(jvirt_barray_ptr) * info.num_components));
        for (int c = 0; c < info.num_components; ++c) {
            const jpeg_component_info& component = source.info.comp_info[c];
            arrays[c] = info.mem->request_virt_barray(common, JPOOL_IMAGE, TRUE, JDIMENSION(component.h_samp_factor),
                                                      JDIMENSION(component.v_samp_factor),
                                                      JDIMENSION(component.v_samp_factor));
        }
        info.mem->realize_virt_arrays(common);
        for (int c = 0; c < info.num_components; ++c)
            for (int row = 0; row < source.info.comp_info[c].v_samp_factor; ++row)
                std::memset(info.mem->access_virt_barray(common, arrays[c], JDIMENSION(row), 1, TRUE)[0], 0,
                            sizeof(JBLOCK) * size_t(source.info.comp_info[c].h_samp_factor));
        StartWriting(info, arrays, markers, tables);
        jpeg_finish_compress(&info);
    }

    // The output's bytes up to its entropy-coded data: WriteAll's markers with `tables`,
    // written for one MCU and given the frame's size.
    Result<std::vector<uint8_t>> Headers(const JpegMetadataMarkers& markers, const OutputCodeTables& tables) {
        MemoryJpeg written;
        {
            Compressor output;
            if (!RunJpegStep(output.errors, [&] { WriteHeaders(output, written, markers, tables); }))
                return Fail(output.errors.Reason("cannot encode JPEG: "));
        }
        const std::span<const uint8_t> bytes = written.span();
        std::vector<uint8_t> headers = TakeSpareBytes();
        for (size_t at = 2; at + 4 <= bytes.size() && bytes[at] == 0xFF;) {
            const uint8_t marker = bytes[at + 1];
            const size_t end = at + 2 + (size_t(bytes[at + 2]) << 8 | bytes[at + 3]);
            if (end > bytes.size()) break;
            if (marker == 0xDA) {
                headers.assign(bytes.begin(), bytes.begin() + ptrdiff_t(end));
                return headers;
            }
            if (marker >= 0xC0 && marker <= 0xC2 && at + 9 <= bytes.size()) {
                unsigned char* frame = written.bytes;
                frame[at + 5] = uint8_t(height() >> 8), frame[at + 6] = uint8_t(height());
                frame[at + 7] = uint8_t(width() >> 8), frame[at + 8] = uint8_t(width());
            }
            at = end;
        }
        return Fail("cannot encode JPEG: its headers are not where they belong");
    }

    // Encodes `pixels` (rows of B, G, R, t from `rowsAt`) with the file's tables,
    // sampling and colour space; a libjpeg step.
    void EncodeRepainted(Compressor& encoder, MemoryJpeg& into, const Picture& picture, const CanvasRect& rows) {
        jpeg_compress_struct& info = encoder.info;
        encoder.Create();
        into.Attach(info);
        jpeg_copy_critical_parameters(&source.info, &info);
        info.image_width = static_cast<JDIMENSION>(rows.width);
        info.image_height = static_cast<JDIMENSION>(rows.height);
        info.input_components = 4;
        info.in_color_space = JCS_EXT_BGRX;
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = const_cast<uint8_t*>(picture.row(rows.y + static_cast<int32_t>(info.next_scanline))) +
                           size_t(rows.x) * Picture::kBytesPerPixel;
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
    }
};

JpegBlockEditor::JpegBlockEditor(std::unique_ptr<State> state) : state_(std::move(state)) {}
JpegBlockEditor::~JpegBlockEditor() = default;

int32_t JpegBlockEditor::width() const { return state_->width(); }
int32_t JpegBlockEditor::height() const { return state_->height(); }

Result<std::unique_ptr<JpegBlockEditor>> JpegBlockEditor::Open(std::span<const uint8_t> jpeg) {
    auto state = std::make_unique<State>();
    Decompressor& source = state->source;
    // Damaged data is left to the whole-picture decoder, which refuses it with the reason.
    source.errors.RefuseDamagedPictureData();
    if (!RunJpegStep(source.errors, [&] { ReadHeader(source, jpeg); }))
        return Fail(source.errors.Reason("cannot read JPEG: "));
    const jpeg_decompress_struct& info = source.info;
    if (info.data_precision != 8) return Fail("JPEG samples are not 8 bits");
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE && info.num_components == 1;
    const bool colour = info.jpeg_color_space == JCS_YCbCr && info.num_components == 3;
    if (!grey && !colour) return Fail("JPEG is neither grey nor YCbCr");
    if (!FullResolutionChroma(info)) return Fail("JPEG chroma is subsampled unlike the encoder's outputs");
    // The decoders' limits, before the coefficient arrays of the whole picture are made.
    if (Status size = CheckPictureSize(info.image_width, info.image_height); !size) return Fail(size.reason());
    if (HasUnusableQuantisationStep(info)) return Fail("JPEG quantisation table holds a step the encoder cannot use");
    state->mcuWidth = info.max_h_samp_factor * DCTSIZE;
    state->mcuHeight = info.max_v_samp_factor * DCTSIZE;
    state->CompleteCodeTables();
    // Where the splice cannot be planned, every coefficient is read and written again.
    if (Result<std::unique_ptr<JpegScanSplice>> splice = JpegScanSplice::Plan(info, jpeg))
        state->splice = std::move(splice).value();
    return std::unique_ptr<JpegBlockEditor>(new JpegBlockEditor(std::move(state)));
}

Status JpegBlockEditor::ReadBlocks(const CanvasRect& area, Reading reading) {
    State& state = *state_;
    if (state.splice && reading == Reading::KeepingBits) {
        // A scan the splice cannot read is left to libjpeg, which refuses it if damaged.
        const CanvasRect changed = state.InMcus(state.McuArea(area, 0));
        const CanvasRect window = state.InMcus(state.McuArea(area, 1));
        if (state.splice->Read(changed, window)) {
            state.changedMcus = changed;
            return {};
        }
    }
    state.splice.reset();
    return state.ReadEveryCoefficient();
}

bool JpegBlockEditor::CopiesBits() const { return state_->splice != nullptr; }

CanvasRect JpegBlockEditor::BlockArea(const CanvasRect& area) const { return state_->McuArea(area, 0); }

Status JpegBlockEditor::Repaint(const CanvasRect& area, const RepaintPixels& repaint) {
    State& state = *state_;
    const CanvasRect blocks = state.McuArea(area, 0);
    if (blocks.empty()) return {};
    const CanvasRect surroundings = state.McuArea(area, 1);

    MemoryJpeg excerptBytes;
    {
        Compressor excerpt;
        if (!RunJpegStep(excerpt.errors, [&] { state.WriteExcerpt(excerpt, excerptBytes, surroundings); }))
            return Fail(excerpt.errors.Reason("cannot copy JPEG blocks: "));
    }
    Result<SharedPicture> decoded = DecodeJpeg(excerptBytes.span());
    if (!decoded) return Fail(decoded.reason());
    const Result<SharedPicture> repainted = repaint(decoded.value(), surroundings);
    if (!repainted) return Fail(repainted.reason());

    MemoryJpeg repaintedBytes;
    {
        Compressor encoder;
        const CanvasRect rows{blocks.x - surroundings.x, blocks.y - surroundings.y, blocks.width, blocks.height};
        if (!RunJpegStep(encoder.errors, [&] { state.EncodeRepainted(encoder, repaintedBytes, *repainted.value(), rows); }))
            return Fail(encoder.errors.Reason("cannot encode JPEG: "));
    }
    Decompressor readBack;
    if (!RunJpegStep(readBack.errors, [&] {
            ReadCoefficients(readBack, repaintedBytes.span());
            state.CopyMcus(state.InMcus(blocks), reinterpret_cast<j_common_ptr>(&readBack.info), readBack.coefficients,
                           true);
        }))
        return Fail(readBack.errors.Reason("cannot copy JPEG blocks: "));
    return {};
}

Status JpegBlockEditor::Write(const JpegMetadataMarkers& markers, AtomicFileWriter& writer) {
    State& state = *state_;
    if (state.splice) {
        // The file's own tables where they code the change, else tables completed where
        // they have room; where neither keeps the file's codes, every block is coded again.
        for (const OutputCodeTables& tables : {state.FileTables(), state.CompletedTables()}) {
            if (!state.splice->CanWrite(tables)) continue;
            Result<std::vector<uint8_t>> output = state.Headers(markers, tables);
            if (!output) return Fail(output.reason());
            if (Status spliced = state.splice->Write(tables, output.value()); !spliced) return spliced;
            const Status written = writer.Write(output.value());
            GiveBackSpareBytes(std::move(output).value());
            return written;
        }
        if (Status left = state.LeaveSplice(state.changedMcus); !left) return left;
    }
    // The input's own code tables, completed, keep the file its size without a counting
    // pass over all blocks.
    Compressor output;
    StreamedJpeg file(writer);
    if (!RunJpegStep(output.errors, [&] { state.WriteAll(output, file, markers); }))
        return Fail(output.errors.Reason("cannot encode JPEG: "));
    return {};
}

}  // namespace quorvane
