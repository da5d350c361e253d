// Universal Transverse Mercator: geodetic latitude and longitude (radians) to
// and from zone (1 to 60), hemisphere ('N' or 'S'), easting and northing
// (metres), between 80.5 degrees south and 84.5 degrees north. The zone comes
// from the longitude, with the exceptions of south-west Norway and Svalbard,
// or from an override within one zone of it. The projection itself is the
// Transverse Mercator value the grid holds for the zone and hemisphere.
#include "grids/utm.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "grids/transverse_mercator.h"

namespace graticule::grids {

namespace {

constexpr double MIN_LAT = -1.4049900478554351;  // -80.5 degrees
constexpr double MAX_LAT = 1.4748032179352084;   // 84.5 degrees
constexpr double MIN_EASTING = 100000.0;
constexpr double MAX_EASTING = 900000.0;
constexpr double MIN_NORTHING = 0.0;
constexpr double MAX_NORTHING = 10000000.0;
constexpr double FALSE_EASTING = 500000.0;
constexpr double FALSE_NORTHING_SOUTH = 10000000.0;
constexpr double SCALE_FACTOR = 0.9996;
// 2 pi + 1e-10: a western longitude moved by this much lands in the zone
// counted eastward from 180 degrees, a hair past exact zone boundaries.
constexpr double ZONE_LONGITUDE_SHIFT = 6.283185307279586;

// Central meridian of a zone, the same in both directions.
double Zone_Central_Meridian(int32_t zone) {
  const int32_t degrees = zone >= 31 ? 6 * zone - 183 : 6 * zone + 177;
  return degrees * PI / 180.0;
}

// One row of the Norway and Svalbard exceptions, in whole degrees.
struct Special_Zone_Row {
  int32_t min_lat;
  int32_t max_lat;
  int32_t min_lon;
  int32_t max_lon;
  int32_t zone;
};

// Applied in order, each row overriding the ones before it; the first lies
// as far south as any.
constexpr Special_Zone_Row SPECIAL_ZONES[] = {
    {56, 63, 0, 2, 31},    {56, 63, 3, 11, 32},    {72, 1000, 0, 8, 31},
    {72, 1000, 9, 20, 33}, {72, 1000, 21, 32, 35}, {72, 1000, 33, 41, 37},
};

// The zone counted from the longitude alone; zone_longitude lies in
// [0, 2pi] (a hair beyond for western longitudes).
int32_t Natural_Zone(double zone_longitude) {
  const double degrees = zone_longitude * 180.0 / PI;
  return zone_longitude < PI ? static_cast<int32_t>(degrees / 6.0 + 31.0)
                             : static_cast<int32_t>(degrees / 6.0 - 29.0);
}

// The natural zone with the Norway and Svalbard exceptions applied, matched
// on whole degrees truncated toward zero.
int32_t Special_Zone(int32_t zone, double latitude, double zone_longitude) {
  const int32_t lat_whole = static_cast<int32_t>(latitude * 180.0 / PI);
  // Most points lie south of every row.
  if (lat_whole < SPECIAL_ZONES[0].min_lat) return zone;
  const int32_t lon_whole = static_cast<int32_t>(zone_longitude * 180.0 / PI);
  for (const Special_Zone_Row& row : SPECIAL_ZONES) {
    if (row.min_lat <= lat_whole && lat_whole <= row.max_lat && row.min_lon <= lon_whole &&
        lon_whole <= row.max_lon) {
      zone = row.zone;
    }
  }
  return zone;
}

}  // namespace

uint32_t Make_UTM(double a, double f, int32_t override_zone, UTM* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= UTM_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= UTM_INV_F_ERROR;
  if (override_zone < 0 || override_zone > 60) error |= UTM_ZONE_OVERRIDE_ERROR;
  if (error) return error;

  // The checks above are the projection's own on a and f, so that nothing
  // below can fail; one derivation of the ellipsoid's constants serves every
  // zone.
  value->a = a;
  value->f = f;
  value->override_zone = override_zone;
  Transverse_Mercator ellipsoid;
  Make_Transverse_Mercator(a, f, 0.0, 0.0, FALSE_EASTING, 0.0, SCALE_FACTOR, &ellipsoid);
  for (int32_t zone = 1; zone <= 60; ++zone) {
    const double central_meridian = Zone_Central_Meridian(zone);
    Make_Transverse_Mercator_On(ellipsoid, 0.0, central_meridian, FALSE_EASTING, 0.0,
                                SCALE_FACTOR, &value->zones[zone - 1][0]);
    Make_Transverse_Mercator_On(ellipsoid, 0.0, central_meridian, FALSE_EASTING,
                                FALSE_NORTHING_SOUTH, SCALE_FACTOR, &value->zones[zone - 1][1]);
  }
  return 0;
}

uint32_t UTM::Forward(double latitude, double longitude, int32_t* zone, char* hemisphere,
                      double* easting, double* northing) const {
  return Forward_In_Zone(override_zone, latitude, longitude, zone, hemisphere, easting,
                         northing);
}

uint32_t Choose_UTM_Zone(int32_t override_zone, double latitude, double longitude,
                         int32_t* zone) {
  // The zone chosen indexes the projections: an override beyond them is
  // refused rather than read past them.
  if (override_zone < 0 || override_zone > 60) return UTM_ZONE_OVERRIDE_ERROR;
  uint32_t error = 0;
  if (!In_Range(latitude, MIN_LAT, MAX_LAT)) error |= UTM_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= UTM_LON_ERROR;
  if (error) return error;

  // The shifted longitude chooses the zone only; the projection takes the
  // true one, so that western points are not moved east.
  const double zone_longitude = longitude < 0.0 ? longitude + ZONE_LONGITUDE_SHIFT : longitude;
  const int32_t natural = Natural_Zone(zone_longitude);
  int32_t chosen = Special_Zone(natural, latitude, zone_longitude);
  const int32_t o = override_zone;
  if (o != 0) {
    if (natural == 1 && o == 60) {
      chosen = 60;
    } else if (natural == 60 && o == 1) {
      chosen = 1;
    } else if (o - chosen > 1 || chosen - o > 1) {
      return UTM_ZONE_OVERRIDE_ERROR;
    } else {
      chosen = o;
    }
  }
  *zone = chosen;
  return 0;
}

uint32_t UTM_Window_Errors(double easting, double northing) {
  uint32_t error = 0;
  if (!In_Range(easting, MIN_EASTING, MAX_EASTING)) error |= UTM_EASTING_ERROR;
  if (!In_Range(northing, MIN_NORTHING, MAX_NORTHING)) error |= UTM_NORTHING_ERROR;
  return error;
}

uint32_t UTM::Forward_In_Zone(int32_t override_zone, double latitude, double longitude,
                              int32_t* zone, char* hemisphere, double* easting,
                              double* northing) const {
  int32_t chosen = 0;
  const uint32_t error = Choose_UTM_Zone(override_zone, latitude, longitude, &chosen);
  if (error) return error;

  *zone = chosen;
  *hemisphere = latitude >= 0.0 ? 'N' : 'S';
  // Within 84.5 degrees and a zone or two of its central meridian the
  // projection always succeeds; its distortion warning is not passed on.
  double e = 0.0;
  double n = 0.0;
  Zone_Projection(chosen, latitude).Forward(latitude, longitude, &e, &n);
  *easting = e;
  *northing = n;
  return UTM_Window_Errors(e, n);
}

uint32_t UTM_Inverse_Errors(int32_t zone, char hemisphere, double easting, double northing) {
  uint32_t error = 0;
  if (zone < 1 || zone > 60) error |= UTM_ZONE_ERROR;
  if (hemisphere != 'N' && hemisphere != 'S') error |= UTM_HEMISPHERE_ERROR;
  if (!In_Range(easting, MIN_EASTING, MAX_EASTING)) error |= UTM_EASTING_ERROR;
  if (!In_Range(northing, MIN_NORTHING, MAX_NORTHING)) error |= UTM_NORTHING_ERROR;
  return error;
}

uint32_t UTM_Inverse_Result_Errors(uint32_t projection, double latitude) {
  // The distortion warning means the point lies off the zone.
  if (projection != 0 || !In_Range(latitude, MIN_LAT, MAX_LAT)) return UTM_NORTHING_ERROR;
  return 0;
}

uint32_t UTM::Inverse(int32_t zone, char hemisphere, double easting, double northing,
                      double* latitude, double* longitude) const {
  const uint32_t error = UTM_Inverse_Errors(zone, hemisphere, easting, northing);
  if (error) return error;

  double lat = 0.0;
  double lon = 0.0;
  const uint32_t projection =
      Hemisphere_Projection(zone, hemisphere).Inverse(easting, northing, &lat, &lon);
  // The zone's window lies well inside the projection's, so only the
  // distortion warning can come back.
  if (projection & ~TRANMERC_LON_WARNING) return UTM_NORTHING_ERROR;
  *latitude = lat;
  *longitude = lon;
  return UTM_Inverse_Result_Errors(projection, lat);
}

}  // namespace graticule::grids

// The legacy functions serve the one-caller-at-a-time module interface: they
// set and convert the one value held here, which starts on WGS 84 without an
// override.
namespace graticule {

namespace {

grids::UTM Initial_UTM() {
  grids::UTM value;
  grids::Make_UTM(WGS84_A, WGS84_F, 0, &value);
  return value;
}

grids::UTM legacy = Initial_UTM();

}  // namespace

uint32_t Set_UTM_Parameters(double a, double f, int32_t override_zone) {
  return grids::Make_UTM(a, f, override_zone, &legacy);
}

uint32_t Convert_Geodetic_To_UTM(double latitude, double longitude, int32_t* zone,
                                 char* hemisphere, double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, zone, hemisphere, easting, northing);
}

uint32_t Convert_UTM_To_Geodetic(int32_t zone, char hemisphere, double easting, double northing,
                                 double* latitude, double* longitude) {
  return legacy.Inverse(zone, hemisphere, easting, northing, latitude, longitude);
}

}  // namespace graticule
