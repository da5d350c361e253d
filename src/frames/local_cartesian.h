// Local Cartesian x, y, z (metres) in a topocentric frame about an origin
// given by geodetic latitude, longitude and ellipsoidal height: z up along
// the ellipsoid normal, y at azimuth theta (the orientation), x at theta
// plus 90 degrees. Converts to and from geocentric X, Y, Z directly and to
// and from geodetic coordinates through its own geocentric frame.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "frames/geocentric.h"

namespace graticule {

constexpr uint32_t LOCCART_LAT_ERROR = 0x0001;
constexpr uint32_t LOCCART_LON_ERROR = 0x0002;
constexpr uint32_t LOCCART_A_ERROR = 0x0004;
constexpr uint32_t LOCCART_INV_F_ERROR = 0x0008;
constexpr uint32_t LOCCART_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t LOCCART_ORIGIN_LON_ERROR = 0x0020;
constexpr uint32_t LOCCART_ORIENTATION_ERROR = 0x0040;

namespace frames {

// The frame's parameters and derived constants; the defaults are the
// module's state before any set (origin on the equator at longitude 0, on
// WGS 84, no rotation).
struct Local_Cartesian {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.0;
  double origin_longitude = 0.0;  // within [-pi, pi]
  double origin_height = 0.0;
  double orientation = 0.0;  // within [-pi, pi]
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
  // The geocentric frame of the geodetic conversions, on this ellipsoid.
  Geocentric geocentric = Derive_Geocentric(WGS84_A, WGS84_F);

  // Radians and metres to local x, y, z; outputs written only on 0.
  uint32_t Forward(double latitude, double longitude, double height, double* local_x,
                   double* local_y, double* local_z) const;
  // Local x, y, z to radians (longitude within [-pi, pi]) and metres.
  void Inverse(double local_x, double local_y, double local_z, double* latitude,
               double* longitude, double* height) const;
  // Geocentric X, Y, Z to local x, y, z, all in metres.
  void From_Geocentric(double x, double y, double z, double* local_x, double* local_y,
                       double* local_z) const;
  // Local x, y, z to geocentric X, Y, Z, all in metres.
  void To_Geocentric(double local_x, double local_y, double local_z, double* x, double* y,
                     double* z) const;
};

// The ellipsoid (a in metres, flattening f), the origin (radians, height in
// metres) and the orientation (radians): Set_Local_Cartesian_Parameters'
// checks and bits; *value is written only on 0.
uint32_t Make_Local_Cartesian(double a, double f, double origin_latitude,
                              double origin_longitude, double origin_height, double orientation,
                              Local_Cartesian* value);

}  // namespace frames

// The one-caller-at-a-time module interface, over one Local_Cartesian value.
// Sets the ellipsoid (a in metres, flattening f), the origin (radians,
// height in metres) and the orientation (radians); 0 means stored.
uint32_t Set_Local_Cartesian_Parameters(double a, double f, double origin_latitude,
                                        double origin_longitude, double origin_height,
                                        double orientation);
// The stored parameters; origin longitude and orientation within [-pi, pi].
void Get_Local_Cartesian_Parameters(double* a, double* f, double* origin_latitude,
                                    double* origin_longitude, double* origin_height,
                                    double* orientation);
// Geocentric X, Y, Z to local x, y, z, all in metres.
void Convert_Geocentric_To_Local_Cartesian(double x, double y, double z, double* local_x,
                                           double* local_y, double* local_z);
// Local x, y, z to geocentric X, Y, Z, all in metres.
void Convert_Local_Cartesian_To_Geocentric(double local_x, double local_y, double local_z,
                                           double* x, double* y, double* z);
// Radians and metres to local x, y, z; outputs written only on 0.
uint32_t Convert_Geodetic_To_Local_Cartesian(double latitude, double longitude, double height,
                                             double* local_x, double* local_y, double* local_z);
// Local x, y, z to radians (longitude within [-pi, pi]) and metres.
void Convert_Local_Cartesian_To_Geodetic(double local_x, double local_y, double local_z,
                                         double* latitude, double* longitude, double* height);

}  // namespace graticule
