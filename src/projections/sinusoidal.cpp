// Sinusoidal projection on an ellipsoid: eastings are the arc of the parallel
// from the central meridian, northings the meridian distance from the
// equator. Radians in and out, metres on the map. The inverse finds the
// latitude from the footpoint series and, within 1e-8 of a pole, returns
// the central meridian.
#include "projections/sinusoidal.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/meridian_distance_series.h"
#include "common/projection_window.h"

namespace graticule {

namespace {

// Inverse latitudes this close to a pole take the central meridian.
constexpr double POLE_TOLERANCE = 1.0e-8;
// The inverse's window: easting offsets on the two sides, or on the side that
// a central meridian off 0 shortens; northing offsets.
constexpr double EASTING_OFFSET = 20037509.0;
constexpr double REDUCED_EASTING_OFFSET = 19926189.0;
constexpr double NORTHING_OFFSET = 10001966.0;

struct Sinusoidal_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double e2 = 0.00669437999014138;
  Meridian_Distance_Series series = Make_Meridian_Distance_Series(0.00669437999014138);
  Projection_Window window = {-EASTING_OFFSET, EASTING_OFFSET, -NORTHING_OFFSET, NORTHING_OFFSET};
};

Sinusoidal_State s;

}  // namespace

Projection_Window Sinusoidal_Window(double central_meridian) {
  return Window_By_Central_Meridian(central_meridian, EASTING_OFFSET, REDUCED_EASTING_OFFSET,
                                    NORTHING_OFFSET);
}

uint32_t Set_Sinusoidal_Parameters(double a, double f, double central_meridian,
                                   double false_easting, double false_northing) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= SINU_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= SINU_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= SINU_CENT_MER_ERROR;
  if (error) return error;
  s.a = a;
  s.f = f;
  s.e2 = 2.0 * f - f * f;
  s.series = Make_Meridian_Distance_Series(s.e2);
  s.central_meridian = Normalise_Central_Meridian(central_meridian);
  s.false_easting = false_easting;
  s.false_northing = false_northing;
  s.window = Sinusoidal_Window(s.central_meridian);
  return 0;
}

void Get_Sinusoidal_Parameters(double* a, double* f, double* central_meridian,
                               double* false_easting, double* false_northing) {
  *a = s.a;
  *f = s.f;
  *central_meridian = s.central_meridian;
  *false_easting = s.false_easting;
  *false_northing = s.false_northing;
}

uint32_t Convert_Geodetic_To_Sinusoidal(double latitude, double longitude, double* easting,
                                        double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= SINU_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= SINU_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - s.central_meridian);
  const double sin_lat = std::sin(latitude);
  *easting =
      s.a * dlam * std::cos(latitude) / std::sqrt(1.0 - s.e2 * sin_lat * sin_lat) + s.false_easting;
  *northing = Meridian_Distance(s.series, s.a, latitude) + s.false_northing;
  return 0;
}

uint32_t Convert_Sinusoidal_To_Geodetic(double easting, double northing, double* latitude,
                                        double* longitude) {
  const uint32_t error = Window_Bits(s.window, s.false_easting, s.false_northing, easting, northing,
                                     SINU_EASTING_ERROR, SINU_NORTHING_ERROR);
  if (error) return error;
  const double dx = easting - s.false_easting;
  const double mu = (northing - s.false_northing) / (s.a * s.series.c0);
  const double lat = Clamp_Latitude(Footpoint_Latitude(s.series, mu));
  *latitude = lat;
  if (std::fabs(std::fabs(lat) - PI_OVER_2) < POLE_TOLERANCE) {
    *longitude = s.central_meridian;
    return 0;
  }
  const double sin_lat = std::sin(lat);
  *longitude = Wrap_Clamp_Longitude(
      s.central_meridian + dx * std::sqrt(1.0 - s.e2 * sin_lat * sin_lat) / (s.a * std::cos(lat)));
  return 0;
}

}  // namespace graticule
