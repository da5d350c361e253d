// Ney's projection: validates its parameters, derives the two standard
// parallels on the hemisphere of the origin latitude, and converts through
// the Lambert Conformal Conic module, which it sets.
#include "projections/neys.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "projections/lambert_conformal_conic.h"

namespace graticule {

namespace {

constexpr double MAX_LAT = 1.5707914786580854;  // 90 degrees less one arc-second
constexpr double SEVENTY_ONE = 1.239183768915974;
constexpr double SEVENTY_FOUR = 1.2915436464758039;
constexpr double WINDOW = 40000000.0;

struct Neys_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 1.3962634015954636;
  double central_meridian = 0.0;
  double std_parallel_1 = SEVENTY_ONE;
  double std_parallel_2 = MAX_LAT;
  double false_easting = 0.0;
  double false_northing = 0.0;
};

Neys_State ney;

}  // namespace

uint32_t Set_Neys_Parameters(double a, double f, double origin_latitude, double central_meridian,
                             double std_parallel, double false_easting, double false_northing) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= NEYS_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= NEYS_INV_F_ERROR;
  if (!(std::fabs(origin_latitude) <= MAX_LAT)) error |= NEYS_ORIGIN_LAT_ERROR;
  // Only the two stored values themselves are allowed.
  if (std_parallel != SEVENTY_ONE && std_parallel != SEVENTY_FOUR) error |= NEYS_FIRST_STDP_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= NEYS_CENT_MER_ERROR;
  if (error) return error;
  const bool south = origin_latitude < 0.0;
  const double std_parallel_1 = south ? -std_parallel : std_parallel;
  const double std_parallel_2 = south ? -MAX_LAT : MAX_LAT;
  const double normalised_meridian = Normalise_Central_Meridian(central_meridian);
  // Parameters that pass the checks above can still overflow the cone (an
  // axis near the largest double); the Lambert module then refuses them and
  // keeps its previous cone, so they are refused here too.
  if (Set_Lambert_Conformal_Conic_Parameters(a, f, origin_latitude, normalised_meridian,
                                             std_parallel_1, std_parallel_2, false_easting,
                                             false_northing) != 0) {
    return NEYS_A_ERROR;
  }
  ney.a = a;
  ney.f = f;
  ney.origin_latitude = origin_latitude;
  ney.std_parallel_1 = std_parallel_1;
  ney.std_parallel_2 = std_parallel_2;
  ney.central_meridian = normalised_meridian;
  ney.false_easting = false_easting;
  ney.false_northing = false_northing;
  return 0;
}

void Get_Neys_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                         double* std_parallel, double* false_easting, double* false_northing) {
  *a = ney.a;
  *f = ney.f;
  *origin_latitude = ney.origin_latitude;
  *central_meridian = ney.central_meridian;
  *std_parallel = ney.std_parallel_1;
  *false_easting = ney.false_easting;
  *false_northing = ney.false_northing;
}

uint32_t Convert_Geodetic_To_Neys(double latitude, double longitude, double* easting,
                                  double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= NEYS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= NEYS_LON_ERROR;
  if (error) return error;
  const uint32_t lambert =
      Convert_Geodetic_To_Lambert_Conformal_Conic(latitude, longitude, easting, northing);
  return (lambert & LAMBERT_LAT_ERROR) ? NEYS_LAT_ERROR : 0;
}

uint32_t Convert_Neys_To_Geodetic(double easting, double northing, double* latitude,
                                  double* longitude) {
  uint32_t error = 0;
  if (!In_Range(easting, ney.false_easting - WINDOW, ney.false_easting + WINDOW)) {
    error |= NEYS_EASTING_ERROR;
  }
  if (!In_Range(northing, ney.false_northing - WINDOW, ney.false_northing + WINDOW)) {
    error |= NEYS_NORTHING_ERROR;
  }
  if (error) return error;
  const uint32_t lambert =
      Convert_Lambert_Conformal_Conic_To_Geodetic(easting, northing, latitude, longitude);
  return lambert & (LAMBERT_EASTING_ERROR | LAMBERT_NORTHING_ERROR);
}

}  // namespace graticule
