// hidden_mark_tool: the measurements behind bench/hidden_mark_bench.sh.
//   embed IN OUT.png ID NUMBER  marks IN and writes OUT as PNG; prints the processor time
//                               the mark took on one core (decode and encode left out), PSNR and SSIM of the
//                               luminance against IN, and the share of IN's pure-white
//                               pixels left untouched
//   read FILE...                one line per file: the reading and the processor time it
//                               took (decode left out)
//   unmarked N FILE...          reads N unmarked variants of the files (crops of 30 to 100 %
//                               at varied offsets, shrunk to 25 to 100 % but not below 300
//                               pixels, every third one mirrored), and prints how many were
//                               found marked, naming each

#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "canvas/composition_canvas.h"
#include "canvas/resample.h"
#include "canvas/object_template.h"
#include "encode/canvas_file.h"
#include "encode/png_encoder.h"
#include "hidden_mark/embed_mark.h"
#include "hidden_mark/luma_plane.h"
#include "hidden_mark/read_mark.h"
#include "picture/picture_file.h"
#include "picture/upright_decode.h"

using namespace quorvane;

namespace {

// The processor time of this thread: on a machine shared with other work, the time the
// mark itself takes on one core.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

LumaPlane FullLuma(const Picture& p) { return ShrunkLuma(p, std::max(p.width(), p.height())); }

// Mean SSIM of the luminance over 8x8 windows (the usual constants for 8-bit values).
double Ssim(const LumaPlane& a, const LumaPlane& b) {
    constexpr double c1 = 6.5025, c2 = 58.5225;
    double total = 0;
    int windows = 0;
    for (int y = 0; y + 8 <= a.height; y += 4)
        for (int x = 0; x + 8 <= a.width; x += 4) {
            double ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 8; ++i) ma += a.at(x + i, y + j), mb += b.at(x + i, y + j);
            ma /= 64, mb /= 64;
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 8; ++i) {
                    const double da = a.at(x + i, y + j) - ma, db = b.at(x + i, y + j) - mb;
                    va += da * da, vb += db * db, cov += da * db;
                }
            va /= 63, vb /= 63, cov /= 63;
            total += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++windows;
        }
    return windows ? total / windows : 1;
}

int Embed(const char* in, const char* out, uint32_t id, uint16_t number) {
    Result<SharedPicture> decoded = ReadPictureFile(in, DecodeUprightPicture);
    if (!decoded) return std::fprintf(stderr, "%s: %s\n", in, decoded.reason().c_str()), 1;
    const Picture& original = *decoded.value();
    std::shared_ptr<Picture> marked = Picture::Allocate(original.width(), original.height());
    std::memcpy(marked->data(), original.data(), original.byteSize());
    const double start = ThreadSeconds();
    EmbedInvisibleMark(*marked, {id, number});
    const double seconds = ThreadSeconds() - start;

    double squares = 0;
    size_t white = 0, whiteKept = 0;
    const size_t pixels = static_cast<size_t>(original.width()) * original.height();
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* a = original.data() + 4 * i;
        const uint8_t* b = marked->data() + 4 * i;
        for (int c = 0; c < 3; ++c) squares += double(a[c] - b[c]) * (a[c] - b[c]);
        if (a[0] == 255 && a[1] == 255 && a[2] == 255) {
            ++white;
            whiteKept += b[0] == 255 && b[1] == 255 && b[2] == 255;
        }
    }
    const double mse = squares / (3.0 * pixels);
    const double psnr = mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
    const double ssim = Ssim(FullLuma(original), FullLuma(*marked));

    CompositionCanvas canvas(0xFFFFFFu);
    canvas.SetWidth(CanvasOuterSide(marked->width()));
    canvas.SetHeight(CanvasOuterSide(marked->height()));
    canvas.CreateObject(ObjectTemplate(marked), 0, 0, true);
    if (Status written = WriteCanvasFile(canvas, out, EncodeCanvasPng); !written)
        return std::fprintf(stderr, "%s: %s\n", out, written.reason().c_str()), 1;
    std::printf("embed_s=%.3f psnr=%.2f ssim=%.4f white=%zu white_kept=%.4f\n", seconds, psnr, ssim, white,
                white ? double(whiteKept) / white : 1.0);
    return 0;
}

