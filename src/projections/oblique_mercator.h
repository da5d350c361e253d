// Oblique Mercator projection of the ellipsoid in its two-point form: the
// central line passes through two given points. Angles in radians, lengths
// in metres.
#pragma once

#include <cstdint>

#include "common/angles.h"

namespace graticule {

constexpr uint32_t OMERC_LAT_ERROR = 0x0001;
constexpr uint32_t OMERC_LON_ERROR = 0x0002;
constexpr uint32_t OMERC_ORIGIN_LAT_ERROR = 0x0004;
constexpr uint32_t OMERC_LAT1_ERROR = 0x0008;
constexpr uint32_t OMERC_LAT2_ERROR = 0x0010;
constexpr uint32_t OMERC_LON1_ERROR = 0x0020;
constexpr uint32_t OMERC_LON2_ERROR = 0x0040;
constexpr uint32_t OMERC_LAT1_LAT2_ERROR = 0x0080;
constexpr uint32_t OMERC_DIFF_HEMISPHERE_ERROR = 0x0100;
constexpr uint32_t OMERC_EASTING_ERROR = 0x0200;
constexpr uint32_t OMERC_NORTHING_ERROR = 0x0400;
constexpr uint32_t OMERC_A_ERROR = 0x0800;
constexpr uint32_t OMERC_INV_F_ERROR = 0x1000;
constexpr uint32_t OMERC_SCALE_FACTOR_ERROR = 0x2000;
constexpr uint32_t OMERC_LON_WARNING = 0x4000;

namespace projections {

// The parameters and the constants derived from them; the defaults are WGS 84
// with the central line from (40, -5) to (50, 5) degrees about the origin
// latitude 45.
struct Oblique_Mercator {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.7853981633974483;
  double latitude_1 = 0.6981317007977318;
  double longitude_1 = -0.08726646259971647;
  double latitude_2 = 0.8726646259971648;
  double longitude_2 = 0.08726646259971647;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double scale_factor = 1.0;
  double e = 0.08181919084262149;
  double e_over_2 = 0.04090959542131074;
  double B = 1.0008420825412814;
  double A = 6383471.91772508;
  double A_over_B = 6378101.030201019;
  double B_over_A = 1.56786478493346e-07;
  double E = 1.0028158089753627;
  double lambda_c = -0.46732023406899537;
  double gamma0 = 0.4170589498358032;
  double cos_gamma0 = 0.914284233526282;
  double sin_gamma0 = 0.4050732530361133;
  double cos_alpha_c = 0.8199892592798502;
  double sin_alpha_c = 0.5723789082991114;
  double u0 = 5632885.227205079;

  // Radians to metres; outputs written unless an error bit is set, with the
  // warning OMERC_LON_WARNING 90 degrees or more from the central line's
  // origin.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians; outputs written unless an error bit is set.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, origin latitude, the two points of the central line (radians),
// the false origin (metres) and the scale factor along the central line; on 0
// writes the value (longitude 2 moved to within pi of longitude 1), otherwise
// leaves it as it was.
uint32_t Make_Oblique_Mercator(double a, double f, double origin_latitude, double latitude_1,
                               double longitude_1, double latitude_2, double longitude_2,
                               double false_easting, double false_northing, double scale_factor,
                               Oblique_Mercator* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Oblique_Mercator_Parameters(double a, double f, double origin_latitude,
                                         double latitude_1, double longitude_1, double latitude_2,
                                         double longitude_2, double false_easting,
                                         double false_northing, double scale_factor);
// The stored parameters in the setter's order, longitude 2 as adjusted by the
// setter to lie within pi of longitude 1.
void Get_Oblique_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                                     double* latitude_1, double* longitude_1, double* latitude_2,
                                     double* longitude_2, double* false_easting,
                                     double* false_northing, double* scale_factor);
uint32_t Convert_Geodetic_To_Oblique_Mercator(double latitude, double longitude, double* easting,
                                              double* northing);
uint32_t Convert_Oblique_Mercator_To_Geodetic(double easting, double northing, double* latitude,
                                              double* longitude);

}  // namespace graticule
