#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "batch/batch_plan.h"
#include "batch/batch_run.h"
#include "batch/input_list.h"
#include "batch/compose_run.h"
#include "picture/exif_orientation.h"
#include "picture/exif_tiff.h"
#include "picture/jpeg_metadata.h"
#include "canvas/composition_canvas.h"
#include "canvas/object_template.h"
#include "canvas/resample.h"
#include "canvas/rotate_picture.h"
#include "picture/decode_picture.h"
#include "picture/upright_decode.h"
#include "storage/file_io.h"
#include "test_exif_block.h"
#include "abandoned_temporary.h"
#include "test_jpeg_file.h"
#include "test_batch_files.h"
#include "test_mark.h"
#include "test_png_file.h"

namespace quorvane {
namespace {
using testing_files::ReadBytes;
using testing_files::WriteBytes;
constexpr auto Photo = testing_files::DetailedPhoto;
namespace fs = std::filesystem;

constexpr uint32_t kFace = 0x00F0F0F0;

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Temporaries a writer left in `folder`.
size_t RemainingTemporaries(const fs::path& folder) {
    const std::set<std::string> names = FilesIn(folder);
    return size_t(std::ranges::count_if(names, [](const std::string& name) { return name.ends_with(".part"); }));
}

class CollectingReporter : public BatchReporter {
public:
    void Started(size_t total) override { started = total; }
    void FileDone(const FileOutcome& outcome) override { done.push_back(outcome); }
    void Note(const std::string& text) override { notes.push_back(text); }
    void Finished(const BatchSummary&) override { finished = true; }
    size_t started = 0;
    std::vector<FileOutcome> done;
    std::vector<std::string> notes;
    bool finished = false;
};

class BatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvane-batch-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::create_directories(folder_ / "in");
        ASSERT_TRUE(testing_files::WritePng(*testing_files::TestMark(), (folder_ / "mark.png").string()));
        options_.watermark = (folder_ / "mark.png").string();
        options_.inputs = {(folder_ / "in").string()};
        options_.outputFolder = (folder_ / "out").string();
        options_.jobs = 2;
    }
    void TearDown() override { fs::remove_all(folder_); }

    BatchSummary Run() { return RunBatch(options_, reporter_); }

    // The editor's composition of the same pictures, built by hand on a canvas.
    ByteBlock EditorSnapshot(const SharedPicture& photo, int32_t left, int32_t top, int32_t zoom,
                             int32_t transparency) {
        SharedPicture mark = DecodePicture(ReadBytes(folder_ / "mark.png")).value();
        CompositionCanvas canvas(kFace);
        canvas.SetWidth(CanvasOuterSide(photo->width()));
        canvas.SetHeight(CanvasOuterSide(photo->height()));
        ObjectTemplate source(photo);
        source.SetLayer(1);
        canvas.CreateObject(source, 0, 0, true);
        source.SetPicture(mark);
        source.SetLayer(2);
        source.SetZoom(zoom);
        source.SetTransparency(transparency);
        canvas.CreateObject(source, left, top, true);
        return canvas.Snapshot(0, 0, photo->width(), photo->height());
    }

    fs::path folder_;
    BatchOptions options_;
    CollectingReporter reporter_;
};

struct PixelDifference {
    int worst = 0;
    double mean = 0;
};

// Against the snapshot's pixels (bottom-up BMP rows), colour bytes only.
PixelDifference Compare(const Picture& picture, const ByteBlock& snapshot) {
    PixelDifference difference;
    const uint8_t* bmp = snapshot.data() + 54;
    const int32_t w = picture.width(), h = picture.height();
    if (snapshot.size() != 54 + size_t(w) * size_t(h) * 4) return {255, 255};
    int64_t sum = 0;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* expected = bmp + size_t(h - 1 - y) * size_t(w) * 4;
        for (int32_t x = 0; x < w * 4; ++x) {
            if (x % 4 == 3) continue;
            int d = std::abs(int(picture.row(y)[x]) - int(expected[x]));
            difference.worst = std::max(difference.worst, d);
            sum += d;
        }
    }
    difference.mean = double(sum) / (double(w) * h * 3);
    return difference;
}

TEST_F(BatchRun, BmpAndPngOutputsAreTheEditorsSnapshot) {
    SharedPicture photo = Photo(61, 43);
    ASSERT_TRUE(testing_files::WritePng(*photo, (folder_ / "in" / "shirt.png").string()));
    options_.zoom = 1700;  // 34 x 17
    options_.transparency = 30;
    options_.anchor = Anchor::BottomRight;
    options_.marginX = options_.marginY = {4};
    ByteBlock expected = EditorSnapshot(photo, 61 - 34 - 4, 43 - 17 - 4, 1700, 30);

    options_.format = OutputFormat::Bmp;
    BatchSummary bmp = Run();
    EXPECT_EQ(ExitStatus(bmp), 0);
    std::vector<uint8_t> written = ReadBytes(folder_ / "out" / "shirt.bmp");
    EXPECT_TRUE(std::equal(written.begin(), written.end(), expected.data(), expected.data() + expected.size()));

    options_.format = OutputFormat::Png;
    EXPECT_EQ(ExitStatus(Run()), 0);
    Result<SharedPicture> png = DecodePicture(ReadBytes(folder_ / "out" / "shirt.png"));
    ASSERT_TRUE(png) << png.reason();
    EXPECT_EQ(Compare(*png.value(), expected).worst, 0);
}

