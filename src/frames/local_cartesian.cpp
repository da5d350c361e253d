// Local Cartesian coordinates: x, y, z in metres in a topocentric frame on
// the ellipsoid, with origin (latitude, longitude, ellipsoidal height) and an
// orientation theta that turns the horizontal axes clockwise from east and
// north, so that y points at azimuth theta. The geocentric conversions are a
// translation and a rotation; the geodetic ones go through the geocentric
// module, which they leave set to this module's ellipsoid.
#include "frames/local_cartesian.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "frames/geocentric.h"

namespace graticule {

namespace {

struct Local_Cartesian_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.0;
  double origin_longitude = 0.0;
  double origin_height = 0.0;
  double orientation = 0.0;
  double e2 = 0.00669437999014138;
  double sin_lat0 = 0.0;
  double cos_lat0 = 1.0;
  double sin_lon0 = 0.0;
  double cos_lon0 = 1.0;
  double sin_theta = 0.0;
  double cos_theta = 1.0;
  double sin_lat0_sin_theta = 0.0;
  double sin_lat0_cos_theta = 0.0;
  double cos_lat0_cos_theta = 1.0;
  double cos_lat0_sin_theta = 0.0;
  double n0 = WGS84_A;  // prime vertical radius at the origin
  double x0 = WGS84_A;  // geocentric position of the origin
  double y0 = 0.0;
  double z0 = 0.0;
};

Local_Cartesian_State lc;

}  // namespace

uint32_t Set_Local_Cartesian_Parameters(double a, double f, double origin_latitude,
                                        double origin_longitude, double origin_height,
                                        double orientation) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= LOCCART_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= LOCCART_INV_F_ERROR;
  // A non-finite origin height has no bit of its own; it is refused with the
  // origin latitude, since it would make every converted point non-finite.
  if (!Valid_Latitude(origin_latitude) || !Is_Finite(origin_height)) {
    error |= LOCCART_ORIGIN_LAT_ERROR;
  }
  if (!Valid_Longitude(origin_longitude)) error |= LOCCART_ORIGIN_LON_ERROR;
  if (!Valid_Longitude(orientation)) error |= LOCCART_ORIENTATION_ERROR;
  if (error) return error;
  Local_Cartesian_State s;
  s.a = a;
  s.f = f;
  s.origin_latitude = origin_latitude;
  s.origin_longitude = Normalise_Central_Meridian(origin_longitude);
  s.orientation = Normalise_Central_Meridian(orientation);
  s.origin_height = origin_height;
  s.e2 = 2.0 * f - f * f;
  s.sin_lat0 = std::sin(s.origin_latitude);
  s.cos_lat0 = std::cos(s.origin_latitude);
  s.sin_lon0 = std::sin(s.origin_longitude);
  s.cos_lon0 = std::cos(s.origin_longitude);
  s.sin_theta = std::sin(s.orientation);
  s.cos_theta = std::cos(s.orientation);
  s.sin_lat0_sin_theta = s.sin_lat0 * s.sin_theta;
  s.sin_lat0_cos_theta = s.sin_lat0 * s.cos_theta;
  s.cos_lat0_cos_theta = s.cos_lat0 * s.cos_theta;
  s.cos_lat0_sin_theta = s.cos_lat0 * s.sin_theta;
  s.n0 = a / std::sqrt(1.0 - s.e2 * s.sin_lat0 * s.sin_lat0);
  s.x0 = (s.n0 + origin_height) * s.cos_lat0 * s.cos_lon0;
  s.y0 = (s.n0 + origin_height) * s.cos_lat0 * s.sin_lon0;
  s.z0 = ((1.0 - s.e2) * s.n0 + origin_height) * s.sin_lat0;
  lc = s;
  return 0;
}

