#include "lattice_search.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace quorvane {
namespace {

// FFTW's planner is not thread-safe; only planning and freeing plans take this lock.
std::mutex& PlannerLock() {
    static std::mutex lock;
    return lock;
}

// The spectrum's local mean is taken over (2 w + 1)^2 frequencies, and no frequency
// counts more than kLineClip times it.
constexpr int kSpectrumWindow = 16;
constexpr float kLineClip = 10.0f;

// An FFT size of at least n with no prime factor above 7.
int NiceSize(int n) {
    for (;; ++n) {
        int m = n;
        for (int f : {2, 3, 5, 7})
            while (m % f == 0) m /= f;
        if (m == 1) return n;
    }
}

// The autocorrelation of the plane for lags up to maxLag each way, normalised by its
// value at lag 0, laid out as a (2 maxLag + 1) square with lag (0, 0) in the middle.
struct Autocorrelation {
    int maxLag = 0;
    std::vector<float> values;
    float at(int dx, int dy) const {
        if (std::abs(dx) > maxLag || std::abs(dy) > maxLag) return 0;
        return values[static_cast<size_t>(dy + maxLag) * (2 * maxLag + 1) + (dx + maxLag)];
    }
};

Autocorrelation Autocorrelate(const LumaPlane& plane, int maxLag) {
    const int w = NiceSize(plane.width + maxLag), h = NiceSize(plane.height + maxLag);
    const int half = w / 2 + 1;
    float* real = fftwf_alloc_real(static_cast<size_t>(w) * h);
    fftwf_complex* spectrum = fftwf_alloc_complex(static_cast<size_t>(half) * h);
    fftwf_plan forward, backward;
    {
        std::lock_guard lock(PlannerLock());
        forward = fftwf_plan_dft_r2c_2d(h, w, real, spectrum, FFTW_ESTIMATE);
        backward = fftwf_plan_dft_c2r_2d(h, w, spectrum, real, FFTW_ESTIMATE);
    }
    std::fill(real, real + static_cast<size_t>(w) * h, 0.0f);
    for (int y = 0; y < plane.height; ++y)
        std::copy_n(&plane.values[static_cast<size_t>(y) * plane.width], plane.width, real + static_cast<size_t>(y) * w);
    fftwf_execute(forward);
    // The power spectrum over its local mean, clipped: the tile's many weak lines come
    // through, while the few strong lines of a JPEG's 8-pixel blocks or a straight edge
    // count no more than any other.
    LumaPlane power{half, h, std::vector<float>(static_cast<size_t>(half) * h)};
    for (size_t i = 0; i < power.values.size(); ++i)
        power.values[i] = spectrum[i][0] * spectrum[i][0] + spectrum[i][1] * spectrum[i][1];
    const LumaPlane local = BoxMean(power, kSpectrumWindow);
    for (size_t i = 0; i < power.values.size(); ++i) {
        spectrum[i][0] = std::min(kLineClip, power.values[i] / (local.values[i] + 1e-12f));
        spectrum[i][1] = 0;
    }
    spectrum[0][0] = 0;
    fftwf_execute(backward);
    Autocorrelation result;
    result.maxLag = maxLag;
    const int side = 2 * maxLag + 1;
    LumaPlane lags{side, side, std::vector<float>(static_cast<size_t>(side) * side)};
    const float zero = static_cast<float>(w) * h;
    for (int dy = -maxLag; dy <= maxLag; ++dy)
        for (int dx = -maxLag; dx <= maxLag; ++dx)
            lags.at(dx + maxLag, dy + maxLag) = real[static_cast<size_t>((dy + h) % h) * w + (dx + w) % w] / zero;
    // The picture's own correlation changes slowly with the lag; the tile's peaks are a
    // few pixels wide. Taking away the local mean leaves the peaks.
    const LumaPlane slow = BoxMean(lags, 8);
    result.values.resize(lags.values.size());
    for (size_t i = 0; i < lags.values.size(); ++i) result.values[i] = lags.values[i] - slow.values[i];
    {
        std::lock_guard lock(PlannerLock());
        fftwf_destroy_plan(forward);
        fftwf_destroy_plan(backward);
    }
    fftwf_free(real);
    fftwf_free(spectrum);
    return result;
}

struct Peak {
    double x, y;
    float height;
};

// The highest point within `reach` of (x, y), refined to a fraction of a pixel.
Peak PeakNear(const Autocorrelation& ac, double x, double y, int reach) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    Peak best{static_cast<double>(cx), static_cast<double>(cy), -1e9f};
    int bx = cx, by = cy;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (const float v = ac.at(cx + dx, cy + dy); v > best.height) best.height = v, bx = cx + dx, by = cy + dy;
    const auto offset = [](float before, float middle, float after) {
        const float curve = before - 2 * middle + after;
        return curve < 0 ? std::clamp(0.5f * (before - after) / curve, -0.5f, 0.5f) : 0.0f;
    };
    best.x = bx + offset(ac.at(bx - 1, by), best.height, ac.at(bx + 1, by));
    best.y = by + offset(ac.at(bx, by - 1), best.height, ac.at(bx, by + 1));
    return best;
}