// Shrinking scales the photo and the mark together, area-averaged; a square pads with
// white around the photo and places the mark on the photo, not the square.
TEST_F(BatchRun, MaxSideShrinksAndSquarePadsAroundThePhoto) {
    options_.overwrite = true;  // each run writes the same outputs again
    SharedPicture photo = Photo(120, 80);
    ASSERT_TRUE(testing_files::WritePng(*photo, (folder_ / "in" / "cap.png").string()));
    options_.format = OutputFormat::Png;
    options_.zoom = 2000;  // 40 x 20 at full size, 20 x 10 at half
    options_.transparency = 0;
    options_.anchor = Anchor::BottomRight;
    options_.marginX = options_.marginY = {10};  // pixels of the full-size photo: 5 at half
    auto written = [&] { return DecodePicture(ReadBytes(folder_ / "out" / "cap.png")).value(); };
    auto unchanged = [](const Picture& a, const Picture& b, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
        return std::equal(a.row(ay) + ax * 4, a.row(ay) + ax * 4 + 3, b.row(by) + bx * 4);
    };

    options_.maxSide = 60;
    ASSERT_EQ(ExitStatus(Run()), 0);
    SharedPicture shrunk = written();
    ASSERT_EQ(shrunk->width(), 60);
    ASSERT_EQ(shrunk->height(), 40);
    std::shared_ptr<Picture> averaged = ResamplePicture(*photo, 60, 40);
    EXPECT_TRUE(unchanged(*shrunk, *averaged, 0, 0, 0, 0));
    EXPECT_TRUE(unchanged(*shrunk, *averaged, 34, 24, 34, 24));     // just outside the mark
    // The mark's opaque columns at 35 to 39, rows 25 to 34.
    EXPECT_FALSE(unchanged(*shrunk, *averaged, 35, 25, 35, 25));
    EXPECT_FALSE(unchanged(*shrunk, *averaged, 35, 34, 35, 34));
    EXPECT_TRUE(unchanged(*shrunk, *averaged, 35, 35, 35, 35));

    options_.square = true;
    ASSERT_EQ(ExitStatus(Run()), 0);
    SharedPicture square = written();
    ASSERT_EQ(square->width(), 60);
    ASSERT_EQ(square->height(), 60);
    const uint8_t white[] = {255, 255, 255};
    EXPECT_TRUE(std::equal(white, white + 3, square->row(9) + 59 * 4));
    EXPECT_TRUE(std::equal(white, white + 3, square->row(50) + 0));
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 60; ++x)
            ASSERT_TRUE(unchanged(*square, *shrunk, x, y + 10, x, y)) << x << "," << y;

    // Never enlarged: a larger limit writes the photo at its own size.
    options_.maxSide = 500;
    options_.square = false;
    ASSERT_EQ(ExitStatus(Run()), 0);
    EXPECT_EQ(written()->width(), 120);
    EXPECT_EQ(written()->height(), 80);
}

// The highest quality that fits: the output fits, one step up would not, and a limit
// that even quality 1 exceeds is a named failure with no file.
TEST_F(BatchRun, MaxKbWritesTheHighestQualityThatFits) {
    options_.overwrite = true;  // each run writes the same outputs again
    ASSERT_TRUE(testing_files::WritePng(*Photo(200, 150), (folder_ / "in" / "bag.png").string()));
    options_.format = OutputFormat::Jpeg;
    const fs::path output = folder_ / "out" / "bag.jpg";

    options_.maxKb = 6;
    ASSERT_EQ(ExitStatus(Run()), 0);
    const std::vector<uint8_t> fitted = ReadBytes(output);
    EXPECT_LE(fitted.size(), 6u * 1024);
    const int quality = ReadJpegMetadata(fitted).value().quality;
    ASSERT_GT(quality, 1);
    ASSERT_LT(quality, 100);

    options_.maxKb = 0;
    options_.quality = quality + 1;
    ASSERT_EQ(ExitStatus(Run()), 0);
    EXPECT_GT(ReadBytes(output).size(), 6u * 1024);

    // -q caps the search: a roomy limit keeps the quality asked for.
    options_.maxKb = 1000;
    options_.quality = 40;
    ASSERT_EQ(ExitStatus(Run()), 0);
    EXPECT_EQ(ReadJpegMetadata(ReadBytes(output)).value().quality, 40);

    fs::remove_all(folder_ / "out");
    options_.maxKb = 1;
    options_.quality.reset();
    BatchSummary summary = Run();
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_NE(summary.failures[0].reason.find("does not fit in 1 KB even at JPEG quality 1"), std::string::npos)
        << summary.failures[0].reason;
    EXPECT_TRUE(FilesIn(folder_ / "out").empty());
}

TEST_F(BatchRun, ComposeWritesTheSameBmpAsTheBatch) {
    SharedPicture photo = Photo(61, 43);
    ASSERT_TRUE(testing_files::WritePng(*photo, (folder_ / "in" / "shirt.png").string()));
    options_.format = OutputFormat::Bmp;
    options_.zoom = 700;
    options_.transparency = 30;
    options_.at = std::pair{-3, 25};  // partly outside the photo
    ASSERT_EQ(ExitStatus(Run()), 0);

    ComposeOptions compose{(folder_ / "in" / "shirt.png").string(), options_.watermark,
                           (folder_ / "composed.bmp").string(), {-3, 25, 700, 30}};
    Status composed = RunCompose(compose);
    ASSERT_TRUE(composed) << composed.reason();
    EXPECT_EQ(ReadBytes(folder_ / "composed.bmp"), ReadBytes(folder_ / "out" / "shirt.bmp"));
}

