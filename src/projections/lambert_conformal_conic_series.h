// Lambert Conformal Conic's forward formulas at one point, from the
// tangent, powers, sines and cosines they take: shared by the module and its
// array kernels, which take those of a whole tile at once. Internal
// linkage, as the kernels' translation units are built for other
// instruction sets (see common/sine_series.h).
#pragma once

#include "common/angles.h"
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

}  // namespace

}  // namespace graticule::projections
