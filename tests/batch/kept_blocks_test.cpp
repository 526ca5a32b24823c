#include <gtest/gtest.h>
#include "picture/picture_limits.h"
#include "encode/jpeg_block_edit.h"
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "batch/batch_job.h"
#include "batch/watermark_composition.h"
#include "canvas/composition_canvas.h"
#include "picture/decode_picture.h"
#include "picture/upright_decode.h"
#include "picture/upright_picture.h"
#include "storage/file_io.h"
#include "test_exif_block.h"
#include "test_jpeg_file.h"
#include "test_batch_files.h"
#include "test_mark.h"
#include "test_png_file.h"

namespace quorvane {
namespace {
using testing_files::ReadBytes;
namespace fs = std::filesystem;

// How a fixture is stored: luma sampling factors (chroma at 1 x 1), or grey.
struct Storage {
    const char* name;
    int h, v;
    bool grey;
};
constexpr Storage kStorages[] = {{"4:4:4", 1, 1, false}, {"4:2:2", 2, 1, false}, {"4:2:0", 2, 2, false},
                                 {"grey", 1, 1, true}};

struct Coding {
    const char* name;
    bool progressive;
    int restartRows;
};
constexpr Coding kCodings[] = {{"baseline", false, 0}, {"progressive", true, 0}, {"restarts", false, 1}};

constexpr int32_t kStoredWidth = 70, kStoredHeight = 53;  // neither a whole number of MCUs
constexpr int kQuality = 85;
// Mean difference per channel (of 255) that the block path may lose beyond the whole-photo
// path for a turned photo: the two encode on different MCU grids, so on this photo, all
// fine detail, their losses over the mark's few hundred pixels differ by up to about 3
// either way. A mark turned or placed wrongly is off by tens.
constexpr double kExtraLoss = 4;

// Detail everywhere, so that every block has coefficients to lose.
SharedPicture Photo() {
    auto picture = Picture::Allocate(kStoredWidth, kStoredHeight);
    for (int32_t y = 0; y < kStoredHeight; ++y)
        for (int32_t x = 0; x < kStoredWidth; ++x) {
            uint8_t* p = picture->row(y) + x * 4;
            p[0] = uint8_t(x * 5 + (y % 3) * 40);
            p[1] = uint8_t(y * 7 + (x * y) % 23);
            p[2] = uint8_t((x + y) * 3 + ((x ^ y) & 8) * 9);
            p[3] = 0;
        }
    return picture;
}

// One colour everywhere: a photo whose code tables, fitted to it, have few codes.
SharedPicture FlatPhoto() {
    auto picture = Picture::Allocate(kStoredWidth, kStoredHeight);
    for (int32_t y = 0; y < kStoredHeight; ++y)
        for (int32_t x = 0; x < kStoredWidth; ++x) {
            uint8_t* p = picture->row(y) + x * 4;
            p[0] = 40, p[1] = 120, p[2] = 200, p[3] = 0;
        }
    return picture;
}

std::vector<uint8_t> Encode(const Picture& picture, const Storage& storage, const Coding& coding,
                            const std::vector<uint8_t>& exif) {
    return testing_files::EncodeJpeg(picture, kQuality, exif, {},
                                     {storage.h, storage.v, storage.grey, coding.progressive, coding.restartRows});
}

// One block that differs between two files, with the MCU it belongs to.
struct ChangedBlock {
    int component, mcuX, mcuY;
};

struct BlockComparison {
    std::vector<ChangedBlock> changed;
    int mcuWidth = 0, mcuHeight = 0;  // in pixels
    size_t blocks = 0;                // in all components
    bool progressive = false;
    bool sameLayout = false;
};

// Reads both files' coefficients through libjpeg and lists every block that differs.
BlockComparison CompareBlocks(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    struct Read {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        jvirt_barray_ptr* arrays = nullptr;
        explicit Read(const std::vector<uint8_t>& bytes) {
            info.err = jpeg_std_error(&errors);
            errors.error_exit = [](j_common_ptr) { std::abort(); };
            jpeg_create_decompress(&info);
            jpeg_mem_src(&info, bytes.data(), bytes.size());
            jpeg_read_header(&info, TRUE);
            arrays = jpeg_read_coefficients(&info);
        }
        ~Read() { jpeg_destroy_decompress(&info); }
        const JCOEF* Block(int c, JDIMENSION x, JDIMENSION y) {
            return info.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&info), arrays[c], y, 1, FALSE)[0][x];
        }
    } first(a), second(b);
    BlockComparison comparison;
    comparison.mcuWidth = first.info.max_h_samp_factor * 8;
    comparison.mcuHeight = first.info.max_v_samp_factor * 8;
    comparison.progressive = second.info.progressive_mode;
    comparison.sameLayout = first.info.num_components == second.info.num_components &&
                            first.info.image_width == second.info.image_width &&
                            first.info.image_height == second.info.image_height;
    if (!comparison.sameLayout) return comparison;
    for (int c = 0; c < first.info.num_components; ++c) {
        const jpeg_component_info& component = first.info.comp_info[c];
        for (JDIMENSION y = 0; y < component.height_in_blocks; ++y)
            for (JDIMENSION x = 0; x < component.width_in_blocks; ++x) {
                ++comparison.blocks;
                const JCOEF* one = first.Block(c, x, y);
                std::vector<JCOEF> kept(one, one + DCTSIZE2);
                const JCOEF* other = second.Block(c, x, y);
                if (!std::equal(kept.begin(), kept.end(), other))
                    comparison.changed.push_back(
                        {c, int(x) / component.h_samp_factor, int(y) / component.v_samp_factor});
            }
    }
    return comparison;
}

