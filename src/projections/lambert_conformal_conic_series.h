// Lambert Conformal Conic's formulas at one point, from the tangent,
// powers, exponentials, logarithms, arctangents, sines and cosines they
// take: shared by the module and its array kernels, which take those of a
// whole tile at once. Internal
// linkage, as the kernels' translation units are built for other
// instruction sets (see common/sine_series.h).
#pragma once

#include <cmath>
#include <cstdint>

#include "common/angles.h"
#include "common/checks.h"
#include "projections/lambert_conformal_conic.h"

namespace graticule::projections {

namespace {

// pi/4 - phi/2, whose tangent is t(phi) on the sphere.
inline double Lambert_Angle(double latitude) { return PI_OVER_4 - latitude / 2.0; }

// (1 - e sin phi) / (1 + e sin phi), whose power e/2 divides the tangent on
// the ellipsoid.
inline double Lambert_Ratio(double e, double sin_latitude) {
  const double es = e * sin_latitude;
  return (1.0 - es) / (1.0 + es);
}

// The easting and northing of a point at distance rho from the apex and at
// angle theta = n (lambda - lambda0), of sine and cosine given.
inline void Lambert_Point(const Lambert_Conformal_Conic& l, double rho, double sin_theta,
                          double cos_theta, double* easting, double* northing) {
  *easting = rho * sin_theta + l.origin.false_easting;
  *northing = l.rho0 - rho * cos_theta + l.origin.false_northing;
}

// Half-widths of the inverse's window about the false origin.
constexpr double LAMBERT_WINDOW = 40000000.0;
// The inverse's latitude iteration stops at the first step that moves the
// latitude by this much or less, and fails past this many steps.
constexpr double LAMBERT_CONVERGENCE = 4.85e-10;
constexpr int LAMBERT_MAX_ITERATIONS = 100;
// Inverse values this close to zero are round-off and are written as zero.
constexpr double LAMBERT_ROUND_OFF = 1e-15;

// The inverse's window checks: 0, or the bits Inverse returns.
inline uint32_t Lambert_Window_Errors(const Lambert_Conformal_Conic& l, double easting,
                                      double northing) {
  const double fe = l.origin.false_easting;
  const double fn = l.origin.false_northing;
  uint32_t error = 0;
  if (!In_Range(easting, fe - LAMBERT_WINDOW, fe + LAMBERT_WINDOW)) error |= LAMBERT_EASTING_ERROR;
  if (!In_Range(northing, fn - LAMBERT_WINDOW, fn + LAMBERT_WINDOW)) {
    error |= LAMBERT_NORTHING_ERROR;
  }
  return error;
}

// A point about the apex, for the inverse: its easting's offset dx and its
// northing's distance r below the apex, both turned for a cone of the
// south, and its radius rho, signed as n.
struct Apex_Offset {
  double dx, r, rho;
};

inline Apex_Offset Lambert_Apex_Offset(const Lambert_Conformal_Conic& l, double easting,
                                       double northing) {
  const double dx = easting - l.origin.false_easting;
  const double r = l.rho0 - (northing - l.origin.false_northing);
  const double rho = std::sqrt(r * r + dx * dx);
  if (l.n < 0.0) return {-dx, -r, -rho};
  return {dx, r, rho};
}

// phi = pi/2 - 2 atan(y), from the arctangent of y.
inline double Lambert_Latitude_Of(double atan_y) { return PI_OVER_2 - 2.0 * atan_y; }

// The sine of that latitude from y itself, 2 / (1 + y^2) - 1.
inline double Lambert_Sine_Of(double y) { return 2.0 / (1.0 + y * y) - 1.0; }

// Whether the iteration stops at a step from previous to phi.
inline bool Lambert_Converged(double phi, double previous) {
  return std::fabs(phi - previous) <= LAMBERT_CONVERGENCE;
}

// The inverse's latitude and longitude from the iteration's latitude phi
// and the point's angle theta about the apex: round-off written as zero,
// the longitude wrapped once each way and clamped.
inline void Lambert_Inverse_Result(const Lambert_Conformal_Conic& l, double phi, double theta,
                                   double* latitude, double* longitude) {
  double lat = phi;
  if (std::fabs(lat) < LAMBERT_ROUND_OFF) lat = 0.0;
  lat = Clamp_Latitude(lat);
  double lon = theta / l.n + l.origin.central_meridian;
  if (lon > PI) lon -= TWO_PI;
  if (lon < -PI) lon += TWO_PI;
  if (std::fabs(lon) < LAMBERT_ROUND_OFF) lon = 0.0;
  if (lon > PI) lon = PI;
  if (lon < -PI) lon = -PI;
  *latitude = lat;
  *longitude = lon;
}

}  // namespace

}  // namespace graticule::projections
