// Gnomonic projection of the sphere of equal area (radius Ra): latitude and
// longitude in radians to easting and northing in metres, from the centre of
// the globe onto the plane tangent at (origin latitude, central meridian),
// in the polar, equatorial or oblique aspect. Points 90 degrees or more from
// the centre have no image; every grid point has an inverse.
#include "projections/gnomonic.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/inverse_results.h"
#include "common/projection_origin.h"
#include "common/sphere.h"
#include "common/spherical_azimuthal.h"

namespace graticule {

namespace {

constexpr double TOLERANCE = 1e-10;
constexpr double EASTING_DELTA = 40000000.0;
constexpr double NORTHING_DELTA = 40000000.0;

struct Gnomonic_State {
  Projection_Origin origin;
  double Ra = 6371007.18108243;
  double sin_lat0 = 0.0;
  double cos_lat0 = 1.0;
  double abs_lat0 = 0.0;
};

Gnomonic_State g;

bool Polar() { return std::fabs(g.abs_lat0 - PI_OVER_2) < TOLERANCE; }

}  // namespace

uint32_t Set_Gnomonic_Parameters(double a, double f, double origin_latitude,
                                 double central_meridian, double false_easting,
                                 double false_northing) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {GNOM_A_ERROR, GNOM_INV_F_ERROR, GNOM_ORIGIN_LAT_ERROR, GNOM_CENT_MER_ERROR});
  if (error) return error;
  g.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                    false_northing);
  g.Ra = Authalic_Sphere_Radius(a, f);
  g.sin_lat0 = std::sin(origin_latitude);
  g.cos_lat0 = std::cos(origin_latitude);
  g.abs_lat0 = std::fabs(origin_latitude);
  return 0;
}

void Get_Gnomonic_Parameters(double* a, double* f, double* origin_latitude,
                             double* central_meridian, double* false_easting,
                             double* false_northing) {
  Get_Projection_Origin(g.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Gnomonic(double latitude, double longitude, double* easting,
                                      double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= GNOM_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= GNOM_LON_ERROR;
  const double d = longitude - g.origin.central_meridian;
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const double cos_c = g.cos_lat0 * cos_lat * std::cos(d) + g.sin_lat0 * sin_lat;
  if (cos_c <= TOLERANCE) error |= GNOM_LON_ERROR;  // 90 degrees or more from the centre
  if (error) return error;
  const double dlon = Wrap_Longitude(d);
  const double fe = g.origin.false_easting;
  const double fn = g.origin.false_northing;
  if (Polar()) {
    const double rho = g.Ra * cos_lat / sin_lat;
    const double sign = g.origin.origin_latitude >= 0.0 ? 1.0 : -1.0;
    *easting = sign * rho * std::sin(dlon) + fe;
    *northing = -rho * std::cos(dlon) + fn;
  } else if (g.abs_lat0 > TOLERANCE) {
    const double k = g.Ra / cos_c;
    *easting = k * cos_lat * std::sin(dlon) + fe;
    *northing = k * (g.cos_lat0 * sin_lat - g.sin_lat0 * cos_lat * std::cos(dlon)) + fn;
  } else {
    *easting = g.Ra * std::tan(dlon) + fe;
    *northing = g.Ra * std::tan(latitude) / std::cos(dlon) + fn;
  }
  return 0;
}

uint32_t Convert_Gnomonic_To_Geodetic(double easting, double northing, double* latitude,
                                      double* longitude) {
  uint32_t error = 0;
  const double fe = g.origin.false_easting;
  const double fn = g.origin.false_northing;
  if (!In_Range(easting, fe - EASTING_DELTA, fe + EASTING_DELTA)) error |= GNOM_EASTING_ERROR;
  if (!In_Range(northing, fn - NORTHING_DELTA, fn + NORTHING_DELTA)) error |= GNOM_NORTHING_ERROR;
  if (error) return error;
  const double dx = easting - fe;
  const double dy = northing - fn;
  const double rho = std::sqrt(dx * dx + dy * dy);
  double lat = g.origin.origin_latitude;
  double dlon = 0.0;
  if (rho > TOLERANCE) {
    const double c = std::atan(rho / g.Ra);
    const Polar_Aspect polar = !Polar()                         ? Polar_Aspect::None
                               : g.origin.origin_latitude < 0.0 ? Polar_Aspect::South
                                                                : Polar_Aspect::North;
    Azimuthal_Point_At(dx, dy, rho, std::sin(c), std::cos(c), g.sin_lat0, g.cos_lat0, polar, &lat,
                       &dlon);
  }
  *latitude = Clamp_Latitude(lat);
  *longitude = Inverse_Longitude(g.origin.central_meridian + dlon);
  return 0;
}

}  // namespace graticule