// The stored pixels that show under `shown` once the stored picture is turned upright,
// found by turning a picture of pixel positions rather than by any formula.
struct Bounds {
    int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;  // inclusive
};
Bounds StoredBoundsOf(int orientation, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    auto positions = Picture::Allocate(kStoredWidth, kStoredHeight);
    for (int32_t y = 0; y < kStoredHeight; ++y)
        for (int32_t x = 0; x < kStoredWidth; ++x) {
            uint8_t* p = positions->row(y) + x * 4;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
        }
    SharedPicture upright = UprightPicture(positions, orientation);
    Bounds bounds;
    for (int32_t y = std::max(0, y0); y < std::min(upright->height(), y1); ++y)
        for (int32_t x = std::max(0, x0); x < std::min(upright->width(), x1); ++x) {
            const uint8_t* p = upright->row(y) + x * 4;
            bounds.left = std::min<int32_t>(bounds.left, p[0]);
            bounds.right = std::max<int32_t>(bounds.right, p[0]);
            bounds.top = std::min<int32_t>(bounds.top, p[1]);
            bounds.bottom = std::max<int32_t>(bounds.bottom, p[1]);
        }
    return bounds;
}

// Luma of B, G, R, so that a grey output and a colour one can be set side by side.
int Luma(const uint8_t* p) { return int(std::lround(0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2])); }

struct Place {
    int32_t x, y;  // the mark's top-left corner in the upright photo
};

struct Difference {
    int worst = 0;
    double mean = 0;
};

// Over `area`; luma alone when a grey picture is involved.
Difference Compare(const Picture& a, const Picture& b, const CanvasRect& area, bool grey) {
    Difference difference;
    int64_t sum = 0, count = 0;
    for (int32_t y = area.y; y < area.bottom(); ++y)
        for (int32_t x = area.x; x < area.right(); ++x) {
            const uint8_t* p = a.row(y) + x * 4;
            const uint8_t* q = b.row(y) + x * 4;
            for (int i = 0; i < (grey ? 1 : 3); ++i) {
                const int d = grey ? std::abs(Luma(p) - Luma(q)) : std::abs(p[i] - q[i]);
                difference.worst = std::max(difference.worst, d);
                sum += d;
                ++count;
            }
        }
    difference.mean = count ? double(sum) / double(count) : 0;
    return difference;
}

class KeptBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvane-blocks-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        mark_ = testing_files::TestMark();
        ASSERT_TRUE(testing_files::WritePng(*mark_, (folder_ / "mark.png").string()));
        options_.watermark = (folder_ / "mark.png").string();
        options_.transparency = 30;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes `input` both ways; the outputs' bytes, block path first. A sequential input
    // keeps the bits of the blocks away from the mark, a progressive one the blocks.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> WriteBothWays(const std::vector<uint8_t>& input,
                                                                        WritePath keeping = WritePath::KeptBits) {
        const fs::path in = folder_ / "in.jpg";
        std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
        const BatchJob blocks{in.string(), (folder_ / "blocks.jpg").string(), OutputFormat::Jpeg, {}};
        const BatchJob whole{in.string(), (folder_ / "whole.jpg").string(), OutputFormat::Jpeg, {}};
        options_.fullReencode = false;
        Result<WritePath> kept = ProcessBatchJob(blocks, options_, mark_);
        EXPECT_TRUE(kept && kept.value() == keeping) << kept.reason();
        options_.fullReencode = true;
        Result<WritePath> full = ProcessBatchJob(whole, options_, mark_);
        EXPECT_TRUE(full && full.value() == WritePath::WholePhoto) << full.reason();
        return {ReadBytes(blocks.output), ReadBytes(whole.output)};
    }

    // The input as shown, with the mark laid over it by the canvas and no JPEG loss after.
    SharedPicture ExactComposition(const std::vector<uint8_t>& input, const Place& place) {
        const SharedPicture shown = DecodeUprightPicture(input).value();
        CompositionCanvas canvas(kCanvasFaceColour);
        ComposeWatermark(canvas, shown, mark_, {place.x, place.y, 1000, options_.transparency});
        auto composed = Picture::Allocate(shown->width(), shown->height());
        canvas.RenderRegion(canvas.drawingArea(), composed->data(), ptrdiff_t(composed->stride()), 0);
        return composed;
    }

    fs::path folder_;
    SharedPicture mark_;
    BatchOptions options_;
};

// Corners of the 20 x 10 mark in the upright photo: at a corner, partly outside at
// either end, straddling MCU boundaries, along an edge and well inside.
std::vector<Place> PlacesIn(int32_t width, int32_t height) {
    return {{0, 0}, {-7, -4}, {width - 12, height - 6}, {15, 15}, {width / 2, 0}, {0, height - 10}, {17, 23}};
}

