// Eckert VI equal-area projection of the sphere of equal area (radius Ra):
// the poles are lines half as long as the equator and the meridians
// sinusoids. A parallel lies at 2 K theta, with K = Ra / sqrt(2 + pi) and
// theta + sin theta = (1 + pi/2) sin phi, solved by Newton steps. Radians in
// and out, metres on the map. Points of the window beyond the outline give a
// pole, or a longitude clamped to +-pi.
#include "projections/eckert6.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/newton_iteration.h"
#include "common/projection_window.h"
#include "common/sphere.h"

namespace graticule {

namespace {

constexpr double EASTING_OFFSET = 17653838.0;
constexpr double REDUCED_EASTING_OFFSET = 17555761.0;
constexpr double NORTHING_OFFSET = 8826919.0;
constexpr double ONE_PLUS_HALF_PI = 2.5707963267948966;
constexpr double TWO_PLUS_PI = 5.141592653589793;

struct Eckert6_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double k = 2809695.5356062;
  double one_over_k = 3.5591044913137e-07;
  Projection_Window window = {-EASTING_OFFSET, EASTING_OFFSET, -NORTHING_OFFSET, NORTHING_OFFSET};
};

Eckert6_State s;

}  // namespace

uint32_t Set_Eckert6_Parameters(double a, double f, double central_meridian, double false_easting,
                                double false_northing) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= ECK6_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= ECK6_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= ECK6_CENT_MER_ERROR;
  if (error) return error;
  s.a = a;
  s.f = f;
  s.k = Authalic_Sphere_Radius(a, f) / std::sqrt(TWO_PLUS_PI);
  s.one_over_k = 1.0 / s.k;
  s.central_meridian = Normalise_Central_Meridian(central_meridian);
  s.false_easting = false_easting;
  s.false_northing = false_northing;
  s.window = Window_By_Central_Meridian(s.central_meridian, EASTING_OFFSET, REDUCED_EASTING_OFFSET,
                                        NORTHING_OFFSET);
  // East of 0 the western edge lies one metre further out.
  if (s.central_meridian > 0.0) s.window.min_easting -= 1.0;
  return 0;
}

void Get_Eckert6_Parameters(double* a, double* f, double* central_meridian, double* false_easting,
                            double* false_northing) {
  *a = s.a;
  *f = s.f;
  *central_meridian = s.central_meridian;
  *false_easting = s.false_easting;
  *false_northing = s.false_northing;
}

uint32_t Convert_Geodetic_To_Eckert6(double latitude, double longitude, double* easting,
                                     double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= ECK6_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= ECK6_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - s.central_meridian);
  const double target = ONE_PLUS_HALF_PI * std::sin(latitude);
  const auto step = [target](double t) {
    return -(t + std::sin(t) - target) / (1.0 + std::cos(t));
  };
  double theta;
  if (!Newton_Iterate(step, latitude, &theta)) return ECK6_LAT_ERROR;
  *easting = s.k * dlam * (1.0 + std::cos(theta)) + s.false_easting;
  *northing = 2.0 * s.k * theta + s.false_northing;
  return 0;
}

uint32_t Convert_Eckert6_To_Geodetic(double easting, double northing, double* latitude,
                                     double* longitude) {
  const uint32_t error = Window_Bits(s.window, s.false_easting, s.false_northing, easting, northing,
                                     ECK6_EASTING_ERROR, ECK6_NORTHING_ERROR);
  if (error) return error;
  const double dx = easting - s.false_easting;
  const double theta = s.one_over_k * (northing - s.false_northing) / 2.0;
  const double i = (std::sin(theta) + theta) / ONE_PLUS_HALF_PI;
  const double lat = i > 1.0 ? PI_OVER_2 : (i < -1.0 ? -PI_OVER_2 : std::asin(i));
  *latitude = Clamp_Latitude(lat);
  *longitude =
      Wrap_Clamp_Longitude(s.central_meridian + s.one_over_k * dx / (1.0 + std::cos(theta)));
  return 0;
}

}  // namespace graticule
