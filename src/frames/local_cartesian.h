// Local Cartesian x, y, z (metres) in a topocentric frame about an origin
// given by geodetic latitude, longitude and ellipsoidal height: z up along
// the ellipsoid normal, y at azimuth theta (the orientation), x at theta
// plus 90 degrees. Converts to and from geocentric X, Y, Z directly and to
// and from geodetic coordinates through the geocentric module.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t LOCCART_LAT_ERROR = 0x0001;
constexpr uint32_t LOCCART_LON_ERROR = 0x0002;
constexpr uint32_t LOCCART_A_ERROR = 0x0004;
constexpr uint32_t LOCCART_INV_F_ERROR = 0x0008;
constexpr uint32_t LOCCART_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t LOCCART_ORIGIN_LON_ERROR = 0x0020;
constexpr uint32_t LOCCART_ORIENTATION_ERROR = 0x0040;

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
