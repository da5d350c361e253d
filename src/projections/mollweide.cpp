// Mollweide equal-area projection of the sphere of equal area (radius Ra):
// the world is an ellipse twice as wide as high, parallels straight lines at
// sin(theta) of the half-height, where 2 theta + sin 2 theta = pi sin phi.
// Radians in and out, metres on the map. The forward solves for
// 2 theta by Newton steps. Within a milliradian of a pole both directions
// work with delta = pi - |2 theta| instead, from
// delta - sin delta = pi (1 - sin |phi|): there 2 theta + sin 2 theta and
// pi sin phi agree to all but a few digits, the derivative vanishes at the
// pole's root, and the steps would stall up to a hundred metres short of it
// along the pole's line. Points of the window beyond the ellipse give a pole,
// or a longitude clamped to +-pi.
#include "projections/mollweide.h"

#include <cmath>

#include "common/angles.h"
#include "common/arc_less_sine.h"
#include "common/checks.h"
#include "common/newton_iteration.h"
#include "common/projection_window.h"
#include "common/sphere.h"

namespace graticule::projections {

namespace {

// Latitudes this close to a pole are the pole.
constexpr double POLE_TOLERANCE = 1.0e-10;
// Colatitudes below this take the polar form of the auxiliary equation.
constexpr double POLAR_COLATITUDE = 1.0e-3;
// The inverse's polar form: 1 - |northing| / (sqrt 2 Ra) below this, about
// the same colatitude.
constexpr double POLAR_NORTHING_SHORTFALL = 1.0e-4;

bool Near_Pole(double latitude) {
  return std::fabs(std::fabs(latitude) - PI_OVER_2) < POLE_TOLERANCE;
}

// delta = pi - |2 theta| of a colatitude below POLAR_COLATITUDE, the root of
// delta - sin delta = pi (1 - cos colatitude); false if the steps fail.
bool Polar_Delta(double colatitude, double* delta) {
  const double half_sine = std::sin(colatitude / 2.0);
  const double target = TWO_PI * half_sine * half_sine;
  if (target == 0.0) {
    *delta = 0.0;
    return true;
  }
  const auto step = [target](double d) {
    const double h = std::sin(d / 2.0);
    return -(Arc_Less_Sine(d) - target) / (2.0 * h * h);
  };
  // delta^3 / 6 is the series' first term.
  return Newton_Iterate(step, std::cbrt(6.0 * target), delta);
}

}  // namespace

uint32_t Make_Mollweide(double a, double f, double central_meridian, double false_easting,
                        double false_northing, Mollweide* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= MOLL_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= MOLL_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= MOLL_CENT_MER_ERROR;
  if (error) return error;
  Mollweide made;
  made.a = a;
  made.f = f;
  const double ra = Authalic_Sphere_Radius(a, f);
  made.sqrt2_ra = std::sqrt(2.0) * ra;
  made.sqrt8_ra = std::sqrt(8.0) * ra;
  made.central_meridian = Normalise_Central_Meridian(central_meridian);
  made.false_easting = false_easting;
  made.false_northing = false_northing;
  made.window =
      Window_By_Central_Meridian(made.central_meridian, Mollweide::EASTING_OFFSET,
                                 Mollweide::REDUCED_EASTING_OFFSET, Mollweide::NORTHING_OFFSET);
  *value = made;
  return 0;
}

uint32_t Mollweide::Forward(double latitude, double longitude, double* easting,
                            double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= MOLL_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= MOLL_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - central_meridian);
  const double colatitude = PI_OVER_2 - std::fabs(latitude);
  double cos_theta, sin_theta;  // of the auxiliary angle theta
  if (colatitude < POLAR_COLATITUDE) {
    double delta;
    if (!Polar_Delta(colatitude, &delta)) return MOLL_LAT_ERROR;
    cos_theta = std::sin(delta / 2.0);
    sin_theta = std::copysign(std::cos(delta / 2.0), latitude);
  } else {
    const double target = PI * std::sin(latitude);
    const auto step = [target](double t) {
      return -(t + std::sin(t) - target) / (1.0 + std::cos(t));
    };
    double theta2;  // twice the auxiliary angle
    if (!Newton_Iterate(step, latitude, &theta2)) return MOLL_LAT_ERROR;
    cos_theta = std::cos(theta2 / 2.0);
    sin_theta = std::sin(theta2 / 2.0);
  }
  *easting = sqrt8_ra / PI * dlam * cos_theta + false_easting;
  *northing = sqrt2_ra * sin_theta + false_northing;
  return 0;
}

uint32_t Mollweide::Inverse(double easting, double northing, double* latitude,
                            double* longitude) const {
  const uint32_t error = Window_Bits(window, false_easting, false_northing, easting, northing,
                                     MOLL_EASTING_ERROR, MOLL_NORTHING_ERROR);
  if (error) return error;
  const double dx = easting - false_easting;
  const double dy = northing - false_northing;
  const double i = dy / sqrt2_ra;
  double cos_theta = 1.0;
  double lat = std::copysign(PI_OVER_2, dy);
  // 1 - |i|, exact where it is small.
  const double shortfall = (sqrt2_ra - std::fabs(dy)) / sqrt2_ra;
  if (shortfall >= 0.0 && shortfall < POLAR_NORTHING_SHORTFALL) {
    // pi/2 - |theta| = 2 asin(sqrt((1 - |i|) / 2)), and the colatitude from
    // 1 - sin |phi| = (delta - sin delta) / pi.
    const double half_delta = 2.0 * std::asin(std::sqrt(shortfall / 2.0));
    const double colatitude = 2.0 * std::asin(std::sqrt(Arc_Less_Sine(2.0 * half_delta) / TWO_PI));
    cos_theta = std::sin(half_delta);
    lat = std::copysign(PI_OVER_2 - colatitude, dy);
  } else if (std::fabs(i) <= 1.0) {
    const double theta = std::asin(i);
    cos_theta = std::cos(theta);
    lat = Clamp_Latitude(std::asin((2.0 * theta + std::sin(2.0 * theta)) / PI));
  }
  const double lon =
      Near_Pole(lat) ? central_meridian : central_meridian + PI * dx / (sqrt8_ra * cos_theta);
  *latitude = lat;
  *longitude = Wrap_Clamp_Longitude(lon);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Mollweide legacy;

}  // namespace

uint32_t Set_Mollweide_Parameters(double a, double f, double central_meridian, double false_easting,
                                  double false_northing) {
  return projections::Make_Mollweide(a, f, central_meridian, false_easting, false_northing,
                                     &legacy);
}

void Get_Mollweide_Parameters(double* a, double* f, double* central_meridian, double* false_easting,
                              double* false_northing) {
  *a = legacy.a;
  *f = legacy.f;
  *central_meridian = legacy.central_meridian;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
}

uint32_t Convert_Geodetic_To_Mollweide(double latitude, double longitude, double* easting,
                                       double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Mollweide_To_Geodetic(double easting, double northing, double* latitude,
                                       double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