int Read(int count, char** files) {
    for (int i = 0; i < count; ++i) {
        Result<SharedPicture> decoded = ReadPictureFile(files[i], DecodeUprightPicture);
        if (!decoded) {
            std::printf("%s error %s\n", files[i], decoded.reason().c_str());
            continue;
        }
        const double start = ThreadSeconds();
        const MarkReading reading = ReadInvisibleMark(*decoded.value());
        const double seconds = ThreadSeconds() - start;
        if (reading.verdict == MarkVerdict::Found)
            std::printf("%s found %08X %u %.3f read_s=%.3f\n", files[i], reading.payload.shopId,
                        reading.payload.photoNumber, reading.confidence, seconds);
        else
            std::printf("%s none read_s=%.3f\n", files[i], seconds);
    }
    return 0;
}

// A variant of `source` for the false-alarm count: the k-th crop, scale and mirror.
std::shared_ptr<Picture> Variant(const Picture& source, int k) {
    const double keep = 0.3 + 0.7 * ((k * 37) % 100) / 100.0;
    const int32_t w = std::max<int32_t>(16, static_cast<int32_t>(source.width() * keep));
    const int32_t h = std::max<int32_t>(16, static_cast<int32_t>(source.height() * (0.3 + 0.7 * ((k * 53) % 100) / 100.0)));
    const int32_t cw = std::min(w, source.width()), ch = std::min(h, source.height());
    const int32_t left = (source.width() - cw) * ((k * 29) % 100) / 100, top = (source.height() - ch) * ((k * 41) % 100) / 100;
    auto crop = Picture::Allocate(cw, ch);
    for (int32_t y = 0; y < ch; ++y) {
        const uint8_t* from = source.row(top + y) + 4 * static_cast<size_t>(left);
        uint8_t* to = crop->row(y);
        if (k % 3 == 0)
            for (int32_t x = 0; x < cw; ++x) std::memcpy(to + 4 * x, from + 4 * static_cast<size_t>(cw - 1 - x), 4);
        else
            std::memcpy(to, from, 4 * static_cast<size_t>(cw));
    }
    // Never below 300 pixels on the longer side where the crop has them: a smaller
    // picture is refused before it is read and would prove nothing.
    const double scale = std::min(1.0, std::max(0.25 + 0.75 * ((k * 61) % 100) / 100.0, 300.0 / std::max(cw, ch)));
    const int32_t sw = std::max<int32_t>(16, static_cast<int32_t>(cw * scale)), sh = std::max<int32_t>(16, static_cast<int32_t>(ch * scale));
    return ResamplePicture(*crop, sw, sh);
}

int Unmarked(int count, int fileCount, char** files) {
    std::vector<SharedPicture> sources;
    for (int i = 0; i < fileCount; ++i)
        if (Result<SharedPicture> decoded = ReadPictureFile(files[i], DecodeUprightPicture); decoded)
            sources.push_back(std::move(decoded).value());
    if (sources.empty()) return std::fprintf(stderr, "no picture among the files\n"), 1;
    int found = 0;
    double seconds = 0;
    for (int k = 0; k < count; ++k) {
        const auto variant = Variant(*sources[k % sources.size()], k);
        const double start = ThreadSeconds();
        const MarkReading reading = ReadInvisibleMark(*variant);
        seconds += ThreadSeconds() - start;
        if (reading.verdict == MarkVerdict::Found) {
            ++found;
            std::printf("variant %d of source %zu (%dx%d): found %08X %u\n", k, k % sources.size(), variant->width(),
                        variant->height(), reading.payload.shopId, reading.payload.photoNumber);
        }
    }
    std::printf("unmarked: %d found among %d variants of %zu pictures (mean read %.3f s)\n", found, count, sources.size(),
                seconds / count);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "embed") == 0)
        return Embed(argv[2], argv[3], static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 16)),
                     static_cast<uint16_t>(std::strtoul(argv[5], nullptr, 10)));
    if (argc >= 3 && std::strcmp(argv[1], "read") == 0) return Read(argc - 2, argv + 2);
    if (argc >= 4 && std::strcmp(argv[1], "unmarked") == 0) return Unmarked(std::atoi(argv[2]), argc - 3, argv + 3);
    std::fprintf(stderr, "usage: hidden_mark_tool embed IN OUT.png ID NUMBER | read FILE... | unmarked N FILE...\n");
    return 2;
}
