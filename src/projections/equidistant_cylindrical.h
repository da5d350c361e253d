// Equidistant cylindrical projection of the Ra sphere, true to scale along
// the standard parallel and every meridian.
#pragma once

#include <cstdint>

#include "common/projection_origin.h"
#include "common/projection_window.h"
#include "common/sphere.h"

namespace graticule {

constexpr uint32_t EQCY_LAT_ERROR = 0x0001;
constexpr uint32_t EQCY_LON_ERROR = 0x0002;
constexpr uint32_t EQCY_EASTING_ERROR = 0x0004;
constexpr uint32_t EQCY_NORTHING_ERROR = 0x0008;
constexpr uint32_t EQCY_STDP_ERROR = 0x0010;
constexpr uint32_t EQCY_CENT_MER_ERROR = 0x0020;
constexpr uint32_t EQCY_A_ERROR = 0x0040;
constexpr uint32_t EQCY_INV_F_ERROR = 0x0080;

namespace projections {

// The parameters and the constants derived from them; the defaults are
// WGS 84's sphere with the equator as standard parallel.
struct Equidistant_Cylindrical {
  Projection_Origin origin;  // the origin latitude is the standard parallel
  double ra = WGS84_RA_BEFORE_SET;
  double ra_cos_parallel = WGS84_RA_BEFORE_SET;  // eastings per radian of longitude
  // The northing limit of every value: Ra pi / 2 on WGS 84, rounded up.
  static constexpr double NORTHING_OFFSET = 10007555.0;
  Projection_Window window = {-20015110.0, 20015110.0, -NORTHING_OFFSET, NORTHING_OFFSET};

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, standard parallel and central meridian (radians), metres;
// on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Equidistant_Cylindrical(double a, double f, double std_parallel,
                                      double central_meridian, double false_easting,
                                      double false_northing, Equidistant_Cylindrical* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Equidistant_Cylindrical_Parameters(double a, double f, double std_parallel,
                                                double central_meridian, double false_easting,
                                                double false_northing);
// The stored parameters, in the setter's order.
void Get_Equidistant_Cylindrical_Parameters(double* a, double* f, double* std_parallel,
                                            double* central_meridian, double* false_easting,
                                            double* false_northing);
uint32_t Convert_Geodetic_To_Equidistant_Cylindrical(double latitude, double longitude,
                                                     double* easting, double* northing);
uint32_t Convert_Equidistant_Cylindrical_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude);

}  // namespace graticule