TEST_F(KeptBlocks, OnlyBlocksUnderTheMarkChangeAndTheyShowWhatTheWholePhotoPathShows) {
    const SharedPicture photo = Photo();
    for (const Storage& storage : kStorages)
        for (const Coding& coding : kCodings)
            for (int orientation = 1; orientation <= 8; ++orientation) {
                const std::vector<uint8_t> exif = testing_files::ExifBlock(false, orientation);
                const std::vector<uint8_t> input = Encode(*photo, storage, coding, exif);
                const bool sidesSwap = orientation >= 5;
                const int32_t width = sidesSwap ? kStoredHeight : kStoredWidth;
                const int32_t height = sidesSwap ? kStoredWidth : kStoredHeight;
                for (const Place& place : PlacesIn(width, height)) {
                    SCOPED_TRACE(std::string(storage.name) + " " + coding.name + ", orientation " +
                                 std::to_string(orientation) + ", mark at " + std::to_string(place.x) + "," +
                                 std::to_string(place.y));
                    options_.at = std::pair{place.x, place.y};
                    const auto [kept, whole] =
                        WriteBothWays(input, coding.progressive ? WritePath::KeptBlocks : WritePath::KeptBits);

                    const BlockComparison blocks = CompareBlocks(input, kept);
                    ASSERT_TRUE(blocks.sameLayout);
                    EXPECT_EQ(blocks.progressive, coding.progressive);
                    const Bounds mark = StoredBoundsOf(orientation, place.x, place.y, place.x + 20, place.y + 10);
                    const int mcuLeft = mark.left / blocks.mcuWidth, mcuRight = mark.right / blocks.mcuWidth;
                    const int mcuTop = mark.top / blocks.mcuHeight, mcuBottom = mark.bottom / blocks.mcuHeight;
                    EXPECT_FALSE(blocks.changed.empty());
                    // The kept blocks are written with the input's own code tables.
                    const double changedShare = double(blocks.changed.size()) / double(blocks.blocks);
                    EXPECT_LE(double(kept.size()), double(input.size()) * (1.01 + changedShare));
                    for (const ChangedBlock& block : blocks.changed)
                        EXPECT_TRUE(block.mcuX >= mcuLeft && block.mcuX <= mcuRight && block.mcuY >= mcuTop &&
                                    block.mcuY <= mcuBottom)
                            << "component " << block.component << ", MCU " << block.mcuX << "," << block.mcuY;

                    // The orientation stays, so a viewer turns the photo and the turned mark with it.
                    Result<SharedPicture> shown = DecodeUprightPicture(kept);
                    Result<SharedPicture> expected = DecodePicture(whole);
                    ASSERT_TRUE(shown && expected);
                    ASSERT_EQ(shown.value()->width(), width);
                    ASSERT_EQ(shown.value()->height(), height);
                    const SharedPicture exact = ExactComposition(input, place);
                    const CanvasRect under = CanvasRect{place.x, place.y, 20, 10}.Intersect({0, 0, width, height});
                    const Difference paths = Compare(*shown.value(), *expected.value(), under, storage.grey);
                    if (orientation == 1) {
                        // Same pixels, tables and MCU grid: the same blocks come out. A grey
                        // photo's whole-path output is colour, its luma rounded once more.
                        EXPECT_LE(paths.worst, storage.grey ? 1 : 0);
                    } else {
                        // The whole photo is encoded upright, on another MCU grid and with the
                        // chroma subsampled across the other way, so its JPEG losses fall
                        // elsewhere: the block path must lose no more against the exact composition.
                        const double keptLoss = Compare(*shown.value(), *exact, under, storage.grey).mean;
                        const double wholeLoss = Compare(*expected.value(), *exact, under, storage.grey).mean;
                        EXPECT_LE(keptLoss, wholeLoss + kExtraLoss);
                    }
                }
            }
}

// A mark zoomed shows as the whole photo path zooms it, on every photo of a run.
TEST_F(KeptBlocks, ZoomedMarkShowsWhatTheWholePhotoPathShows) {
    const std::vector<uint8_t> input = Encode(*Photo(), kStorages[2], kCodings[0], {});
    const Place place{17, 9};
    options_.at = std::pair{place.x, place.y};
    for (int32_t zoom : {500, 1500, 500}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        options_.zoom = zoom;
        const auto [kept, whole] = WriteBothWays(input);
        Result<SharedPicture> shown = DecodePicture(kept);
        Result<SharedPicture> expected = DecodePicture(whole);
        ASSERT_TRUE(shown && expected);
        const CanvasRect under{place.x, place.y, 20 * zoom / 1000, 10 * zoom / 1000};
        EXPECT_EQ(Compare(*shown.value(), *expected.value(), under, false).worst, 0);
        EXPECT_GT(Compare(*shown.value(), *DecodePicture(input).value(), under, false).worst, 0);
    }
}

// A flat photo's code tables, fitted to it, lack the codes of the mark's detail: the
// output has them, added where the tables have room, and still only the mark's change.
TEST_F(KeptBlocks, MarkNeedingCodesTheInputLacksIsCodedWhole) {
    const SharedPicture flat = FlatPhoto();
    testing_files::JpegFixtureLayout layout;
    layout.fittedCodes = true;
    const std::vector<uint8_t> input = testing_files::EncodeJpeg(*flat, kQuality, {}, {}, layout);
    const Place place{17, 23};
    options_.at = std::pair{place.x, place.y};
    const auto [kept, whole] = WriteBothWays(input);

    const BlockComparison blocks = CompareBlocks(input, kept);
    ASSERT_TRUE(blocks.sameLayout);
    EXPECT_FALSE(blocks.changed.empty());
    for (const ChangedBlock& block : blocks.changed)
        EXPECT_TRUE(block.mcuX >= place.x / blocks.mcuWidth && block.mcuX <= (place.x + 20) / blocks.mcuWidth &&
                    block.mcuY >= place.y / blocks.mcuHeight && block.mcuY <= (place.y + 10) / blocks.mcuHeight)
            << "component " << block.component << ", MCU " << block.mcuX << "," << block.mcuY;
    Result<SharedPicture> shown = DecodePicture(kept);
    Result<SharedPicture> expected = DecodePicture(whole);
    ASSERT_TRUE(shown && expected);
    EXPECT_EQ(Compare(*shown.value(), *expected.value(), {place.x, place.y, 20, 10}, false).worst, 0);
}

