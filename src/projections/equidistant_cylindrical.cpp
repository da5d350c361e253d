// Equidistant cylindrical projection of the sphere of equal area (radius
// Ra): northings are arcs of the meridian from the equator, eastings arcs of
// the standard parallel. Radians in and out, metres on the map. The northing
// limit is a fixed number (Ra pi / 2 on WGS 84, rounded up); northings past
// the pole give the pole.
#include "projections/equidistant_cylindrical.h"

#include <cmath>

#include "common/checks.h"
#include "common/sphere.h"

namespace graticule::projections {

uint32_t Make_Equidistant_Cylindrical(double a, double f, double std_parallel,
                                      double central_meridian, double false_easting,
                                      double false_northing, Equidistant_Cylindrical* value) {
  const uint32_t error = Check_Projection_Origin(
      a, f, std_parallel, central_meridian,
      {EQCY_A_ERROR, EQCY_INV_F_ERROR, EQCY_STDP_ERROR, EQCY_CENT_MER_ERROR});
  if (error) return error;
  Equidistant_Cylindrical made;
  made.origin =
      Make_Projection_Origin(a, f, std_parallel, central_meridian, false_easting, false_northing);
  made.ra = Authalic_Sphere_Radius(a, f);
  made.ra_cos_parallel = made.ra * std::cos(std_parallel);
  // The forward's offsets for the longitude differences pi and pi less one
  // degree.
  made.window = Window_By_Central_Meridian(made.origin.central_meridian, made.ra_cos_parallel * PI,
                                           made.ra_cos_parallel * (PI - ONE_DEGREE),
                                           Equidistant_Cylindrical::NORTHING_OFFSET);
  *value = made;
  return 0;
}

uint32_t Equidistant_Cylindrical::Forward(double latitude, double longitude, double* easting,
                                          double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= EQCY_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= EQCY_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - origin.central_meridian);
  *easting = ra_cos_parallel * dlam + origin.false_easting;
  *northing = ra * latitude + origin.false_northing;
  return 0;
}

uint32_t Equidistant_Cylindrical::Inverse(double easting, double northing, double* latitude,
                                          double* longitude) const {
  const uint32_t error = Window_Bits(window, origin.false_easting, origin.false_northing, easting,
                                     northing, EQCY_EASTING_ERROR, EQCY_NORTHING_ERROR);
  if (error) return error;
  *latitude = Clamp_Latitude((northing - origin.false_northing) / ra);
  *longitude = ra_cos_parallel == 0.0
                   ? 0.0
                   : Wrap_Clamp_Longitude((easting - origin.false_easting) / ra_cos_parallel +
                                          origin.central_meridian);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Equidistant_Cylindrical legacy;

}  // namespace

uint32_t Set_Equidistant_Cylindrical_Parameters(double a, double f, double std_parallel,
                                                double central_meridian, double false_easting,
                                                double false_northing) {
  return projections::Make_Equidistant_Cylindrical(a, f, std_parallel, central_meridian,
                                                   false_easting, false_northing, &legacy);
}

void Get_Equidistant_Cylindrical_Parameters(double* a, double* f, double* std_parallel,
                                            double* central_meridian, double* false_easting,
                                            double* false_northing) {
  Get_Projection_Origin(legacy.origin, a, f, std_parallel, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Equidistant_Cylindrical(double latitude, double longitude,
                                                     double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Equidistant_Cylindrical_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
