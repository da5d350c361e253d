// Normal-aspect Mercator on an ellipsoid. The origin latitude is the
// latitude of true scale; making a value derives the scale factor from it.
#pragma once

#include <cstdint>

#include "common/projection_origin.h"

namespace graticule {

constexpr uint32_t MERC_LAT_ERROR = 0x0001;
constexpr uint32_t MERC_LON_ERROR = 0x0002;
constexpr uint32_t MERC_EASTING_ERROR = 0x0004;
constexpr uint32_t MERC_NORTHING_ERROR = 0x0008;
constexpr uint32_t MERC_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t MERC_CENT_MER_ERROR = 0x0020;
constexpr uint32_t MERC_A_ERROR = 0x0040;
constexpr uint32_t MERC_INV_F_ERROR = 0x0080;

namespace projections {

// The parameters and the constants derived from them; the defaults are
// WGS 84 with true scale at the equator.
struct Mercator {
  Projection_Origin origin;  // the origin latitude is the latitude of true scale
  double scale_factor = 1.0;
  double e = 0.08181919084262149;
  // Series in e^2 from the conformal latitude back to the geodetic one.
  double c1 = 0.003356551468879662;
  double c2 = 6.571872710795237e-06;
  double c3 = 1.7645643387019855e-08;
  double c4 = 5.328478444752096e-11;
  // 1.01 times the easting and northing of (89.5 deg, lambda0 + pi) on WGS 84.
  double delta_easting = 20237883.426217135;
  double delta_northing = 34965482.26566618;

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, latitude of true scale, central meridian (radians), false
// easting and northing (metres); on success writes the derived scale factor
// and the value, on failure neither.
uint32_t Make_Mercator(double a, double f, double origin_latitude, double central_meridian,
                       double false_easting, double false_northing, double* scale_factor,
                       Mercator* value);

// Forward's checks alone: 0, or the bits Forward returns.
uint32_t Mercator_Forward_Errors(double latitude, double longitude);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Mercator_Parameters(double a, double f, double origin_latitude,
                                 double central_meridian, double false_easting,
                                 double false_northing, double* scale_factor);
// The stored parameters in the setter's order, then the scale factor.
void Get_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                             double* central_meridian, double* false_easting,
                             double* false_northing, double* scale_factor);
uint32_t Convert_Geodetic_To_Mercator(double latitude, double longitude, double* easting,
                                      double* northing);
uint32_t Convert_Mercator_To_Geodetic(double easting, double northing, double* latitude,
                                      double* longitude);

}  // namespace graticule
