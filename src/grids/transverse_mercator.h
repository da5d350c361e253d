// Transverse Mercator on an ellipsoid, by series to the eighth power of the
// longitude difference. UTM and British National Grid drive this module.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t TRANMERC_LAT_ERROR = 0x0001;
constexpr uint32_t TRANMERC_LON_ERROR = 0x0002;
constexpr uint32_t TRANMERC_EASTING_ERROR = 0x0004;
constexpr uint32_t TRANMERC_NORTHING_ERROR = 0x0008;
constexpr uint32_t TRANMERC_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t TRANMERC_CENT_MER_ERROR = 0x0020;
constexpr uint32_t TRANMERC_A_ERROR = 0x0040;
constexpr uint32_t TRANMERC_INV_F_ERROR = 0x0080;
constexpr uint32_t TRANMERC_SCALE_FACTOR_ERROR = 0x0100;
constexpr uint32_t TRANMERC_LON_WARNING = 0x0200;

// a (metres), f, radians, metres, scale factor; 0 means stored.
uint32_t Set_Transverse_Mercator_Parameters(double a, double f, double origin_latitude,
                                            double central_meridian, double false_easting,
                                            double false_northing, double scale_factor);
// The stored parameters, in the setter's order.
void Get_Transverse_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                                        double* central_meridian, double* false_easting,
                                        double* false_northing, double* scale_factor);
// Radians to metres.
uint32_t Convert_Geodetic_To_Transverse_Mercator(double latitude, double longitude,
                                                 double* easting, double* northing);
// Metres to radians.
uint32_t Convert_Transverse_Mercator_To_Geodetic(double easting, double northing,
                                                 double* latitude, double* longitude);

}  // namespace graticule
