// The series of Transverse Mercator at one point, from sines and cosines
// given: shared by the module and its array kernels, which take the sines
// and cosines of a whole tile at once. Internal linkage, as
// the kernels' translation units are built for other instruction sets (see
// common/sine_series.h).
#pragma once

#include <cmath>

#include "common/angles.h"
#include "common/sine_series.h"
#include "common/vector_math.h"
#include "grids/transverse_mercator.h"

namespace graticule::grids {

namespace {

// Beyond 9 degrees from the central meridian the series drifts noticeably.
constexpr double MAX_DELTA_LONG = 0.15707963267948966;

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

// 1 / rho0, rho0 = a (1 - e2): the meridian's radius of curvature at the
// equator.
inline double One_Over_Rho0(const Transverse_Mercator& s) { return 1.0 / (s.a * (1.0 - s.e2)); }

// The meridian distance whose latitude the inverse looks for at a northing.
inline double Footpoint_Target(const Transverse_Mercator& s, double northing) {
  return s.origin_meridian_distance + (northing - s.false_northing) / s.scale_factor;
}

// The easting's offset from the false easting, a tenth of a millimetre of
// it taken for the meridian itself.
inline double Easting_Offset(const Transverse_Mercator& s, double easting) {
  const double de = easting - s.false_easting;
  return std::fabs(de) < 0.0001 ? 0.0 : de;
}

// Newton's step from latitude phi, of sine s and cosine c, towards the
// latitude whose meridian distance is target; the derivative of the
// distance is rho = rho0 / w^3.
inline double Footpoint_Step(const Transverse_Mercator& tm, double target, double phi, double s,
                             double c, double one_over_rho0) {
  const double w2 = 1.0 - tm.e2 * s * s;
  return (target - Meridian_Distance(tm, phi, s, c)) * (w2 * std::sqrt(w2)) * one_over_rho0;
}

// The footpoint's last two Newton steps from *phi, of sine *sin_phi and
// cosine *cos_phi, which turn by each step rather than being taken anew.
inline void Turned_Footpoint_Steps(const Transverse_Mercator& tm, double target,
                                   double one_over_rho0, double* phi, double* sin_phi,
                                   double* cos_phi) {
  for (int i = 0; i < 2; ++i) {
    const double step = Footpoint_Step(tm, target, *phi, *sin_phi, *cos_phi, one_over_rho0);
    *phi += step;
    Turn(step, sin_phi, cos_phi);
  }
}

// The inverse series from the footpoint latitude phi1, of sine s and cosine
// c, and the easting offset de: the latitude, not yet brought back past a
// pole, and the longitude difference from the central meridian.
inline void Inverse_Series(const Transverse_Mercator& tm, double phi1, double s, double c,
                           double de, double* latitude, double* dlam) {
  const double k0 = tm.scale_factor;
  const double e2 = tm.e2;
  const double w2 = 1.0 - e2 * s * s;
  const double w = std::sqrt(w2);
  const Latitude_Terms r = Terms(tm, s, c);
  const double t = r.t, t2 = r.t2, t4 = t2 * t2, eta = r.eta;

  // Both series are polynomials in q = (de / (nu k0))^2 about their first
  // terms, their coefficients polynomials in eta and t2, all summed by
  // Horner's rule.
  const double d = de * w / (tm.a * k0);
  const double nu_over_rho = w2 / (1.0 - e2);
  const double q = d * d;

  const double p2 = (5.0 + 3.0 * t2 + eta * (1.0 - 9.0 * t2 - 4.0 * eta)) * (1.0 / 24.0);
  const double p3 =
      (61.0 + 90.0 * t2 + 45.0 * t4 +
       eta * (46.0 - 252.0 * t2 - 90.0 * t4 +
              eta * (-3.0 - 66.0 * t2 + 225.0 * t4 +
                     eta * (100.0 + 84.0 * t2 + eta * (88.0 - 192.0 * t2))))) *
      (1.0 / 720.0);
  const double p4 = (1385.0 + t2 * (3633.0 + t2 * (4095.0 + 1575.0 * t2))) * (1.0 / 40320.0);
  *latitude = phi1 - t * nu_over_rho * q * (0.5 - q * (p2 - q * (p3 - q * p4)));

  const double l2 = (1.0 + 2.0 * t2 + eta) * (1.0 / 6.0);
  const double l3 =
      (5.0 + 28.0 * t2 + 24.0 * t4 +
       eta * (6.0 + 8.0 * t2 + eta * (-3.0 + 4.0 * t2 + eta * (-4.0 + 24.0 * t2)))) *
      (1.0 / 120.0);
  const double l4 = (61.0 + t2 * (662.0 + t2 * (1320.0 + 720.0 * t2))) * (1.0 / 5040.0);
  *dlam = d / c * (1.0 - q * (l2 - q * (l3 - q * l4)));
}

// Whether a kernel's longitude difference dlam about central_meridian lies
// so near the distortion warning's bound, or its longitude so near 180
// degrees where it wraps by a whole turn, that the scalar series' may fall
// on the other side (vector::ANGLE_MARGIN): such a point is converted again
// by Inverse.
inline bool Near_Inverse_Limit(double central_meridian, double dlam) {
  return std::fabs(std::fabs(dlam) - MAX_DELTA_LONG) < vector::ANGLE_MARGIN ||
         std::fabs(std::fabs(central_meridian + dlam) - PI) < vector::ANGLE_MARGIN;
}

// The inverse's result from the series' latitude phi and longitude
// difference dlam about central_meridian, and its distortion warning.
inline uint32_t Inverse_Result(double central_meridian, double phi, double dlam,
                               double* latitude, double* longitude) {
  double lam = central_meridian + dlam;
  // A latitude past a pole continues down the opposite meridian. One step
  // each way suffices: pi - phi lies below pi/2 for any phi above it, and
  // -(phi + pi) above -pi/2 for any phi below it; what a very large value
  // still leaves outside the range is clamped.
  if (phi > PI_OVER_2) {
    phi = PI - phi;
    lam += PI;
    if (lam > PI) lam -= TWO_PI;
  }
  if (phi < -PI_OVER_2) {
    phi = -(phi + PI);
    lam += PI;
    if (lam > PI) lam -= TWO_PI;
  }
  // Like every inverse, the longitude comes back within [-pi, pi]. Far from
  // the central meridian the series can run to many turns, more than one
  // step of the wrap brings back: those are reduced by whole turns.
  lam = Wrap_Longitude(lam);
  if (!(std::fabs(lam) <= PI)) lam = std::remainder(lam, TWO_PI);
  phi = Clamp_Latitude(phi);

  *latitude = phi;
  *longitude = lam;
  return std::fabs(dlam) > MAX_DELTA_LONG ? TRANMERC_LON_WARNING : 0;
}

}  // namespace

}  // namespace graticule::grids
