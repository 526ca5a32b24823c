/*
 * Rewrites a sequential Huffman-coded JPEG scan so that only changed MCUs are coded anew, carrying
 * the rest over as stored bytes or copied bits. Plan checks the scan's coding, lays out each MCU's
 * blocks and builds decoders. Read then decodes every restart interval, noting where each MCU's
 * bits start and keeping coefficients for the window and for the MCUs beside each changed run,
 * which Block hands out for editing. Write copies unchanged intervals byte for byte and, in
 * changed ones, codes each changed MCU and the one after each run afresh between copied bits;
 * CanWrite does that coding as a dry run. Read must follow Plan, and Block, CanWrite and Write
 * must follow Read.
 */
#include "encode/jpeg_scan_splice.h"

#include <algorithm>

namespace quorvane {
namespace {

constexpr int kBlockSize = 64;
constexpr uint8_t kMarker = 0xFF, kFirstRestart = 0xD0, kEndOfImage = 0xD9;

bool Inside(const CanvasRect& rect, int64_t x, int64_t y) {
    return x >= rect.x && x < rect.right() && y >= rect.y && y < rect.bottom();
}

// Whether a block holds only what 8-bit JPEG can code again: a DC value of 11 bits (so
// that the difference of two fits the largest DC size) and AC values of 10.
bool CodableAgain(const int16_t* block) {
    if (block[0] < -1024 || block[0] > 1023) return false;
    for (int k = 1; k < kBlockSize; ++k)
        if (block[k] < -1023 || block[k] > 1023) return false;
    return true;
}

}  // namespace

// The encoders of the output's tables and the codes of each scan component's blocks.
struct JpegScanSplice::Encoders {
    // DC encoders come first, then AC ones at NUM_HUFF_TBLS plus the table number; components
    // points into tables, so a filled Encoders must stay where it is.
    std::array<HuffmanEncoder, 2 * NUM_HUFF_TBLS> tables;
    std::vector<BlockCodes> components;
};

Result<std::unique_ptr<JpegScanSplice>> JpegScanSplice::Plan(const jpeg_decompress_struct& info,
                                                              std::span<const uint8_t> jpeg) {
    // Only a single pass of all 64 Huffman-coded coefficients passes, with no successive
    // approximation.
    if (info.progressive_mode || info.arith_code || info.Ss != 0 || info.Se != DCTSIZE2 - 1 || info.Ah != 0 ||
        info.Al != 0)
        return Fail("JPEG is not sequential Huffman-coded");
    if (info.comps_in_scan != info.num_components) return Fail("JPEG scan does not hold every component");
    std::unique_ptr<JpegScanSplice> splice(new JpegScanSplice());
    const bool interleaved = info.comps_in_scan > 1;
    for (size_t i = 0; i < NUM_HUFF_TBLS; ++i) {
        splice->fileTables_.dc[i] = info.dc_huff_tbl_ptrs[i];
        splice->fileTables_.ac[i] = info.ac_huff_tbl_ptrs[i];
    }
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const jpeg_component_info& component = *info.cur_comp_info[i];
        Component scanned;
        // Its position in comp_info, by which Block finds it later.
        scanned.fileIndex = int(info.cur_comp_info[i] - info.comp_info);
        // A scan of one component has one block per MCU, and the check below also requires that
        // component to be sampled 1 by 1.
        scanned.h = interleaved ? component.h_samp_factor : 1;
        scanned.v = interleaved ? component.v_samp_factor : 1;
        if (!interleaved && (component.h_samp_factor != 1 || component.v_samp_factor != 1))
            return Fail("JPEG single component is sampled unlike its picture");
        scanned.widthInBlocks = component.width_in_blocks;
        scanned.heightInBlocks = component.height_in_blocks;
        scanned.firstBlock = int(splice->blockComponent_.size());
        // Lists an MCU's blocks in order by component: luma sampled 2 by 2 and two chroma
        // components at 1 by 1 give 0,0,0,0,1,2.
        splice->blockComponent_.insert(splice->blockComponent_.end(), size_t(scanned.h * scanned.v), i);
        scanned.dcTable = component.dc_tbl_no;
        scanned.acTable = component.ac_tbl_no;
        if (scanned.dcTable < 0 || scanned.dcTable >= NUM_HUFF_TBLS || scanned.acTable < 0 ||
            scanned.acTable >= NUM_HUFF_TBLS)
            return Fail("JPEG code table missing");
        const JHUFF_TBL* dc = info.dc_huff_tbl_ptrs[scanned.dcTable];
        const JHUFF_TBL* ac = info.ac_huff_tbl_ptrs[scanned.acTable];
        HuffmanDecoder& dcDecoder = splice->decoders_[size_t(scanned.dcTable)];
        HuffmanDecoder& acDecoder = splice->decoders_[size_t(NUM_HUFF_TBLS + scanned.acTable)];
        if (!dc || !ac || !dcDecoder.Build(*dc) || !acDecoder.Build(*ac)) return Fail("JPEG code table is not a prefix code");
        scanned.dcDecoder = &dcDecoder;
        scanned.acDecoder = &acDecoder;
        splice->components_.push_back(scanned);
    }
    if (interleaved) {
        // The grid rounds up: 1000 pixels wide with a largest factor of 2 gives 16-pixel MCUs, 63
        // per row.
        const int64_t mcuWidth = int64_t{info.max_h_samp_factor} * DCTSIZE;
        const int64_t mcuHeight = int64_t{info.max_v_samp_factor} * DCTSIZE;
        splice->mcusPerRow_ = (int64_t{info.image_width} + mcuWidth - 1) / mcuWidth;
        splice->mcuRows_ = (int64_t{info.image_height} + mcuHeight - 1) / mcuHeight;
    } else {
        // Without interleaving an MCU is one block, so the grid is the component's blocks.
        splice->mcusPerRow_ = splice->components_[0].widthInBlocks;
        splice->mcuRows_ = splice->components_[0].heightInBlocks;
    }
    splice->restartInterval_ = info.restart_interval;