TEST_F(BatchRun, ComposeNamesTheFileItCouldNotReadOrWrite) {
    const std::string photo = (folder_ / "photo.png").string();
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), photo));
    WriteBytes(folder_ / "broken.png", {1, 2, 3});
    const std::string missing = (folder_ / "missing.png").string();
    const std::string broken = (folder_ / "broken.png").string();
    const std::string out = (folder_ / "out.bmp").string();
    const std::string unwritable = (folder_ / "no-folder" / "out.bmp").string();
    struct Case {
        ComposeOptions options;
        std::string start;
    };
    const Case cases[] = {
        {{missing, options_.watermark, out, {}}, "cannot read the photo " + missing + ": "},
        {{photo, broken, out, {}}, "cannot read the watermark " + broken + ": "},
        {{photo, options_.watermark, unwritable, {}}, "cannot write " + unwritable + ": "},
    };
    for (const Case& c : cases) {
        Status composed = RunCompose(c.options);
        EXPECT_FALSE(composed);
        const std::string& reason = composed.reason();
        EXPECT_TRUE(reason.starts_with(c.start) && reason.size() > c.start.size()) << reason;
    }
    EXPECT_FALSE(fs::exists(out));
}

// OUT is written only where nothing is, unless asked; never over PHOTO or WATERMARK
// under any name, and never over anything but a regular file (a device, a pipe), which
// a rename would destroy.
TEST_F(BatchRun, ComposeNeverReplacesItsInputsSpecialFilesOrUnaskedFiles) {
    const std::string photo = (folder_ / "photo.png").string();
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), photo));
    const std::vector<uint8_t> photoBytes = ReadBytes(photo);
    const fs::path existing = folder_ / "existing.bmp", pipe = folder_ / "pipe", device = folder_ / "device";
    WriteBytes(existing, {'k', 'e', 'e', 'p'});
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", device);
    fs::create_symlink(photo, folder_ / "link-to-photo.png");
    struct Case {
        std::string out;
        bool overwrite;
        const char* reason;  // empty: written
    };
    const Case cases[] = {
        {photo, true, "would replace an input file"},
        {(folder_ / "link-to-photo.png").string(), true, "is not a regular file"},
        {options_.watermark, true, "would replace an input file"},
        {pipe.string(), true, "is not a regular file"},
        {device.string(), true, "is not a regular file"},
        {existing.string(), false, "give --overwrite"},
        {existing.string(), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out + (c.overwrite ? " with --overwrite" : ""));
        ComposeOptions options{photo, options_.watermark, c.out, {}};
        options.overwrite = c.overwrite;
        const Status composed = RunCompose(options);
        if (*c.reason == 0) {
            EXPECT_TRUE(composed) << composed.reason();
            EXPECT_EQ(ReadBytes(c.out)[0], 'B');
        } else {
            EXPECT_NE(composed.reason().find(c.reason), std::string::npos) << composed.reason();
        }
    }
    EXPECT_EQ(ReadBytes(photo), photoBytes);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(device));
    EXPECT_EQ(RemainingTemporaries(folder_), 0u);
}

// Both ways of writing a turned photo show the same thing: the whole-photo path turns
// the pixels and resets the orientation, the block path keeps both and turns the mark.
TEST_F(BatchRun, JpegOfATurnedPhotoShowsUprightAndKeepsItsMetadata) {
    // Stored 40 x 24 with "turn a quarter clockwise to view": upright it is 24 x 40.
    SharedPicture stored = Photo(40, 24);
    std::vector<uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                                 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> icc = testing_files::FakeRgbProfile();
    WriteBytes(folder_ / "in" / "boot.jpg", testing_files::EncodeJpeg(*stored, 80, exif, icc));
    options_.at = std::pair{2, 3};
    options_.verbose = true;

    for (const bool fullReencode : {true, false}) {
        SCOPED_TRACE(fullReencode ? "whole photo" : "bits kept");
        options_.fullReencode = fullReencode;
        fs::remove_all(folder_ / "out");
        reporter_.notes.clear();
        EXPECT_EQ(ExitStatus(Run()), 0);
        const fs::path out = folder_ / "out" / "boot.jpg";
        EXPECT_EQ(reporter_.notes, std::vector<std::string>{out.string() + (fullReencode ? ": whole" : ": bits")});
        ASSERT_FALSE(reporter_.done.empty());
        EXPECT_EQ(reporter_.done.back().path, fullReencode ? "whole" : "bits");
        std::vector<uint8_t> output = ReadBytes(out);
        Result<JpegMetadata> read = ReadJpegMetadata(output);
        ASSERT_TRUE(read) << read.reason();
        const JpegMetadata& metadata = read.value();
        EXPECT_EQ(metadata.quality, 80);  // the input's, so the file does not grow
        EXPECT_EQ(metadata.iccProfile, icc);
        std::vector<uint8_t> upright = exif;
        if (fullReencode) ResetExifOrientation(upright);
        EXPECT_EQ(metadata.exif, upright);  // the rest of the block is kept as it was

        Result<SharedPicture> decoded = DecodeUprightPicture(output);
        ASSERT_TRUE(decoded);
        ASSERT_EQ(decoded.value()->width(), 24);
        ASSERT_EQ(decoded.value()->height(), 40);
        // Against the editor's composition of the input turned by hand; JPEG keeps it only
        // roughly, but a wrong turn or mirror would be far off.
        SharedPicture input = DecodePicture(ReadBytes(folder_ / "in" / "boot.jpg")).value();
        auto clockwise = Picture::Allocate(24, 40), anticlockwise = Picture::Allocate(24, 40);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 24; ++x) {
                std::copy_n(input->row(23 - x) + y * 4, 4, clockwise->row(y) + x * 4);
                std::copy_n(input->row(x) + (39 - y) * 4, 4, anticlockwise->row(y) + x * 4);
            }
        double right = Compare(*decoded.value(), EditorSnapshot(clockwise, 2, 3, 1000, 50)).mean;
        double wrong = Compare(*decoded.value(), EditorSnapshot(anticlockwise, 2, 3, 1000, 50)).mean;
        EXPECT_LT(right, 6) << "wrong way: " << wrong << ", right way: " << right;
        EXPECT_GT(wrong, 4 * right);
    }
}

