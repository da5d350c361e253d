// Miller cylindrical projection of the sphere of equal area (radius Ra): the
// Mercator northing of 0.8 of the latitude, stretched by 1.25, so that the
// poles reach a finite northing. Radians in and out, metres on the map. The
// inverse's window is a set of fixed numbers, the WGS 84 values rounded up,
// whatever the ellipsoid.
#include "projections/miller_cylindrical.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/projection_window.h"
#include "common/sphere.h"

namespace graticule::projections {

uint32_t Make_Miller_Cylindrical(double a, double f, double central_meridian, double false_easting,
                                 double false_northing, Miller_Cylindrical* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= MILL_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= MILL_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= MILL_CENT_MER_ERROR;
  if (error) return error;
  Miller_Cylindrical made;
  made.a = a;
  made.f = f;
  made.ra = Authalic_Sphere_Radius(a, f);
  made.central_meridian = Normalise_Central_Meridian(central_meridian);
  made.false_easting = false_easting;
  made.false_northing = false_northing;
  made.window = Window_By_Central_Meridian(
      made.central_meridian, Miller_Cylindrical::EASTING_OFFSET,
      Miller_Cylindrical::REDUCED_EASTING_OFFSET, Miller_Cylindrical::NORTHING_OFFSET);
  *value = made;
  return 0;
}

uint32_t Miller_Cylindrical::Forward(double latitude, double longitude, double* easting,
                                     double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= MILL_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= MILL_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - central_meridian);
  const double sin_lat = std::sin(0.8 * latitude);
  *easting = ra * dlam + false_easting;
  *northing = ra / 1.6 * std::log((1.0 + sin_lat) / (1.0 - sin_lat)) + false_northing;
  return 0;
}

uint32_t Miller_Cylindrical::Inverse(double easting, double northing, double* latitude,
                                     double* longitude) const {
  const uint32_t error = Window_Bits(window, false_easting, false_northing, easting, northing,
                                     MILL_EASTING_ERROR, MILL_NORTHING_ERROR);
  if (error) return error;
  *latitude = Clamp_Latitude(std::atan(std::sinh(0.8 * (northing - false_northing) / ra)) / 0.8);
  *longitude = Wrap_Clamp_Longitude((easting - false_easting) / ra + central_meridian);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Miller_Cylindrical legacy;

}  // namespace

uint32_t Set_Miller_Cylindrical_Parameters(double a, double f, double central_meridian,
                                           double false_easting, double false_northing) {
  return projections::Make_Miller_Cylindrical(a, f, central_meridian, false_easting, false_northing,
                                              &legacy);
}

void Get_Miller_Cylindrical_Parameters(double* a, double* f, double* central_meridian,
                                       double* false_easting, double* false_northing) {
  *a = legacy.a;
  *f = legacy.f;
  *central_meridian = legacy.central_meridian;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
}

uint32_t Convert_Geodetic_To_Miller_Cylindrical(double latitude, double longitude, double* easting,
                                                double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Miller_Cylindrical_To_Geodetic(double easting, double northing, double* latitude,
                                                double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
