#include "encode/jpeg_block_edit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "encode/jpeg_code_table.h"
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

// Copies `rows` x `columns` blocks of one component from (fromRow, fromColumn) of one
// coefficient array to (toRow, toColumn) of another, a row at a time as the arrays
// allow; a libjpeg step.
struct BlockCopy {
    j_common_ptr fromInfo;
    jvirt_barray_ptr from;
    JDIMENSION fromRow, fromColumn;
    j_common_ptr toInfo;
    jvirt_barray_ptr to;
    JDIMENSION toRow, toColumn;
    JDIMENSION rows, columns;
};

void CopyBlocks(const BlockCopy& copy) {
    for (JDIMENSION row = 0; row < copy.rows; ++row) {
        JBLOCKARRAY source = copy.fromInfo->mem->access_virt_barray(copy.fromInfo, copy.from, copy.fromRow + row, 1, FALSE);
        JBLOCKARRAY target = copy.toInfo->mem->access_virt_barray(copy.toInfo, copy.to, copy.toRow + row, 1, TRUE);
        std::memcpy(target[0] + copy.toColumn, source[0] + copy.fromColumn, sizeof(JBLOCK) * copy.columns);
    }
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

    // Copies the blocks of the whole MCUs `mcus` (in MCU units) between the file's
    // coefficients and another compression's, which start with the first of them.
    void CopyMcus(const CanvasRect& mcus, j_common_ptr otherInfo, jvirt_barray_ptr* other, bool intoFile) {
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
            const auto fileInfo = reinterpret_cast<j_common_ptr>(&source.info);
            if (intoFile) {
                CopyBlocks({otherInfo, other[c], 0, 0, fileInfo, source.coefficients[c], fileRow, fileColumn, rows,
                            columns});
            } else {
                CopyBlocks({fileInfo, source.coefficients[c], fileRow, fileColumn, otherInfo, other[c], 0, 0, rows,
                            columns});
            }
        }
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

    // Gives the compressor the code tables the file was read with, as far as it has them,
    // with codes added for whatever the repainted blocks may need.
    void UseFileCodeTables(jpeg_compress_struct& info) const {
        for (int i = 0; i < NUM_HUFF_TBLS; ++i) {
            CopyCodeTable(info, source.info.dc_huff_tbl_ptrs[i], info.dc_huff_tbl_ptrs[i], CodedValues::Dc);
            CopyCodeTable(info, source.info.ac_huff_tbl_ptrs[i], info.ac_huff_tbl_ptrs[i], CodedValues::Ac);
        }
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].dc_tbl_no = source.info.comp_info[c].dc_tbl_no;
            info.comp_info[c].ac_tbl_no = source.info.comp_info[c].ac_tbl_no;
        }
    }

    static void CopyCodeTable(jpeg_compress_struct& info, const JHUFF_TBL* from, JHUFF_TBL*& to,
                              CodedValues values) {
        if (!from) return;
        if (!to) to = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(&info));
        std::memcpy(to->bits, from->bits, sizeof to->bits);
        std::memcpy(to->huffval, from->huffval, sizeof to->huffval);
        CompleteCodeTable(*to, values);
        to->sent_table = FALSE;
    }

    // Writes every block into `into`, progressive when the file was; a libjpeg step.
    void WriteAll(Compressor& output, StreamedJpeg& into, const JpegMetadataMarkers& markers) {
        jpeg_compress_struct& info = output.info;
        output.Create();
        into.Attach(info);
        jpeg_copy_critical_parameters(&source.info, &info);
        info.restart_interval = source.info.restart_interval;
        if (source.info.progressive_mode) {
            jpeg_simple_progression(&info);
        } else if (!source.info.arith_code) {
            UseFileCodeTables(info);
        } else {
            info.optimize_coding = TRUE;
        }
        PrepareForMetadataMarkers(info, markers);
        jpeg_write_coefficients(&info, source.coefficients);
        WriteMetadataMarkers(info, markers);
        jpeg_finish_compress(&info);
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
    if (!RunJpegStep(source.errors, [&] { source.coefficients = jpeg_read_coefficients(&source.info); }))
        return Fail(source.errors.Reason("cannot read JPEG: "));
    // A table may be defined again between the scans of a progressive file; the encoder
    // takes the last one, so it is checked again once every scan is read.
    if (HasUnusableQuantisationStep(info)) return Fail("JPEG quantisation table holds a step the encoder cannot use");
    bool inRange = false;
    if (!RunJpegStep(source.errors, [&] { inRange = CoefficientsInRange(source.info, source.coefficients); }))
        return Fail(source.errors.Reason("cannot read JPEG: "));
    if (!inRange) return Fail("JPEG coefficients lie outside what 8-bit JPEG can code");
    state->mcuWidth = info.max_h_samp_factor * DCTSIZE;
    state->mcuHeight = info.max_v_samp_factor * DCTSIZE;
    return std::unique_ptr<JpegBlockEditor>(new JpegBlockEditor(std::move(state)));
}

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
    // The input's own code tables, completed, keep the file its size without a counting
    // pass over all blocks.
    Compressor output;
    StreamedJpeg file(writer);
    if (!RunJpegStep(output.errors, [&] { state_->WriteAll(output, file, markers); }))
        return Fail(output.errors.Reason("cannot encode JPEG: "));
    return {};
}

}  // namespace quorvane
