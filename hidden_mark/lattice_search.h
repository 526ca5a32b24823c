#pragma once

#include <optional>

#include "luma_plane.h"

namespace quorvane {

// Two vectors, in pixels, that the repeating tile's period follows in a picture: the
// tile's sides after whatever scaling, turning and mirroring the picture went through
// (which of the eight ways round the tile lies is left to the alignment).
struct Lattice {
    double ax = 0, ay = 0;  // the first side
    double bx = 0, by = 0;  // the second, about a quarter turn from the first
    double strength = 0;    // the mean autocorrelation at the lattice's points over its spread
};

// The period of a repeating pattern in `residual` (a whitened picture), from the peaks
// of its autocorrelation, for sides between minSide and maxSide pixels. Nothing when no
// square lattice stands out.
std::optional<Lattice> FindLattice(const LumaPlane& residual, double minSide, double maxSide);

}  // namespace quorvane
