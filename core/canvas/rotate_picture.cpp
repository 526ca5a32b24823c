#include "canvas/rotate_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

namespace quorvane {
namespace {

// The number of clockwise quarter turns `degrees` makes, 0 to 3; none when the angle
// is not a whole number of them.
std::optional<int> QuarterTurns(double degrees) {
    const double turns = degrees / 90.0;
    if (turns != std::nearbyint(turns)) return std::nullopt;
    return static_cast<int>(((static_cast<int64_t>(std::fmod(turns, 4.0)) % 4) + 4) % 4);
}

SharedPicture TurnByQuarters(const Picture& source, int quarters) {
    const int32_t width = source.width(), height = source.height();
    const bool swap = quarters % 2 == 1;
    std::shared_ptr<Picture> turned = Picture::Allocate(swap ? height : width, swap ? width : height);
    if (quarters == 0) {
        std::memcpy(turned->data(), source.data(), source.byteSize());
        return turned;
    }
    for (int32_t y = 0; y < turned->height(); ++y) {
        uint8_t* out = turned->row(y);
        for (int32_t x = 0; x < turned->width(); ++x, out += 4) {
            // The source pixel that lands on (x, y) of the turned picture.
            int32_t sx = 0, sy = 0;
            if (quarters == 1) {
                sx = y;
                sy = height - 1 - x;
            } else if (quarters == 2) {
                sx = width - 1 - x;
                sy = height - 1 - y;
            } else {
                sx = width - 1 - y;
                sy = x;
            }
            std::memcpy(out, source.row(sy) + size_t(sx) * 4, 4);
        }
    }
    return turned;
}

// Keys' cubic convolution kernel (a = -0.5): sharp, exact on flat areas and straight
// ramps, with little ringing.
double Cubic(double distance) {
    const double x = std::abs(distance);
    if (x <= 1) return (1.5 * x - 2.5) * x * x + 1;
    if (x < 2) return ((-0.5 * x + 2.5) * x - 4) * x + 2;
    return 0;
}

std::array<double, 4> CubicWeights(double fraction) {
    return {Cubic(fraction + 1), Cubic(fraction), Cubic(1 - fraction), Cubic(2 - fraction)};
}

SharedPicture TurnResampled(const Picture& source, double degrees, const TurnedSize& size) {
    const int32_t width = source.width(), height = source.height();
    std::shared_ptr<Picture> turned = Picture::Allocate(static_cast<int32_t>(size.width),
                                                        static_cast<int32_t>(size.height));
    const double radians = degrees * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    const double centreX = width / 2.0, centreY = height / 2.0;
    const double turnedCentreX = size.width / 2.0, turnedCentreY = size.height / 2.0;

    for (int32_t y = 0; y < turned->height(); ++y) {
        uint8_t* out = turned->row(y);
        for (int32_t x = 0; x < turned->width(); ++x, out += 4) {
            // Back through the turn to the source, pixel centres on whole numbers.
            const double dx = x + 0.5 - turnedCentreX, dy = y + 0.5 - turnedCentreY;
            const double sx = dx * cosine + dy * sine + centreX - 0.5;
            const double sy = -dx * sine + dy * cosine + centreY - 0.5;
            const double fx = std::floor(sx), fy = std::floor(sy);
            const int64_t ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
            // Colours weighted by opacity, so that transparent pixels lend none.
            double sum[4] = {0, 0, 0, 0};
            if (ix + 2 >= 0 && ix - 1 < width && iy + 2 >= 0 && iy - 1 < height) {
                const std::array<double, 4> wx = CubicWeights(sx - fx), wy = CubicWeights(sy - fy);
                for (int j = 0; j < 4; ++j) {
                    const int64_t row = iy - 1 + j;
                    if (row < 0 || row >= height) continue;
                    const uint8_t* line = source.row(static_cast<int32_t>(row));
                    for (int i = 0; i < 4; ++i) {
                        const int64_t column = ix - 1 + i;
                        if (column < 0 || column >= width) continue;
                        const uint8_t* pixel = line + size_t(column) * 4;
                        const double weight = wx[i] * wy[j];
                        const double opacity = 255 - pixel[3];
                        sum[0] += weight * opacity * pixel[0];
                        sum[1] += weight * opacity * pixel[1];
                        sum[2] += weight * opacity * pixel[2];
                        sum[3] += weight * opacity;
                    }
                }
            }
            // The filter's overshoot is cut off at fully opaque; colours are divided by
            // the uncut sum, so a flat colour stays exactly itself up to the edge.
            const double opacity = std::min(sum[3], 255.0);
            if (opacity < 0.5) {
                std::memset(out, 0, 3);
                out[3] = 255;
                continue;
            }
            for (int channel = 0; channel < 3; ++channel)
                out[channel] = static_cast<uint8_t>(std::lround(std::clamp(sum[channel] / sum[3], 0.0, 255.0)));
            out[3] = static_cast<uint8_t>(255 - std::lround(opacity));
        }
    }
    return turned;
}

}  // namespace

TurnedSize RotatedSize(int32_t width, int32_t height, double degrees) {
    if (std::optional<int> quarters = QuarterTurns(degrees))
        return *quarters % 2 == 1 ? TurnedSize{height, width} : TurnedSize{width, height};
    const double radians = degrees * std::numbers::pi / 180.0;
    const double cosine = std::abs(std::cos(radians)), sine = std::abs(std::sin(radians));
    // A hair below a whole number is that number, not one more column of nothing.
    auto side = [](double length) { return static_cast<int64_t>(std::ceil(length - 1e-9)); };
    return {side(width * cosine + height * sine), side(width * sine + height * cosine)};
}

SharedPicture RotatePicture(const Picture& picture, double degrees) {
    if (std::optional<int> quarters = QuarterTurns(degrees)) return TurnByQuarters(picture, *quarters);
    return TurnResampled(picture, degrees, RotatedSize(picture.width(), picture.height(), degrees));
}

}  // namespace quorvane
