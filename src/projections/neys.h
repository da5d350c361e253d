// Ney's (Modified Lambert Conformal Conic): a polar Lambert conic with the
// second standard parallel one arc-second short of the pole and the first at
// 71 or 74 degrees. The projection itself is the Lambert module's.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t NEYS_LAT_ERROR = 0x0001;
constexpr uint32_t NEYS_LON_ERROR = 0x0002;
constexpr uint32_t NEYS_EASTING_ERROR = 0x0004;
constexpr uint32_t NEYS_NORTHING_ERROR = 0x0008;
constexpr uint32_t NEYS_FIRST_STDP_ERROR = 0x0010;
constexpr uint32_t NEYS_ORIGIN_LAT_ERROR = 0x0020;
constexpr uint32_t NEYS_CENT_MER_ERROR = 0x0040;
constexpr uint32_t NEYS_A_ERROR = 0x0080;
constexpr uint32_t NEYS_INV_F_ERROR = 0x0100;

// a (metres), f, origin latitude, central meridian, standard parallel
// (radians: 71 or 74 degrees), false easting and northing (metres).
uint32_t Set_Neys_Parameters(double a, double f, double origin_latitude, double central_meridian,
                             double std_parallel, double false_easting, double false_northing);
// The stored parameters; the standard parallel with the hemisphere's sign.
void Get_Neys_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                         double* std_parallel, double* false_easting, double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Neys(double latitude, double longitude, double* easting,
                                  double* northing);
// Metres to radians.
uint32_t Convert_Neys_To_Geodetic(double easting, double northing, double* latitude,
                                  double* longitude);

}  // namespace graticule
