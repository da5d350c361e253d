// Transverse cylindrical equal-area projection on an ellipsoid. The cylinder
// touches the central meridian: a point's authalic latitude is rotated into
// the transverse aspect (beta_c), taken back to a geodetic latitude phi_c,
// and the northing is the meridian distance of phi_c from the origin
// latitude, stretched by the scale factor k0, while eastings shrink by k0 so
// that areas keep their size. Radians in and out, metres on the map. Points
// 90 degrees or more from the central meridian (after wrapping) are converted
// with a warning.
//
// The inverse's window follows the ellipsoid and k0: northings from the
// south pole's image to the north pole's, eastings out to 1.0032 a / k0
// about the false easting (the widest image, a / k0 at the equator, with a
// margin).
#include "projections/transverse_cylindrical_equal_area.h"

#include <algorithm>
#include <cmath>

#include "common/angles.h"
#include "common/authalic_latitude_series.h"
#include "common/checks.h"
#include "common/meridian_distance_series.h"
#include "common/projection_window.h"

namespace graticule::projections {

namespace {

// The easting half-width for WGS 84 and k0 = 1; other ellipsoids scale it
// by their ratio to WGS 84's semi-major axis.
constexpr double WGS84_EASTING_OFFSET = 6398628.0;
// Colatitudes below this take the authalic latitude by its distance from the
// pole, and the inverse rotation by the cosines of its angles.
constexpr double POLAR_COLATITUDE = 1.0e-2;

double Clamp_Unit(double x) { return std::min(std::max(x, -1.0), 1.0); }

double Sin_Authalic_Latitude(const Authalic_Latitude_Series& authalic, double latitude) {
  return Clamp_Unit(Authalic_Q(authalic, std::sin(latitude)) / authalic.qp);
}

}  // namespace

uint32_t Make_Transverse_Cylindrical_Equal_Area(double a, double f, double origin_latitude,
                                                double central_meridian, double false_easting,
                                                double false_northing, double scale_factor,
                                                Transverse_Cylindrical_Equal_Area* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= TCEA_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= TCEA_INV_F_ERROR;
  if (!Valid_Latitude(origin_latitude)) error |= TCEA_ORIGIN_LAT_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= TCEA_CENT_MER_ERROR;
  if (!In_Range(scale_factor, 0.3, 3.0)) error |= TCEA_SCALE_FACTOR_ERROR;
  if (error) return error;
  Transverse_Cylindrical_Equal_Area made;
  made.a = a;
  made.f = f;
  made.origin_latitude = origin_latitude;
  made.central_meridian = Normalise_Central_Meridian(central_meridian);
  made.false_northing = false_northing;
  made.false_easting = false_easting;
  made.scale_factor = scale_factor;
  const double e2 = 2.0 * f - f * f;
  made.authalic = Make_Authalic_Latitude_Series(e2);
  made.meridian = Make_Meridian_Distance_Series(e2);
  made.origin_distance = Meridian_Distance(made.meridian, a, origin_latitude);
  const double k0 = scale_factor;
  // a / WGS84_A first: it is exactly 1 for WGS 84, so that the offset there
  // is 6398628 m / k0 rounded once, never an ulp inside it.
  const double easting_offset = WGS84_EASTING_OFFSET * (a / WGS84_A) / k0;
  made.window = {-easting_offset, easting_offset,
                 k0 * (Meridian_Distance(made.meridian, a, -PI_OVER_2) - made.origin_distance),
                 k0 * (Meridian_Distance(made.meridian, a, PI_OVER_2) - made.origin_distance)};
  *value = made;
  return 0;
}

uint32_t Transverse_Cylindrical_Equal_Area::Forward(double latitude, double longitude,
                                                    double* easting, double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= TCEA_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= TCEA_LON_ERROR;
  if (error) return error;
  // The warning looks at the wrapped difference: 350 degrees east of the
  // central meridian is 10 degrees west of it.
  const double dlam = Wrap_Longitude(longitude - central_meridian);
  const uint32_t warning = std::fabs(dlam) >= PI_OVER_2 ? TCEA_LON_WARNING : 0;
  // Near a pole the authalic latitude comes from its distance from the pole,
  // which keeps its digits (and is 0 at either pole, so that the pole maps to
  // one point whatever the longitude); asin(q / qp) keeps half of them there.
  const double colatitude = PI_OVER_2 - std::fabs(latitude);
  double cos_beta, tan_beta;
  if (colatitude < POLAR_COLATITUDE) {
    const double co_beta = Authalic_Colatitude(authalic, colatitude);
    cos_beta = std::sin(co_beta);
    tan_beta = std::copysign(std::cos(co_beta) / cos_beta, latitude);
  } else {
    const double beta = std::asin(Sin_Authalic_Latitude(authalic, latitude));
    cos_beta = std::cos(beta);
    tan_beta = std::tan(beta);
  }
  const double beta_c = std::atan(tan_beta / std::cos(dlam));
  const double phi_c = Latitude_From_Authalic(authalic, beta_c);
  const double sin_phi_c = std::sin(phi_c);
  const double k0 = scale_factor;
  *easting = a * cos_beta * std::cos(phi_c) * std::sin(dlam) /
                 (k0 * std::cos(beta_c) * std::sqrt(1.0 - authalic.e2 * sin_phi_c * sin_phi_c)) +
             false_easting;
  *northing = k0 * (Meridian_Distance(meridian, a, phi_c) - origin_distance) + false_northing;
  return warning;
}

uint32_t Transverse_Cylindrical_Equal_Area::Inverse(double easting, double northing,
                                                    double* latitude, double* longitude) const {
  const uint32_t error = Window_Bits(window, false_easting, false_northing, easting, northing,
                                     TCEA_EASTING_ERROR, TCEA_NORTHING_ERROR);
  if (error) return error;
  const double k0 = scale_factor;
  const double dx = easting - false_easting;
  const double dy = northing - false_northing;
  const double mu = (dy / k0 + origin_distance) / (a * meridian.c0);
  const double phi_1 = Footpoint_Latitude(meridian, mu);
  // Near a pole: the authalic latitude by its distance from the pole, and
  // beta = atan2(sin beta_c cos psi, hypot(cos beta_c, sin beta_c sin psi)),
  // as asin of a sine next to 1 would keep half the digits.
  const bool polar = PI_OVER_2 - std::fabs(phi_1) < POLAR_COLATITUDE;
  double sin_beta_c, cos_beta_c;
  if (polar) {
    const double co_beta_c = Authalic_Colatitude(authalic, PI_OVER_2 - std::fabs(phi_1));
    sin_beta_c = std::copysign(std::cos(co_beta_c), phi_1);
    cos_beta_c = std::sin(co_beta_c);
  } else {
    const double beta_c = std::asin(Sin_Authalic_Latitude(authalic, phi_1));
    sin_beta_c = std::sin(beta_c);
    cos_beta_c = std::cos(beta_c);
  }
  const double sin_phi_1 = std::sin(phi_1);
  const double t =
      Clamp_Unit(k0 * dx * cos_beta_c * std::sqrt(1.0 - authalic.e2 * sin_phi_1 * sin_phi_1) /
                 (a * std::cos(phi_1)));
  const double psi = -std::asin(t);
  const double beta =
      polar ? std::atan2(sin_beta_c * std::cos(psi), std::hypot(cos_beta_c, sin_beta_c * t))
            : std::asin(sin_beta_c * std::cos(psi));
  *latitude = Clamp_Latitude(Latitude_From_Authalic(authalic, beta));
  *longitude = Wrap_Clamp_Longitude(central_meridian - std::atan(std::tan(psi) / cos_beta_c));
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Transverse_Cylindrical_Equal_Area legacy;

}  // namespace

uint32_t Set_Transverse_Cylindrical_Equal_Area_Parameters(
    double a, double f, double origin_latitude, double central_meridian, double false_easting,
    double false_northing, double scale_factor) {
  return projections::Make_Transverse_Cylindrical_Equal_Area(a, f, origin_latitude,
                                                             central_meridian, false_easting,
                                                             false_northing, scale_factor, &legacy);
}

void Get_Transverse_Cylindrical_Equal_Area_Parameters(double* a, double* f, double* origin_latitude,
                                                      double* central_meridian,
                                                      double* false_easting, double* false_northing,
                                                      double* scale_factor) {
  *a = legacy.a;
  *f = legacy.f;
  *origin_latitude = legacy.origin_latitude;
  *central_meridian = legacy.central_meridian;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
  *scale_factor = legacy.scale_factor;
}

uint32_t Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(double latitude, double longitude,
                                                               double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(double easting, double northing,
                                                               double* latitude,
                                                               double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