// The whole path, the encoder's settings included: GPS data reaches the output only
// with --keep-gps, and the clean copy follows the same rule.
TEST_F(BatchRun, JpegOutputsKeepGpsDataOnlyWhenAsked) {
    options_.overwrite = true;  // each run writes the same outputs again
    const std::vector<uint8_t> exif = testing_files::ExifWithThumbnail(false, false, 1, 40, 24, true);
    WriteBytes(folder_ / "in" / "belt.jpg", testing_files::EncodeJpeg(*Photo(40, 24), 80, exif));
    const std::vector<uint8_t> gps(8, testing_files::kGpsByte);
    auto holdsGps = [&](const char* name) {
        const std::vector<uint8_t> output = ReadBytes(folder_ / "out" / name);
        return std::search(output.begin(), output.end(), gps.begin(), gps.end()) != output.end();
    };
    options_.cleanCopy = true;
    for (bool keep : {false, true}) {
        options_.keepGps = keep;
        ASSERT_EQ(ExitStatus(Run()), 0);
        EXPECT_EQ(holdsGps("belt.jpg"), keep);
        EXPECT_EQ(holdsGps("belt-clean.jpg"), keep);
    }
}

TEST_F(BatchRun, JpegOutputKeepsNoThumbnailAndGivesItsOwnSize) {
    // The input's EXIF carries its thumbnail, the unmarked photo in small, and the
    // stored size 40 x 24 of a photo that stands upright as 24 x 40.
    const std::vector<uint8_t> exif = testing_files::ExifWithThumbnail(true, false, 6, 40, 24);
    WriteBytes(folder_ / "in" / "boot.jpg", testing_files::EncodeJpeg(*Photo(40, 24), 80, exif));

    // The whole-photo path stores the pixels upright; the block path keeps them as stored.
    for (const bool fullReencode : {true, false}) {
        SCOPED_TRACE(fullReencode ? "whole photo" : "bits kept");
        options_.fullReencode = fullReencode;
        fs::remove_all(folder_ / "out");
        EXPECT_EQ(ExitStatus(Run()), 0);
        const std::vector<uint8_t> output = ReadBytes(folder_ / "out" / "boot.jpg");
        const std::vector<uint8_t> thumbnail(8, testing_files::kThumbnailByte);
        EXPECT_EQ(std::search(output.begin(), output.end(), thumbnail.begin(), thumbnail.end()), output.end());
        Result<JpegMetadata> read = ReadJpegMetadata(output);
        ASSERT_TRUE(read) << read.reason();
        EXPECT_EQ(FindExifOrientation(read->exif).value, fullReencode ? 1 : 6);
        const std::optional<TiffView> tiff = TiffView::OfExif(read->exif);
        ASSERT_TRUE(tiff);
        auto valueOf = [&](uint32_t directory, uint16_t tag) -> std::optional<uint32_t> {
            const std::optional<TiffDirectory> found = tiff->Directory(directory);
            if (!found) return std::nullopt;
            for (const TiffEntry& entry : found->entries) {
                if (entry.tag == tag) return tag == kTiffExifDirectoryTag ? tiff->Pointer(entry) : tiff->FirstInteger(entry);
            }
            return std::nullopt;
        };
        const std::optional<uint32_t> exifDirectory = valueOf(tiff->firstDirectory(), kTiffExifDirectoryTag);
        ASSERT_TRUE(exifDirectory);
        EXPECT_EQ(valueOf(*exifDirectory, kTiffPixelXDimensionTag), fullReencode ? 24u : 40u);
        EXPECT_EQ(valueOf(*exifDirectory, kTiffPixelYDimensionTag), fullReencode ? 40u : 24u);
        const std::optional<TiffDirectory> main = tiff->Directory(tiff->firstDirectory());
        ASSERT_TRUE(main);
        uint32_t next = 1;
        EXPECT_TRUE(tiff->U32(main->nextAt(), next));
        EXPECT_EQ(next, 0u);
    }
}

TEST_F(BatchRun, CorruptFileIsNamedWhileTheOthersAreWritten) {
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "good.png").string()));
    std::vector<uint8_t> truncated = testing_files::EncodeJpeg(*Photo(30, 20), 90);
    truncated.resize(truncated.size() / 2);
    WriteBytes(folder_ / "in" / "broken.jpg", truncated);
    WriteBytes(folder_ / "in" / "notes.txt", {'h', 'i'});  // not a picture name: not taken

    BatchSummary summary = Run();
    EXPECT_EQ(ExitStatus(summary), 1);
    EXPECT_EQ(summary.total, 2u);
    EXPECT_EQ(summary.written, 1u);
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(fs::path(summary.failures[0].file).filename(), "broken.jpg");
    EXPECT_NE(summary.failures[0].reason, "");
    EXPECT_EQ(reporter_.done.size(), 2u);
    EXPECT_TRUE(reporter_.finished);
    EXPECT_EQ(FilesIn(folder_ / "out"), std::set<std::string>{"good.png"});
}

TEST_F(BatchRun, InputsAreReplacedOnlyWhenAskedFor) {
    fs::path input = folder_ / "in" / "cap.png";
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), input.string()));
    std::vector<uint8_t> original = ReadBytes(input);
    options_.outputFolder = (folder_ / "in").string();

    BatchSummary refused = Run();
    EXPECT_EQ(ExitStatus(refused), 1);
    ASSERT_EQ(refused.failures.size(), 1u);
    EXPECT_NE(refused.failures[0].reason.find("--overwrite-inputs"), std::string::npos);
    EXPECT_EQ(ReadBytes(input), original);

    // The watermark counts as an input too.
    options_.inputs = {options_.watermark};
    options_.outputFolder = folder_.string();
    EXPECT_EQ(Run().failures.size(), 1u);

    options_.inputs = {(folder_ / "in").string()};
    options_.outputFolder = (folder_ / "in").string();
    options_.overwriteInputs = true;
    EXPECT_EQ(ExitStatus(Run()), 0);
    EXPECT_NE(ReadBytes(input), original);
    EXPECT_EQ(FilesIn(folder_ / "in"), std::set<std::string>{"cap.png"});
}

