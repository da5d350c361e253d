// Eckert VI equal-area projection of the sphere of equal area (radius Ra):
// the poles are lines half as long as the equator and the meridians
// sinusoids. A parallel lies at 2 K theta, with K = Ra / sqrt(2 + pi) and
// theta + sin theta = (1 + pi/2) sin phi, solved by Newton steps. Radians in
// and out, metres on the map. Points of the window beyond the outline give a
// pole, or a longitude clamped to +-pi.
#include "projections/eckert6.h"

#include <cmath>

#include "common/checks.h"
#include "common/newton_iteration.h"
#include "common/sphere.h"

namespace graticule::projections {

namespace {

constexpr double ONE_PLUS_HALF_PI = 2.5707963267948966;
constexpr double TWO_PLUS_PI = 5.141592653589793;

}  // namespace

uint32_t Make_Eckert6(double a, double f, double central_meridian, double false_easting,
                      double false_northing, Eckert6* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= ECK6_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= ECK6_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= ECK6_CENT_MER_ERROR;
  if (error) return error;
  Eckert6 made;
  made.a = a;
  made.f = f;
  made.k = Authalic_Sphere_Radius(a, f) / std::sqrt(TWO_PLUS_PI);
  made.one_over_k = 1.0 / made.k;
  made.central_meridian = Normalise_Central_Meridian(central_meridian);
  made.false_easting = false_easting;
  made.false_northing = false_northing;
  made.window =
      Window_By_Central_Meridian(made.central_meridian, Eckert6::EASTING_OFFSET,
                                 Eckert6::REDUCED_EASTING_OFFSET, Eckert6::NORTHING_OFFSET);
  // East of 0 the western edge lies one metre further out.
  if (made.central_meridian > 0.0) made.window.min_easting -= 1.0;
  *value = made;
  return 0;
}

uint32_t Eckert6::Forward(double latitude, double longitude, double* easting,
                          double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= ECK6_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= ECK6_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - central_meridian);
  const double target = ONE_PLUS_HALF_PI * std::sin(latitude);
  const auto step = [target](double t) {
    return -(t + std::sin(t) - target) / (1.0 + std::cos(t));
  };
  double theta;
  if (!Newton_Iterate(step, latitude, &theta)) return ECK6_LAT_ERROR;
  *easting = k * dlam * (1.0 + std::cos(theta)) + false_easting;
  *northing = 2.0 * k * theta + false_northing;
  return 0;
}

uint32_t Eckert6::Inverse(double easting, double northing, double* latitude,
                          double* longitude) const {
  const uint32_t error = Window_Bits(window, false_easting, false_northing, easting, northing,
                                     ECK6_EASTING_ERROR, ECK6_NORTHING_ERROR);
  if (error) return error;
  const double dx = easting - false_easting;
  const double theta = one_over_k * (northing - false_northing) / 2.0;
  const double i = (std::sin(theta) + theta) / ONE_PLUS_HALF_PI;
  const double lat = i > 1.0 ? PI_OVER_2 : (i < -1.0 ? -PI_OVER_2 : std::asin(i));
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(central_meridian + one_over_k * dx / (1.0 + std::cos(theta)));
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Eckert6 legacy;

}  // namespace

uint32_t Set_Eckert6_Parameters(double a, double f, double central_meridian, double false_easting,
                                double false_northing) {
  return projections::Make_Eckert6(a, f, central_meridian, false_easting, false_northing, &legacy);
}

void Get_Eckert6_Parameters(double* a, double* f, double* central_meridian, double* false_easting,
                            double* false_northing) {
  *a = legacy.a;
  *f = legacy.f;
  *central_meridian = legacy.central_meridian;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
}

uint32_t Convert_Geodetic_To_Eckert6(double latitude, double longitude, double* easting,
                                     double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Eckert6_To_Geodetic(double easting, double northing, double* latitude,
                                     double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
