// Geocentric's forward formula at one point, from the sines and cosines of
// its latitude and longitude, and the closed-form step of its inverse:
// shared by the module and its array kernels.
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

// First latitude estimate scales Z by this factor.
constexpr double AD_C = 1.0026;
// cos 67.5 deg: below it the height comes from Z rather than from W.
constexpr double COS_67P5 = 0.3826834323650898;
// Points with (W/a)^2 + (Z/b)^2 below this lie more than about 100 km below
// the surface. The closed form's error, some 7 mm at the surface, grows with
// depth from there: 5 cm at 1000 km, metres at 5000 km, kilometres within
// some 100 km of the centre.
constexpr double DEEP_INSIDE = 0.97;

// (W/a)^2 + (Z/b)^2 of a point at distance w from the axis and z along it,
// b being the semi-minor axis: below DEEP_INSIDE the closed form no longer
// serves.
inline double Depth_Measure(const Geocentric& frame, double w, double z, double b) {
  const double w_a = w / frame.a;
  const double z_b = z / b;
  return w_a * w_a + z_b * z_b;
}

// The closed form's one correction step for a point at distance w from the
// axis and z along it: the sine and cosine of its latitude, up to one
// positive factor, and its height.
inline void Closed_Form_Step(const Geocentric& frame, double w, double z, double b,
                             double* sin_latitude, double* cos_latitude, double* height) {
  const double t0 = z * AD_C;
  const double s0 = std::sqrt(t0 * t0 + w * w);
  const double sin_b0 = t0 / s0;
  const double cos_b0 = w / s0;
  const double t1 = z + b * frame.ep2 * sin_b0 * sin_b0 * sin_b0;
  const double sum = w - frame.a * frame.e2 * cos_b0 * cos_b0 * cos_b0;
  const double s1 = std::sqrt(t1 * t1 + sum * sum);
  const double sin_p1 = t1 / s1;
  const double cos_p1 = sum / s1;
  const double rn = frame.a / std::sqrt(1.0 - frame.e2 * sin_p1 * sin_p1);
  if (cos_p1 >= COS_67P5) {
    *height = w / cos_p1 - rn;
  } else if (cos_p1 <= -COS_67P5) {
    *height = w / -cos_p1 - rn;
  } else {
    *height = z / sin_p1 + rn * (frame.e2 - 1.0);
  }
  *sin_latitude = sin_p1;
  *cos_latitude = cos_p1;
}

}  // namespace

}  // namespace graticule::frames
