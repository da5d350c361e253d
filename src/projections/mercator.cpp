// Mercator on an ellipsoid: geodetic latitude and longitude (radians) to and
// from easting and northing (metres), northings from the equator. Latitudes
// are limited to 89.5 degrees; the inverse goes back through the conformal
// latitude by a series in e^2.
#include "projections/mercator.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"

namespace graticule {

namespace {

constexpr double MAX_LAT = 1.562069680534925;  // 89.5 degrees

struct Mercator_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.0;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double scale_factor = 1.0;
  double e = 0.08181919084262149;
  double c1 = 0.003356551468879662;
  double c2 = 6.571872710795237e-06;
  double c3 = 1.7645643387019855e-08;
  double c4 = 5.328478444752096e-11;
  // 1.01 times the easting and northing of (89.5 deg, lambda0 + pi) on WGS 84.
  double delta_easting = 20237883.426217135;
  double delta_northing = 34965482.26566618;
};

Mercator_State merc;

}  // namespace

uint32_t Set_Mercator_Parameters(double a, double f, double origin_latitude,
                                 double central_meridian, double false_easting,
                                 double false_northing, double* scale_factor) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= MERC_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= MERC_INV_F_ERROR;
  if (!In_Range(origin_latitude, -MAX_LAT, MAX_LAT)) error |= MERC_ORIGIN_LAT_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= MERC_CENT_MER_ERROR;
  if (error) return error;
  merc.a = a;
  merc.f = f;
  merc.origin_latitude = origin_latitude;
  merc.central_meridian = Normalise_Central_Meridian(central_meridian);
  merc.false_northing = false_northing;
  merc.false_easting = false_easting;
  const double e2 = 2.0 * f - f * f;
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  const double e8 = e6 * e2;
  merc.e = std::sqrt(e2);
  const double sin_lat = std::sin(origin_latitude);
  merc.scale_factor = 1.0 / (std::sqrt(1.0 - e2 * sin_lat * sin_lat) / std::cos(origin_latitude));
  *scale_factor = merc.scale_factor;
  merc.c1 = e2 / 2.0 + 5.0 * e4 / 24.0 + e6 / 12.0 + 13.0 * e8 / 360.0;
  merc.c2 = 7.0 * e4 / 48.0 + 29.0 * e6 / 240.0 + 811.0 * e8 / 11520.0;
  merc.c3 = 7.0 * e6 / 120.0 + 81.0 * e8 / 1120.0;
  merc.c4 = 4279.0 * e8 / 161280.0;
  // The inverse window reaches just past the image of the latitude limit.
  double easting = 0.0;
  double northing = 0.0;
  Convert_Geodetic_To_Mercator(MAX_LAT, merc.central_meridian + PI, &easting, &northing);
  merc.delta_easting = 1.01 * std::fabs(easting - false_easting);
  merc.delta_northing = 1.01 * (northing - false_northing);
  return 0;
}

void Get_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                             double* central_meridian, double* false_easting,
                             double* false_northing, double* scale_factor) {
  *a = merc.a;
  *f = merc.f;
  *origin_latitude = merc.origin_latitude;
  *central_meridian = merc.central_meridian;
  *false_easting = merc.false_easting;
  *false_northing = merc.false_northing;
  *scale_factor = merc.scale_factor;
}

uint32_t Convert_Geodetic_To_Mercator(double latitude, double longitude, double* easting,
                                      double* northing) {
  uint32_t error = 0;
  if (!In_Range(latitude, -MAX_LAT, MAX_LAT)) error |= MERC_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= MERC_LON_ERROR;
  if (error) return error;
  if (longitude > PI) longitude -= TWO_PI;
  const double es = merc.e * std::sin(latitude);
  const double k0a = merc.scale_factor * merc.a;
  *northing = k0a * std::log(std::tan(PI_OVER_4 + latitude / 2.0) *
                             std::pow((1.0 - es) / (1.0 + es), merc.e / 2.0)) +
              merc.false_northing;
  *easting = k0a * Wrap_Longitude(longitude - merc.central_meridian) + merc.false_easting;
  return 0;
}

uint32_t Convert_Mercator_To_Geodetic(double easting, double northing, double* latitude,
                                      double* longitude) {
  uint32_t error = 0;
  if (!In_Range(easting, merc.false_easting - merc.delta_easting,
                merc.false_easting + merc.delta_easting)) {
    error |= MERC_EASTING_ERROR;
  }
  if (!In_Range(northing, merc.false_northing - merc.delta_northing,
                merc.false_northing + merc.delta_northing)) {
    error |= MERC_NORTHING_ERROR;
  }
  if (error) return error;
  const double k0a = merc.scale_factor * merc.a;
  const double chi = PI_OVER_2 - 2.0 * std::atan(1.0 / std::exp((northing - merc.false_northing) / k0a));
  *latitude = chi + merc.c1 * std::sin(2.0 * chi) + merc.c2 * std::sin(4.0 * chi) +
              merc.c3 * std::sin(6.0 * chi) + merc.c4 * std::sin(8.0 * chi);
  *longitude = Wrap_Longitude((easting - merc.false_easting) / k0a + merc.central_meridian);
  return 0;
}

}  // namespace graticule
