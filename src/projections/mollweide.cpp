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

namespace graticule {

namespace {

constexpr double EASTING_OFFSET = 18019930.0;
constexpr double REDUCED_EASTING_OFFSET = 17919819.0;
constexpr double NORTHING_OFFSET = 9009965.0;
// Latitudes this close to a pole are the pole.
constexpr double POLE_TOLERANCE = 1.0e-10;
// Colatitudes below this take the polar form of the auxiliary equation.
constexpr double POLAR_COLATITUDE = 1.0e-3;
// The inverse's polar form: 1 - |northing| / (sqrt 2 Ra) below this, about
// the same colatitude.
constexpr double POLAR_NORTHING_SHORTFALL = 1.0e-4;

struct Mollweide_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double sqrt2_ra = 9009964.7614632;  // half the height of the map
  double sqrt8_ra = 18019929.522926;  // half its width
  Projection_Window window = {-EASTING_OFFSET, EASTING_OFFSET, -NORTHING_OFFSET, NORTHING_OFFSET};
};

Mollweide_State s;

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

uint32_t Set_Mollweide_Parameters(double a, double f, double central_meridian, double false_easting,
                                  double false_northing) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= MOLL_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= MOLL_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= MOLL_CENT_MER_ERROR;
  if (error) return error;
  s.a = a;
  s.f = f;
  const double ra = Authalic_Sphere_Radius(a, f);
  s.sqrt2_ra = std::sqrt(2.0) * ra;
  s.sqrt8_ra = std::sqrt(8.0) * ra;
  s.central_meridian = Normalise_Central_Meridian(central_meridian);
  s.false_easting = false_easting;
  s.false_northing = false_northing;
  s.window = Window_By_Central_Meridian(s.central_meridian, EASTING_OFFSET, REDUCED_EASTING_OFFSET,
                                        NORTHING_OFFSET);
  return 0;
}

void Get_Mollweide_Parameters(double* a, double* f, double* central_meridian, double* false_easting,
                              double* false_northing) {
  *a = s.a;
  *f = s.f;
  *central_meridian = s.central_meridian;
  *false_easting = s.false_easting;
  *false_northing = s.false_northing;
}

uint32_t Convert_Geodetic_To_Mollweide(double latitude, double longitude, double* easting,
                                       double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= MOLL_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= MOLL_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - s.central_meridian);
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
  *easting = s.sqrt8_ra / PI * dlam * cos_theta + s.false_easting;
  *northing = s.sqrt2_ra * sin_theta + s.false_northing;
  return 0;
}

uint32_t Convert_Mollweide_To_Geodetic(double easting, double northing, double* latitude,
                                       double* longitude) {
  const uint32_t error = Window_Bits(s.window, s.false_easting, s.false_northing, easting, northing,
                                     MOLL_EASTING_ERROR, MOLL_NORTHING_ERROR);
  if (error) return error;
  const double dx = easting - s.false_easting;
  const double dy = northing - s.false_northing;
  const double i = dy / s.sqrt2_ra;
  double cos_theta = 1.0;
  double lat = std::copysign(PI_OVER_2, dy);
  // 1 - |i|, exact where it is small.
  const double shortfall = (s.sqrt2_ra - std::fabs(dy)) / s.sqrt2_ra;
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
      Near_Pole(lat) ? s.central_meridian : s.central_meridian + PI * dx / (s.sqrt8_ra * cos_theta);
  *latitude = lat;
  *longitude = Wrap_Clamp_Longitude(lon);
  return 0;
}

}  // namespace graticule