// The block path only runs where it keeps the photo as the whole path would write it.
TEST_F(KeptBlocks, WholePhotoPathRunsForEveryOtherOutput) {
    const std::vector<uint8_t> input = Encode(*Photo(), kStorages[2], kCodings[0], {});
    const fs::path in = folder_ / "in.jpg";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
    struct Case {
        const char* what;
        std::optional<int> quality;
        OutputFormat format;
        std::pair<int32_t, int32_t> at;
        WritePath path;
    } cases[] = {
        {"the input's quality by default", std::nullopt, OutputFormat::Jpeg, {5, 5}, WritePath::KeptBits},
        {"the input's quality asked for", kQuality, OutputFormat::Jpeg, {5, 5}, WritePath::KeptBits},
        {"another quality", kQuality - 1, OutputFormat::Jpeg, {5, 5}, WritePath::WholePhoto},
        {"another format", std::nullopt, OutputFormat::Png, {5, 5}, WritePath::WholePhoto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options_.quality = c.quality;
        options_.at = c.at;
        Result<WritePath> written = ProcessBatchJob({in.string(), (folder_ / "out").string(), c.format, {}}, options_, mark_);
        ASSERT_TRUE(written) << written.reason();
        EXPECT_EQ(written.value(), c.path);
    }
}

// Both paths refuse the same inputs for the same reason, and leave nothing behind.
TEST_F(KeptBlocks, RefusalsAreTheWholePhotoPaths) {
    const fs::path fixture = folder_ / "in.jpg";
    const std::vector<uint8_t> photo = Encode(*Photo(), kStorages[2], kCodings[1], {});
    std::ofstream(fixture, std::ios::binary).write(reinterpret_cast<const char*>(photo.data()), std::streamsize(photo.size()));
    const std::string damaged = std::string(QUORVANE_SOURCE_DIR) + "/tests/regression-inputs/jpeg/";
    struct Case {
        std::string input;
        std::pair<int32_t, int32_t> at;
        int32_t transparency;
    } cases[] = {
        {damaged + "damaged-cut-short-with-end-marker.jpg", {5, 5}, 30},
        {damaged + "damaged-entropy-corrupt.jpg", {5, 5}, 30},
        {damaged + "damaged-progressive-dc-cut.jpg", {5, 5}, 30},
        {fixture.string(), {kStoredWidth, 0}, 30},  // the mark beside the photo
        {fixture.string(), {-15, 5}, 30},           // only its invisible columns on it
        {fixture.string(), {5, 5}, 100},            // all of it invisible
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " with the mark at " + std::to_string(c.at.first) + "," + std::to_string(c.at.second));
        options_.at = c.at;
        options_.transparency = c.transparency;
        std::string reasons[2];
        for (const bool fullReencode : {false, true}) {
            options_.fullReencode = fullReencode;
            Result<WritePath> written =
                ProcessBatchJob({c.input, (folder_ / "out.jpg").string(), OutputFormat::Jpeg, {}}, options_, mark_);
            EXPECT_FALSE(written);
            reasons[fullReencode] = written.reason();
        }
        EXPECT_EQ(reasons[0], reasons[1]);
        EXPECT_FALSE(fs::exists(folder_ / "out.jpg"));
    }
}

