#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "canvas/canvas_geometry.h"
#include "encode/jpeg_entropy_bits.h"
#include "encode/jpeg_huffman.h"
#include "result/result.h"

namespace quorvane {

// The code tables a baseline file is written with, by their index in the file.
struct OutputCodeTables {
    std::array<const JHUFF_TBL*, NUM_HUFF_TBLS> dc{}, ac{};
};

// Rewrites a baseline scan with some of its MCUs coded anew and every other MCU's bits
// carried over: the scan is read (symbol lengths only, but for the MCUs whose
// coefficients are asked for) to find where each MCU starts and where the data ends,
// whose last byte's padding must be redone, and to refuse damaged data as a decoder
// would; the bits between changed MCUs are appended shifted, with stuffing redone, and
// the first MCU after each changed run is coded again for its new DC predictions.
// Restart intervals without changed MCUs are copied as bytes.
class JpegScanSplice {
public:
    // For the scan libjpeg found after reading the header of `jpeg` into `info`. Fails
    // when the scan is not one sequential Huffman scan of every component ending the file.
    static Result<std::unique_ptr<JpegScanSplice>> Plan(const jpeg_decompress_struct& info,
                                                         std::span<const uint8_t> jpeg);
    ~JpegScanSplice();

    // Reads the scan, keeping the coefficients of the MCUs in `window` (in MCUs) and of
    // the MCUs beside those of `changed`, which the window must hold. Fails for damaged
    // data, and for data that decoders may read in different ways or whose values 8-bit
    // JPEG cannot code again: a full decoder then decides.
    Status Read(const CanvasRect& changed, const CanvasRect& window);

    // A block (8 x 8 coefficients, natural order) of the frame's component `component` at block
    // column and row, among those Read kept; null for others.
    int16_t* Block(int component, uint32_t column, uint32_t row);

    // Whether the scan can be written with `tables`: every code of the file's own tables
    // keeps its bits in them, so the carried bits read as before, and they code what the
    // changed MCUs and those after each changed run need.
    bool CanWrite(const OutputCodeTables& tables) const;

    // Appends the scan's entropy-coded data, with the kept coefficients of the changed
    // MCUs, and the end of image; CanWrite(tables) must hold.
    Status Write(const OutputCodeTables& tables, std::vector<uint8_t>& out) const;

    struct Component {
        int fileIndex = 0;                       // in the frame's components
        int h = 1, v = 1;                        // blocks per MCU across and down
        uint32_t widthInBlocks = 0, heightInBlocks = 0;
        int firstBlock = 0;                      // in an MCU
        int dcTable = 0, acTable = 0;
        const HuffmanDecoder* dcDecoder = nullptr;
        const HuffmanDecoder* acDecoder = nullptr;
    };

private:
    JpegScanSplice() = default;
    int64_t McuCount() const { return mcusPerRow_ * mcuRows_; }
    bool Changed(int64_t mcu) const;
    bool KeptAt(int64_t x, int64_t y) const;
    bool IsDummy(int64_t mcu, int block) const;
    Status ReadInterval(size_t interval, int64_t last);
    struct Encoders;
    bool MakeEncoders(const OutputCodeTables& tables, Encoders& encoders) const;
    bool WriteInterval(size_t interval, const Encoders& encoders, BitWriter& writer, bool changedOnly) const;
    bool WriteMcu(BitWriter& writer, const Encoders& encoders, int64_t mcu, std::vector<int>& predictions) const;

    std::span<const uint8_t> scan_;  // from the first byte after the scan's header
    EntropyData data_;
    std::vector<Component> components_;
    std::vector<int> blockComponent_;  // of each block of an MCU
    int64_t mcusPerRow_ = 0, mcuRows_ = 0, restartInterval_ = 0;
    std::array<HuffmanDecoder, 2 * NUM_HUFF_TBLS> decoders_;
    OutputCodeTables fileTables_;

    CanvasRect changed_{}, window_{};
    std::unordered_map<int64_t, std::vector<int16_t>> kept_;  // coefficients by MCU
    std::vector<size_t> starts_;          // the bit where each MCU of a changed interval starts
    std::vector<size_t> intervalEnds_;    // the bit after its last MCU, for changed intervals
    std::vector<bool> changedIntervals_;
};

}  // namespace quorvane
