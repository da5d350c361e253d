// Universal Polar Stereographic: geodetic latitude and longitude (radians) to
// and from hemisphere ('N' or 'S'), easting and northing (metres) for the
// caps north of 83.5 degrees and south of 79.5 degrees south. It is the
// Polar Stereographic projection with true scale at 81.114528 degrees, the
// meridian 0 down from the pole and a false origin of 2,000,000 m on both
// axes, set before every conversion.
#include "grids/ups.h"

#include "common/angles.h"
#include "common/checks.h"
#include "grids/polar_stereographic.h"

namespace graticule {

namespace {

constexpr double LATITUDE_OF_TRUE_SCALE = 1.4157155848011311;  // 81.114528 degrees
constexpr double MIN_NORTH_LAT = 1.4573499254152653;           // 83.5 degrees
constexpr double MAX_SOUTH_LAT = -1.387536755335492;           // -79.5 degrees
constexpr double FALSE_ORIGIN = 2000000.0;
constexpr double MAX_GRID = 4000000.0;

struct UPS_State {
  double a = WGS84_A;
  double f = WGS84_F;
};

UPS_State g;

// Whether a latitude lies in one of the two caps.
bool In_Caps(double latitude) {
  return latitude < 0.0 ? latitude <= MAX_SOUTH_LAT : latitude >= MIN_NORTH_LAT;
}

}  // namespace

uint32_t Set_UPS_Parameters(double a, double f) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= UPS_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= UPS_INV_F_ERROR;
  if (error) return error;
  g.a = a;
  g.f = f;
  return 0;
}

uint32_t Convert_Geodetic_To_UPS(double latitude, double longitude, char* hemisphere,
                                 double* easting, double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude) || !In_Caps(latitude)) error |= UPS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= UPS_LON_ERROR;
  if (error) return error;

  const bool north = latitude >= 0.0;
  *hemisphere = north ? 'N' : 'S';
  Set_Polar_Stereo_Parameters(g.a, g.f, north ? LATITUDE_OF_TRUE_SCALE : -LATITUDE_OF_TRUE_SCALE,
                              0.0, 0.0, 0.0);
  // A checked cap point always projects.
  double e = 0.0;
  double n = 0.0;
  Convert_Geodetic_To_Polar_Stereo(latitude, longitude, &e, &n);
  *easting = e + FALSE_ORIGIN;
  *northing = n + FALSE_ORIGIN;
  return 0;
}

uint32_t Convert_UPS_To_Geodetic(char hemisphere, double easting, double northing,
                                 double* latitude, double* longitude) {
  uint32_t error = 0;
  if (hemisphere != 'N' && hemisphere != 'S') error |= UPS_HEMISPHERE_ERROR;
  if (!In_Range(easting, 0.0, MAX_GRID)) error |= UPS_EASTING_ERROR;
  if (!In_Range(northing, 0.0, MAX_GRID)) error |= UPS_NORTHING_ERROR;
  if (error) return error;

  const double true_scale = hemisphere == 'N' ? LATITUDE_OF_TRUE_SCALE : -LATITUDE_OF_TRUE_SCALE;
  Set_Polar_Stereo_Parameters(g.a, g.f, true_scale, 0.0, FALSE_ORIGIN, FALSE_ORIGIN);
  double lat = 0.0;
  double lon = 0.0;
  // The grid window lies well inside the projection's, so the inverse
  // succeeds; were it to refuse, the point is reported off the caps.
  if (Convert_Polar_Stereo_To_Geodetic(easting, northing, &lat, &lon) != 0) return UPS_LAT_ERROR;
  *latitude = lat;
  *longitude = lon;
  return In_Caps(lat) ? 0 : UPS_LAT_ERROR;
}

}  // namespace graticule