// Files whose blocks cannot be carried over as they are go the whole-photo way, and are
// written: a zero quantisation step (other decoders read it), an orientation whose EXIF
// block cannot be rewritten (the stored pixels would show sideways without it).
TEST_F(KeptBlocks, WhatTheBlockWriterCannotCarryIsWrittenWhole) {
    auto zeroStep = [](std::vector<uint8_t> jpeg) {
        for (size_t i = 0; i + 4 < jpeg.size(); ++i)
            if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB) {
                jpeg[i + 4 + 1 + 63] = 0;  // the last step of the first table
                break;
            }
        return jpeg;
    };
    // A progressive file whose first table is defined again, with a zero step, before its
    // second scan: the header's tables are sound, the encoder would take the last ones.
    auto zeroStepBetweenScans = [](std::vector<uint8_t> jpeg) {
        int scans = 0;
        for (size_t i = 0; i + 1 < jpeg.size(); ++i)
            if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA && ++scans == 2) {
                std::vector<uint8_t> table = {0xFF, 0xDB, 0x00, 0x43, 0x00};
                table.resize(table.size() + 64, 1);
                table.back() = 0;
                jpeg.insert(jpeg.begin() + std::ptrdiff_t(i), table.begin(), table.end());
                break;
            }
        return jpeg;
    };
    // The Exif directory's pointer leads out of the block.
    std::vector<uint8_t> brokenExif = testing_files::ExifBlock(false, 6);
    brokenExif[16] = 0x69;
    brokenExif[17] = 0x87;
    const struct Case {
        const char* name;
        std::vector<uint8_t> input;
        int32_t uprightWidth, uprightHeight;
    } cases[] = {
        {"zero quantisation step", zeroStep(Encode(*Photo(), kStorages[0], kCodings[0], {})), kStoredWidth,
         kStoredHeight},
        {"zero quantisation step defined between scans", zeroStepBetweenScans(Encode(*Photo(), kStorages[0], kCodings[1], {})),
         kStoredWidth, kStoredHeight},
        {"orientation in a block that cannot be rewritten", Encode(*Photo(), kStorages[0], kCodings[0], brokenExif),
         kStoredHeight, kStoredWidth},
    };
    options_.at = std::pair{5, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DecodeJpeg(c.input));
        const fs::path in = folder_ / "in.jpg", out = folder_ / "out.jpg";
        std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(c.input.data()), std::streamsize(c.input.size()));
        fs::remove(out);
        const Result<WritePath> written = ProcessBatchJob({in.string(), out.string(), OutputFormat::Jpeg, {}}, options_, mark_);
        ASSERT_TRUE(written) << written.reason();
        const Result<SharedPicture> shown = DecodeUprightPicture(ReadBytes(out));
        ASSERT_TRUE(shown) << shown.reason();
        EXPECT_EQ(shown.value()->width(), c.uprightWidth);
        EXPECT_EQ(shown.value()->height(), c.uprightHeight);
    }
}

// The decoders' size limits hold before the coefficients of a huge picture are allocated.
TEST_F(KeptBlocks, APictureBeyondTheSizeLimitsIsRefusedBeforeItsBlocksAreRead) {
    std::vector<uint8_t> jpeg = Encode(*Photo(), kStorages[0], kCodings[0], {});
    for (size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = jpeg[i + 7] = 0x7F;  // 32767 x 32767
            jpeg[i + 6] = jpeg[i + 8] = 0xFF;
            break;
        }
    const Result<std::unique_ptr<JpegBlockEditor>> opened = JpegBlockEditor::Open(jpeg);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.reason(), CheckPictureSize(32767, 32767).reason());
}

