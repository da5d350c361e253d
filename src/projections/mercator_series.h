// Mercator's forward formulas at one point, from the tangent and the
// logarithms they take: shared by the module and its array kernels, which
// take those of a whole tile at once. Internal linkage, as the kernels'
// translation units are built for other instruction sets (see
// common/sine_series.h).
#pragma once

#include "common/angles.h"
#include "projections/mercator.h"

namespace graticule::projections {

namespace {

// pi/4 + phi/2, whose tangent's logarithm is the sphere's isometric
// latitude.
inline double Mercator_Angle(double latitude) { return PI_OVER_4 + latitude / 2.0; }

// (1 - e sin phi) / (1 + e sin phi), whose logarithm times e / 2 corrects
// it for the ellipsoid.
inline double Eccentricity_Ratio(const Mercator& m, double sin_latitude) {
  const double es = m.e * sin_latitude;
  return (1.0 - es) / (1.0 + es);
}

// The northing from the logarithms of the tangent and of the ratio: the
// isometric latitude as the sum of two logarithms, not the logarithm of a
// product with a power in it.
inline double Mercator_Northing(const Mercator& m, double log_tangent, double log_ratio) {
  const double k0a = m.scale_factor * m.origin.a;
  return k0a * (log_tangent + m.e / 2.0 * log_ratio) + m.origin.false_northing;
}

// The easting of a checked longitude, taken into (-pi, pi] first.
inline double Mercator_Easting(const Mercator& m, double longitude) {
  if (longitude > PI) longitude -= TWO_PI;
  const double k0a = m.scale_factor * m.origin.a;
  return k0a * Wrap_Longitude(longitude - m.origin.central_meridian) + m.origin.false_easting;
}

}  // namespace

}  // namespace graticule::projections
