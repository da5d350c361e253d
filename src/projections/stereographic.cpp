// Stereographic projection of the sphere of equal area (radius Ra): latitude
// and longitude in radians to easting and northing in metres, centred on
// (origin latitude, central meridian) in the polar, equatorial or oblique
// aspect. The centre's antipode has no image. The easting window reaches to
// the image of the point 1 degree short of the antipode on its meridian.
#include "projections/stereographic.h"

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
// Window of the polar and equatorial aspects, and the fixed northing window.
constexpr double MAX_DELTA = 1460090226.0;

struct Stereographic_State {
  Projection_Origin origin;
  double Ra = 6371007.18108243;
  double two_Ra = 12742014.36216486;
  double sin_lat0 = 0.0;
  double cos_lat0 = 1.0;
  bool polar = false;
  double easting_delta = MAX_DELTA;
};

Stereographic_State g;

}  // namespace

uint32_t Set_Stereographic_Parameters(double a, double f, double origin_latitude,
                                      double central_meridian, double false_easting,
                                      double false_northing) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {STEREO_A_ERROR, STEREO_INV_F_ERROR, STEREO_ORIGIN_LAT_ERROR, STEREO_CENT_MER_ERROR});
  if (error) return error;
  g.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                    false_northing);
  g.Ra = Authalic_Sphere_Radius(a, f);
  g.two_Ra = 2.0 * g.Ra;
  g.sin_lat0 = std::sin(origin_latitude);
  g.cos_lat0 = std::cos(origin_latitude);
  g.polar = std::fabs(std::fabs(origin_latitude) - PI_OVER_2) < TOLERANCE;
  g.easting_delta = MAX_DELTA;
  if (!g.polar && std::fabs(origin_latitude) >= TOLERANCE) {
    const double lon = Meridian_Short_Of_Antipode(g.origin.central_meridian);
    double easting = 0.0;
    double northing = 0.0;
    Convert_Geodetic_To_Stereographic(-origin_latitude, lon, &easting, &northing);
    g.easting_delta = easting - false_easting;
  }
  return 0;
}

void Get_Stereographic_Parameters(double* a, double* f, double* origin_latitude,
                                  double* central_meridian, double* false_easting,
                                  double* false_northing) {
  Get_Projection_Origin(g.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Stereographic(double latitude, double longitude, double* easting,
                                           double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= STEREO_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= STEREO_LON_ERROR;
  if (error) return error;
  const double dlon = Wrap_Longitude(longitude - g.origin.central_meridian);
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const double cos_dlon = std::cos(dlon);
  const double sin_dlon = std::sin(dlon);
  const double denominator = g.cos_lat0 * cos_lat * cos_dlon + g.sin_lat0 * sin_lat + 1.0;
  if (std::fabs(denominator) <= TOLERANCE) return STEREO_LON_ERROR;  // the antipode

  if (!g.polar) {
    double k = 0.0;
    if (std::fabs(g.origin.origin_latitude) > TOLERANCE) {
      k = g.two_Ra / denominator;
      *northing =
          g.origin.false_northing + k * (g.cos_lat0 * sin_lat - g.sin_lat0 * cos_lat * cos_dlon);
    } else {
      k = g.two_Ra / (1.0 + cos_lat * cos_dlon);
      *northing = g.origin.false_northing + k * sin_lat;
    }
    *easting = g.origin.false_easting + k * cos_lat * sin_dlon;
  } else if (std::fabs(std::fabs(latitude) - PI_OVER_2) <= TOLERANCE) {
    *easting = g.origin.false_easting;
    *northing = g.origin.false_northing;
  } else if (g.origin.origin_latitude <= 0.0) {
    const double rho = g.two_Ra * std::tan(PI_OVER_4 + latitude / 2.0);
    *easting = g.origin.false_easting + rho * sin_dlon;
    *northing = g.origin.false_northing + rho * cos_dlon;
  } else {
    const double rho = g.two_Ra * std::tan(PI_OVER_4 - latitude / 2.0);
    *easting = g.origin.false_easting + rho * sin_dlon;
    *northing = g.origin.false_northing - rho * cos_dlon;
  }
  return 0;
}

uint32_t Convert_Stereographic_To_Geodetic(double easting, double northing, double* latitude,
                                           double* longitude) {
  uint32_t error = 0;
  if (!In_Range(easting, g.origin.false_easting - g.easting_delta,
                g.origin.false_easting + g.easting_delta)) {
    error |= STEREO_EASTING_ERROR;
  }
  if (!In_Range(northing, g.origin.false_northing - MAX_DELTA,
                g.origin.false_northing + MAX_DELTA)) {
    error |= STEREO_NORTHING_ERROR;
  }
  if (error) return error;
  const double dx = easting - g.origin.false_easting;
  const double dy = northing - g.origin.false_northing;
  const double rho = std::sqrt(dx * dx + dy * dy);
  double lat = g.origin.origin_latitude;
  double dlon = 0.0;
  if (rho > TOLERANCE) {
    const double c = 2.0 * std::atan(rho / g.two_Ra);
    const Polar_Aspect polar = !g.polar                          ? Polar_Aspect::None
                               : g.origin.origin_latitude <= 0.0 ? Polar_Aspect::South
                                                                 : Polar_Aspect::North;
    Azimuthal_Point_At(dx, dy, rho, std::sin(c), std::cos(c), g.sin_lat0, g.cos_lat0, polar, &lat,
                       &dlon);
  }
  *latitude = Clamp_Latitude(Snap_Round_Off(lat));
  *longitude = Snap_Round_Off(Inverse_Longitude(g.origin.central_meridian + dlon));
  return 0;
}

}  // namespace graticule