// What the editor writes for `area` (in stored pixels) changed by turning its pixels
// over, read the way asked; whether it carried bits over.
struct EditorOutput {
    std::vector<uint8_t> bytes;
    bool copiedBits = false;
};
EditorOutput WriteChanged(const std::vector<uint8_t>& input, const CanvasRect& area, JpegBlockEditor::Reading reading,
                          const fs::path& output) {
    auto editor = std::move(JpegBlockEditor::Open(input)).value();
    EXPECT_TRUE(editor->ReadBlocks(area, reading));
    const Status repainted = editor->Repaint(area, [&](const SharedPicture& part, const CanvasRect& where) {
        std::shared_ptr<Picture> changed = Picture::Allocate(part->width(), part->height());
        for (int32_t y = 0; y < part->height(); ++y)
            for (int32_t x = 0; x < part->width(); ++x)
                for (int i = 0; i < 4; ++i) {
                    const bool inside = x + where.x >= area.x && x + where.x < area.right() && y + where.y >= area.y &&
                                        y + where.y < area.bottom();
                    const uint8_t value = part->row(y)[x * 4 + i];
                    changed->row(y)[x * 4 + i] = inside ? uint8_t(255 - value) : value;
                }
        return Result<SharedPicture>(SharedPicture(changed));
    });
    EXPECT_TRUE(repainted) << repainted.reason();
    AtomicFileWriter writer;
    EXPECT_TRUE(writer.Open(output.string()));
    EXPECT_TRUE(editor->Write({}, writer));
    EXPECT_TRUE(writer.Commit());
    return {ReadBytes(output), editor->CopiesBits()};
}

// Carrying the bits of the MCUs away from the change over makes, with tables that need
// no codes added, the very file that coding every block again makes: wherever the change
// lies against the MCU grid and the restart intervals.
TEST_F(KeptBlocks, CarriedBitsMakeTheFileEveryCoefficientMakes) {
    const SharedPicture photo = Photo();
    const int32_t w = kStoredWidth, h = kStoredHeight;
    const struct {
        const char* name;
        CanvasRect area;
    } changes[] = {
        {"top left corner", {0, 0, 20, 10}},
        {"top right corner", {w - 20, 0, 20, 10}},
        {"bottom left corner", {0, h - 10, 20, 10}},
        {"bottom right corner", {w - 20, h - 10, 20, 10}},
        {"centre", {w / 2 - 10, h / 2 - 5, 20, 10}},
        {"straddling MCU lines", {15, 13, 4, 6}},
        {"in the first MCU", {2, 3, 3, 2}},
        {"in the last MCU", {w - 3, h - 2, 2, 2}},
        {"across whole rows", {0, 20, w, 14}},
    };
    for (const Storage& storage : kStorages)
        for (const int restartRows : {0, 1, 2}) {
            const std::vector<uint8_t> input = Encode(*photo, storage, {"", false, restartRows}, {});
            for (const auto& change : changes) {
                SCOPED_TRACE(std::string(storage.name) + ", restarts every " + std::to_string(restartRows) +
                             " rows, " + change.name);
                const EditorOutput bits =
                    WriteChanged(input, change.area, JpegBlockEditor::Reading::KeepingBits, folder_ / "bits.jpg");
                const EditorOutput blocks =
                    WriteChanged(input, change.area, JpegBlockEditor::Reading::EveryCoefficient, folder_ / "blocks.jpg");
                EXPECT_TRUE(bits.copiedBits);
                EXPECT_FALSE(blocks.copiedBits);
                EXPECT_TRUE(bits.bytes == blocks.bytes);
                EXPECT_FALSE(CompareBlocks(input, bits.bytes).changed.empty());
            }
        }
}

