// hidden_mark_tool: the measurements behind bench/hidden_mark_bench.sh.
//   embed IN OUT.png ID NUMBER  marks IN and writes OUT as PNG; prints the processor time
//                               the mark took on one core (decode and encode left out), PSNR and SSIM of the
//                               luminance against IN, and the share of IN's pure-white
//                               pixels left untouched
//   read FILE...                one line per file: the reading and the processor time it
//                               took (decode left out)

#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "canvas/composition_canvas.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "embed") == 0)
        return Embed(argv[2], argv[3], static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 16)),
                     static_cast<uint16_t>(std::strtoul(argv[5], nullptr, 10)));
    if (argc >= 3 && std::strcmp(argv[1], "read") == 0) return Read(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: hidden_mark_tool embed IN OUT.png ID NUMBER | read FILE...\n");
    return 2;
}