    // libjpeg has read the scan's header and stands at its first byte.
    const size_t start = size_t(info.src->next_input_byte - jpeg.data());
    if (start > jpeg.size()) return Fail("JPEG scan lies outside the file");
    splice->scan_ = jpeg.subspan(start);
    Result<EntropyData> data = SplitEntropyData(splice->scan_);
    if (!data) return Fail(data.reason());
    splice->data_ = std::move(data).value();
    // With restarts every 16 MCUs, 100 MCUs must come in 7 intervals; without restarts, in one.
    const int64_t intervals =
        splice->restartInterval_ ? (splice->McuCount() + splice->restartInterval_ - 1) / splice->restartInterval_ : 1;
    if (int64_t(splice->data_.intervals.size()) != intervals) return Fail("JPEG scan has restart intervals missing or extra");
    return splice;
}

JpegScanSplice::~JpegScanSplice() { GiveBackSpareBytes(std::move(data_.bits)); }

bool JpegScanSplice::Changed(int64_t mcu) const {
    return mcu >= 0 && mcu < McuCount() && Inside(changed_, mcu % mcusPerRow_, mcu / mcusPerRow_);
}

// Kept: the window for the decode around the change, and the MCUs before and after each
// changed run, whose last DC values predict it and whose first ones it predicts.
bool JpegScanSplice::KeptAt(int64_t x, int64_t y) const {
    if (Inside(window_, x, y)) return true;
    // Before: the next MCU in scan order, at the right or first in the next row, is changed;
    // after: the previous one, at the left or last in the row above, is.
    const bool before = x + 1 < mcusPerRow_ ? Inside(changed_, x + 1, y) : Inside(changed_, 0, y + 1);
    const bool after = x > 0 ? Inside(changed_, x - 1, y) : Inside(changed_, mcusPerRow_ - 1, y - 1);
    return before || after;
}

