// Azimuthal equidistant projection of the sphere of equal area (radius Ra):
// latitude and longitude in radians to easting and northing in metres, the
// distance from the centre (origin latitude, central meridian) true to
// scale, in the polar, equatorial or oblique aspect. The centre's antipode
// projects into a circle and is refused. The inverse accepts the whole
// window; points beyond pi Ra from the centre come back through the
// periodic functions.
#include "projections/azimuthal_equidistant.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/projection_window.h"

namespace graticule::projections {

namespace {

constexpr double TOLERANCE = 1e-10;

}  // namespace

uint32_t Make_Azimuthal_Equidistant(double a, double f, double origin_latitude,
                                    double central_meridian, double false_easting,
                                    double false_northing, Azimuthal_Equidistant* value) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {AZEQ_A_ERROR, AZEQ_INV_F_ERROR, AZEQ_ORIGIN_LAT_ERROR, AZEQ_CENT_MER_ERROR});
  if (error) return error;
  Azimuthal_Equidistant made;
  made.centre =
      Make_Spherical_Centre(a, f, origin_latitude, central_meridian, false_easting, false_northing);
  if (made.centre.polar != Polar_Aspect::None) {
    made.easting_delta = made.northing_delta = Azimuthal_Equidistant::POLAR_DELTA;
  } else if (std::fabs(made.centre.origin.origin_latitude) < TOLERANCE) {
    made.easting_delta = made.northing_delta = Azimuthal_Equidistant::DELTA;
  } else {
    // The image of the point 1 degree short of the antipode on its meridian.
    const double lon = Meridian_Short_Of_Antipode(made.centre.origin.central_meridian);
    double easting = 0.0;
    double northing = 0.0;
    // Within about 5e-4 degrees of a pole that point is the antipode to the
    // forward's tolerance and has no image: the easting window is the polar one.
    made.easting_delta = made.Forward(-origin_latitude, lon, &easting, &northing) == 0
                             ? easting - false_easting
                             : Azimuthal_Equidistant::POLAR_DELTA;
    made.northing_delta = Azimuthal_Equidistant::DELTA;
  }
  *value = made;
  return 0;
}

uint32_t Azimuthal_Equidistant::Forward(double latitude, double longitude, double* easting,
                                        double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= AZEQ_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= AZEQ_LON_ERROR;
  if (error) return error;
  const double dlon = Wrap_Longitude(longitude - centre.origin.central_meridian);
  const double sin_dlon = std::sin(dlon);
  const double cos_dlon = std::cos(dlon);
  if (centre.polar != Polar_Aspect::None) {
    if (centre.origin.origin_latitude < 0.0) {
      const double rho = (latitude + PI_OVER_2) * centre.Ra;
      *easting = rho * sin_dlon + centre.origin.false_easting;
      *northing = rho * cos_dlon + centre.origin.false_northing;
    } else {
      const double rho = (PI_OVER_2 - latitude) * centre.Ra;
      *easting = rho * sin_dlon + centre.origin.false_easting;
      *northing = -rho * cos_dlon + centre.origin.false_northing;
    }
    return 0;
  }
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const bool oblique = std::fabs(centre.origin.origin_latitude) > TOLERANCE;
  const double cos_c = oblique ? centre.cos_lat0 * cos_lat * cos_dlon + centre.sin_lat0 * sin_lat
                               : cos_lat * cos_dlon;
  // Within about a metre of the centre cos c rounds to 1 and acos loses c;
  // there c / sin c is 1 to within 1e-14, and the point keeps its offset.
  double k = centre.Ra;
  if (std::fabs(std::fabs(cos_c) - 1.0) < 1e-14) {
    if (cos_c < 0.0) return AZEQ_PROJECTION_ERROR;
  } else {
    const double c = std::acos(cos_c);
    k = centre.Ra * c / std::sin(c);
  }
  *easting = k * cos_lat * sin_dlon + centre.origin.false_easting;
  *northing = (oblique ? k * (centre.cos_lat0 * sin_lat - centre.sin_lat0 * cos_lat * cos_dlon)
                       : k * sin_lat) +
              centre.origin.false_northing;
  return 0;
}

uint32_t Azimuthal_Equidistant::Inverse(double easting, double northing, double* latitude,
                                        double* longitude) const {
  uint32_t error = 0;
  if (!In_Range(easting, centre.origin.false_easting - easting_delta,
                centre.origin.false_easting + easting_delta)) {
    error |= AZEQ_EASTING_ERROR;
  }
  if (!In_Range(northing, centre.origin.false_northing - northing_delta,
                centre.origin.false_northing + northing_delta)) {
    error |= AZEQ_NORTHING_ERROR;
  }
  if (error) return error;
  const double dx = easting - centre.origin.false_easting;
  const double dy = northing - centre.origin.false_northing;
  const double rho = std::sqrt(dx * dx + dy * dy);
  double lat = centre.origin.origin_latitude;
  double dlon = 0.0;
  if (rho > TOLERANCE) {
    const double c = rho / centre.Ra;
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

projections::Azimuthal_Equidistant legacy;

}  // namespace

uint32_t Set_Azimuthal_Equidistant_Parameters(double a, double f, double origin_latitude,
                                              double central_meridian, double false_easting,
                                              double false_northing) {
  return projections::Make_Azimuthal_Equidistant(a, f, origin_latitude, central_meridian,
                                                 false_easting, false_northing, &legacy);
}

void Get_Azimuthal_Equidistant_Parameters(double* a, double* f, double* origin_latitude,
                                          double* central_meridian, double* false_easting,
                                          double* false_northing) {
  Get_Projection_Origin(legacy.centre.origin, a, f, origin_latitude, central_meridian,
                        false_easting, false_northing);
}

uint32_t Convert_Geodetic_To_Azimuthal_Equidistant(double latitude, double longitude,
                                                   double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Azimuthal_Equidistant_To_Geodetic(double easting, double northing,
                                                   double* latitude, double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
