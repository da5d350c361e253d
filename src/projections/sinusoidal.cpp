// Sinusoidal projection on an ellipsoid: eastings are the arc of the parallel
// from the central meridian, northings the meridian distance from the
// equator. Radians in and out, metres on the map. The inverse finds the
// latitude from the footpoint series and, within 1e-8 of a pole, returns
// the central meridian.
#include "projections/sinusoidal.h"

#include <cmath>

#include "common/checks.h"

namespace graticule {

namespace {

// The inverse's window: easting offsets on the two sides, or on the side that
// a central meridian off 0 shortens; northing offsets.
constexpr double EASTING_OFFSET = 20037509.0;
constexpr double REDUCED_EASTING_OFFSET = 19926189.0;
constexpr double NORTHING_OFFSET = 10001966.0;

}  // namespace

Projection_Window Sinusoidal_Window(double central_meridian) {
  return Window_By_Central_Meridian(central_meridian, EASTING_OFFSET, REDUCED_EASTING_OFFSET,
                                    NORTHING_OFFSET);
}

}  // namespace graticule

namespace graticule::projections {

namespace {

// Inverse latitudes this close to a pole take the central meridian.
constexpr double POLE_TOLERANCE = 1.0e-8;

}  // namespace

uint32_t Make_Sinusoidal(double a, double f, double central_meridian, double false_easting,
                         double false_northing, Sinusoidal* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= SINU_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= SINU_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= SINU_CENT_MER_ERROR;
  if (error) return error;
  Sinusoidal made;
  made.a = a;
  made.f = f;
  made.e2 = 2.0 * f - f * f;
  made.series = Make_Meridian_Distance_Series(made.e2);
  made.central_meridian = Normalise_Central_Meridian(central_meridian);
  made.false_easting = false_easting;
  made.false_northing = false_northing;
  made.window = Sinusoidal_Window(made.central_meridian);
  *value = made;
  return 0;
}

uint32_t Sinusoidal::Forward(double latitude, double longitude, double* easting,
                             double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= SINU_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= SINU_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - central_meridian);
  const double sin_lat = std::sin(latitude);
  *easting =
      a * dlam * std::cos(latitude) / std::sqrt(1.0 - e2 * sin_lat * sin_lat) + false_easting;
  *northing = Meridian_Distance(series, a, latitude) + false_northing;
  return 0;
}

uint32_t Sinusoidal::Inverse(double easting, double northing, double* latitude,
                             double* longitude) const {
  const uint32_t error = Window_Bits(window, false_easting, false_northing, easting, northing,
                                     SINU_EASTING_ERROR, SINU_NORTHING_ERROR);
  if (error) return error;
  const double dx = easting - false_easting;
  const double mu = (northing - false_northing) / (a * series.c0);
  const double lat = Clamp_Latitude(Footpoint_Latitude(series, mu));
  *latitude = lat;
  if (std::fabs(std::fabs(lat) - PI_OVER_2) < POLE_TOLERANCE) {
    *longitude = central_meridian;
    return 0;
  }
  const double sin_lat = std::sin(lat);
  *longitude = Wrap_Clamp_Longitude(
      central_meridian + dx * std::sqrt(1.0 - e2 * sin_lat * sin_lat) / (a * std::cos(lat)));
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Sinusoidal legacy;

}  // namespace

uint32_t Set_Sinusoidal_Parameters(double a, double f, double central_meridian,
                                   double false_easting, double false_northing) {
  return projections::Make_Sinusoidal(a, f, central_meridian, false_easting, false_northing,
                                      &legacy);
}

void Get_Sinusoidal_Parameters(double* a, double* f, double* central_meridian,
                               double* false_easting, double* false_northing) {
  *a = legacy.a;
  *f = legacy.f;
  *central_meridian = legacy.central_meridian;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
}

uint32_t Convert_Geodetic_To_Sinusoidal(double latitude, double longitude, double* easting,
                                        double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Sinusoidal_To_Geodetic(double easting, double northing, double* latitude,
                                        double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
