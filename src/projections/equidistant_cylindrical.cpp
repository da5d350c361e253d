// Equidistant cylindrical projection of the sphere of equal area (radius
// Ra): northings are arcs of the meridian from the equator, eastings arcs of
// the standard parallel. Radians in and out, metres on the map. The northing
// limit is a fixed number (Ra pi / 2 on WGS 84, rounded up); northings past
// the pole give the pole.
#include "projections/equidistant_cylindrical.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/projection_window.h"
#include "common/sphere.h"

namespace graticule {

namespace {

constexpr double NORTHING_OFFSET = 10007555.0;

struct Equidistant_Cylindrical_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double std_parallel = 0.0;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double ra = 6371007.1810824;
  double ra_cos_parallel = 6371007.1810824;  // eastings per radian of longitude
  Projection_Window window = {-20015110.0, 20015110.0, -NORTHING_OFFSET, NORTHING_OFFSET};
};

Equidistant_Cylindrical_State s;

}  // namespace

uint32_t Set_Equidistant_Cylindrical_Parameters(double a, double f, double std_parallel,
                                                double central_meridian, double false_easting,
                                                double false_northing) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= EQCY_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= EQCY_INV_F_ERROR;
  if (!Valid_Latitude(std_parallel)) error |= EQCY_STDP_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= EQCY_CENT_MER_ERROR;
  if (error) return error;
  s.a = a;
  s.f = f;
  s.ra = Authalic_Sphere_Radius(a, f);
  s.std_parallel = std_parallel;
  s.ra_cos_parallel = s.ra * std::cos(std_parallel);
  s.central_meridian = Normalise_Central_Meridian(central_meridian);
  s.false_easting = false_easting;
  s.false_northing = false_northing;
  // The forward's offsets for the longitude differences pi and pi less one
  // degree.
  s.window = Window_By_Central_Meridian(s.central_meridian, s.ra_cos_parallel * PI,
                                        s.ra_cos_parallel * (PI - ONE_DEGREE), NORTHING_OFFSET);
  return 0;
}

void Get_Equidistant_Cylindrical_Parameters(double* a, double* f, double* std_parallel,
                                            double* central_meridian, double* false_easting,
                                            double* false_northing) {
  *a = s.a;
  *f = s.f;
  *std_parallel = s.std_parallel;
  *central_meridian = s.central_meridian;
  *false_easting = s.false_easting;
  *false_northing = s.false_northing;
}

uint32_t Convert_Geodetic_To_Equidistant_Cylindrical(double latitude, double longitude,
                                                     double* easting, double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= EQCY_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= EQCY_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - s.central_meridian);
  *easting = s.ra_cos_parallel * dlam + s.false_easting;
  *northing = s.ra * latitude + s.false_northing;
  return 0;
}

uint32_t Convert_Equidistant_Cylindrical_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude) {
  const uint32_t error = Window_Bits(s.window, s.false_easting, s.false_northing, easting, northing,
                                     EQCY_EASTING_ERROR, EQCY_NORTHING_ERROR);
  if (error) return error;
  *latitude = Clamp_Latitude((northing - s.false_northing) / s.ra);
  *longitude = s.ra_cos_parallel == 0.0
                   ? 0.0
                   : Wrap_Clamp_Longitude((easting - s.false_easting) / s.ra_cos_parallel +
                                          s.central_meridian);
  return 0;
}

}  // namespace graticule
