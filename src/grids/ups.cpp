// Universal Polar Stereographic: geodetic latitude and longitude (radians) to
// and from hemisphere ('N' or 'S'), easting and northing (metres) for the
// caps north of 83.5 degrees and south of 79.5 degrees south. It is the
// Polar Stereographic projection with true scale at 81.114528 degrees, the
// meridian 0 down from the pole and a false origin of 2,000,000 m on both
// axes, one value of it per cap.
#include "grids/ups.h"

#include "common/angles.h"
#include "common/checks.h"
#include "grids/polar_stereographic.h"

namespace graticule::grids {

namespace {

constexpr double LATITUDE_OF_TRUE_SCALE = 1.4157155848011311;  // 81.114528 degrees
// 83.5 degrees as degrees times pi/180 gives it, one unit in the last place
// below 83.5 * pi / 180: a limit given in degrees is accepted either way.
constexpr double MIN_NORTH_LAT = 1.457349925415265;
constexpr double MAX_SOUTH_LAT = -1.387536755335492;           // -79.5 degrees
constexpr double FALSE_ORIGIN = 2000000.0;
constexpr double MAX_GRID = 4000000.0;

// Whether a latitude lies in one of the two caps.
bool In_Caps(double latitude) {
  return latitude < 0.0 ? latitude <= MAX_SOUTH_LAT : latitude >= MIN_NORTH_LAT;
}

}  // namespace

uint32_t Make_UPS(double a, double f, UPS* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= UPS_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= UPS_INV_F_ERROR;
  if (error) return error;

  // The checks above are the projection's own on a and f, so that the caps
  // are always made.
  value->a = a;
  value->f = f;
  Make_Polar_Stereo(a, f, LATITUDE_OF_TRUE_SCALE, 0.0, FALSE_ORIGIN, FALSE_ORIGIN, &value->north);
  Make_Polar_Stereo(a, f, -LATITUDE_OF_TRUE_SCALE, 0.0, FALSE_ORIGIN, FALSE_ORIGIN,
                    &value->south);
  return 0;
}

uint32_t UPS::Forward(double latitude, double longitude, char* hemisphere, double* easting,
                      double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude) || !In_Caps(latitude)) error |= UPS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= UPS_LON_ERROR;
  if (error) return error;

  const bool northern = latitude >= 0.0;
  *hemisphere = northern ? 'N' : 'S';
  // A checked cap point always projects. The cap adds the false origin to
  // finite offsets from the pole, which gives the bits of the offsets
  // projected about a zero origin with the false origin added after.
  double e = 0.0;
  double n = 0.0;
  (northern ? north : south).Forward(latitude, longitude, &e, &n);
  *easting = e;
  *northing = n;
  return 0;
}

uint32_t UPS::Inverse(char hemisphere, double easting, double northing, double* latitude,
                      double* longitude) const {
  uint32_t error = 0;
  if (hemisphere != 'N' && hemisphere != 'S') error |= UPS_HEMISPHERE_ERROR;
  if (!In_Range(easting, 0.0, MAX_GRID)) error |= UPS_EASTING_ERROR;
  if (!In_Range(northing, 0.0, MAX_GRID)) error |= UPS_NORTHING_ERROR;
  if (error) return error;

  double lat = 0.0;
  double lon = 0.0;
  // The grid window lies well inside the projection's, so the inverse
  // succeeds; were it to refuse, the point is reported off the caps.
  const Polar_Stereo& cap = hemisphere == 'N' ? north : south;
  if (cap.Inverse(easting, northing, &lat, &lon) != 0) return UPS_LAT_ERROR;
  *latitude = lat;
  *longitude = lon;
  return In_Caps(lat) ? 0 : UPS_LAT_ERROR;
}

}  // namespace graticule::grids

// The legacy functions serve the one-caller-at-a-time module interface: they
// set and convert the one value held here, which starts on WGS 84.
namespace graticule {

namespace {

grids::UPS Initial_UPS() {
  grids::UPS value;
  grids::Make_UPS(WGS84_A, WGS84_F, &value);
  return value;
}

grids::UPS legacy = Initial_UPS();

}  // namespace

uint32_t Set_UPS_Parameters(double a, double f) {
  return grids::Make_UPS(a, f, &legacy);
}

uint32_t Convert_Geodetic_To_UPS(double latitude, double longitude, char* hemisphere,
                                 double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, hemisphere, easting, northing);
}

uint32_t Convert_UPS_To_Geodetic(char hemisphere, double easting, double northing,
                                 double* latitude, double* longitude) {
  return legacy.Inverse(hemisphere, easting, northing, latitude, longitude);
}

}  // namespace graticule
