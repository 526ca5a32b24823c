#pragma once

#include <cstddef>
#include <vector>

#include "luma_plane.h"

namespace quorvane {

// Two vectors, in pixels, that the repeating tile's period follows in a picture: the
// tile's sides after whatever scaling, turning and mirroring the picture went through
// (which of the eight ways round the tile lies is left to the alignment).
struct Lattice {
    double ax = 0, ay = 0;  // the first side
    double bx = 0, by = 0;  // the second, about a quarter turn from the first
};

// The `count` square lattices, with sides between minSide and maxSide pixels, whose
// points stand out most in the autocorrelation of `residual` (a whitened picture) against
// the points midway between them, best first, refined to a fraction of a pixel. They are
// guesses; whether a mark is there is for the payload's check bits to say. None when the
// picture is too small for such a lattice.
std::vector<Lattice> FindLattices(const LumaPlane& residual, double minSide, double maxSide, size_t count);

}  // namespace quorvane
