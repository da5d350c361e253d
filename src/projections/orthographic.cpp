// Orthographic projection of the sphere of equal area (radius Ra): latitude
// and longitude in radians to easting and northing in metres, the globe seen
// from infinitely far above the centre (origin latitude, central meridian).
// Only the facing hemisphere projects, onto the disc of radius Ra about the
// false origin; its horizon is accepted.
#include "projections/orthographic.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/projection_window.h"
#include "common/spherical_azimuthal.h"

namespace graticule {

namespace {

struct Orthographic_State {
  Spherical_Centre centre;
};

Orthographic_State g;

}  // namespace

uint32_t Set_Orthographic_Parameters(double a, double f, double origin_latitude,
                                     double central_meridian, double false_easting,
                                     double false_northing) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {ORTH_A_ERROR, ORTH_INV_F_ERROR, ORTH_ORIGIN_LAT_ERROR, ORTH_CENT_MER_ERROR});
  if (error) return error;
  g.centre =
      Make_Spherical_Centre(a, f, origin_latitude, central_meridian, false_easting, false_northing);
  return 0;
}

void Get_Orthographic_Parameters(double* a, double* f, double* origin_latitude,
                                 double* central_meridian, double* false_easting,
                                 double* false_northing) {
  Get_Projection_Origin(g.centre.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Orthographic(double latitude, double longitude, double* easting,
                                          double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= ORTH_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= ORTH_LON_ERROR;
  const double d = longitude - g.centre.origin.central_meridian;
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  // The far side of the globe; NaN fails the range checks above.
  if (g.centre.cos_lat0 * cos_lat * std::cos(d) + g.centre.sin_lat0 * sin_lat < 0.0)
    error |= ORTH_LON_ERROR;
  if (error) return error;
  const double dlon = Wrap_Longitude(d);
  *easting = g.centre.Ra * cos_lat * std::sin(dlon) + g.centre.origin.false_easting;
  *northing =
      g.centre.Ra * (g.centre.cos_lat0 * sin_lat - g.centre.sin_lat0 * cos_lat * std::cos(dlon)) +
      g.centre.origin.false_northing;
  return 0;
}

uint32_t Convert_Orthographic_To_Geodetic(double easting, double northing, double* latitude,
                                          double* longitude) {
  uint32_t error = 0;
  const double fe = g.centre.origin.false_easting;
  const double fn = g.centre.origin.false_northing;
  if (!In_Range(easting, fe - g.centre.Ra, fe + g.centre.Ra)) error |= ORTH_EASTING_ERROR;
  if (!In_Range(northing, fn - g.centre.Ra, fn + g.centre.Ra)) error |= ORTH_NORTHING_ERROR;
  const double dx = easting - fe;
  const double dy = northing - fn;
  const double rho = std::sqrt(dx * dx + dy * dy);
  if (!error && rho > g.centre.Ra) error |= ORTH_RADIUS_ERROR;
  if (error) return error;
  double lat = g.centre.origin.origin_latitude;
  double dlon = 0.0;
  if (rho != 0.0) {
    const double z = rho / g.centre.Ra > 1.0 ? 1.0 : rho / g.centre.Ra;
    const double c = std::asin(z);
    const Polar_Aspect polar = g.centre.origin.origin_latitude == PI_OVER_2    ? Polar_Aspect::North
                               : g.centre.origin.origin_latitude == -PI_OVER_2 ? Polar_Aspect::South
                                                                               : Polar_Aspect::None;
    Azimuthal_Point_At(dx, dy, rho, z, std::cos(c), g.centre.sin_lat0, g.centre.cos_lat0, polar,
                       &lat, &dlon);
  }
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(g.centre.origin.central_meridian + dlon);
  return 0;
}

}  // namespace graticule
