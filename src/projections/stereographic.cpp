// Stereographic projection of the sphere of equal area (radius Ra): latitude
// and longitude in radians to easting and northing in metres, centred on
// (origin latitude, central meridian) in the polar, equatorial or oblique
// aspect. The centre's antipode has no image. The easting window reaches to
// the image of the point 1 degree short of the antipode on its meridian.
#include "projections/stereographic.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/projection_window.h"
#include "common/round_off.h"
#include "common/spherical_azimuthal.h"

namespace graticule {

namespace {

constexpr double TOLERANCE = 1e-10;
// Window of the polar and equatorial aspects, and the fixed northing window.
constexpr double MAX_DELTA = 1460090226.0;

struct Stereographic_State {
  Spherical_Centre centre;
  double two_Ra = 12742014.36216486;
  double easting_delta = MAX_DELTA;
};

Stereographic_State g;

bool Polar() { return g.centre.polar != Polar_Aspect::None; }

}  // namespace

uint32_t Set_Stereographic_Parameters(double a, double f, double origin_latitude,
                                      double central_meridian, double false_easting,
                                      double false_northing) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {STEREO_A_ERROR, STEREO_INV_F_ERROR, STEREO_ORIGIN_LAT_ERROR, STEREO_CENT_MER_ERROR});
  if (error) return error;
  g.centre =
      Make_Spherical_Centre(a, f, origin_latitude, central_meridian, false_easting, false_northing);
  g.two_Ra = 2.0 * g.centre.Ra;
  g.easting_delta = MAX_DELTA;
  if (!Polar() && std::fabs(origin_latitude) >= TOLERANCE) {
    const double lon = Meridian_Short_Of_Antipode(g.centre.origin.central_meridian);
    double easting = 0.0;
    double northing = 0.0;
    // Within about 0.05 degrees of a pole that point is the antipode to the
    // forward's tolerance and has no image: the window stays the polar one.
    if (Convert_Geodetic_To_Stereographic(-origin_latitude, lon, &easting, &northing) == 0) {
      g.easting_delta = easting - false_easting;
    }
  }
  return 0;
}

void Get_Stereographic_Parameters(double* a, double* f, double* origin_latitude,
                                  double* central_meridian, double* false_easting,
                                  double* false_northing) {
  Get_Projection_Origin(g.centre.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Stereographic(double latitude, double longitude, double* easting,
                                           double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= STEREO_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= STEREO_LON_ERROR;
  if (error) return error;
  const double dlon = Wrap_Longitude(longitude - g.centre.origin.central_meridian);
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const double cos_dlon = std::cos(dlon);
  const double sin_dlon = std::sin(dlon);
  const double denominator =
      g.centre.cos_lat0 * cos_lat * cos_dlon + g.centre.sin_lat0 * sin_lat + 1.0;
  if (std::fabs(denominator) <= TOLERANCE) return STEREO_LON_ERROR;  // the antipode

  if (!Polar()) {
    double k = 0.0;
    if (std::fabs(g.centre.origin.origin_latitude) > TOLERANCE) {
      k = g.two_Ra / denominator;
      *northing = g.centre.origin.false_northing +
                  k * (g.centre.cos_lat0 * sin_lat - g.centre.sin_lat0 * cos_lat * cos_dlon);
    } else {
      k = g.two_Ra / (1.0 + cos_lat * cos_dlon);
      *northing = g.centre.origin.false_northing + k * sin_lat;
    }
    *easting = g.centre.origin.false_easting + k * cos_lat * sin_dlon;
  } else if (std::fabs(std::fabs(latitude) - PI_OVER_2) <= TOLERANCE) {
    *easting = g.centre.origin.false_easting;
    *northing = g.centre.origin.false_northing;
  } else if (g.centre.origin.origin_latitude <= 0.0) {
    const double rho = g.two_Ra * std::tan(PI_OVER_4 + latitude / 2.0);
    *easting = g.centre.origin.false_easting + rho * sin_dlon;
    *northing = g.centre.origin.false_northing + rho * cos_dlon;
  } else {
    const double rho = g.two_Ra * std::tan(PI_OVER_4 - latitude / 2.0);
    *easting = g.centre.origin.false_easting + rho * sin_dlon;
    *northing = g.centre.origin.false_northing - rho * cos_dlon;
  }
  return 0;
}

uint32_t Convert_Stereographic_To_Geodetic(double easting, double northing, double* latitude,
                                           double* longitude) {
  uint32_t error = 0;
  if (!In_Range(easting, g.centre.origin.false_easting - g.easting_delta,
                g.centre.origin.false_easting + g.easting_delta)) {
    error |= STEREO_EASTING_ERROR;
  }
  if (!In_Range(northing, g.centre.origin.false_northing - MAX_DELTA,
                g.centre.origin.false_northing + MAX_DELTA)) {
    error |= STEREO_NORTHING_ERROR;
  }
  if (error) return error;
  const double dx = easting - g.centre.origin.false_easting;
  const double dy = northing - g.centre.origin.false_northing;
  const double rho = std::sqrt(dx * dx + dy * dy);
  double lat = g.centre.origin.origin_latitude;
  double dlon = 0.0;
  if (rho > TOLERANCE) {
    const double c = 2.0 * std::atan(rho / g.two_Ra);
    Azimuthal_Point_At(dx, dy, rho, std::sin(c), std::cos(c), g.centre.sin_lat0, g.centre.cos_lat0,
                       g.centre.polar, &lat, &dlon);
  }
  *latitude = Clamp_Latitude(Snap_Round_Off(lat));
  *longitude = Snap_Round_Off(Wrap_Clamp_Longitude(g.centre.origin.central_meridian + dlon));
  return 0;
}

}  // namespace graticule
