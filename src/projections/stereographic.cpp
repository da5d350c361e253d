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

namespace graticule::projections {

namespace {

constexpr double TOLERANCE = 1e-10;

}  // namespace

uint32_t Make_Stereographic(double a, double f, double origin_latitude, double central_meridian,
                            double false_easting, double false_northing, Stereographic* value) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {STEREO_A_ERROR, STEREO_INV_F_ERROR, STEREO_ORIGIN_LAT_ERROR, STEREO_CENT_MER_ERROR});
  if (error) return error;
  Stereographic made;
  made.centre =
      Make_Spherical_Centre(a, f, origin_latitude, central_meridian, false_easting, false_northing);
  made.two_Ra = 2.0 * made.centre.Ra;
  made.easting_delta = Stereographic::MAX_DELTA;
  if (made.centre.polar == Polar_Aspect::None && std::fabs(origin_latitude) >= TOLERANCE) {
    const double lon = Meridian_Short_Of_Antipode(made.centre.origin.central_meridian);
    double easting = 0.0;
    double northing = 0.0;
    // Within about 0.05 degrees of a pole that point is the antipode to the
    // forward's tolerance and has no image: the window stays the polar one.
    if (made.Forward(-origin_latitude, lon, &easting, &northing) == 0) {
      made.easting_delta = easting - false_easting;
    }
  }
  *value = made;
  return 0;
}

uint32_t Stereographic::Forward(double latitude, double longitude, double* easting,
                                double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= STEREO_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= STEREO_LON_ERROR;
  if (error) return error;
  const double dlon = Wrap_Longitude(longitude - centre.origin.central_meridian);
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const double cos_dlon = std::cos(dlon);
  const double sin_dlon = std::sin(dlon);
  const double denominator = centre.cos_lat0 * cos_lat * cos_dlon + centre.sin_lat0 * sin_lat + 1.0;
  if (std::fabs(denominator) <= TOLERANCE) return STEREO_LON_ERROR;  // the antipode

  if (centre.polar == Polar_Aspect::None) {
    double k = 0.0;
    if (std::fabs(centre.origin.origin_latitude) > TOLERANCE) {
      k = two_Ra / denominator;
      *northing = centre.origin.false_northing +
                  k * (centre.cos_lat0 * sin_lat - centre.sin_lat0 * cos_lat * cos_dlon);
    } else {
      k = two_Ra / (1.0 + cos_lat * cos_dlon);
      *northing = centre.origin.false_northing + k * sin_lat;
    }
    *easting = centre.origin.false_easting + k * cos_lat * sin_dlon;
  } else if (std::fabs(std::fabs(latitude) - PI_OVER_2) <= TOLERANCE) {
    *easting = centre.origin.false_easting;
    *northing = centre.origin.false_northing;
  } else if (centre.origin.origin_latitude <= 0.0) {
    const double rho = two_Ra * std::tan(PI_OVER_4 + latitude / 2.0);
    *easting = centre.origin.false_easting + rho * sin_dlon;
    *northing = centre.origin.false_northing + rho * cos_dlon;
  } else {
    const double rho = two_Ra * std::tan(PI_OVER_4 - latitude / 2.0);
    *easting = centre.origin.false_easting + rho * sin_dlon;
    *northing = centre.origin.false_northing - rho * cos_dlon;
  }
  return 0;
}

uint32_t Stereographic::Inverse(double easting, double northing, double* latitude,
                                double* longitude) const {
  uint32_t error = 0;
  if (!In_Range(easting, centre.origin.false_easting - easting_delta,
                centre.origin.false_easting + easting_delta)) {
    error |= STEREO_EASTING_ERROR;
  }
  if (!In_Range(northing, centre.origin.false_northing - MAX_DELTA,
                centre.origin.false_northing + MAX_DELTA)) {
    error |= STEREO_NORTHING_ERROR;
  }
  if (error) return error;
  const double dx = easting - centre.origin.false_easting;
  const double dy = northing - centre.origin.false_northing;
  const double rho = std::sqrt(dx * dx + dy * dy);
  double lat = centre.origin.origin_latitude;
  double dlon = 0.0;
  if (rho > TOLERANCE) {
    const double c = 2.0 * std::atan(rho / two_Ra);
    Azimuthal_Point_At(dx, dy, rho, std::sin(c), std::cos(c), centre.sin_lat0, centre.cos_lat0,
                       centre.polar, &lat, &dlon);
  }
  *latitude = Clamp_Latitude(Snap_Round_Off(lat));
  *longitude = Snap_Round_Off(Wrap_Clamp_Longitude(centre.origin.central_meridian + dlon));
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Stereographic legacy;

}  // namespace

uint32_t Set_Stereographic_Parameters(double a, double f, double origin_latitude,
                                      double central_meridian, double false_easting,
                                      double false_northing) {
  return projections::Make_Stereographic(a, f, origin_latitude, central_meridian, false_easting,
                                         false_northing, &legacy);
}

void Get_Stereographic_Parameters(double* a, double* f, double* origin_latitude,
                                  double* central_meridian, double* false_easting,
                                  double* false_northing) {
  Get_Projection_Origin(legacy.centre.origin, a, f, origin_latitude, central_meridian,
                        false_easting, false_northing);
}

uint32_t Convert_Geodetic_To_Stereographic(double latitude, double longitude, double* easting,
                                           double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Stereographic_To_Geodetic(double easting, double northing, double* latitude,
                                           double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