TEST_F(BatchRun, ClashingOutputNamesAreRefusedNotOverwritten) {
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "hat.png").string()));
    WriteBytes(folder_ / "in" / "hat.gif", ReadBytes(folder_ / "in" / "hat.png"));  // a PNG under a GIF name
    BatchSummary summary = Run();
    EXPECT_EQ(summary.written, 1u);
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_NE(summary.failures[0].reason.find("already the output of"), std::string::npos);
}

// A file the run did not write is never replaced unless asked: beside shirt.png lies
// the shop's own shirt.jpg, the name a JPEG output of shirt.png takes.
TEST_F(BatchRun, NeverReplacesAFileItDidNotWriteUnlessAsked) {
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "shirt.png").string()));
    const fs::path original = folder_ / "out" / "shirt.jpg";
    fs::create_directories(original.parent_path());
    WriteBytes(original, {'o', 'r', 'i', 'g', 'i', 'n', 'a', 'l'});
    options_.format = OutputFormat::Jpeg;
    options_.cleanCopy = true;

    BatchSummary refused = Run();
    EXPECT_EQ(ExitStatus(refused), 1);
    ASSERT_EQ(refused.failures.size(), 1u);
    EXPECT_NE(refused.failures[0].reason.find(original.string() + " exists already; give --overwrite"),
              std::string::npos) << refused.failures[0].reason;
    EXPECT_EQ(ReadBytes(original), (std::vector<uint8_t>{'o', 'r', 'i', 'g', 'i', 'n', 'a', 'l'}));
    EXPECT_EQ(RemainingTemporaries(folder_ / "out"), 0u);

    options_.overwrite = true;
    EXPECT_EQ(ExitStatus(Run()), 0);
    EXPECT_TRUE(DecodePicture(ReadBytes(original)));
}

// The same photo named under several spellings is written once, and every naming gets
// its line.
TEST_F(BatchRun, APhotoNamedTwiceIsWrittenOnceAndReportedForEachName) {
    const fs::path photo = folder_ / "in" / "cap.png";
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), photo.string()));
    fs::create_symlink(photo, folder_ / "link.png");
    options_.inputs = {photo.string(), (folder_ / "in" / "." / "cap.png").string(), (folder_ / "link.png").string()};
    const BatchSummary summary = Run();
    EXPECT_EQ(ExitStatus(summary), 0);
    EXPECT_EQ(summary.written, 1u);
    EXPECT_EQ(reporter_.done.size(), 3u);
    EXPECT_EQ(summary.skipped, 2u);
}

// Each encoder hands the writer's reason on, from inside libjpeg's and libpng's
// callbacks too, and leaves nothing behind.
TEST_F(BatchRun, FailedWriteLeavesNoTemporaryFile) {
    ASSERT_TRUE(testing_files::WritePng(*Photo(200, 200), (folder_ / "in" / "big.png").string()));
    fs::create_directories(folder_ / "out");
    for (OutputFormat format : {OutputFormat::Bmp, OutputFormat::Png, OutputFormat::Jpeg}) {
        SCOPED_TRACE(FormatExtension(format));
        options_.format = format;  // every output is well above the limit below

        // A file-size limit makes the write fail part way, as a full disk would.
        struct sigaction ignore {}, previous {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previous);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        BatchSummary summary = Run();
        setrlimit(RLIMIT_FSIZE, &saved);
        sigaction(SIGXFSZ, &previous, nullptr);

        EXPECT_EQ(ExitStatus(summary), 1);
        ASSERT_EQ(summary.failures.size(), 1u);
        EXPECT_EQ(summary.failures[0].reason, std::strerror(EFBIG));
        EXPECT_TRUE(FilesIn(folder_ / "out").empty());
    }
}

// Each of these would write the photo as it was, and a photo without its mark passes
// for a finished one: every one must be a named failure with no file.
TEST_F(BatchRun, APhotoTheMarkWouldMissIsAFailureNotAnUnmarkedOutput) {
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "tee.png").string()));
    struct Case {
        const char* name;
        std::function<void(BatchOptions&)> set;
        const char* reason;  // "" for the control that is written
    };
    // TestMark(): columns 0-4 opaque, 5-14 half transparent (hidden at 50 %), 15-19 invisible.
    const Case cases[] = {
        {"past the right edge", [](BatchOptions& o) { o.at = std::pair{30, 0}; }, "wholly outside the 30 x 20"},
        {"left of the photo", [](BatchOptions& o) { o.at = std::pair{-20, 5}; }, "beside every photo"},
        {"huge margin", [](BatchOptions& o) { o.marginY = {1000}; }, "does not fit on the 30 x 20 photo"},
        // Anchored, a mark is never cut at the edge: 40 x 20 is too wide, and 20 x 10 with
        // 11 pixels from the bottom reaches above the top.
        {"wider than the photo", [](BatchOptions& o) { o.zoom = 2000; o.anchor = Anchor::Centre; }, "does not fit"},
        {"margin pushes it over the far edge", [](BatchOptions& o) { o.marginY = {11}; }, "does not fit"},
        {"margin that just fits", [](BatchOptions& o) { o.marginX = o.marginY = {10}; }, ""},
        {"on a square's padding, off the photo",
         [](BatchOptions& o) {
             o.square = true;  // 30 x 30, the photo from row 5: the mark would cover rows 0 to 4
             o.at = std::pair{0, -10};
         },
         "beside every photo"},
        {"only hidden columns inside", [](BatchOptions& o) { o.at = std::pair{-5, 0}; }, "only invisible pixels"},
        {"tiny fraction",
         [](BatchOptions& o) {
             o.sizeMode = SizeMode::WidthFraction;
             o.fraction = 0.01;
         },
         "empty"},
        {"one opaque column inside", [](BatchOptions& o) { o.at = std::pair{-4, 0}; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchOptions defaults = options_;
        c.set(options_);
        fs::remove_all(folder_ / "out");
        BatchSummary summary = Run();
        options_ = defaults;
        if (*c.reason == '\0') {
            EXPECT_EQ(ExitStatus(summary), 0);
            continue;
        }
        EXPECT_EQ(summary.written, 0u);
        ASSERT_EQ(summary.failures.size(), 1u);
        EXPECT_NE(summary.failures[0].reason.find(c.reason), std::string::npos) << summary.failures[0].reason;
        // Settings that no photo could show the mark with are refused before any folder is made.
        EXPECT_TRUE(!fs::exists(folder_ / "out") || FilesIn(folder_ / "out").empty());
    }
}

TEST_F(BatchRun, OptionsNoPhotoCouldShowTheMarkWithAreRefusedBeforeAnyFolderIsMade) {
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "tee.png").string()));
    options_.zoom = 1'000'000;
    BatchSummary summary = Run();
    EXPECT_EQ(ExitStatus(summary), 2);
    EXPECT_NE(summary.fatal.find("--zoom 1000000"), std::string::npos) << summary.fatal;
    EXPECT_FALSE(fs::exists(folder_ / "out"));
}

