// The forward series of Transverse Mercator at one point, from the sine and
// cosine of its latitude: shared by the module and its array kernels, which
// take the sines and cosines of a whole tile at once. Internal linkage, as
// the kernels' translation units are built for other instruction sets (see
// common/sine_series.h).
#pragma once

#include <cmath>

#include "common/sine_series.h"
#include "grids/transverse_mercator.h"

namespace graticule::grids {

namespace {

// Distance along the meridian from the equator to latitude phi, of sine
// sin_phi and cosine cos_phi; the sines of 2phi to 8phi, a few hundredths of
// the whole, are summed first.
inline double Meridian_Distance(const Transverse_Mercator& s, double phi, double sin_phi,
                                double cos_phi) {
  const double terms[] = {-s.a2, s.a4, -s.a6, s.a8};
  return s.a0 * phi + Sine_Series(terms, sin_phi, cos_phi);
}

// tan phi and its square and eta = e'2 cos2 phi, which both series use.
struct Latitude_Terms {
  double t, t2, eta;
};

inline Latitude_Terms Terms(const Transverse_Mercator& s, double sin_phi, double cos_phi) {
  Latitude_Terms r;
  r.t = sin_phi / cos_phi;
  r.t2 = r.t * r.t;
  r.eta = s.ep2 * cos_phi * cos_phi;
  return r;
}

// The forward series at latitude phi, of sine sin_phi and cosine c, and a
// longitude difference already wrapped into [-pi, pi], with the false
// northing given (the value's own, or a zone's of the same projection).
// Both are polynomials in u = (dlam cos phi)^2 about their first terms,
// nu k0 dlam cos phi (easting) and nu k0 dlam^2 sin phi cos phi / 2
// (northing), their coefficients polynomials in eta and t2, all summed by
// Horner's rule.
inline void Forward_Series(const Transverse_Mercator& s, double phi, double sin_phi, double c,
                           double dlam, double false_northing, double* easting,
                           double* northing) {
  const Latitude_Terms r = Terms(s, sin_phi, c);
  const double t2 = r.t2, t4 = t2 * t2, eta = r.eta;
  const double nu = s.a / std::sqrt(1.0 - s.e2 * sin_phi * sin_phi);
  const double l2 = dlam * dlam;
  const double u = l2 * c * c;
  const double nu_k0_c = nu * s.scale_factor * c;

  const double n2 = (5.0 - t2 + eta * (9.0 + 4.0 * eta)) * (1.0 / 24.0);
  const double n3 =
      (61.0 - 58.0 * t2 + t4 +
       eta * (270.0 - 330.0 * t2 +
              eta * (445.0 - 680.0 * t2 +
                     eta * (324.0 - 600.0 * t2 + eta * (88.0 - 192.0 * t2))))) *
      (1.0 / 720.0);
  const double n4 = (1385.0 + t2 * (-3111.0 + t2 * (543.0 - t2))) * (1.0 / 40320.0);
  *northing = false_northing +
              s.scale_factor * (Meridian_Distance(s, phi, sin_phi, c) -
                                s.origin_meridian_distance) +
              nu_k0_c * sin_phi * l2 * (0.5 + u * (n2 + u * (n3 + u * n4)));

  const double e2 = (1.0 - t2 + eta) * (1.0 / 6.0);
  const double e3 =
      (5.0 - 18.0 * t2 + t4 +
       eta * (14.0 - 58.0 * t2 + eta * (13.0 - 64.0 * t2 + eta * (4.0 - 24.0 * t2)))) *
      (1.0 / 120.0);
  const double e4 = (61.0 + t2 * (-479.0 + t2 * (179.0 - t2))) * (1.0 / 5040.0);
  *easting = s.false_easting + nu_k0_c * dlam * (1.0 + u * (e2 + u * (e3 + u * e4)));
}

}  // namespace

}  // namespace graticule::grids