// A block of an MCU at the picture's right or bottom edge that lies outside the component.
bool JpegScanSplice::IsDummy(int64_t mcu, int block) const {
    // For a 2 by 2 component in MCU column 5, its fourth block (inComponent 3) lies at block
    // column 11 and at row 2 times the MCU row plus 1.
    const Component& component = components_[size_t(blockComponent_[size_t(block)])];
    const int inComponent = block - component.firstBlock;
    const int64_t column = mcu % mcusPerRow_ * component.h + inComponent % component.h;
    const int64_t row = mcu / mcusPerRow_ * component.v + inComponent / component.h;
    return column >= component.widthInBlocks || row >= component.heightInBlocks;
}

Status JpegScanSplice::Read(const CanvasRect& changed, const CanvasRect& window) {
    changed_ = changed;
    window_ = window;
    kept_.clear();
    const int64_t count = McuCount();
    const int64_t perInterval = restartInterval_ ? restartInterval_ : count;
    starts_.assign(size_t(count), 0);
    intervalEnds_.assign(data_.intervals.size(), 0);
    changedIntervals_.assign(data_.intervals.size(), false);
    for (size_t interval = 0; interval < data_.intervals.size(); ++interval) {
        const int64_t first = int64_t(interval) * perInterval;
        const int64_t end = std::min(first + perInterval, count);
        bool changedHere = false;
        // Each row of the changed rectangle covers MCU numbers row times mcusPerRow_ plus x up to
        // plus right(), exclusive; the interval is changed when one such range meets [first, end).
        for (int64_t row = changed_.y; row < changed_.bottom() && !changedHere; ++row)
            changedHere = row * mcusPerRow_ + changed_.right() > first && row * mcusPerRow_ + changed_.x < end;
        changedIntervals_[interval] = changedHere;
        // Every interval is read to its end, so that damaged data is refused wherever it
        // lies, as a full decoder refuses it; those without the change are copied as bytes.
        if (Status read = ReadInterval(interval, end - 1); !read) return read;
    }
    return {};
}

Status JpegScanSplice::ReadInterval(size_t interval, int64_t last) {
    const EntropyInterval& bytes = data_.intervals[interval];
    const int64_t perInterval = restartInterval_ ? restartInterval_ : McuCount();
    const int64_t first = int64_t(interval) * perInterval;
    const size_t end = bytes.end * 8;
    BitReader reader(data_.bits.data(), bytes.begin * 8);
    // DC predictions start from zero in every interval, as after a restart marker.
    std::vector<int> dc(components_.size(), 0);
    const int blocks = int(blockComponent_.size());
    int64_t x = first % mcusPerRow_, y = first / mcusPerRow_;
    for (int64_t mcu = first; mcu <= last; ++mcu) {
        starts_[size_t(mcu)] = reader.position();
        int16_t* coefficients = nullptr;
        // Only kept MCUs are decoded into coefficients; others are moved past, but their DC
        // differences are still summed so that later kept blocks get absolute DC values.
        if (KeptAt(x, y)) {
            std::vector<int16_t>& kept = kept_[mcu];
            // Zeroed because ReadBlock sets only the AC coefficients the data codes.
            kept.assign(size_t(blocks * kBlockSize), 0);
            coefficients = kept.data();
        }
        for (int block = 0; block < blocks; ++block) {
            const int component = blockComponent_[size_t(block)];
            int16_t* coefficient = coefficients ? coefficients + block * kBlockSize : nullptr;
            int difference = 0;
            const Component& scanned = components_[size_t(component)];
            const BlockRead read =
                coefficient ? ReadBlock(reader, *scanned.dcDecoder, *scanned.acDecoder, difference, coefficient)
                            : SkipBlock(reader, *scanned.dcDecoder, *scanned.acDecoder, difference);
            if (read == BlockRead::BadCode) return Fail("JPEG data holds a code its tables lack");
            if (read == BlockRead::Overrun) return Fail("JPEG block runs past its last coefficient");
            // A read may run into the zero bytes past the interval's end, so the position is
            // checked after each block.
            if (reader.position() > end) return Fail("JPEG data ends early");
            dc[size_t(component)] += difference;
            if (!coefficient) continue;
            // The stored DC is absolute, the running sum of differences, clamped to int16.
            coefficient[0] = int16_t(std::clamp(dc[size_t(component)], -32768, 32767));
            if (!CodableAgain(coefficient)) return Fail("JPEG coefficients lie outside what 8-bit JPEG can code");
        }
        if (++x == mcusPerRow_) x = 0, ++y;
    }
    // A decoder counts whole bytes left before the marker as damage.
    if (end - reader.position() >= 8) return Fail("JPEG data holds bytes past its last block");
    intervalEnds_[interval] = reader.position();
    return {};
}