// Tables fitted to the photo get the codes the change needs where they have room for
// them; where they have none, every block is coded again. Either way only the changed
// MCUs' blocks differ from the input's.
TEST_F(KeptBlocks, FittedTablesAreKeptWhereTheyCodeTheChange) {
    const SharedPicture flat = FlatPhoto();
    testing_files::JpegFixtureLayout fitted;
    fitted.fittedCodes = true;
    // The flat photo's few codes leave most of the code space free; the detailed photo's
    // fill it up to the one code kept unused, and the change asks for some they lack.
    const struct {
        const char* name;
        std::vector<uint8_t> input;
        bool copiesBits;
    } cases[] = {
        {"flat photo: room", testing_files::EncodeJpeg(*flat, kQuality, {}, {}, fitted), true},
        {"detailed photo: no room", testing_files::EncodeJpeg(*Photo(), kQuality, {}, {}, fitted), false},
    };
    const CanvasRect area{17, 23, 20, 10};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = std::move(JpegBlockEditor::Open(c.input)).value();
        const EditorOutput output = WriteChanged(c.input, area, JpegBlockEditor::Reading::KeepingBits, folder_ / "out.jpg");
        EXPECT_EQ(output.copiedBits, c.copiesBits);
        const BlockComparison blocks = CompareBlocks(c.input, output.bytes);
        ASSERT_TRUE(blocks.sameLayout);
        const CanvasRect changed = editor->BlockArea(area);
        for (const ChangedBlock& block : blocks.changed)
            EXPECT_TRUE(block.mcuX * blocks.mcuWidth >= changed.x && block.mcuX * blocks.mcuWidth < changed.right() &&
                        block.mcuY * blocks.mcuHeight >= changed.y && block.mcuY * blocks.mcuHeight < changed.bottom())
                << "component " << block.component << ", MCU " << block.mcuX << "," << block.mcuY;
    }
}

// The scan's reading refuses damaged data wherever it reads it; the editor then leaves
// the file to libjpeg, which refuses it too, but for bytes a decoder skips with a warning.
TEST_F(KeptBlocks, DamagedScansAreRefused) {
    const std::string regressions = std::string(QUORVANE_SOURCE_DIR) + "/tests/regression-inputs/jpeg/";
    const std::vector<uint8_t> sound = Encode(*Photo(), kStorages[2], kCodings[0], {});
    const std::vector<uint8_t> restarts = Encode(*Photo(), kStorages[2], kCodings[2], {});
    const auto scanStart = [](const std::vector<uint8_t>& jpeg) {
        for (size_t i = 2; i + 4 < jpeg.size();) {
            const size_t length = size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
            if (jpeg[i + 1] == 0xDA) return i + 2 + length;
            i += 2 + length;
        }
        return jpeg.size();
    };
    const auto changed = [&](std::vector<uint8_t> jpeg, auto&& change) {
        change(jpeg, scanStart(jpeg));
        return jpeg;
    };
    const struct {
        const char* name;
        std::vector<uint8_t> input;
        bool libjpegReads;
    } cases[] = {
        {"cut short, with an end marker", ReadBytes(regressions + "damaged-cut-short-with-end-marker.jpg"), false},
        {"corrupt codes", ReadBytes(regressions + "damaged-entropy-corrupt.jpg"), false},
        {"cut short at the end", changed(sound, [](std::vector<uint8_t>& j, size_t) { j.resize(j.size() - 40); }),
         false},
        {"end marker halfway",
         changed(sound,
                 [](std::vector<uint8_t>& j, size_t scan) {
                     j.resize((scan + j.size()) / 2);
                     j.push_back(0xFF);
                     j.push_back(0xD9);
                 }),
         false},
        {"restart markers out of turn", changed(restarts,
                                                [](std::vector<uint8_t>& j, size_t scan) {
                                                    for (size_t i = scan; i + 1 < j.size(); ++i)
                                                        if (j[i] == 0xFF && j[i + 1] == 0xD1) {
                                                            j[i + 1] = 0xD2;
                                                            break;
                                                        }
                                                }),
         false},
        {"bytes after the last block",
         changed(sound, [](std::vector<uint8_t>& j, size_t) { j.insert(j.end() - 2, {0xFE, 0xFE}); }), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result<std::unique_ptr<JpegBlockEditor>> editor = JpegBlockEditor::Open(c.input);
        ASSERT_TRUE(editor) << editor.reason();
        // The last MCU's change has the whole scan read.
        const int32_t w = editor.value()->width(), h = editor.value()->height();
        EXPECT_EQ(bool(editor.value()->ReadBlocks({w - 1, h - 1, 1, 1})), c.libjpegReads);
        EXPECT_FALSE(editor.value()->CopiesBits());
    }
}

}  // namespace
}  // namespace quorvane
