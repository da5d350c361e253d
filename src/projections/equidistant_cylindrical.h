// Equidistant cylindrical projection of the Ra sphere, true to scale along
// the standard parallel and every meridian.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t EQCY_LAT_ERROR = 0x0001;
constexpr uint32_t EQCY_LON_ERROR = 0x0002;
constexpr uint32_t EQCY_EASTING_ERROR = 0x0004;
constexpr uint32_t EQCY_NORTHING_ERROR = 0x0008;
constexpr uint32_t EQCY_STDP_ERROR = 0x0010;
constexpr uint32_t EQCY_CENT_MER_ERROR = 0x0020;
constexpr uint32_t EQCY_A_ERROR = 0x0040;
constexpr uint32_t EQCY_INV_F_ERROR = 0x0080;

// a (metres), f, standard parallel and central meridian (radians), metres;
// 0 means stored.
uint32_t Set_Equidistant_Cylindrical_Parameters(double a, double f, double std_parallel,
                                                double central_meridian, double false_easting,
                                                double false_northing);
// The stored parameters, in the setter's order.
void Get_Equidistant_Cylindrical_Parameters(double* a, double* f, double* std_parallel,
                                            double* central_meridian, double* false_easting,
                                            double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Equidistant_Cylindrical(double latitude, double longitude,
                                                     double* easting, double* northing);
// Metres to radians.
uint32_t Convert_Equidistant_Cylindrical_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude);

}  // namespace graticule
