// Mollweide equal-area projection of the sphere of equal area (radius Ra):
// the world is an ellipse twice as wide as high, parallels straight lines at
// sin(theta) of the half-height, where 2 theta + sin 2 theta = pi sin phi.
// Radians in and out, metres on the map. The forward solves for
// 2 theta by Newton steps; at a pole it takes 2 theta = +-pi exactly, since
// the derivative vanishes at that root and the steps stall short of it,
// which would spread the pole along its line. Points of the window beyond the
// ellipse give a pole, or a longitude clamped to +-pi.
#include "projections/mollweide.h"

#include <cmath>

#include "common/angles.h"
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
  double theta2 = std::copysign(PI, latitude);  // twice the auxiliary angle
  if (!Near_Pole(latitude)) {
    const double target = PI * std::sin(latitude);
    const auto step = [target](double t) {
      return -(t + std::sin(t) - target) / (1.0 + std::cos(t));
    };
    if (!Newton_Iterate(step, latitude, &theta2)) return MOLL_LAT_ERROR;
  }
  *easting = s.sqrt8_ra / PI * dlam * std::cos(theta2 / 2.0) + s.false_easting;
  *northing = s.sqrt2_ra * std::sin(theta2 / 2.0) + s.false_northing;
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
  double theta = 0.0;
  double lat = std::copysign(PI_OVER_2, dy);
  if (std::fabs(i) <= 1.0) {
    theta = std::asin(i);
    lat = Clamp_Latitude(std::asin((2.0 * theta + std::sin(2.0 * theta)) / PI));
  }
  const double lon = Near_Pole(lat) ? s.central_meridian
                                    : s.central_meridian + PI * dx / (s.sqrt8_ra * std::cos(theta));
  *latitude = lat;
  *longitude = Wrap_Clamp_Longitude(lon);
  return 0;
}

}  // namespace graticule
