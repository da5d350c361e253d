// Van der Grinten projection of the Ra sphere: the whole globe in a circle.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/sphere.h"

namespace graticule {

constexpr uint32_t GRIN_LAT_ERROR = 0x0001;
constexpr uint32_t GRIN_LON_ERROR = 0x0002;
constexpr uint32_t GRIN_EASTING_ERROR = 0x0004;
constexpr uint32_t GRIN_NORTHING_ERROR = 0x0008;
constexpr uint32_t GRIN_CENT_MER_ERROR = 0x0020;
constexpr uint32_t GRIN_A_ERROR = 0x0040;
constexpr uint32_t GRIN_INV_F_ERROR = 0x0080;
constexpr uint32_t GRIN_RADIUS_ERROR = 0x0100;

namespace projections {

// The parameters and the constants derived from them; the defaults are WGS 84's
// sphere about the meridian 0.
struct Van_der_Grinten {
  double a = WGS84_A;
  double f = WGS84_F;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double ra = WGS84_RA_BEFORE_SET;
  double pi_ra = 20015109.356056;  // radius of the world circle

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, central meridian (radians), false easting and northing
// (metres); on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Van_der_Grinten(double a, double f, double central_meridian, double false_easting,
                              double false_northing, Van_der_Grinten* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Van_der_Grinten_Parameters(double a, double f, double central_meridian,
                                        double false_easting, double false_northing);
// The stored parameters, in the setter's order.
void Get_Van_der_Grinten_Parameters(double* a, double* f, double* central_meridian,
                                    double* false_easting, double* false_northing);
uint32_t Convert_Geodetic_To_Van_der_Grinten(double latitude, double longitude, double* easting,
                                             double* northing);
uint32_t Convert_Van_der_Grinten_To_Geodetic(double easting, double northing, double* latitude,
                                             double* longitude);

}  // namespace graticule
