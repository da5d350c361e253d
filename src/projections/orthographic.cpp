// Orthographic projection of the sphere of equal area (radius Ra): latitude
// and longitude in radians to easting and northing in metres, the globe seen
// from infinitely far above the centre (origin latitude, central meridian).
// Only the facing hemisphere projects, onto the disc of radius Ra about the
// false origin; its horizon is accepted.
#include "projections/orthographic.h"

#include <cfloat>
#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/projection_window.h"
#include "common/spherical_azimuthal.h"

namespace graticule::projections {

namespace {

// How far below zero the far-side expression of a point on the horizon can
// round: its terms are products of sines and cosines of at most 1, each
// within an ulp or two of 1 (cos(pi/2) itself is 6.1e-17, not 0). About
// 1e-15 rad, a few nanometres on the ground.
constexpr double HORIZON_ROUND_OFF = 4.0 * DBL_EPSILON;

}  // namespace

uint32_t Make_Orthographic(double a, double f, double origin_latitude, double central_meridian,
                           double false_easting, double false_northing, Orthographic* value) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {ORTH_A_ERROR, ORTH_INV_F_ERROR, ORTH_ORIGIN_LAT_ERROR, ORTH_CENT_MER_ERROR});
  if (error) return error;
  value->centre =
      Make_Spherical_Centre(a, f, origin_latitude, central_meridian, false_easting, false_northing);
  return 0;
}

uint32_t Orthographic::Forward(double latitude, double longitude, double* easting,
                               double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= ORTH_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= ORTH_LON_ERROR;
  const double d = longitude - centre.origin.central_meridian;
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  // The far side of the globe, the horizon and its round-off excepted; NaN
  // fails the range checks above.
  if (centre.cos_lat0 * cos_lat * std::cos(d) + centre.sin_lat0 * sin_lat < -HORIZON_ROUND_OFF)
    error |= ORTH_LON_ERROR;
  if (error) return error;
  const double dlon = Wrap_Longitude(d);
  *easting = centre.Ra * cos_lat * std::sin(dlon) + centre.origin.false_easting;
  *northing = centre.Ra * (centre.cos_lat0 * sin_lat - centre.sin_lat0 * cos_lat * std::cos(dlon)) +
              centre.origin.false_northing;
  return 0;
}

uint32_t Orthographic::Inverse(double easting, double northing, double* latitude,
                               double* longitude) const {
  uint32_t error = 0;
  const double fe = centre.origin.false_easting;
  const double fn = centre.origin.false_northing;
  if (!In_Range(easting, fe - centre.Ra, fe + centre.Ra)) error |= ORTH_EASTING_ERROR;
  if (!In_Range(northing, fn - centre.Ra, fn + centre.Ra)) error |= ORTH_NORTHING_ERROR;
  const double dx = easting - fe;
  const double dy = northing - fn;
  const double rho = std::sqrt(dx * dx + dy * dy);
  if (!error && rho > centre.Ra) error |= ORTH_RADIUS_ERROR;
  if (error) return error;
  double lat = centre.origin.origin_latitude;
  double dlon = 0.0;
  if (rho != 0.0) {
    const double z = rho / centre.Ra > 1.0 ? 1.0 : rho / centre.Ra;
    const double c = std::asin(z);
    const Polar_Aspect polar = centre.origin.origin_latitude == PI_OVER_2    ? Polar_Aspect::North
                               : centre.origin.origin_latitude == -PI_OVER_2 ? Polar_Aspect::South
                                                                             : Polar_Aspect::None;
    Azimuthal_Point_At(dx, dy, rho, z, std::cos(c), centre.sin_lat0, centre.cos_lat0, polar, &lat,
                       &dlon);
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

projections::Orthographic legacy;

}  // namespace

uint32_t Set_Orthographic_Parameters(double a, double f, double origin_latitude,
                                     double central_meridian, double false_easting,
                                     double false_northing) {
  return projections::Make_Orthographic(a, f, origin_latitude, central_meridian, false_easting,
                                        false_northing, &legacy);
}

void Get_Orthographic_Parameters(double* a, double* f, double* origin_latitude,
                                 double* central_meridian, double* false_easting,
                                 double* false_northing) {
  Get_Projection_Origin(legacy.centre.origin, a, f, origin_latitude, central_meridian,
                        false_easting, false_northing);
}

uint32_t Convert_Geodetic_To_Orthographic(double latitude, double longitude, double* easting,
                                          double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Orthographic_To_Geodetic(double easting, double northing, double* latitude,
                                          double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
