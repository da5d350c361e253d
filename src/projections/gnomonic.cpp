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

namespace graticule::projections {

namespace {

constexpr double TOLERANCE = 1e-10;
constexpr double EASTING_DELTA = 40000000.0;
constexpr double NORTHING_DELTA = 40000000.0;

}  // namespace

uint32_t Make_Gnomonic(double a, double f, double origin_latitude, double central_meridian,
                       double false_easting, double false_northing, Gnomonic* value) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {GNOM_A_ERROR, GNOM_INV_F_ERROR, GNOM_ORIGIN_LAT_ERROR, GNOM_CENT_MER_ERROR});
  if (error) return error;
  value->centre =
      Make_Spherical_Centre(a, f, origin_latitude, central_meridian, false_easting, false_northing);
  return 0;
}

uint32_t Gnomonic::Forward(double latitude, double longitude, double* easting,
                           double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= GNOM_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= GNOM_LON_ERROR;
  const double d = longitude - centre.origin.central_meridian;
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const double cos_c = centre.cos_lat0 * cos_lat * std::cos(d) + centre.sin_lat0 * sin_lat;
  if (cos_c <= TOLERANCE) error |= GNOM_LON_ERROR;  // 90 degrees or more from the centre
  if (error) return error;
  const double dlon = Wrap_Longitude(d);
  const double fe = centre.origin.false_easting;
  const double fn = centre.origin.false_northing;
  if (centre.polar != Polar_Aspect::None) {
    const double rho = centre.Ra * cos_lat / sin_lat;
    const double sign = centre.origin.origin_latitude >= 0.0 ? 1.0 : -1.0;
    *easting = sign * rho * std::sin(dlon) + fe;
    *northing = -rho * std::cos(dlon) + fn;
  } else if (std::fabs(centre.origin.origin_latitude) > TOLERANCE) {
    const double k = centre.Ra / cos_c;
    *easting = k * cos_lat * std::sin(dlon) + fe;
    *northing = k * (centre.cos_lat0 * sin_lat - centre.sin_lat0 * cos_lat * std::cos(dlon)) + fn;
  } else {
    *easting = centre.Ra * std::tan(dlon) + fe;
    *northing = centre.Ra * std::tan(latitude) / std::cos(dlon) + fn;
  }
  return 0;
}

uint32_t Gnomonic::Inverse(double easting, double northing, double* latitude,
                           double* longitude) const {
  uint32_t error = 0;
  const double fe = centre.origin.false_easting;
  const double fn = centre.origin.false_northing;
  if (!In_Range(easting, fe - EASTING_DELTA, fe + EASTING_DELTA)) error |= GNOM_EASTING_ERROR;
  if (!In_Range(northing, fn - NORTHING_DELTA, fn + NORTHING_DELTA)) error |= GNOM_NORTHING_ERROR;
  if (error) return error;
  const double dx = easting - fe;
  const double dy = northing - fn;
  const double rho = std::sqrt(dx * dx + dy * dy);
  double lat = centre.origin.origin_latitude;
  double dlon = 0.0;
  if (rho > TOLERANCE) {
    const double c = std::atan(rho / centre.Ra);
    Azimuthal_Point_At(dx, dy, rho, std::sin(c), std::cos(c), centre.sin_lat0, centre.cos_lat0,
                       centre.polar, &lat, &dlon);
  }
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(centre.origin.central_meridian + dlon);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Gnomonic legacy;

}  // namespace

uint32_t Set_Gnomonic_Parameters(double a, double f, double origin_latitude,
                                 double central_meridian, double false_easting,
                                 double false_northing) {
  return projections::Make_Gnomonic(a, f, origin_latitude, central_meridian, false_easting,
                                    false_northing, &legacy);
}

void Get_Gnomonic_Parameters(double* a, double* f, double* origin_latitude,
                             double* central_meridian, double* false_easting,
                             double* false_northing) {
  Get_Projection_Origin(legacy.centre.origin, a, f, origin_latitude, central_meridian,
                        false_easting, false_northing);
}

uint32_t Convert_Geodetic_To_Gnomonic(double latitude, double longitude, double* easting,
                                      double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Gnomonic_To_Geodetic(double easting, double northing, double* latitude,
                                      double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
