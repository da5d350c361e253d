// Ney's projection: validates its parameters, derives the two standard
// parallels on the hemisphere of the origin latitude, and converts with the
// Lambert Conformal Conic value it makes of them.
#include "projections/neys.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"

namespace graticule::projections {

namespace {

constexpr double WINDOW = 40000000.0;

}  // namespace

uint32_t Make_Neys(double a, double f, double origin_latitude, double central_meridian,
                   double std_parallel, double false_easting, double false_northing, Neys* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= NEYS_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= NEYS_INV_F_ERROR;
  if (!(std::fabs(origin_latitude) <= Neys::MAX_LAT)) error |= NEYS_ORIGIN_LAT_ERROR;
  // Only the two stored values themselves are allowed.
  if (std_parallel != Neys::SEVENTY_ONE && std_parallel != Neys::SEVENTY_FOUR) {
    error |= NEYS_FIRST_STDP_ERROR;
  }
  if (!Valid_Longitude(central_meridian)) error |= NEYS_CENT_MER_ERROR;
  if (error) return error;
  Neys made;
  const bool south = origin_latitude < 0.0;
  made.std_parallel_1 = south ? -std_parallel : std_parallel;
  made.std_parallel_2 = south ? -Neys::MAX_LAT : Neys::MAX_LAT;
  made.central_meridian = Normalise_Central_Meridian(central_meridian);
  // Parameters that pass the checks above can still overflow the cone (an
  // axis near the largest double), which the Lambert module refuses.
  if (Make_Lambert_Conformal_Conic(a, f, origin_latitude, made.central_meridian,
                                   made.std_parallel_1, made.std_parallel_2, false_easting,
                                   false_northing, &made.cone) != 0) {
    return NEYS_A_ERROR;
  }
  made.a = a;
  made.f = f;
  made.origin_latitude = origin_latitude;
  made.false_easting = false_easting;
  made.false_northing = false_northing;
  *value = made;
  return 0;
}

uint32_t Neys::Forward(double latitude, double longitude, double* easting, double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= NEYS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= NEYS_LON_ERROR;
  if (error) return error;
  const uint32_t lambert = cone.Forward(latitude, longitude, easting, northing);
  return (lambert & LAMBERT_LAT_ERROR) ? NEYS_LAT_ERROR : 0;
}

uint32_t Neys::Inverse(double easting, double northing, double* latitude, double* longitude) const {
  uint32_t error = 0;
  if (!In_Range(easting, false_easting - WINDOW, false_easting + WINDOW)) {
    error |= NEYS_EASTING_ERROR;
  }
  if (!In_Range(northing, false_northing - WINDOW, false_northing + WINDOW)) {
    error |= NEYS_NORTHING_ERROR;
  }
  if (error) return error;
  const uint32_t lambert = cone.Inverse(easting, northing, latitude, longitude);
  return lambert & (LAMBERT_EASTING_ERROR | LAMBERT_NORTHING_ERROR);
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Neys legacy;

}  // namespace

uint32_t Set_Neys_Parameters(double a, double f, double origin_latitude, double central_meridian,
                             double std_parallel, double false_easting, double false_northing) {
  const uint32_t error =
      projections::Make_Neys(a, f, origin_latitude, central_meridian, std_parallel, false_easting,
                             false_northing, &legacy);
  if (error) return error;
  // This interface has always left the Lambert module holding Ney's cone,
  // for its own conversions too; the make above succeeded with the same
  // parameters, so this set does as well.
  Set_Lambert_Conformal_Conic_Parameters(a, f, origin_latitude, legacy.central_meridian,
                                         legacy.std_parallel_1, legacy.std_parallel_2,
                                         false_easting, false_northing);
  return 0;
}

void Get_Neys_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                         double* std_parallel, double* false_easting, double* false_northing) {
  *a = legacy.a;
  *f = legacy.f;
  *origin_latitude = legacy.origin_latitude;
  *central_meridian = legacy.central_meridian;
  *std_parallel = legacy.std_parallel_1;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
}

uint32_t Convert_Geodetic_To_Neys(double latitude, double longitude, double* easting,
                                  double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Neys_To_Geodetic(double easting, double northing, double* latitude,
                                  double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
