// What the projections share about their inverse's window and longitudes:
// the window of eastings and northings about the false origin that an
// inverse accepts, its easting side chosen by the sign of the central
// meridian, and the final wrap and clamp of an inverse longitude.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/angles.h"
#include "common/checks.h"

namespace graticule {

// Offsets from the false easting and northing, bounds included.
struct Projection_Window {
  double min_easting;
  double max_easting;
  double min_northing;
  double max_northing;
};

// Eastings span `full` on both sides when the central meridian is 0; with a
// central meridian east of 0 the eastern side shrinks to `reduced`, west of 0
// the western side does. Northings span `northing` on both sides.
inline Projection_Window Window_By_Central_Meridian(double central_meridian, double full,
                                                    double reduced, double northing) {
  if (central_meridian > 0.0) return {-full, reduced, -northing, northing};
  if (central_meridian < 0.0) return {-reduced, full, -northing, northing};
  return {-full, full, -northing, northing};
}

// The bits of an inverse point outside the window (NaN is outside).
inline uint32_t Window_Bits(const Projection_Window& w, double false_easting, double false_northing,
                            double easting, double northing, uint32_t easting_bit,
                            uint32_t northing_bit) {
  uint32_t bits = 0;
  if (!In_Range(easting, false_easting + w.min_easting, false_easting + w.max_easting)) {
    bits |= easting_bit;
  }
  if (!In_Range(northing, false_northing + w.min_northing, false_northing + w.max_northing)) {
    bits |= northing_bit;
  }
  return bits;
}

// An inverse longitude wrapped once each way, then clamped into [-pi, pi].
inline double Wrap_Clamp_Longitude(double longitude) {
  return std::min(std::max(Wrap_Longitude(longitude), -PI), PI);
}

}  // namespace graticule
