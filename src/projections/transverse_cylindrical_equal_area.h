// Transverse cylindrical equal-area projection on an ellipsoid, the cylinder
// touching the central meridian.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/authalic_latitude_series.h"
#include "common/meridian_distance_series.h"
#include "common/projection_window.h"

namespace graticule {

constexpr uint32_t TCEA_LAT_ERROR = 0x0001;
constexpr uint32_t TCEA_LON_ERROR = 0x0002;
constexpr uint32_t TCEA_EASTING_ERROR = 0x0004;
constexpr uint32_t TCEA_NORTHING_ERROR = 0x0008;
constexpr uint32_t TCEA_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t TCEA_CENT_MER_ERROR = 0x0020;
constexpr uint32_t TCEA_A_ERROR = 0x0040;
constexpr uint32_t TCEA_INV_F_ERROR = 0x0080;
constexpr uint32_t TCEA_SCALE_FACTOR_ERROR = 0x0100;
constexpr uint32_t TCEA_LON_WARNING = 0x0200;

namespace projections {

// The parameters and the constants derived from them; the defaults are WGS 84
// about (0, 0) at a scale factor of 1.
struct Transverse_Cylindrical_Equal_Area {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.0;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double scale_factor = 1.0;
  Authalic_Latitude_Series authalic =
      Make_Authalic_Latitude_Series(2.0 * WGS84_F - WGS84_F * WGS84_F);
  Meridian_Distance_Series meridian =
      Make_Meridian_Distance_Series(2.0 * WGS84_F - WGS84_F * WGS84_F);
  double origin_distance = 0.0;  // Mo, the meridian distance of the origin latitude
  // The inverse's window about the false origin.
  Projection_Window window = {-6398627.9999999991, 6398627.9999999991, -10001965.729528552,
                              10001965.729528552};

  // Radians to metres; outputs written also with the warning
  // TCEA_LON_WARNING alone.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, origin latitude, central meridian (radians), false easting and
// northing (metres) and the scale factor along the central meridian; on 0
// writes the value, otherwise leaves it as it was.
uint32_t Make_Transverse_Cylindrical_Equal_Area(double a, double f, double origin_latitude,
                                                double central_meridian, double false_easting,
                                                double false_northing, double scale_factor,
                                                Transverse_Cylindrical_Equal_Area* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Transverse_Cylindrical_Equal_Area_Parameters(
    double a, double f, double origin_latitude, double central_meridian, double false_easting,
    double false_northing, double scale_factor);
// The stored parameters, in the setter's order.
void Get_Transverse_Cylindrical_Equal_Area_Parameters(double* a, double* f, double* origin_latitude,
                                                      double* central_meridian,
                                                      double* false_easting, double* false_northing,
                                                      double* scale_factor);
uint32_t Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(double latitude, double longitude,
                                                               double* easting, double* northing);
uint32_t Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(double easting, double northing,
                                                               double* latitude, double* longitude);

}  // namespace graticule
