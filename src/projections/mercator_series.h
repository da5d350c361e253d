// Mercator's formulas at one point, from the tangent, logarithms,
// exponential, arctangent, sines and cosines they take: shared by the module
// and its array kernels, which take those of a whole tile at once. Internal linkage, as the kernels'
// translation units are built for other instruction sets (see
// common/sine_series.h).
#pragma once

#include "common/angles.h"
#include "common/checks.h"
#include "common/sine_series.h"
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

// The inverse's window checks: 0, or the bits Inverse returns.
inline uint32_t Mercator_Window_Errors(const Mercator& m, double easting, double northing) {
  const double fe = m.origin.false_easting;
  const double fn = m.origin.false_northing;
  uint32_t error = 0;
  if (!In_Range(easting, fe - m.delta_easting, fe + m.delta_easting)) error |= MERC_EASTING_ERROR;
  if (!In_Range(northing, fn - m.delta_northing, fn + m.delta_northing)) {
    error |= MERC_NORTHING_ERROR;
  }
  return error;
}

// A northing's isometric latitude psi; the arctangent of exp(-psi) gives
// the conformal latitude.
inline double Mercator_Isometric_Latitude(const Mercator& m, double northing) {
  const double k0a = m.scale_factor * m.origin.a;
  return (northing - m.origin.false_northing) / k0a;
}

// The conformal latitude from the arctangent of exp(-psi).
inline double Mercator_Conformal_Latitude(double atan_reciprocal) {
  return PI_OVER_2 - 2.0 * atan_reciprocal;
}

// The geodetic latitude from the conformal one chi, of sine and cosine
// given, by the series in e^2.
inline double Mercator_Latitude(const Mercator& m, double chi, double sin_chi, double cos_chi) {
  const double terms[] = {m.c1, m.c2, m.c3, m.c4};
  return chi + Sine_Series(terms, sin_chi, cos_chi);
}

// The longitude of a checked easting.
inline double Mercator_Longitude(const Mercator& m, double easting) {
  const double k0a = m.scale_factor * m.origin.a;
  return Wrap_Longitude((easting - m.origin.false_easting) / k0a + m.origin.central_meridian);
}

}  // namespace

}  // namespace graticule::projections