TEST_F(BatchRun, ASecondRunIntoItsInputFolderDoesNotMarkItsOwnOutputs) {
    options_.overwrite = true;  // each run writes the same outputs again
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "hat.png").string()));
    options_.outputFolder = (folder_ / "in").string();
    options_.namePattern = "{name}-marked.{ext}";
    ASSERT_EQ(ExitStatus(Run()), 0);
    const std::vector<uint8_t> first = ReadBytes(folder_ / "in" / "hat-marked.png");

    reporter_.done.clear();
    BatchSummary second = Run();
    EXPECT_EQ(ExitStatus(second), 0);
    EXPECT_EQ(second.written, 1u);
    EXPECT_EQ(second.skipped, 1u);
    EXPECT_EQ(FilesIn(folder_ / "in"), (std::set<std::string>{"hat.png", "hat-marked.png"}));
    EXPECT_EQ(ReadBytes(folder_ / "in" / "hat-marked.png"), first) << "written anew from the photo, not marked twice";
    ASSERT_EQ(reporter_.done.size(), 2u);
    EXPECT_EQ(fs::path(reporter_.done[0].input).filename(), "hat-marked.png");
    EXPECT_EQ(reporter_.done[0].status, FileStatus::Skipped);
    EXPECT_NE(reporter_.done[0].reason.find("earlier run"), std::string::npos);
}

// Outputs of an earlier run into a folder among the photos are no photos of the next run,
// whatever folder it writes to: known by their names, or by the folder the run made.
TEST_F(BatchRun, OutputsOfAnEarlierRunElsewhereAreNeverMarkedAgain) {
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "hat.png").string()));
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "cap.png").string()));
    options_.namePattern = "{name}-marked.{ext}";
    options_.outputFolder = (folder_ / "in" / "marked").string();
    ASSERT_EQ(ExitStatus(Run()), 0);
    // One output renamed by hand: only its folder tells what it is.
    fs::rename(folder_ / "in" / "marked" / "cap-marked.png", folder_ / "in" / "marked" / "shop cap.png");

    options_.recursive = true;
    options_.outputFolder = (folder_ / "again").string();
    options_.earlierOutputFolders = {(folder_ / "in" / "marked").string()};
    reporter_.done.clear();
    const BatchSummary second = Run();
    EXPECT_EQ(ExitStatus(second), 0);
    EXPECT_EQ(second.written, 2u);
    EXPECT_EQ(second.skipped, 2u);
    EXPECT_EQ(FilesIn(folder_ / "again"), (std::set<std::string>{"cap-marked.png", "hat-marked.png"}));

    // Without the folder, the name still tells the output from the photo.
    options_.earlierOutputFolders.clear();
    fs::remove_all(folder_ / "again");
    const BatchSummary third = Run();
    EXPECT_EQ(third.written, 3u);
    EXPECT_EQ(third.skipped, 1u);
    EXPECT_FALSE(fs::exists(folder_ / "again" / "marked" / "hat-marked-marked.png"));
}