void Get_Local_Cartesian_Parameters(double* a, double* f, double* origin_latitude,
                                    double* origin_longitude, double* origin_height,
                                    double* orientation) {
  *a = lc.a;
  *f = lc.f;
  *origin_latitude = lc.origin_latitude;
  *origin_longitude = lc.origin_longitude;
  *origin_height = lc.origin_height;
  *orientation = lc.orientation;
}

void Convert_Geocentric_To_Local_Cartesian(double x, double y, double z, double* local_x,
                                           double* local_y, double* local_z) {
  const double dx = x - lc.x0;
  const double dy = y - lc.y0;
  const double dz = z - lc.z0;
  if (lc.orientation == 0.0) {
    *local_x = -lc.sin_lon0 * dx + lc.cos_lon0 * dy;
    *local_y = -lc.sin_lat0 * lc.cos_lon0 * dx - lc.sin_lat0 * lc.sin_lon0 * dy + lc.cos_lat0 * dz;
  } else {
    *local_x = (-lc.cos_theta * lc.sin_lon0 + lc.sin_lat0_sin_theta * lc.cos_lon0) * dx +
               (lc.cos_theta * lc.cos_lon0 + lc.sin_lat0_sin_theta * lc.sin_lon0) * dy -
               lc.cos_lat0_sin_theta * dz;
    *local_y = (-lc.sin_theta * lc.sin_lon0 - lc.sin_lat0_cos_theta * lc.cos_lon0) * dx +
               (lc.sin_theta * lc.cos_lon0 - lc.sin_lat0_cos_theta * lc.sin_lon0) * dy +
               lc.cos_lat0_cos_theta * dz;
  }
  *local_z = lc.cos_lat0 * lc.cos_lon0 * dx + lc.cos_lat0 * lc.sin_lon0 * dy + lc.sin_lat0 * dz;
}

void Convert_Local_Cartesian_To_Geocentric(double local_x, double local_y, double local_z,
                                           double* x, double* y, double* z) {
  double east = local_x;
  double north = local_y;
  if (lc.orientation != 0.0) {
    east = lc.cos_theta * local_x + lc.sin_theta * local_y;
    north = -lc.sin_theta * local_x + lc.cos_theta * local_y;
  }
  *x = -lc.sin_lon0 * east - lc.cos_lon0 * lc.sin_lat0 * north +
       lc.cos_lon0 * lc.cos_lat0 * local_z + lc.x0;
  *y = lc.cos_lon0 * east - lc.sin_lon0 * lc.sin_lat0 * north +
       lc.sin_lon0 * lc.cos_lat0 * local_z + lc.y0;
  *z = lc.cos_lat0 * north + lc.sin_lat0 * local_z + lc.z0;
}

uint32_t Convert_Geodetic_To_Local_Cartesian(double latitude, double longitude, double height,
                                             double* local_x, double* local_y, double* local_z) {
  uint32_t error = 0;
  // A non-finite height goes with the latitude, as the origin height does.
  if (!Valid_Latitude(latitude) || !Is_Finite(height)) error |= LOCCART_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= LOCCART_LON_ERROR;
  if (error) return error;
  double x = 0.0, y = 0.0, z = 0.0;
  Set_Geocentric_Parameters(lc.a, lc.f);
  Convert_Geodetic_To_Geocentric(latitude, longitude, height, &x, &y, &z);
  Convert_Geocentric_To_Local_Cartesian(x, y, z, local_x, local_y, local_z);
  return 0;
}

void Convert_Local_Cartesian_To_Geodetic(double local_x, double local_y, double local_z,
                                         double* latitude, double* longitude, double* height) {
  double x = 0.0, y = 0.0, z = 0.0;
  Convert_Local_Cartesian_To_Geocentric(local_x, local_y, local_z, &x, &y, &z);
  Set_Geocentric_Parameters(lc.a, lc.f);
  Convert_Geocentric_To_Geodetic(x, y, z, latitude, longitude, height);
  *longitude = Wrap_Longitude(*longitude);
}

}  // namespace graticule
