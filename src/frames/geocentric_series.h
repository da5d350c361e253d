// Geocentric's forward formula at one point, from the sines and cosines of
// its latitude and longitude: shared by the module and its array kernels.
// Internal linkage, as the kernels' translation units are built for other
// instruction sets (see common/sine_series.h).
#pragma once

#include <cmath>

#include "frames/geocentric.h"

namespace graticule::frames {

namespace {

inline void Geodetic_To_Geocentric(const Geocentric& frame, double sin_lat, double cos_lat,
                                   double sin_lon, double cos_lon, double height, double* x,
                                   double* y, double* z) {
  const double rn = frame.a / std::sqrt(1.0 - frame.e2 * sin_lat * sin_lat);
  *x = (rn + height) * cos_lat * cos_lon;
  *y = (rn + height) * cos_lat * sin_lon;
  *z = (rn * (1.0 - frame.e2) + height) * sin_lat;
}

}  // namespace

}  // namespace graticule::frames
