// Inverse results that differ from zero only by round-off are set to zero.
#pragma once

#include <cmath>

namespace graticule {

// Angles closer to zero than this (about 64 nanometres on the ground) are
// round-off of zero; snapping them moves no point measurably.
constexpr double ROUND_OFF_ANGLE = 1e-14;

inline double Snap_Round_Off(double angle) {
  return std::fabs(angle) < ROUND_OFF_ANGLE ? 0.0 : angle;
}

}  // namespace graticule
