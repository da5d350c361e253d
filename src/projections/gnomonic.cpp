// Gnomonic projection of the sphere of equal area (radius Ra): latitude and
// longitude in radians to easting and northing in metres, from the centre of
// the globe onto the plane tangent at (origin latitude, central meridian),
// in the polar, equatorial or oblique aspect. Points 90 degrees or more from
// the centre have no image; every grid point has an inverse.
#include "projections/gnomonic.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/projection_window.h"
#include "common/spherical_azimuthal.h"

namespace graticule {

namespace {

constexpr double TOLERANCE = 1e-10;
constexpr double EASTING_DELTA = 40000000.0;
constexpr double NORTHING_DELTA = 40000000.0;

struct Gnomonic_State {
  Spherical_Centre centre;
};

Gnomonic_State g;

bool Polar() { return g.centre.polar != Polar_Aspect::None; }

}  // namespace

uint32_t Set_Gnomonic_Parameters(double a, double f, double origin_latitude,
                                 double central_meridian, double false_easting,
                                 double false_northing) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {GNOM_A_ERROR, GNOM_INV_F_ERROR, GNOM_ORIGIN_LAT_ERROR, GNOM_CENT_MER_ERROR});
  if (error) return error;
  g.centre =
      Make_Spherical_Centre(a, f, origin_latitude, central_meridian, false_easting, false_northing);
  return 0;
}

void Get_Gnomonic_Parameters(double* a, double* f, double* origin_latitude,
                             double* central_meridian, double* false_easting,
                             double* false_northing) {
  Get_Projection_Origin(g.centre.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Gnomonic(double latitude, double longitude, double* easting,
                                      double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= GNOM_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= GNOM_LON_ERROR;
  const double d = longitude - g.centre.origin.central_meridian;
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const double cos_c = g.centre.cos_lat0 * cos_lat * std::cos(d) + g.centre.sin_lat0 * sin_lat;
  if (cos_c <= TOLERANCE) error |= GNOM_LON_ERROR;  // 90 degrees or more from the centre
  if (error) return error;
  const double dlon = Wrap_Longitude(d);
  const double fe = g.centre.origin.false_easting;
  const double fn = g.centre.origin.false_northing;
  if (Polar()) {
    const double rho = g.centre.Ra * cos_lat / sin_lat;
    const double sign = g.centre.origin.origin_latitude >= 0.0 ? 1.0 : -1.0;
    *easting = sign * rho * std::sin(dlon) + fe;
    *northing = -rho * std::cos(dlon) + fn;
  } else if (std::fabs(g.centre.origin.origin_latitude) > TOLERANCE) {
    const double k = g.centre.Ra / cos_c;
    *easting = k * cos_lat * std::sin(dlon) + fe;
    *northing =
        k * (g.centre.cos_lat0 * sin_lat - g.centre.sin_lat0 * cos_lat * std::cos(dlon)) + fn;
  } else {
    *easting = g.centre.Ra * std::tan(dlon) + fe;
    *northing = g.centre.Ra * std::tan(latitude) / std::cos(dlon) + fn;
  }
  return 0;
}

uint32_t Convert_Gnomonic_To_Geodetic(double easting, double northing, double* latitude,
                                      double* longitude) {
  uint32_t error = 0;
  const double fe = g.centre.origin.false_easting;
  const double fn = g.centre.origin.false_northing;
  if (!In_Range(easting, fe - EASTING_DELTA, fe + EASTING_DELTA)) error |= GNOM_EASTING_ERROR;
  if (!In_Range(northing, fn - NORTHING_DELTA, fn + NORTHING_DELTA)) error |= GNOM_NORTHING_ERROR;
  if (error) return error;
  const double dx = easting - fe;
  const double dy = northing - fn;
  const double rho = std::sqrt(dx * dx + dy * dy);
  double lat = g.centre.origin.origin_latitude;
  double dlon = 0.0;
  if (rho > TOLERANCE) {
    const double c = std::atan(rho / g.centre.Ra);
    Azimuthal_Point_At(dx, dy, rho, std::sin(c), std::cos(c), g.centre.sin_lat0, g.centre.cos_lat0,
                       g.centre.polar, &lat, &dlon);
  }
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(g.centre.origin.central_meridian + dlon);
  return 0;
}

}  // namespace graticule