int16_t* JpegScanSplice::Block(int component, uint32_t column, uint32_t row) {
    const auto found = std::ranges::find(components_, component, &Component::fileIndex);
    if (found == components_.end()) return nullptr;
    const Component& scanned = *found;
    // With a 2 by 2 component, block column 5, row 3 lies in MCU row 1, column 2, as its block 3.
    const int64_t mcu = int64_t{row / uint32_t(scanned.v)} * mcusPerRow_ + column / uint32_t(scanned.h);
    const auto kept = kept_.find(mcu);
    if (kept == kept_.end()) return nullptr;
    const int block = scanned.firstBlock + int(row % uint32_t(scanned.v)) * scanned.h + int(column % uint32_t(scanned.h));
    return kept->second.data() + block * kBlockSize;
}

bool JpegScanSplice::MakeEncoders(const OutputCodeTables& tables, Encoders& encoders) const {
    for (const Component& component : components_) {
        const auto dc = size_t(component.dcTable), ac = size_t(component.acTable);
        HuffmanEncoder& dcEncoder = encoders.tables[dc];
        HuffmanEncoder& acEncoder = encoders.tables[NUM_HUFF_TBLS + ac];
        if (!tables.dc[dc] || !tables.ac[ac] || !dcEncoder.Build(*tables.dc[dc]) || !acEncoder.Build(*tables.ac[ac]))
            return false;
        // The output tables must give every symbol of the file's tables its old code, since copied
        // bits must read alike; fileTables_ points into the decompressor, whose tables must still
        // exist here.
        if (!dcEncoder.Keeps(*fileTables_.dc[dc]) || !acEncoder.Keeps(*fileTables_.ac[ac])) return false;
        encoders.components.push_back({&dcEncoder, &acEncoder});
    }
    return true;
}

bool JpegScanSplice::CanWrite(const OutputCodeTables& tables) const {
    // Codes the changed intervals into scratch with no bits copied, only to learn whether the
    // output tables have every symbol they need.
    Encoders encoders;
    if (!MakeEncoders(tables, encoders)) return false;
    std::vector<uint8_t> scratch;
    for (size_t interval = 0; interval < data_.intervals.size(); ++interval) {
        BitWriter writer(scratch);
        if (changedIntervals_[interval] && !WriteInterval(interval, encoders, writer, true)) return false;
        scratch.clear();
    }
    return true;
}

Status JpegScanSplice::Write(const OutputCodeTables& tables, std::vector<uint8_t>& out) const {
    Encoders encoders;
    if (!MakeEncoders(tables, encoders)) return Fail("JPEG code tables would move the file's codes");
    out.reserve(out.size() + scan_.size() + scan_.size() / 16);
    for (size_t interval = 0; interval < data_.intervals.size(); ++interval) {
        // Restart markers cycle through RST0 to RST7: the marker before interval 9 is RST0 again.
        if (interval > 0) {
            out.push_back(kMarker);
            out.push_back(uint8_t(kFirstRestart + (interval - 1) % 8));
        }
        const EntropyInterval& bytes = data_.intervals[interval];
        if (!changedIntervals_[interval]) {
            // Stored bytes keep their stuffing and end before the next marker, so they go out as
            // they are.
            out.insert(out.end(), scan_.begin() + ptrdiff_t(bytes.storedBegin), scan_.begin() + ptrdiff_t(bytes.storedEnd));
            continue;
        }
        BitWriter writer(out);
        if (!WriteInterval(interval, encoders, writer, false)) return Fail("JPEG code tables lack a code the change needs");
        writer.PadToByte();
    }
    out.push_back(kMarker);
    out.push_back(kEndOfImage);
    return {};
}

