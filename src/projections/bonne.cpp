// Bonne projection on an ellipsoid: parallels are concentric circular arcs
// about the apex of the cone touching the origin latitude, spaced by their
// true meridian distance, and each keeps its true length. Radians in and out,
// metres on the map. At an origin latitude of exactly 0 the cone becomes a
// cylinder and the module hands every conversion to the Sinusoidal module,
// which its setter sets; its own derived constants then keep the values of
// the last set with another origin latitude.
#include "projections/bonne.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/meridian_distance_series.h"
#include "common/projection_window.h"
#include "projections/sinusoidal.h"

namespace graticule {

namespace {

// A forward latitude this close to a pole, equal to the origin latitude, is
// the cone's apex.
constexpr double POLE_TOLERANCE = 1.0e-5;
// Inverse latitudes this close to a pole take the central meridian: the
// point then lies within 0.7 mm of the pole. The apex's 1e-5 (64 m) would
// drop the longitude of points and put them up to 200 m off.
constexpr double INVERSE_POLE_TOLERANCE = 1.0e-10;
constexpr Projection_Window BONNE_WINDOW = {-20027474.0, 20027474.0, -20003932.0, 20003932.0};

struct Bonne_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = PI_OVER_4;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double e2 = 0.00669437999014138;
  Meridian_Distance_Series series = Make_Meridian_Distance_Series(0.00669437999014138);
  double m1 = 0.70829317069372;              // cos phi0 / sqrt(1 - e2 sin^2 phi0)
  double origin_distance = 4984944.3782319;  // M1, the meridian distance of phi0
  double origin_radius = 6388838.2901211;    // P, the radius of the origin parallel
  Projection_Window window = BONNE_WINDOW;
};

Bonne_State s;

// cos phi / sqrt(1 - e2 sin^2 phi), the radius of a parallel over a.
double Parallel_Factor(double latitude) {
  const double sin_lat = std::sin(latitude);
  return std::cos(latitude) / std::sqrt(1.0 - s.e2 * sin_lat * sin_lat);
}

bool Near_Pole(double latitude, double tolerance) {
  return std::fabs(std::fabs(latitude) - PI_OVER_2) < tolerance;
}

}  // namespace

uint32_t Set_Bonne_Parameters(double a, double f, double origin_latitude, double central_meridian,
                              double false_easting, double false_northing) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= BONN_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= BONN_INV_F_ERROR;
  if (!Valid_Latitude(origin_latitude)) error |= BONN_ORIGIN_LAT_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= BONN_CENT_MER_ERROR;
  if (error) return error;
  s.a = a;
  s.f = f;
  s.origin_latitude = origin_latitude;
  s.central_meridian = Normalise_Central_Meridian(central_meridian);
  s.false_easting = false_easting;
  s.false_northing = false_northing;
  if (origin_latitude == 0.0) {
    s.window = Sinusoidal_Window(s.central_meridian);
    // The same checks have passed here, so the set cannot fail.
    Set_Sinusoidal_Parameters(a, f, s.central_meridian, false_easting, false_northing);
    return 0;
  }
  s.e2 = 2.0 * f - f * f;
  s.series = Make_Meridian_Distance_Series(s.e2);
  s.m1 = Parallel_Factor(origin_latitude);
  s.origin_distance = Meridian_Distance(s.series, a, origin_latitude);
  s.origin_radius = a * s.m1 / std::sin(origin_latitude);
  s.window = BONNE_WINDOW;
  return 0;
}

void Get_Bonne_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                          double* false_easting, double* false_northing) {
  *a = s.a;
  *f = s.f;
  *origin_latitude = s.origin_latitude;
  *central_meridian = s.central_meridian;
  *false_easting = s.false_easting;
  *false_northing = s.false_northing;
}

uint32_t Convert_Geodetic_To_Bonne(double latitude, double longitude, double* easting,
                                   double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= BONN_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= BONN_LON_ERROR;
  if (error) return error;
  if (s.origin_latitude == 0.0) {
    Convert_Geodetic_To_Sinusoidal(latitude, longitude, easting, northing);
    return 0;
  }
  const double dlam = Wrap_Longitude(longitude - s.central_meridian);
  // The apex of a polar origin latitude is its pole.
  if (latitude - s.origin_latitude == 0.0 && Near_Pole(latitude, POLE_TOLERANCE)) {
    *easting = s.false_easting;
    *northing = s.false_northing;
    return 0;
  }
  // The parallel's meridian distance from the origin latitude; rho is P less it.
  const double distance = Meridian_Distance(s.series, s.a, latitude) - s.origin_distance;
  const double rho = s.origin_radius - distance;
  const double angle = rho == 0.0 ? 0.0 : s.a * Parallel_Factor(latitude) * dlam / rho;
  // P - rho cos E taken as (P - rho) + 2 rho sin^2(E/2): near the equator P
  // grows without bound and the difference of P and rho cos E would lose
  // every digit.
  const double half_sine = std::sin(angle / 2.0);
  *easting = rho * std::sin(angle) + s.false_easting;
  *northing = distance + 2.0 * rho * half_sine * half_sine + s.false_northing;
  return 0;
}

uint32_t Convert_Bonne_To_Geodetic(double easting, double northing, double* latitude,
                                   double* longitude) {
  const uint32_t error = Window_Bits(s.window, s.false_easting, s.false_northing, easting, northing,
                                     BONN_EASTING_ERROR, BONN_NORTHING_ERROR);
  if (error) return error;
  if (s.origin_latitude == 0.0) {
    Convert_Sinusoidal_To_Geodetic(easting, northing, latitude, longitude);
    return 0;
  }
  double dx = easting - s.false_easting;
  const double dn = northing - s.false_northing;
  double dy = s.origin_radius - dn;
  double rho = std::sqrt(dx * dx + dy * dy);
  // A southern cone opens the other way.
  if (s.origin_latitude < 0.0) rho = -rho;
  // P - rho as (P^2 - rho^2) / (P + rho), with P^2 - dy^2 = dn (2P - dn): P
  // and rho are nearly equal and, near the equator, far larger than the map.
  const double distance = (dn * (2.0 * s.origin_radius - dn) - dx * dx) / (s.origin_radius + rho);
  const double mu = (s.origin_distance + distance) / (s.a * s.series.c0);
  const double lat = Footpoint_Latitude(s.series, mu);
  double lon = s.central_meridian;
  if (!Near_Pole(lat, INVERSE_POLE_TOLERANCE)) {
    if (s.origin_latitude < 0.0) {
      dx = -dx;
      dy = -dy;
    }
    lon = rho * std::atan2(dx, dy) / (s.a * Parallel_Factor(lat)) + s.central_meridian;
  }
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(lon);
  return 0;
}

}  // namespace graticule