// The lattice's points m a + n b (other than 0) within the autocorrelation's reach.
template <typename Visit>
void ForLatticePoints(const Lattice& l, int maxLag, int order, Visit visit) {
    for (int n = -order; n <= order; ++n)
        for (int m = -order; m <= order; ++m) {
            if (m == 0 && n == 0) continue;
            // One of each pair ±p: the autocorrelation is symmetric.
            if (n < 0 || (n == 0 && m < 0)) continue;
            const double x = m * l.ax + n * l.bx, y = m * l.ay + n * l.by;
            if (std::fabs(x) < maxLag - 2 && std::fabs(y) < maxLag - 2) visit(m, n, x, y);
        }
}

// The lattice's peaks against the points midway between them, summed over the square
// root of their number so that lattices with more points in reach are judged alike: a
// lattice of half the period, or twice it, scores far lower than the true one.
double Score(const Autocorrelation& ac, const Lattice& l) {
    double contrast = 0;
    int count = 0;
    ForLatticePoints(l, ac.maxLag, 2, [&](int, int, double x, double y) {
        const double mx = x + 0.5 * (l.ax + l.bx), my = y + 0.5 * (l.ay + l.by);
        contrast += PeakNear(ac, x, y, 1).height - PeakNear(ac, mx, my, 1).height;
        ++count;
    });
    return count > 0 ? contrast / std::sqrt(count) : 0;
}

// The lattice fitted by least squares to the peaks found near its points.
Lattice Refine(const Autocorrelation& ac, Lattice l) {
    for (int pass = 0; pass < 2; ++pass) {
        double smm = 0, smn = 0, snn = 0, sxm = 0, sxn = 0, sym = 0, syn = 0;
        ForLatticePoints(l, ac.maxLag, 4, [&](int m, int n, double x, double y) {
            const Peak p = PeakNear(ac, x, y, 2);
            if (p.height <= 0) return;
            const double w = p.height;
            smm += w * m * m, smn += w * m * n, snn += w * n * n;
            sxm += w * p.x * m, sxn += w * p.x * n, sym += w * p.y * m, syn += w * p.y * n;
        });
        const double det = smm * snn - smn * smn;
        if (std::fabs(det) < 1e-9) break;
        l.ax = (sxm * snn - sxn * smn) / det, l.bx = (sxn * smm - sxm * smn) / det;
        l.ay = (sym * snn - syn * smn) / det, l.by = (syn * smm - sym * smn) / det;
    }
    return l;
}

}  // namespace

std::vector<Lattice> FindLattices(const LumaPlane& residual, double minSide, double maxSide, size_t count) {
    const int maxLag = static_cast<int>(std::ceil(std::min(2.2 * maxSide, 0.9 * std::min(residual.width, residual.height))));
    if (maxLag < minSide * 1.5) return {};
    const Autocorrelation ac = Autocorrelate(residual, maxLag);

    // Every side within reach, as the first side of a square lattice: a quarter turn of
    // the lattice is the same lattice, so the sides in one quadrant stand for all.
    struct Candidate {
        double score;
        int x, y;
    };
    std::vector<Candidate> candidates;
    const double reach = std::min<double>(maxSide, maxLag / 1.5);
    for (int y = 0; y <= reach; ++y)
        for (int x = 1; x <= reach; ++x) {
            const double side = std::hypot(x, y);
            if (side < minSide || side > reach) continue;
            candidates.push_back({Score(ac, Lattice{double(x), double(y), double(-y), double(x)}), x, y});
        }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    // The best ones, each a few pixels from those taken before it: neighbours of a peak
    // score almost as well as the peak and would only repeat it.
    std::vector<Candidate> taken;
    for (const Candidate& c : candidates) {
        if (taken.size() == count) break;
        if (std::none_of(taken.begin(), taken.end(), [&](const Candidate& t) { return std::abs(t.x - c.x) + std::abs(t.y - c.y) <= 4; }))
            taken.push_back(c);
    }
    std::vector<Lattice> lattices;
    for (const Candidate& c : taken) lattices.push_back(Refine(ac, Lattice{double(c.x), double(c.y), double(-c.y), double(c.x)}));
    return lattices;
}

}  // namespace quorvane
