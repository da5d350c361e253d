// Eckert IV equal-area projection of the sphere of equal area (radius Ra):
// the poles are lines half as long as the equator and the outer meridians
// semicircles. A parallel lies at Ky sin(theta), where
// theta + sin theta cos theta + 2 sin theta = (2 + pi/2) sin phi, solved by
// Newton steps. Within a milliradian of a pole the forward solves instead
// for delta = pi/2 - |theta|, from
// (delta - sin delta cos delta) + 4 sin^2(delta/2) = (2 + pi/2)(1 - sin |phi|):
// there the two sides of the equation agree to all but a few digits and the
// derivative vanishes at the pole's root, and the steps would stop some
// 0.1 m short of it along the pole's line. The coefficients Kx and Ky use the
// projection's constants to seven decimals. Radians in and out, metres on
// the map. Points of the window beyond the outline give a pole, or a
// longitude clamped to +-pi.
#include "projections/eckert4.h"

#include <algorithm>
#include <cmath>

#include "common/arc_less_sine.h"
#include "common/checks.h"
#include "common/newton_iteration.h"
#include "common/sphere.h"

namespace graticule::projections {

namespace {

constexpr double TWO_PLUS_HALF_PI = 3.5707963267948966;
// Colatitudes below this take the polar form of the auxiliary equation.
constexpr double POLAR_COLATITUDE = 1.0e-3;

// delta = pi/2 - |theta| of a colatitude below POLAR_COLATITUDE; false if the
// steps fail.
bool Polar_Delta(double colatitude, double* delta) {
  const double half_sine = std::sin(colatitude / 2.0);
  const double target = 2.0 * TWO_PLUS_HALF_PI * half_sine * half_sine;
  if (target == 0.0) {
    *delta = 0.0;
    return true;
  }
  const auto step = [target](double d) {
    const double h = std::sin(d / 2.0);
    const double sin_d = std::sin(d);
    return -(Arc_Less_Sine(2.0 * d) / 2.0 + 4.0 * h * h - target) / (2.0 * sin_d * (1.0 + sin_d));
  };
  // delta^2 is the leading term.
  return Newton_Iterate(step, std::sqrt(target), delta);
}

}  // namespace

uint32_t Make_Eckert4(double a, double f, double central_meridian, double false_easting,
                      double false_northing, Eckert4* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= ECK4_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= ECK4_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= ECK4_CENT_MER_ERROR;
  if (error) return error;
  Eckert4 made;
  made.a = a;
  made.f = f;
  const double ra = Authalic_Sphere_Radius(a, f);
  made.kx = ra * 0.4222382;
  made.ky = ra * 1.3265004;
  made.central_meridian = Normalise_Central_Meridian(central_meridian);
  made.false_easting = false_easting;
  made.false_northing = false_northing;
  made.window =
      Window_By_Central_Meridian(made.central_meridian, Eckert4::EASTING_OFFSET,
                                 Eckert4::REDUCED_EASTING_OFFSET, Eckert4::NORTHING_OFFSET);
  *value = made;
  return 0;
}

uint32_t Eckert4::Forward(double latitude, double longitude, double* easting,
                          double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= ECK4_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= ECK4_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - central_meridian);
  const double colatitude = PI_OVER_2 - std::fabs(latitude);
  double cos_theta, sin_theta;
  if (colatitude < POLAR_COLATITUDE) {
    double delta;
    if (!Polar_Delta(colatitude, &delta)) return ECK4_LAT_ERROR;
    cos_theta = std::sin(delta);
    sin_theta = std::copysign(std::cos(delta), latitude);
  } else {
    const double target = TWO_PLUS_HALF_PI * std::sin(latitude);
    const auto step = [target](double t) {
      const double sin_t = std::sin(t);
      const double cos_t = std::cos(t);
      return -(t + sin_t * cos_t + 2.0 * sin_t - target) / (2.0 * cos_t * (1.0 + cos_t));
    };
    double theta;
    if (!Newton_Iterate(step, latitude / 2.0, &theta)) return ECK4_LAT_ERROR;
    cos_theta = std::cos(theta);
    sin_theta = std::sin(theta);
  }
  *easting = kx * dlam * (1.0 + cos_theta) + false_easting;
  *northing = ky * sin_theta + false_northing;
  return 0;
}

uint32_t Eckert4::Inverse(double easting, double northing, double* latitude,
                          double* longitude) const {
  const uint32_t error = Window_Bits(window, false_easting, false_northing, easting, northing,
                                     ECK4_EASTING_ERROR, ECK4_NORTHING_ERROR);
  if (error) return error;
  const double dx = easting - false_easting;
  const double i = std::min(std::max((northing - false_northing) / ky, -1.0), 1.0);
  const double theta = std::asin(i);
  const double sin_t = std::sin(theta);
  *latitude =
      Clamp_Latitude(std::asin((theta + sin_t * std::cos(theta) + 2.0 * sin_t) / TWO_PLUS_HALF_PI));
  *longitude = Wrap_Clamp_Longitude(central_meridian + dx / ((1.0 + std::cos(theta)) * kx));
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Eckert4 legacy;

}  // namespace

uint32_t Set_Eckert4_Parameters(double a, double f, double central_meridian, double false_easting,
                                double false_northing) {
  return projections::Make_Eckert4(a, f, central_meridian, false_easting, false_northing, &legacy);
}

void Get_Eckert4_Parameters(double* a, double* f, double* central_meridian, double* false_easting,
                            double* false_northing) {
  *a = legacy.a;
  *f = legacy.f;
  *central_meridian = legacy.central_meridian;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
}

uint32_t Convert_Geodetic_To_Eckert4(double latitude, double longitude, double* easting,
                                     double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Eckert4_To_Geodetic(double easting, double northing, double* latitude,
                                     double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
