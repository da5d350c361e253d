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

namespace graticule {

namespace {

// Ra pi, Ra (pi - one degree) and the pole's northing on WGS 84, rounded up.
constexpr double EASTING_OFFSET = 20015110.0;
constexpr double REDUCED_EASTING_OFFSET = 19903915.0;
constexpr double NORTHING_OFFSET = 14675058.0;

struct Miller_Cylindrical_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double ra = 6371007.1810824;
  Projection_Window window = {-EASTING_OFFSET, EASTING_OFFSET, -NORTHING_OFFSET, NORTHING_OFFSET};
};

Miller_Cylindrical_State s;

}  // namespace

uint32_t Set_Miller_Cylindrical_Parameters(double a, double f, double central_meridian,
                                           double false_easting, double false_northing) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= MILL_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= MILL_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= MILL_CENT_MER_ERROR;
  if (error) return error;
  s.a = a;
  s.f = f;
  s.ra = Authalic_Sphere_Radius(a, f);
  s.central_meridian = Normalise_Central_Meridian(central_meridian);
  s.false_easting = false_easting;
  s.false_northing = false_northing;
  s.window = Window_By_Central_Meridian(s.central_meridian, EASTING_OFFSET, REDUCED_EASTING_OFFSET,
                                        NORTHING_OFFSET);
  return 0;
}

void Get_Miller_Cylindrical_Parameters(double* a, double* f, double* central_meridian,
                                       double* false_easting, double* false_northing) {
  *a = s.a;
  *f = s.f;
  *central_meridian = s.central_meridian;
  *false_easting = s.false_easting;
  *false_northing = s.false_northing;
}

uint32_t Convert_Geodetic_To_Miller_Cylindrical(double latitude, double longitude, double* easting,
                                                double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= MILL_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= MILL_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - s.central_meridian);
  const double sin_lat = std::sin(0.8 * latitude);
  *easting = s.ra * dlam + s.false_easting;
  *northing = s.ra / 1.6 * std::log((1.0 + sin_lat) / (1.0 - sin_lat)) + s.false_northing;
  return 0;
}

uint32_t Convert_Miller_Cylindrical_To_Geodetic(double easting, double northing, double* latitude,
                                                double* longitude) {
  const uint32_t error = Window_Bits(s.window, s.false_easting, s.false_northing, easting, northing,
                                     MILL_EASTING_ERROR, MILL_NORTHING_ERROR);
  if (error) return error;
  *latitude =
      Clamp_Latitude(std::atan(std::sinh(0.8 * (northing - s.false_northing) / s.ra)) / 0.8);
  *longitude = Wrap_Clamp_Longitude((easting - s.false_easting) / s.ra + s.central_meridian);
  return 0;
}

}  // namespace graticule
