// Normal-aspect Mercator on an ellipsoid. The origin latitude is the
// latitude of true scale; the setter derives the scale factor from it.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t MERC_LAT_ERROR = 0x0001;
constexpr uint32_t MERC_LON_ERROR = 0x0002;
constexpr uint32_t MERC_EASTING_ERROR = 0x0004;
constexpr uint32_t MERC_NORTHING_ERROR = 0x0008;
constexpr uint32_t MERC_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t MERC_CENT_MER_ERROR = 0x0020;
constexpr uint32_t MERC_A_ERROR = 0x0040;
constexpr uint32_t MERC_INV_F_ERROR = 0x0080;

// a (metres), f, latitude of true scale, central meridian (radians), false
// easting and northing (metres); on success writes the derived scale factor.
uint32_t Set_Mercator_Parameters(double a, double f, double origin_latitude,
                                 double central_meridian, double false_easting,
                                 double false_northing, double* scale_factor);
// The stored parameters in the setter's order, then the scale factor.
void Get_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                             double* central_meridian, double* false_easting,
                             double* false_northing, double* scale_factor);
// Radians to metres.
uint32_t Convert_Geodetic_To_Mercator(double latitude, double longitude, double* easting,
                                      double* northing);
// Metres to radians.
uint32_t Convert_Mercator_To_Geodetic(double easting, double northing, double* latitude,
                                      double* longitude);

}  // namespace graticule
