// Normal-aspect cylindrical equal-area projection on an ellipsoid. The origin
// latitude is the standard parallel, where the scale along parallels is true;
// northings are measured from the equator and follow the authalic function q,
// so that areas keep their size. Radians in and out, metres on the map.
#include "projections/cylindrical_equal_area.h"

#include <algorithm>
#include <cmath>

#include "common/checks.h"

namespace graticule::projections {

uint32_t Make_Cylindrical_Equal_Area(double a, double f, double origin_latitude,
                                     double central_meridian, double false_easting,
                                     double false_northing, Cylindrical_Equal_Area* value) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {CYEQ_A_ERROR, CYEQ_INV_F_ERROR, CYEQ_ORIGIN_LAT_ERROR, CYEQ_CENT_MER_ERROR});
  if (error) return error;
  Cylindrical_Equal_Area made;
  made.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                       false_northing);
  const double e2 = 2.0 * f - f * f;
  made.authalic = Make_Authalic_Latitude_Series(e2);
  const double sin_lat0 = std::sin(origin_latitude);
  made.k0 = std::cos(origin_latitude) / std::sqrt(1.0 - e2 * sin_lat0 * sin_lat0);
  made.a_k0 = a * made.k0;
  made.two_k0 = 2.0 * made.k0;
  // The forward's offsets for the longitude differences pi and pi less one
  // degree, and for the pole.
  made.window = Window_By_Central_Meridian(made.origin.central_meridian, made.a_k0 * PI,
                                           made.a_k0 * (PI - ONE_DEGREE),
                                           std::fabs(a * made.authalic.qp / made.two_k0));
  *value = made;
  return 0;
}

uint32_t Cylindrical_Equal_Area::Forward(double latitude, double longitude, double* easting,
                                         double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= CYEQ_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= CYEQ_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - origin.central_meridian);
  // |q| is at most qp, the pole's value, on which the inverse's window
  // ends; q of a sine of -1 rounds beyond -qp and would put the south pole's
  // image outside the window.
  const double q =
      std::min(std::max(Authalic_Q(authalic, std::sin(latitude)), -authalic.qp), authalic.qp);
  *easting = a_k0 * dlam + origin.false_easting;
  *northing = origin.a * q / two_k0 + origin.false_northing;
  return 0;
}

uint32_t Cylindrical_Equal_Area::Inverse(double easting, double northing, double* latitude,
                                         double* longitude) const {
  const uint32_t error = Window_Bits(window, origin.false_easting, origin.false_northing, easting,
                                     northing, CYEQ_EASTING_ERROR, CYEQ_NORTHING_ERROR);
  if (error) return error;
  const double dx = easting - origin.false_easting;
  const double dy = northing - origin.false_northing;
  const double sin_beta = std::min(std::max(two_k0 * dy / (origin.a * authalic.qp), -1.0), 1.0);
  *latitude = Clamp_Latitude(Latitude_From_Authalic(authalic, std::asin(sin_beta)));
  *longitude = Wrap_Clamp_Longitude(dx / a_k0 + origin.central_meridian);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Cylindrical_Equal_Area legacy;

}  // namespace

uint32_t Set_Cylindrical_Equal_Area_Parameters(double a, double f, double origin_latitude,
                                               double central_meridian, double false_easting,
                                               double false_northing) {
  return projections::Make_Cylindrical_Equal_Area(a, f, origin_latitude, central_meridian,
                                                  false_easting, false_northing, &legacy);
}

void Get_Cylindrical_Equal_Area_Parameters(double* a, double* f, double* origin_latitude,
                                           double* central_meridian, double* false_easting,
                                           double* false_northing) {
  Get_Projection_Origin(legacy.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Cylindrical_Equal_Area(double latitude, double longitude,
                                                    double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Cylindrical_Equal_Area_To_Geodetic(double easting, double northing,
                                                    double* latitude, double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
