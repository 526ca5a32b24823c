#include "read_mark.h"

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <vector>

#include "lattice_search.h"
#include "luma_plane.h"
#include "mark_layout.h"
#include "picture/picture_file.h"
#include "picture/upright_decode.h"

namespace quorvane {
namespace {

// The suspect copy is read at this longer side at most: a shrunk copy keeps the cells
// a few pixels wide, and a large one costs no more than a small one to read.
constexpr int32_t kReadSide = 800;
// Cells read smaller than this many pixels are lost to the resampling; the search for
// the tile's period starts there.
constexpr double kMinReadCell = 1.2;
// The tile is folded onto a grid of half cells, so that an unknown offset leaves at most
// a quarter cell between the grid and the cells.
constexpr int kFold = 2 * kTileCells;
// The lattices tried, and the alignments tried on each, strongest first: each try that
// fails its check bits costs nothing but time, and the chance that one of them passes on
// an unmarked picture is kLatticesTried * kAlignmentsTried / 2^32 (7 in a billion).
constexpr size_t kLatticesTried = 10;
constexpr int kAlignmentsTried = 3;
// A neighbourhood whose detail has less power than this (in squared levels) is flat.
constexpr float kFlatPower = 0.02f;

// The picture's detail at the scale of the cells: luminance minus its local mean, over
// its local spread, clipped so that edges weigh no more than texture. Near flat areas
// (a product shot's white, a padded border) it is 0: the mark is not there, and the
// straight edge of such an area would repeat like a pattern of its own.
LumaPlane Whitened(const LumaPlane& luma) {
    const LumaPlane mean = BoxMean(luma, 2);
    LumaPlane detail = luma;
    for (size_t i = 0; i < detail.values.size(); ++i) detail.values[i] -= mean.values[i];
    LumaPlane power = detail;
    for (float& v : power.values) v *= v;
    const LumaPlane spread = BoxMean(power, 2);
    LumaPlane flat = spread;
    for (float& v : flat.values) v = v < kFlatPower ? 1.0f : 0.0f;
    const LumaPlane nearFlat = BoxMean(flat, 4);
    const LumaPlane wideSpread = BoxMean(power, 5);
    for (size_t i = 0; i < detail.values.size(); ++i)
        detail.values[i] = nearFlat.values[i] > 0
                               ? 0.0f
                               : std::clamp(detail.values[i] / (std::sqrt(wideSpread.values[i]) + 1.0f), -2.5f, 2.5f);
    return detail;
}

// The residual summed over every tile the lattice puts on it, on the half-cell grid.
std::vector<float> Fold(const LumaPlane& residual, const Lattice& l) {
    const double det = l.ax * l.by - l.bx * l.ay;
    // Pixel offset to fold-grid units: the inverse of the lattice, in half cells.
    const double ia = l.by / det * kFold, ib = -l.bx / det * kFold;
    const double ic = -l.ay / det * kFold, id = l.ax / det * kFold;
    std::vector<float> sum(kFold * kFold, 0.0f), weight(kFold * kFold, 0.0f);
    for (int32_t y = 0; y < residual.height; ++y)
        for (int32_t x = 0; x < residual.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double u = ia * px + ib * py, v = ic * px + id * py;
            const double fu = std::floor(u), fv = std::floor(v);
            const float su = static_cast<float>(u - fu), sv = static_cast<float>(v - fv);
            const int u0 = ((static_cast<int64_t>(fu) % kFold) + kFold) % kFold, u1 = (u0 + 1) % kFold;
            const int v0 = ((static_cast<int64_t>(fv) % kFold) + kFold) % kFold, v1 = (v0 + 1) % kFold;
            const float r = residual.at(x, y);
            const float w00 = (1 - su) * (1 - sv), w10 = su * (1 - sv), w01 = (1 - su) * sv, w11 = su * sv;
            sum[v0 * kFold + u0] += w00 * r, weight[v0 * kFold + u0] += w00;
            sum[v0 * kFold + u1] += w10 * r, weight[v0 * kFold + u1] += w10;
            sum[v1 * kFold + u0] += w01 * r, weight[v1 * kFold + u0] += w01;
            sum[v1 * kFold + u1] += w11 * r, weight[v1 * kFold + u1] += w11;
        }
    double mean = 0;
    for (int i = 0; i < kFold * kFold; ++i) {
        sum[i] = weight[i] > 0 ? sum[i] / weight[i] : 0.0f;
        mean += sum[i];
    }
    mean /= kFold * kFold;
    for (float& v : sum) v -= static_cast<float>(mean);
    return sum;
}

// The eight ways a square can be turned and mirrored, as matrices on tile coordinates.
struct Orientation {
    int xx, xy, yx, yy;
};
constexpr std::array<Orientation, 8> kOrientations = {{
    {1, 0, 0, 1}, {0, -1, 1, 0}, {-1, 0, 0, -1}, {0, 1, -1, 0},
    {-1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 1, 0}, {0, -1, -1, 0},
}};

float FoldAt(const std::vector<float>& fold, double u, double v) {
    const double fu = std::floor(u), fv = std::floor(v);
    const float su = static_cast<float>(u - fu), sv = static_cast<float>(v - fv);
    const int u0 = ((static_cast<int64_t>(fu) % kFold) + kFold) % kFold, u1 = (u0 + 1) % kFold;
    const int v0 = ((static_cast<int64_t>(fv) % kFold) + kFold) % kFold, v1 = (v0 + 1) % kFold;
    return (fold[v0 * kFold + u0] * (1 - su) + fold[v0 * kFold + u1] * su) * (1 - sv) +
           (fold[v1 * kFold + u0] * (1 - su) + fold[v1 * kFold + u1] * su) * sv;
}

struct Alignment {
    int orientation;
    int du, dv;    // the shift, in half cells
    float score;   // the correlation, in spreads above the mean
};

std::mutex& PlannerLock() {
    static std::mutex lock;
    return lock;
}

// The alignment pattern in every orientation and at every half-cell shift against the
// fold, strongest first.
std::vector<Alignment> Align(const std::vector<float>& fold) {
    constexpr int kHalf = kFold / 2 + 1;
    float* real = fftwf_alloc_real(kFold * kFold);
    fftwf_complex* foldSpectrum = fftwf_alloc_complex(kFold * kHalf);
    fftwf_complex* spectrum = fftwf_alloc_complex(kFold * kHalf);
    fftwf_plan forward, backward;
    {
        std::lock_guard lock(PlannerLock());
        forward = fftwf_plan_dft_r2c_2d(kFold, kFold, real, spectrum, FFTW_ESTIMATE);
        backward = fftwf_plan_dft_c2r_2d(kFold, kFold, spectrum, real, FFTW_ESTIMATE);
    }
    std::copy(fold.begin(), fold.end(), real);
    fftwf_execute(forward);
    std::copy_n(&spectrum[0][0], 2 * kFold * kHalf, &foldSpectrum[0][0]);
    static const TilePattern alignment = AlignmentTile();
    std::vector<Alignment> found;
    std::vector<float> all;
    all.reserve(8 * kFold * kFold);
    std::vector<std::vector<float>> scores(8);
    for (int o = 0; o < 8; ++o) {
        const Orientation& g = kOrientations[o];
        for (int v = 0; v < kFold; ++v)
            for (int u = 0; u < kFold; ++u) {
                const double x = 0.5 * u, y = 0.5 * v;
                real[v * kFold + u] = TileValueAt(alignment, g.xx * x + g.xy * y, g.yx * x + g.yy * y);
            }
        fftwf_execute(forward);
        for (int i = 0; i < kFold * kHalf; ++i) {
            // fold times the conjugate of the pattern: the fold shifted against the pattern.
            const float a = foldSpectrum[i][0], b = foldSpectrum[i][1], c = spectrum[i][0], d = spectrum[i][1];
            spectrum[i][0] = a * c + b * d;
            spectrum[i][1] = b * c - a * d;
        }
        fftwf_execute(backward);
        scores[o].assign(real, real + kFold * kFold);
        all.insert(all.end(), real, real + kFold * kFold);
    }
    {
        std::lock_guard lock(PlannerLock());
        fftwf_destroy_plan(forward);
        fftwf_destroy_plan(backward);
    }
    fftwf_free(real);
    fftwf_free(foldSpectrum);
    fftwf_free(spectrum);

    double mean = 0, squares = 0;
    for (float v : all) mean += v, squares += double(v) * v;
    mean /= all.size();
    const double spread = std::sqrt(std::max(1e-20, squares / all.size() - mean * mean));
    for (int o = 0; o < 8; ++o)
        for (int i = 0; i < kFold * kFold; ++i)
            found.push_back({o, i % kFold, i / kFold, static_cast<float>((scores[o][i] - mean) / spread)});
    std::partial_sort(found.begin(), found.begin() + kAlignmentsTried, found.end(),
                      [](const Alignment& a, const Alignment& b) { return a.score > b.score; });
    found.resize(kAlignmentsTried);
    return found;
}

// Each coded bit's soft value: its cells read from the fold where the alignment puts
// them, times their signs.
std::array<float, kCodedBits> SoftBits(const std::vector<float>& fold, const Alignment& a) {
    std::array<float, kCodedBits> soft{};
    const Orientation& g = kOrientations[a.orientation];
    const auto& roles = ChipRoles();
    for (int k = 0; k < kTileChips; ++k) {
        if (roles[k].bit < 0) continue;
        const double cx = k % kTileCells + 0.5, cy = k / kTileCells + 0.5;
        // The inverse of an orientation is its transpose.
        const double x = g.xx * cx + g.yx * cy, y = g.xy * cx + g.yy * cy;
        soft[roles[k].bit] += roles[k].sign * FoldAt(fold, 2 * x + a.du, 2 * y + a.dv);
    }
    return soft;
}

}  // namespace

MarkReading ReadInvisibleMark(const Picture& picture) {
    MarkReading reading;
    if (picture.width() < 16 || picture.height() < 16) return reading;
    const LumaPlane residual = Whitened(ShrunkLuma(picture, kReadSide));
    const double maxSide = std::max(residual.width, residual.height) / 2.5;
    for (const Lattice& lattice : FindLattices(residual, kMinReadCell * kTileCells, maxSide, kLatticesTried)) {
        const std::vector<float> fold = Fold(residual, lattice);
        for (const Alignment& alignment : Align(fold)) {
            const std::array<float, kCodedBits> soft = SoftBits(fold, alignment);
            if (std::optional<DecodedPayload> decoded = DecodePayload(soft)) {
                reading.verdict = MarkVerdict::Found;
                reading.payload = decoded->payload;
                reading.confidence = std::clamp(decoded->agreement, 0.0, 1.0);
                return reading;
            }
        }
    }
    return reading;
}

Result<MarkReading> ReadInvisibleMarkFromFile(const std::string& path) {
    Result<SharedPicture> decoded = ReadPictureFile(path, DecodeUprightPicture);
    if (!decoded) return Fail(decoded.reason());
    return ReadInvisibleMark(*decoded.value());
}

}  // namespace quorvane
