// Normal-aspect cylindrical equal-area projection on an ellipsoid, true to
// scale along the standard parallel.
#pragma once

#include <cstdint>

#include "common/authalic_latitude_series.h"
#include "common/projection_origin.h"
#include "common/projection_window.h"

namespace graticule {

constexpr uint32_t CYEQ_LAT_ERROR = 0x0001;
constexpr uint32_t CYEQ_LON_ERROR = 0x0002;
constexpr uint32_t CYEQ_EASTING_ERROR = 0x0004;
constexpr uint32_t CYEQ_NORTHING_ERROR = 0x0008;
constexpr uint32_t CYEQ_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t CYEQ_CENT_MER_ERROR = 0x0020;
constexpr uint32_t CYEQ_A_ERROR = 0x0040;
constexpr uint32_t CYEQ_INV_F_ERROR = 0x0080;

namespace projections {

// The parameters and the constants derived from them; the defaults are
// WGS 84 with the equator as standard parallel.
struct Cylindrical_Equal_Area {
  Projection_Origin origin;  // the origin latitude is the standard parallel
  Authalic_Latitude_Series authalic = Make_Authalic_Latitude_Series(0.00669437999014138);
  double k0 = 1.0;  // cos phi0 / sqrt(1 - e2 sin^2 phi0): eastings are a k0 per radian
  double a_k0 = WGS84_A;
  double two_k0 = 2.0;
  Projection_Window window = {-20037509.0, 20037509.0, -6363886.0, 6363886.0};

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, standard parallel and central meridian (radians), metres;
// on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Cylindrical_Equal_Area(double a, double f, double origin_latitude,
                                     double central_meridian, double false_easting,
                                     double false_northing, Cylindrical_Equal_Area* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Cylindrical_Equal_Area_Parameters(double a, double f, double origin_latitude,
                                               double central_meridian, double false_easting,
                                               double false_northing);
// The stored parameters, in the setter's order.
void Get_Cylindrical_Equal_Area_Parameters(double* a, double* f, double* origin_latitude,
                                           double* central_meridian, double* false_easting,
                                           double* false_northing);
uint32_t Convert_Geodetic_To_Cylindrical_Equal_Area(double latitude, double longitude,
                                                    double* easting, double* northing);
uint32_t Convert_Cylindrical_Equal_Area_To_Geodetic(double easting, double northing,
                                                    double* latitude, double* longitude);

}  // namespace graticule
