// Ney's (Modified Lambert Conformal Conic): a polar Lambert conic with the
// second standard parallel one arc-second short of the pole and the first at
// 71 or 74 degrees. The projection itself is the Lambert module's.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "projections/lambert_conformal_conic.h"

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

namespace projections {

// The parameters, the two standard parallels on the origin's hemisphere and
// the cone they make. The defaults are the parameters before any make
// (WGS 84, origin at 80 degrees, the parallel at 71) with the Lambert
// module's initial cone, which converts until a value is made.
struct Neys {
  // 90 degrees less one arc-second, the second standard parallel's size.
  static constexpr double MAX_LAT = 1.5707914786580854;
  // The two values a first standard parallel may take, 71 and 74 degrees.
  static constexpr double SEVENTY_ONE = 1.239183768915974;
  static constexpr double SEVENTY_FOUR = 1.2915436464758039;

  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 1.3962634015954636;
  double central_meridian = 0.0;  // normalised into (-pi, pi]
  double std_parallel_1 = SEVENTY_ONE;
  double std_parallel_2 = MAX_LAT;
  double false_easting = 0.0;
  double false_northing = 0.0;
  Lambert_Conformal_Conic cone;

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, origin latitude, central meridian, standard parallel
// (radians: 71 or 74 degrees), false easting and northing (metres); on 0
// writes the value, otherwise leaves it as it was.
uint32_t Make_Neys(double a, double f, double origin_latitude, double central_meridian,
                   double std_parallel, double false_easting, double false_northing, Neys* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds. A
// set also sets the Lambert Conformal Conic module to Ney's cone.
uint32_t Set_Neys_Parameters(double a, double f, double origin_latitude, double central_meridian,
                             double std_parallel, double false_easting, double false_northing);
// The stored parameters; the standard parallel with the hemisphere's sign.
void Get_Neys_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                         double* std_parallel, double* false_easting, double* false_northing);
uint32_t Convert_Geodetic_To_Neys(double latitude, double longitude, double* easting,
                                  double* northing);
uint32_t Convert_Neys_To_Geodetic(double easting, double northing, double* latitude,
                                  double* longitude);

}  // namespace graticule
