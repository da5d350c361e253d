// Lambert Conformal Conic on an ellipsoid, with one or two standard
// parallels. Ney's drives this module with parameters of its own.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t LAMBERT_LAT_ERROR = 0x0001;
constexpr uint32_t LAMBERT_LON_ERROR = 0x0002;
constexpr uint32_t LAMBERT_EASTING_ERROR = 0x0004;
constexpr uint32_t LAMBERT_NORTHING_ERROR = 0x0008;
constexpr uint32_t LAMBERT_FIRST_STDP_ERROR = 0x0010;
constexpr uint32_t LAMBERT_SECOND_STDP_ERROR = 0x0020;
constexpr uint32_t LAMBERT_ORIGIN_LAT_ERROR = 0x0040;
constexpr uint32_t LAMBERT_CENT_MER_ERROR = 0x0080;
constexpr uint32_t LAMBERT_A_ERROR = 0x0100;
constexpr uint32_t LAMBERT_INV_F_ERROR = 0x0200;
constexpr uint32_t LAMBERT_HEMISPHERE_ERROR = 0x0400;  // parallels equal and opposite
constexpr uint32_t LAMBERT_FIRST_SECOND_ERROR = 0x0800;  // both parallels zero

// a (metres), f, origin latitude, central meridian, standard parallels
// (radians), false easting and northing (metres); 0 means stored.
uint32_t Set_Lambert_Conformal_Conic_Parameters(double a, double f, double origin_latitude,
                                                double central_meridian, double std_parallel_1,
                                                double std_parallel_2, double false_easting,
                                                double false_northing);
// The stored parameters, in the setter's order.
void Get_Lambert_Conformal_Conic_Parameters(double* a, double* f, double* origin_latitude,
                                            double* central_meridian, double* std_parallel_1,
                                            double* std_parallel_2, double* false_easting,
                                            double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Lambert_Conformal_Conic(double latitude, double longitude,
                                                     double* easting, double* northing);
// Metres to radians.
uint32_t Convert_Lambert_Conformal_Conic_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude);

}  // namespace graticule
