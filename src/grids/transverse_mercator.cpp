// Transverse Mercator on an ellipsoid: geodetic latitude and longitude
// (radians) to and from easting and northing (metres), by series carried to
// the eighth power of the longitude difference (forward) or of the easting
// offset (inverse). The series is accurate to well under a millimetre within a
// few degrees of the central meridian and drifts farther out, which is why
// points more than 9 degrees from it carry a distortion warning.
// The inverse accepts points within a window about the false origin whose
// half-widths are the images of the equator at 90 degrees from the central
// meridian (easting) and of the 89.99 degree parallel on it (northing).
#include "grids/transverse_mercator.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/round_off.h"

namespace graticule::grids {

namespace {

// 89.99 degrees: the forward's latitude limit, also the origin latitude's.
constexpr double MAX_LAT = 1.570621793869697;
// Beyond 9 degrees from the central meridian the series drifts noticeably.
constexpr double MAX_DELTA_LONG = 0.15707963267948966;

// Distance along the meridian from the equator to latitude phi.
double Meridian_Distance(const Transverse_Mercator& s, double phi) {
  return s.a0 * phi - s.a2 * std::sin(2.0 * phi) + s.a4 * std::sin(4.0 * phi) -
         s.a6 * std::sin(6.0 * phi) + s.a8 * std::sin(8.0 * phi);
}

// The powers of tan phi and of eta = e'2 cos2 phi that both series use.
struct Latitude_Terms {
  double c, t, t2, t4, t6, eta, eta2, eta3, eta4;
};

Latitude_Terms Terms(const Transverse_Mercator& s, double phi) {
  Latitude_Terms r;
  r.c = std::cos(phi);
  r.t = std::tan(phi);
  r.t2 = r.t * r.t;
  r.t4 = r.t2 * r.t2;
  r.t6 = r.t4 * r.t2;
  r.eta = s.ep2 * r.c * r.c;
  r.eta2 = r.eta * r.eta;
  r.eta3 = r.eta2 * r.eta;
  r.eta4 = r.eta3 * r.eta;
  return r;
}

// The forward series at latitude phi and a longitude difference already
// wrapped into [-pi, pi].
void Project(const Transverse_Mercator& s, double phi, double dlam, double* easting,
             double* northing) {
  const double sin_phi = std::sin(phi);
  const Latitude_Terms r = Terms(s, phi);
  const double c = r.c, t2 = r.t2, t4 = r.t4, t6 = r.t6;
  const double eta = r.eta, eta2 = r.eta2, eta3 = r.eta3, eta4 = r.eta4;
  const double nu = s.a / std::sqrt(1.0 - s.e2 * sin_phi * sin_phi);
  const double k0 = s.scale_factor;
  const double c2 = c * c;
  const double c3 = c2 * c;
  const double c5 = c3 * c2;
  const double c7 = c5 * c2;
  const double l2 = dlam * dlam;
  const double l3 = l2 * dlam;
  const double l4 = l3 * dlam;
  const double l5 = l4 * dlam;
  const double l6 = l5 * dlam;
  const double l7 = l6 * dlam;
  const double l8 = l7 * dlam;

  const double n1 = nu * sin_phi * c * k0 / 2.0;
  const double n2 = nu * sin_phi * c3 * k0 / 24.0 * (5.0 - t2 + 9.0 * eta + 4.0 * eta2);
  const double n3 = nu * sin_phi * c5 * k0 / 720.0 *
                    (61.0 - 58.0 * t2 + t4 + 270.0 * eta - 330.0 * t2 * eta + 445.0 * eta2 +
                     324.0 * eta3 - 680.0 * t2 * eta2 + 88.0 * eta4 - 600.0 * t2 * eta3 -
                     192.0 * t2 * eta4);
  const double n4 = nu * sin_phi * c7 * k0 / 40320.0 * (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6);
  *northing = s.false_northing + k0 * (Meridian_Distance(s, phi) - s.origin_meridian_distance) +
              l2 * n1 + l4 * n2 + l6 * n3 + l8 * n4;

  const double e1 = nu * c * k0;
  const double e2 = nu * c3 * k0 / 6.0 * (1.0 - t2 + eta);
  const double e3 = nu * c5 * k0 / 120.0 *
                    (5.0 - 18.0 * t2 + t4 + 14.0 * eta - 58.0 * t2 * eta + 13.0 * eta2 +
                     4.0 * eta3 - 64.0 * t2 * eta2 - 24.0 * t2 * eta3);
  const double e4 = nu * c7 * k0 / 5040.0 * (61.0 - 479.0 * t2 + 179.0 * t4 - t6);
  *easting = s.false_easting + dlam * e1 + l3 * e2 + l5 * e3 + l7 * e4;
}

// The constants that depend on the ellipsoid alone, on an otherwise default
// value: the meridian distance series and the inverse's window, which is
// measured on the bare projection (origin at the equator on the central
// meridian, scale 1).
Transverse_Mercator Derive_Ellipsoid_Constants(double a, double f) {
  Transverse_Mercator s;
  s.a = a;
  s.f = f;
  s.e2 = 2.0 * f - f * f;
  s.ep2 = 1.0 / (1.0 - s.e2) - 1.0;
  const double b = (1.0 - f) * a;
  const double n = (a - b) / (a + b);
  const double n2 = n * n;
  const double n3 = n2 * n;
  const double n4 = n3 * n;
  const double n5 = n4 * n;
  s.a0 = a * (1.0 - n + 5.0 * (n2 - n3) / 4.0 + 81.0 * (n4 - n5) / 64.0);
  s.a2 = 3.0 * a * (n - n2 + 7.0 * (n3 - n4) / 8.0 + 55.0 * n5 / 64.0) / 2.0;
  s.a4 = 15.0 * a * (n2 - n3 + 3.0 * (n4 - n5) / 4.0) / 16.0;
  s.a6 = 35.0 * a * (n3 - n4 + 11.0 * n5 / 16.0) / 48.0;
  s.a8 = 315.0 * a * (n4 - n5) / 512.0;
  s.origin_meridian_distance = Meridian_Distance(s, s.origin_latitude);
  double ignored = 0.0;
  Project(s, MAX_LAT, PI_OVER_2, &ignored, &s.delta_northing);
  Project(s, 0.0, PI_OVER_2, &s.delta_easting, &ignored);
  return s;
}

// The checks of the origin, after those of the ellipsoid.
uint32_t Origin_Errors(double origin_latitude, double central_meridian, double scale_factor) {
  uint32_t error = 0;
  if (!In_Range(origin_latitude, -MAX_LAT, MAX_LAT)) error |= TRANMERC_ORIGIN_LAT_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= TRANMERC_CENT_MER_ERROR;
  if (!In_Range(scale_factor, 0.3, 3.0)) error |= TRANMERC_SCALE_FACTOR_ERROR;
  return error;
}

// The projection on the ellipsoid of s with the origin given: every other
// constant depends on the ellipsoid alone.
Transverse_Mercator With_Origin(Transverse_Mercator s, double origin_latitude,
                                double central_meridian, double false_easting,
                                double false_northing, double scale_factor) {
  s.origin_latitude = origin_latitude;
  s.central_meridian = Normalise_Central_Meridian(central_meridian);
  s.false_easting = false_easting;
  s.false_northing = false_northing;
  s.scale_factor = scale_factor;
  s.origin_meridian_distance = Meridian_Distance(s, origin_latitude);
  return s;
}

}  // namespace

uint32_t Make_Transverse_Mercator(double a, double f, double origin_latitude,
                                  double central_meridian, double false_easting,
                                  double false_northing, double scale_factor,
                                  Transverse_Mercator* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= TRANMERC_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= TRANMERC_INV_F_ERROR;
  error |= Origin_Errors(origin_latitude, central_meridian, scale_factor);
  if (error) return error;
  *value = With_Origin(Derive_Ellipsoid_Constants(a, f), origin_latitude, central_meridian,
                       false_easting, false_northing, scale_factor);
  return 0;
}

uint32_t Make_Transverse_Mercator_On(const Transverse_Mercator& ellipsoid,
                                     double origin_latitude, double central_meridian,
                                     double false_easting, double false_northing,
                                     double scale_factor, Transverse_Mercator* value) {
  const uint32_t error = Origin_Errors(origin_latitude, central_meridian, scale_factor);
  if (error) return error;
  *value = With_Origin(ellipsoid, origin_latitude, central_meridian, false_easting,
                       false_northing, scale_factor);
  return 0;
}

uint32_t Transverse_Mercator::Forward(double latitude, double longitude, double* easting,
                                      double* northing) const {
  uint32_t error = 0;
  if (!In_Range(latitude, -MAX_LAT, MAX_LAT)) error |= TRANMERC_LAT_ERROR;
  if (longitude > PI) longitude -= TWO_PI;
  const double cm = central_meridian;
  if (!In_Range(longitude, cm - PI_OVER_2, cm + PI_OVER_2)) {
    // Across the antimeridian the two may still be close: compare them again
    // with both in [0, 2pi).
    const double moved_longitude = longitude < 0.0 ? longitude + TWO_PI : longitude;
    const double moved_cm = cm < 0.0 ? cm + TWO_PI : cm;
    if (!In_Range(moved_longitude, moved_cm - PI_OVER_2, moved_cm + PI_OVER_2)) {
      error |= TRANMERC_LON_ERROR;
    }
  }
  if (error) return error;

  double dlam = Wrap_Longitude(longitude - cm);
  uint32_t warning = 0;
  if (std::fabs(dlam) > MAX_DELTA_LONG) warning = TRANMERC_LON_WARNING;
  // Only round-off of the central meridian itself is snapped onto it: a
  // band of 2e-10 rad moved points up to 1.3 mm onto the false easting.
  dlam = Snap_Round_Off(dlam);
  Project(*this, latitude, dlam, easting, northing);
  return warning;
}

uint32_t Transverse_Mercator::Inverse(double easting, double northing, double* latitude,
                                      double* longitude) const {
  uint32_t error = 0;
  if (!In_Range(easting, false_easting - delta_easting, false_easting + delta_easting)) {
    error |= TRANMERC_EASTING_ERROR;
  }
  if (!In_Range(northing, false_northing - delta_northing, false_northing + delta_northing)) {
    error |= TRANMERC_NORTHING_ERROR;
  }
  if (error) return error;

  const double k0 = scale_factor;
  const double target = origin_meridian_distance + (northing - false_northing) / k0;
  // Footpoint latitude by five Newton steps on the meridian distance.
  const double rho0 = a * (1.0 - e2);
  double phi1 = target / rho0;
  for (int i = 0; i < 5; ++i) {
    const double s = std::sin(phi1);
    const double w = std::sqrt(1.0 - e2 * s * s);
    phi1 += (target - Meridian_Distance(*this, phi1)) / (rho0 / (w * w * w));
  }

  const double s = std::sin(phi1);
  const double w = std::sqrt(1.0 - e2 * s * s);
  const double rho = rho0 / (w * w * w);
  const double nu = a / w;
  const Latitude_Terms r = Terms(*this, phi1);
  const double c = r.c, t = r.t, t2 = r.t2, t4 = r.t4, t6 = r.t6;
  const double eta = r.eta, eta2 = r.eta2, eta3 = r.eta3, eta4 = r.eta4;
  const double nu2 = nu * nu;
  const double nu3 = nu2 * nu;
  const double nu5 = nu3 * nu2;
  const double nu7 = nu5 * nu2;
  const double k2 = k0 * k0;
  const double k3 = k2 * k0;
  const double k4 = k3 * k0;
  const double k5 = k4 * k0;
  const double k6 = k5 * k0;
  const double k7 = k6 * k0;
  const double k8 = k7 * k0;

  double de = easting - false_easting;
  if (std::fabs(de) < 0.0001) de = 0.0;
  const double de2 = de * de;
  const double de3 = de2 * de;
  const double de4 = de3 * de;
  const double de5 = de4 * de;
  const double de6 = de5 * de;
  const double de7 = de6 * de;
  const double de8 = de7 * de;

  double phi = phi1 - de2 * t / (2.0 * rho * nu * k2) +
               de4 * t * (5.0 + 3.0 * t2 + eta - 4.0 * eta2 - 9.0 * t2 * eta) /
                   (24.0 * rho * nu3 * k4) -
               de6 * t *
                   (61.0 + 90.0 * t2 + 46.0 * eta + 45.0 * t4 - 252.0 * t2 * eta - 3.0 * eta2 +
                    100.0 * eta3 - 66.0 * t2 * eta2 - 90.0 * t4 * eta + 88.0 * eta4 +
                    225.0 * t4 * eta2 + 84.0 * t2 * eta3 - 192.0 * t2 * eta4) /
                   (720.0 * rho * nu5 * k6) +
               de8 * t * (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6) /
                   (40320.0 * rho * nu7 * k8);

  const double dlam =
      de / (nu * c * k0) - de3 * (1.0 + 2.0 * t2 + eta) / (6.0 * nu3 * c * k3) +
      de5 *
          (5.0 + 6.0 * eta + 28.0 * t2 - 3.0 * eta2 + 8.0 * t2 * eta + 24.0 * t4 - 4.0 * eta3 +
           4.0 * t2 * eta2 + 24.0 * t2 * eta3) /
          (120.0 * nu5 * c * k5) -
      de7 * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6) / (5040.0 * nu7 * c * k7);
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

}  // namespace graticule::grids

// The legacy functions serve the one-caller-at-a-time module interface: they
// set and convert the one value held here.
namespace graticule {

namespace {

grids::Transverse_Mercator legacy;

}  // namespace

uint32_t Set_Transverse_Mercator_Parameters(double a, double f, double origin_latitude,
                                            double central_meridian, double false_easting,
                                            double false_northing, double scale_factor) {
  return grids::Make_Transverse_Mercator(a, f, origin_latitude, central_meridian, false_easting,
                                         false_northing, scale_factor, &legacy);
}

void Get_Transverse_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                                        double* central_meridian, double* false_easting,
                                        double* false_northing, double* scale_factor) {
  *a = legacy.a;
  *f = legacy.f;
  *origin_latitude = legacy.origin_latitude;
  *central_meridian = legacy.central_meridian;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
  *scale_factor = legacy.scale_factor;
}

uint32_t Convert_Geodetic_To_Transverse_Mercator(double latitude, double longitude,
                                                 double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Transverse_Mercator_To_Geodetic(double easting, double northing,
                                                 double* latitude, double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