// The clean copy is the photo as the marked output shows it, without the mark; a second
// run into the input folder takes both files for outputs, and a clean copy's name that
// another output would take is refused like any clash.
TEST_F(BatchRun, CleanCopiesBesideTheOutputsAreKnownOnTheSecondRun) {
    options_.overwrite = true;  // each run writes the same outputs again
    SharedPicture photo = Photo(30, 20);
    ASSERT_TRUE(testing_files::WritePng(*photo, (folder_ / "in" / "hat.png").string()));
    options_.outputFolder = (folder_ / "in").string();
    options_.namePattern = "{name}-marked.{ext}";
    options_.cleanCopy = true;
    ASSERT_EQ(ExitStatus(Run()), 0);
    EXPECT_EQ(FilesIn(folder_ / "in"), (std::set<std::string>{"hat.png", "hat-marked.png", "hat-clean.png"}));
    SharedPicture clean = DecodePicture(ReadBytes(folder_ / "in" / "hat-clean.png")).value();
    SharedPicture marked = DecodePicture(ReadBytes(folder_ / "in" / "hat-marked.png")).value();
    ASSERT_EQ(clean->byteSize(), photo->byteSize());
    EXPECT_TRUE(std::equal(photo->data(), photo->data() + photo->byteSize(), clean->data()));
    EXPECT_FALSE(std::equal(photo->data(), photo->data() + photo->byteSize(), marked->data()));

    const std::vector<uint8_t> firstClean = ReadBytes(folder_ / "in" / "hat-clean.png");
    BatchSummary second = Run();
    EXPECT_EQ(ExitStatus(second), 0);
    EXPECT_EQ(second.written, 1u);
    EXPECT_EQ(second.skipped, 2u);
    EXPECT_EQ(FilesIn(folder_ / "in").size(), 3u);
    EXPECT_EQ(ReadBytes(folder_ / "in" / "hat-clean.png"), firstClean);

    // cap.png's clean copy and cap-clean.png's output would both be out/cap-clean.png.
    fs::remove_all(folder_ / "in");
    fs::create_directories(folder_ / "in");
    ASSERT_TRUE(testing_files::WritePng(*photo, (folder_ / "in" / "cap.png").string()));
    ASSERT_TRUE(testing_files::WritePng(*photo, (folder_ / "in" / "cap-clean.png").string()));
    options_.inputs = {(folder_ / "in" / "cap.png").string(), (folder_ / "in" / "cap-clean.png").string()};
    options_.outputFolder = (folder_ / "out").string();
    options_.namePattern = "{name}.{ext}";
    BatchSummary clash = Run();
    EXPECT_EQ(clash.written, 1u);
    ASSERT_EQ(clash.failures.size(), 1u);
    EXPECT_NE(clash.failures[0].reason.find("cap-clean.png is already the output of"), std::string::npos)
        << clash.failures[0].reason;
    EXPECT_EQ(FilesIn(folder_ / "out"), (std::set<std::string>{"cap.png", "cap-clean.png"}));
}

// What a killed run leaves (its temporaries) is cleared by the next run into the folder;
// temporaries of a live process stay.
TEST_F(BatchRun, TheNextRunClearsWhatAKilledRunLeft) {
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "cap.png").string()));
    fs::create_directories(folder_ / "out");
    const std::string killed = testing_support::TemporaryNameOf(testing_support::EndedProcessId());
    const std::string running = testing_support::TemporaryNameOf(1);
    WriteBytes(folder_ / "out" / killed, {1, 2, 3});
    WriteBytes(folder_ / "out" / running, {1, 2, 3});
    EXPECT_EQ(ExitStatus(Run()), 0);
    EXPECT_EQ(FilesIn(folder_ / "out"), (std::set<std::string>{"cap.png", running}));
    ASSERT_EQ(reporter_.notes.size(), 1u);
    EXPECT_NE(reporter_.notes[0].find("removed 1 unfinished file"), std::string::npos) << reporter_.notes[0];
}

TEST_F(BatchRun, AnInputOfTheLongestLegalNameIsWritten) {
    const std::string name = std::string(NAME_MAX - 4, 'l') + ".png";
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / name).string()));
    EXPECT_EQ(ExitStatus(Run()), 0);
    EXPECT_EQ(FilesIn(folder_ / "out"), std::set<std::string>{name});
}

// Lists as find and other programs write them: a path a line, or NUL-ended entries
// (which may hold line breaks); empty entries pass.
TEST_F(BatchRun, InputsComeFromAListOfEitherKind) {
    for (const char* name : {"one.png", "two\nlines.png"})
        ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / name).string()));
    const std::string in = (folder_ / "in").string();
    const std::string nulList = in + "/one.png" + '\0' + in + "/two\nlines.png" + '\0' + '\0';
    WriteBytes(folder_ / "nul.list", {nulList.begin(), nulList.end()});
    const std::string lineList = in + "/one.png\n\n" + in + "/missing.png";  // no final line break
    WriteBytes(folder_ / "line.list", {lineList.begin(), lineList.end()});

    options_.inputs.clear();
    options_.filesFrom = (folder_ / "nul.list").string();
    options_.nulSeparated = true;
    EXPECT_EQ(ExitStatus(Run()), 0);
    EXPECT_EQ(FilesIn(folder_ / "out"), (std::set<std::string>{"one.png", "two\nlines.png"}));
    for (const FileOutcome& outcome : reporter_.done) {
        EXPECT_EQ(outcome.status, FileStatus::Written);
        EXPECT_GT(outcome.seconds, 0);
    }

    fs::remove_all(folder_ / "out");
    options_.filesFrom = (folder_ / "line.list").string();
    options_.nulSeparated = false;
    BatchSummary lines = Run();
    EXPECT_EQ(lines.written, 1u);
    ASSERT_EQ(lines.failures.size(), 1u);
    EXPECT_EQ(fs::path(lines.failures[0].file).filename(), "missing.png");

    options_.filesFrom = (folder_ / "no.list").string();
    EXPECT_NE(Run().fatal.find("cannot read the list"), std::string::npos);
}

// A named pipe has no writer here: a plain open of it would wait for ever.
TEST_F(BatchRun, NamedPipesAreRefusedWithoutWaiting) {
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "good.png").string()));
    ASSERT_EQ(mkfifo((folder_ / "in" / "pipe.jpg").c_str(), 0644), 0);
    BatchSummary summary = Run();
    EXPECT_EQ(summary.written, 1u);
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(fs::path(summary.failures[0].file).filename(), "pipe.jpg");
    EXPECT_NE(summary.failures[0].reason.find("named pipe"), std::string::npos) << summary.failures[0].reason;

    options_.watermark = (folder_ / "in" / "pipe.jpg").string();
    summary = Run();
    EXPECT_NE(summary.fatal.find("named pipe"), std::string::npos) << summary.fatal;
}

