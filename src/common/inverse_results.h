// How inverse conversions settle the latitude and longitude they return:
// the longitude wrapped once each way and clamped into [-pi, pi], and values
// that differ from zero only by round-off set to zero.
#pragma once

#include <cmath>

#include "common/angles.h"

namespace graticule {

// Angles closer to zero than this (about 64 nanometres on the ground) are
// round-off of zero; snapping them moves no point measurably.
constexpr double ROUND_OFF_ANGLE = 1e-14;

inline double Snap_Round_Off(double angle) {
  return std::fabs(angle) < ROUND_OFF_ANGLE ? 0.0 : angle;
}

// Wraps once each way, then clamps into [-pi, pi].
inline double Inverse_Longitude(double longitude) {
  longitude = Wrap_Longitude(longitude);
  if (longitude > PI) return PI;
  if (longitude < -PI) return -PI;
  return longitude;
}

}  // namespace graticule