// Codes the changed MCUs of one interval and the MCU after each changed run anew, and
// carries the bits of the others over, unless `codedOnly`.
bool JpegScanSplice::WriteInterval(size_t interval, const Encoders& encoders, BitWriter& writer,
                                   bool codedOnly) const {
    const int64_t perInterval = restartInterval_ ? restartInterval_ : McuCount();
    const int64_t first = int64_t(interval) * perInterval;
    const int64_t end = std::min(first + perInterval, McuCount());
    std::vector<int> predictions(components_.size(), 0);
    // copyFrom is the first bit not yet written out; bits from there to the next MCU coded anew
    // are copied in one piece.
    size_t copyFrom = starts_[size_t(first)];
    bool previousWritten = false;
    for (int64_t mcu = first; mcu < end; ++mcu) {
        // An MCU is coded anew when changed or right after a changed one, whose new DC values its
        // differences follow; an interval's first MCU follows a restart and needs no such rewrite.
        if (!Changed(mcu) && (mcu == first || !Changed(mcu - 1))) {
            previousWritten = false;
            continue;
        }
        if (mcu > first && !codedOnly) writer.Copy(data_.bits.data(), copyFrom, starts_[size_t(mcu)]);
        // Reached only for a changed MCU after a copied one, which KeptAt kept for this; at the
        // interval's start predictions stay zero.
        if (mcu > first && !previousWritten) {
            // The copied MCU before ends with the file's own DC values.
            const std::vector<int16_t>& before = kept_.at(mcu - 1);
            // A component's last block in the MCU wins, as the one its next block is predicted
            // from.
            for (size_t block = 0; block < blockComponent_.size(); ++block)
                predictions[size_t(blockComponent_[block])] = before[block * kBlockSize];
        }
        if (!WriteMcu(writer, encoders, mcu, predictions)) return false;
        copyFrom = mcu + 1 < end ? starts_[size_t(mcu + 1)] : intervalEnds_[interval];
        previousWritten = true;
    }
    // The bits after the last MCU coded anew, up to the end of the interval's last block; the
    // padding is left to PadToByte.
    if (!codedOnly) writer.Copy(data_.bits.data(), copyFrom, intervalEnds_[interval]);
    return true;
}

// Codes one MCU from its kept coefficients after the DC values `predictions`, which it
// updates. A changed MCU's blocks outside the picture are coded as libjpeg's encoder
// codes them: no AC values, the DC value of the block before.
bool JpegScanSplice::WriteMcu(BitWriter& writer, const Encoders& encoders, int64_t mcu,
                              std::vector<int>& predictions) const {
    const std::vector<int16_t>& coefficients = kept_.at(mcu);
    const bool changed = Changed(mcu);
    // Only its DC value is ever set, so its AC values stay zero for every use.
    int16_t dummy[kBlockSize] = {};
    // Runs over all of the MCU's blocks in order, whatever their component, starting at zero.
    int previousDc = 0;
    for (size_t block = 0; block < blockComponent_.size(); ++block) {
        const auto component = size_t(blockComponent_[block]);
        const int16_t* coefficient = coefficients.data() + block * kBlockSize;
        if (changed && IsDummy(mcu, int(block))) {
            dummy[0] = int16_t(previousDc);
            coefficient = dummy;
        }
        if (!WriteBlock(writer, encoders.components[component], coefficient, predictions[component])) return false;
        predictions[component] = coefficient[0];
        previousDc = coefficient[0];
    }
    return true;
}

}  // namespace quorvane
