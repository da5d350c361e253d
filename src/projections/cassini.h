// Cassini-Soldner projection of the ellipsoid by truncated series, accurate
// near the central meridian. Angles in radians, lengths in metres.
#pragma once

#include <cstdint>

#include "common/meridian_distance_series.h"
#include "common/projection_origin.h"
#include "common/projection_window.h"

namespace graticule {

constexpr uint32_t CASS_LAT_ERROR = 0x0001;
constexpr uint32_t CASS_LON_ERROR = 0x0002;
constexpr uint32_t CASS_EASTING_ERROR = 0x0004;
constexpr uint32_t CASS_NORTHING_ERROR = 0x0008;
constexpr uint32_t CASS_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t CASS_CENT_MER_ERROR = 0x0020;
constexpr uint32_t CASS_A_ERROR = 0x0040;
constexpr uint32_t CASS_INV_F_ERROR = 0x0080;
constexpr uint32_t CASS_LON_WARNING = 0x0100;

namespace projections {

// The parameters and the constants derived from them; the defaults are
// WGS 84 about (0, 0).
struct Cassini {
  Projection_Origin origin;
  double e2 = 0.0066943799901413165;
  Meridian_Distance_Series series = {
      0.9983242984527954,   0.002514607060518705,  2.6390465943376213e-06, 3.4180460865957874e-09,
      0.002518826584390675, 3.700949035620495e-06, 7.447813767503831e-09,  1.703599323859595e-11};
  double M0 = 0.0;  // meridian distance of the origin latitude
  double one_minus_e2 = 0.9933056200098587;
  // Inverse window about the false origin.
  Projection_Window window = {-20037508.4, 20037508.4, -56575845.947872296, 56575845.947872296};

  // Radians to metres; outputs written unless an error bit is set, with the
  // warning CASS_LON_WARNING more than 4 degrees from the central meridian.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians; outputs written unless an error bit is set, with the
  // warning CASS_LON_WARNING more than 4 degrees from the central meridian
  // or where a point next to a pole is returned as the pole.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// Ellipsoid (a, f), origin latitude, central meridian and the false origin;
// on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Cassini(double a, double f, double origin_latitude, double central_meridian,
                      double false_easting, double false_northing, Cassini* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Cassini_Parameters(double a, double f, double origin_latitude, double central_meridian,
                                double false_easting, double false_northing);
// The stored parameters, in the setter's order.
void Get_Cassini_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                            double* false_easting, double* false_northing);
uint32_t Convert_Geodetic_To_Cassini(double latitude, double longitude, double* easting,
                                     double* northing);
uint32_t Convert_Cassini_To_Geodetic(double easting, double northing, double* latitude,
                                     double* longitude);

}  // namespace graticule
