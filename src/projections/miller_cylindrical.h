// Miller cylindrical projection of the Ra sphere.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/projection_window.h"
#include "common/sphere.h"

namespace graticule {

constexpr uint32_t MILL_LAT_ERROR = 0x0001;
constexpr uint32_t MILL_LON_ERROR = 0x0002;
constexpr uint32_t MILL_EASTING_ERROR = 0x0004;
constexpr uint32_t MILL_NORTHING_ERROR = 0x0008;
constexpr uint32_t MILL_CENT_MER_ERROR = 0x0020;
constexpr uint32_t MILL_A_ERROR = 0x0040;
constexpr uint32_t MILL_INV_F_ERROR = 0x0080;

namespace projections {

// The parameters and the constants derived from them; the defaults are WGS 84's
// sphere about the meridian 0.
struct Miller_Cylindrical {
  // The inverse's window, whatever the ellipsoid: Ra pi, Ra (pi - one degree)
  // and the pole's northing on WGS 84, rounded up.
  static constexpr double EASTING_OFFSET = 20015110.0;
  static constexpr double REDUCED_EASTING_OFFSET = 19903915.0;
  static constexpr double NORTHING_OFFSET = 14675058.0;

  double a = WGS84_A;
  double f = WGS84_F;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double ra = WGS84_RA_BEFORE_SET;
  Projection_Window window = {-EASTING_OFFSET, EASTING_OFFSET, -NORTHING_OFFSET, NORTHING_OFFSET};

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, central meridian (radians), false easting and northing
// (metres); on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Miller_Cylindrical(double a, double f, double central_meridian, double false_easting,
                                 double false_northing, Miller_Cylindrical* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Miller_Cylindrical_Parameters(double a, double f, double central_meridian,
                                           double false_easting, double false_northing);
// The stored parameters, in the setter's order.
void Get_Miller_Cylindrical_Parameters(double* a, double* f, double* central_meridian,
                                       double* false_easting, double* false_northing);
uint32_t Convert_Geodetic_To_Miller_Cylindrical(double latitude, double longitude, double* easting,
                                                double* northing);
uint32_t Convert_Miller_Cylindrical_To_Geodetic(double easting, double northing, double* latitude,
                                                double* longitude);

}  // namespace graticule
