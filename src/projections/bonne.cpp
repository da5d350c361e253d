// Bonne projection on an ellipsoid: parallels are concentric circular arcs
// about the apex of the cone touching the origin latitude, spaced by their
// true meridian distance, and each keeps its true length. Radians in and out,
// metres on the map. At an origin latitude of exactly 0 the cone becomes a
// cylinder and the value hands every conversion to the Sinusoidal value it
// holds, made on the same parameters.
#include "projections/bonne.h"

#include <cmath>

#include "common/checks.h"

namespace graticule::projections {

namespace {

// A forward latitude this close to a pole, equal to the origin latitude, is
// the cone's apex.
constexpr double POLE_TOLERANCE = 1.0e-5;
// Inverse latitudes this close to a pole take the central meridian: the
// point then lies within 0.7 mm of the pole. The apex's 1e-5 (64 m) would
// drop the longitude of points and put them up to 200 m off.
constexpr double INVERSE_POLE_TOLERANCE = 1.0e-10;

// cos phi / sqrt(1 - e2 sin^2 phi), the radius of a parallel over a.
double Parallel_Factor(double e2, double latitude) {
  const double sin_lat = std::sin(latitude);
  return std::cos(latitude) / std::sqrt(1.0 - e2 * sin_lat * sin_lat);
}

bool Near_Pole(double latitude, double tolerance) {
  return std::fabs(std::fabs(latitude) - PI_OVER_2) < tolerance;
}

}  // namespace

uint32_t Make_Bonne(double a, double f, double origin_latitude, double central_meridian,
                    double false_easting, double false_northing, Bonne* value) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {BONN_A_ERROR, BONN_INV_F_ERROR, BONN_ORIGIN_LAT_ERROR, BONN_CENT_MER_ERROR});
  if (error) return error;
  Bonne made;
  made.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                       false_northing);
  if (origin_latitude == 0.0) {
    made.window = Sinusoidal_Window(made.origin.central_meridian);
    // The same checks have passed here, so the make cannot fail.
    Make_Sinusoidal(a, f, made.origin.central_meridian, false_easting, false_northing,
                    &made.sinusoidal);
  } else {
    made.e2 = 2.0 * f - f * f;
    made.series = Make_Meridian_Distance_Series(made.e2);
    made.m1 = Parallel_Factor(made.e2, origin_latitude);
    made.origin_distance = Meridian_Distance(made.series, a, origin_latitude);
    made.origin_radius = a * made.m1 / std::sin(origin_latitude);
    made.window = Bonne::WINDOW;
  }
  *value = made;
  return 0;
}

uint32_t Bonne::Forward(double latitude, double longitude, double* easting,
                        double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= BONN_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= BONN_LON_ERROR;
  if (error) return error;
  if (origin.origin_latitude == 0.0) {
    sinusoidal.Forward(latitude, longitude, easting, northing);
    return 0;
  }
  const double dlam = Wrap_Longitude(longitude - origin.central_meridian);
  // The apex of a polar origin latitude is its pole.
  if (latitude - origin.origin_latitude == 0.0 && Near_Pole(latitude, POLE_TOLERANCE)) {
    *easting = origin.false_easting;
    *northing = origin.false_northing;
    return 0;
  }
  // The parallel's meridian distance from the origin latitude; rho is P less it.
  const double distance = Meridian_Distance(series, origin.a, latitude) - origin_distance;
  const double rho = origin_radius - distance;
  const double angle = rho == 0.0 ? 0.0 : origin.a * Parallel_Factor(e2, latitude) * dlam / rho;
  // P - rho cos E taken as (P - rho) + 2 rho sin^2(E/2): near the equator P
  // grows without bound and the difference of P and rho cos E would lose
  // every digit.
  const double half_sine = std::sin(angle / 2.0);
  *easting = rho * std::sin(angle) + origin.false_easting;
  *northing = distance + 2.0 * rho * half_sine * half_sine + origin.false_northing;
  return 0;
}

uint32_t Bonne::Inverse(double easting, double northing, double* latitude,
                        double* longitude) const {
  const uint32_t error = Window_Bits(window, origin.false_easting, origin.false_northing, easting,
                                     northing, BONN_EASTING_ERROR, BONN_NORTHING_ERROR);
  if (error) return error;
  if (origin.origin_latitude == 0.0) {
    sinusoidal.Inverse(easting, northing, latitude, longitude);
    return 0;
  }
  const double a = origin.a;
  double dx = easting - origin.false_easting;
  const double dn = northing - origin.false_northing;
  double dy = origin_radius - dn;
  double rho = std::sqrt(dx * dx + dy * dy);
  // A southern cone opens the other way.
  if (origin.origin_latitude < 0.0) rho = -rho;
  // P - rho as (P^2 - rho^2) / (P + rho), with P^2 - dy^2 = dn (2P - dn): P
  // and rho are nearly equal and, near the equator, far larger than the map.
  const double distance = (dn * (2.0 * origin_radius - dn) - dx * dx) / (origin_radius + rho);
  const double mu = (origin_distance + distance) / (a * series.c0);
  const double lat = Footpoint_Latitude(series, mu);
  double lon = origin.central_meridian;
  if (!Near_Pole(lat, INVERSE_POLE_TOLERANCE)) {
    if (origin.origin_latitude < 0.0) {
      dx = -dx;
      dy = -dy;
    }
    lon = rho * std::atan2(dx, dy) / (a * Parallel_Factor(e2, lat)) + origin.central_meridian;
  }
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(lon);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Bonne legacy;

}  // namespace

uint32_t Set_Bonne_Parameters(double a, double f, double origin_latitude, double central_meridian,
                              double false_easting, double false_northing) {
  const uint32_t error = projections::Make_Bonne(a, f, origin_latitude, central_meridian,
                                                 false_easting, false_northing, &legacy);
  if (error == 0 && origin_latitude == 0.0) {
    Set_Sinusoidal_Parameters(a, f, legacy.origin.central_meridian, false_easting, false_northing);
  }
  return error;
}

void Get_Bonne_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                          double* false_easting, double* false_northing) {
  Get_Projection_Origin(legacy.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Bonne(double latitude, double longitude, double* easting,
                                   double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Bonne_To_Geodetic(double easting, double northing, double* latitude,
                                   double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