// The window's mark may be one no file holds: given to the run, it is laid as the named
// file's would be, and the file is not read at all.
TEST_F(BatchRun, APreloadedWatermarkStandsInForTheFile) {
    options_.overwrite = true;  // each run writes the same outputs again
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "scarf.png").string()));
    ASSERT_EQ(ExitStatus(Run()), 0);
    const std::vector<uint8_t> fromFile = ReadBytes(folder_ / "out" / "scarf.png");

    fs::remove_all(folder_ / "out");
    options_.watermark.clear();
    EXPECT_EQ(ExitStatus(RunBatch(options_, reporter_, nullptr, testing_files::TestMark())), 0);
    EXPECT_EQ(ReadBytes(folder_ / "out" / "scarf.png"), fromFile);

    options_.watermark = (folder_ / "missing.png").string();
    auto black = Picture::Allocate(4, 4);  // an alpha byte of 0 is opaque
    std::fill(black->data(), black->data() + black->byteSize(), uint8_t{0});
    BatchSummary summary = RunBatch(options_, reporter_, nullptr, black);
    EXPECT_EQ(ExitStatus(summary), 0) << summary.fatal;
    EXPECT_NE(ReadBytes(folder_ / "out" / "scarf.png"), fromFile);
}

TEST_F(BatchRun, UnreadableWatermarkEndsTheRunAtOnce) {
    WriteBytes(folder_ / "mark.png", {1, 2, 3});
    ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / "sock.png").string()));
    BatchSummary summary = Run();
    EXPECT_EQ(ExitStatus(summary), 2);  // nothing written
    EXPECT_NE(summary.fatal.find("watermark"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder_ / "out" / "sock.png"));
}

// Every input named has its line, whatever becomes of the run: one that cannot start
// fails each with the reason, and a cancel leaves the files not begun as not-started.
TEST_F(BatchRun, EveryInputNamedIsReportedWhenTheRunCannotStartOrIsCancelled) {
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(testing_files::WritePng(*Photo(30, 20), (folder_ / "in" / ("p" + std::to_string(i) + ".png")).string()));
    WriteBytes(folder_ / "file", {1});
    options_.inputs = {(folder_ / "in").string(), (folder_ / "in" / "p0.png").string()};
    options_.outputFolder = (folder_ / "file" / "out").string();  // cannot be made
    const BatchSummary refused = Run();
    EXPECT_EQ(ExitStatus(refused), 2);
    ASSERT_EQ(reporter_.done.size(), 2u);
    for (const FileOutcome& outcome : reporter_.done) {
        EXPECT_EQ(outcome.status, FileStatus::Failed);
        EXPECT_EQ(outcome.reason, refused.fatal);
    }

    reporter_.done.clear();
    options_.outputFolder = (folder_ / "out").string();
    options_.inputs = {(folder_ / "in").string()};
    const std::atomic<bool> cancelled{true};
    const BatchSummary summary = RunBatch(options_, reporter_, &cancelled);
    EXPECT_EQ(ExitStatus(summary), 1);
    ASSERT_EQ(reporter_.done.size(), 5u);
    for (const FileOutcome& outcome : reporter_.done) EXPECT_EQ(outcome.status, FileStatus::NotStarted);
}

// A list is read within bounds: endless input ends with a reason, not all the memory.
TEST(InputList, EndlessOrOversizedListsAreRefusedWithAReason) {
    for (bool nul : {false, true}) {
        const Result<std::vector<std::string>> list = ReadInputList("/dev/zero", nul);
        ASSERT_FALSE(list);
        EXPECT_NE(list.reason().find("/dev/zero"), std::string::npos) << list.reason();
    }
    const std::atomic<bool> cancelled{true};
    const Result<std::vector<std::string>> interrupted = ReadInputList("/dev/zero", true, &cancelled);
    EXPECT_NE(interrupted.reason().find("interrupted"), std::string::npos) << interrupted.reason();
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// Tiles reach the whole photo, so a JPEG that would keep its blocks is encoded whole;
// the same photo with one mark still keeps them.
TEST_F(BatchRun, TiledJpegsAreEncodedWhole) {
    options_.overwrite = true;  // each run writes the same outputs again
    WriteBytes(folder_ / "in" / "hat.jpg", testing_files::EncodeJpeg(*Photo(64, 48), 80));
    options_.anchor = Anchor::TopLeft;
    ASSERT_EQ(ExitStatus(Run()), 0);
    EXPECT_EQ(reporter_.done.back().path, "bits");
    options_.tile = true;
    options_.gap.percent = 10;
    ASSERT_EQ(ExitStatus(Run()), 0);
    EXPECT_EQ(reporter_.done.back().path, "whole");
}

// --angle turns the named file once for the run; a given watermark is laid as it is,
// so the window hands over the picture it shows, turned already.
TEST_F(BatchRun, AngleTurnsTheWatermarkFileAsAGivenTurnedMarkIsLaid) {
    options_.overwrite = true;  // each run writes the same outputs again
    ASSERT_TRUE(testing_files::WritePng(*Photo(50, 40), (folder_ / "in" / "vest.png").string()));
    options_.angle = 30;
    options_.tile = true;
    options_.gap.pixels = 3;
    options_.anchor = Anchor::Centre;
    ASSERT_EQ(ExitStatus(Run()), 0);
    const std::vector<uint8_t> turnedFromFile = ReadBytes(folder_ / "out" / "vest.png");

    fs::remove_all(folder_ / "out");
    const SharedPicture turned = RotatePicture(*testing_files::TestMark(), 30);
    ASSERT_EQ(ExitStatus(RunBatch(options_, reporter_, nullptr, turned)), 0);
    EXPECT_EQ(ReadBytes(folder_ / "out" / "vest.png"), turnedFromFile);

    options_.angle = 0;
    ASSERT_EQ(ExitStatus(Run()), 0);
    EXPECT_NE(ReadBytes(folder_ / "out" / "vest.png"), turnedFromFile);
}

}  // namespace
}  // namespace quorvane
