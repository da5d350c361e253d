// Polar Stereographic on an ellipsoid: geodetic latitude and longitude
// (radians) to and from easting and northing (metres) on the plane touching
// or cutting one pole. The sign of the latitude of true scale picks the pole;
// a southern projection is worked as the northern one mirrored (latitude and
// longitudes negated), which is how its parameters are stored and returned.
// The scale is true on the latitude of true scale, or 2 / e4 times the
// plain stereographic one at a pole-centred projection. The inverse accepts
// points within the image of the equator.
#include "grids/polar_stereographic.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"

namespace graticule::grids {

namespace {

// Inverse latitude iteration: its tolerance and cap. It converges in a
// handful of steps for any finite input.
constexpr double LATITUDE_TOLERANCE = 1.0e-10;
constexpr int MAX_ITERATIONS = 100;

bool Pole_Centred(const Polar_Stereo& s) {
  return std::fabs(s.latitude_of_true_scale - PI_OVER_2) <= 1.0e-10;
}

// The isometric factor t(phi) = tan(pi/4 - phi/2) / ((1 - e sin phi)/(1 + e sin phi))^(e/2),
// for phi in [0, pi/2]. The tangent is taken as cos phi / (1 + sin phi): next
// to the pole pi/4 - phi/2 keeps only the digits that the rounded pi/4 leaves:
// with a latitude of true scale 1e-8 rad from the pole the equator's image
// came out 8 cm too far, 4.5 m at 1.7e-10 rad.
// The power is taken as an exponential of e/2 times a logarithm, a cheaper
// pair of calls than the power for so small an exponent.
double Isometric_Factor(const Polar_Stereo& s, double phi) {
  const double sin_phi = std::sin(phi);
  const double es = s.e * sin_phi;
  return std::cos(phi) / (1.0 + sin_phi) * std::exp(s.half_e * std::log((1.0 + es) / (1.0 - es)));
}

}  // namespace

uint32_t Make_Polar_Stereo(double a, double f, double latitude_of_true_scale,
                           double longitude_down_from_pole, double false_easting,
                           double false_northing, Polar_Stereo* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= POLAR_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= POLAR_INV_F_ERROR;
  if (!Valid_Latitude(latitude_of_true_scale)) error |= POLAR_ORIGIN_LAT_ERROR;
  if (!Valid_Longitude(longitude_down_from_pole)) error |= POLAR_ORIGIN_LON_ERROR;
  if (error) return error;

  Polar_Stereo s;
  s.a = a;
  s.two_a = 2.0 * a;
  s.f = f;
  const double lambda0 = Normalise_Central_Meridian(longitude_down_from_pole);
  s.southern = latitude_of_true_scale < 0.0;
  s.latitude_of_true_scale = s.southern ? -latitude_of_true_scale : latitude_of_true_scale;
  s.longitude_down_from_pole = s.southern ? -lambda0 : lambda0;
  s.false_easting = false_easting;
  s.false_northing = false_northing;
  s.e = std::sqrt(2.0 * f - f * f);
  s.half_e = s.e / 2.0;
  if (Pole_Centred(s)) {
    s.e4 = std::sqrt(std::pow(1.0 + s.e, 1.0 + s.e) * std::pow(1.0 - s.e, 1.0 - s.e));
  } else {
    const double phi_c = s.latitude_of_true_scale;
    const double es = s.e * std::sin(phi_c);
    s.mc = std::cos(phi_c) / std::sqrt(1.0 - es * es);
    s.a_mc = a * s.mc;
    s.tc = Isometric_Factor(s, phi_c);
  }
  // The window is the radius of the equator's image: the equator on the
  // meridian down from the pole, given in the caller's sign convention.
  double easting = 0.0;
  double northing = 0.0;
  s.Forward(0.0, lambda0, &easting, &northing);
  s.delta_northing = std::fabs(northing - false_northing) + 0.01;
  s.delta_easting = s.delta_northing;
  *value = s;
  return 0;
}

uint32_t Polar_Stereo::Forward(double latitude, double longitude, double* easting,
                               double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude) || (latitude < 0.0 && !southern) ||
      (latitude > 0.0 && southern)) {
    error |= POLAR_LAT_ERROR;
  }
  if (!Valid_Longitude(longitude)) error |= POLAR_LON_ERROR;
  if (error) return error;

  if (std::fabs(std::fabs(latitude) - PI_OVER_2) < 1.0e-10) {
    *easting = false_easting;
    *northing = false_northing;
    return 0;
  }
  if (southern) {
    longitude = -longitude;
    latitude = -latitude;
  }
  const double dlam = Wrap_Longitude(longitude - longitude_down_from_pole);
  const double t = Isometric_Factor(*this, latitude);
  const double rho = Pole_Centred(*this) ? two_a * t / e4 : a_mc * t / tc;
  if (southern) {
    *easting = false_easting - rho * std::sin(dlam);
    *northing = false_northing + rho * std::cos(dlam);
  } else {
    *easting = false_easting + rho * std::sin(dlam);
    *northing = false_northing - rho * std::cos(dlam);
  }
  return 0;
}

uint32_t Polar_Stereo::Inverse(double easting, double northing, double* latitude,
                               double* longitude) const {
  uint32_t error = 0;
  if (!In_Range(easting, false_easting - delta_easting, false_easting + delta_easting)) {
    error |= POLAR_EASTING_ERROR;
  }
  if (!In_Range(northing, false_northing - delta_northing,
                false_northing + delta_northing)) {
    error |= POLAR_NORTHING_ERROR;
  }
  if (error) return error;

  double dy = northing - false_northing;
  double dx = easting - false_easting;
  const double r = std::sqrt(dx * dx + dy * dy);
  if (r > delta_easting || r > delta_northing) return POLAR_RADIUS_ERROR;

  double phi = PI_OVER_2;
  double lam = longitude_down_from_pole;
  if (dx != 0.0 || dy != 0.0) {
    if (southern) {
      dx = -dx;
      dy = -dy;
    }
    const double rho = std::sqrt(dx * dx + dy * dy);
    const double t = Pole_Centred(*this) ? rho * e4 / two_a : rho * tc / a_mc;
    // phi = pi/2 - 2 atan(y), whose sine is 2 / (1 + y^2) - 1: each step
    // takes the sine from y rather than from phi. Written so that a NaN
    // never counts as converged: it runs into the cap and the point is
    // refused rather than returned.
    double y = t;
    phi = PI_OVER_2 - 2.0 * std::atan(y);
    double previous = 0.0;
    for (int steps = 0; !(std::fabs(phi - previous) <= LATITUDE_TOLERANCE); ++steps) {
      if (steps == MAX_ITERATIONS) return POLAR_RADIUS_ERROR;
      previous = phi;
      const double es = e * (2.0 / (1.0 + y * y) - 1.0);
      y = t * std::exp(half_e * std::log((1.0 - es) / (1.0 + es)));
      phi = PI_OVER_2 - 2.0 * std::atan(y);
    }
    lam = longitude_down_from_pole + std::atan2(dx, -dy);
    if (lam > PI) {
      lam -= TWO_PI;
    } else if (lam < -PI) {
      lam += TWO_PI;
    }
    phi = Clamp_Latitude(phi);
    if (lam > PI) lam = PI;
    if (lam < -PI) lam = -PI;
  }
  if (southern) {
    phi = -phi;
    lam = -lam;
  }
  *latitude = phi;
  *longitude = lam;
  return 0;
}

}  // namespace graticule::grids

// The legacy functions serve the one-caller-at-a-time module interface: they
// set and convert the one value held here.
namespace graticule {

namespace {

grids::Polar_Stereo legacy;

}  // namespace

uint32_t Set_Polar_Stereo_Parameters(double a, double f, double latitude_of_true_scale,
                                     double longitude_down_from_pole, double false_easting,
                                     double false_northing) {
  return grids::Make_Polar_Stereo(a, f, latitude_of_true_scale, longitude_down_from_pole,
                                  false_easting, false_northing, &legacy);
}

void Get_Polar_Stereo_Parameters(double* a, double* f, double* latitude_of_true_scale,
                                 double* longitude_down_from_pole, double* false_easting,
                                 double* false_northing) {
  *a = legacy.a;
  *f = legacy.f;
  *latitude_of_true_scale = legacy.latitude_of_true_scale;
  *longitude_down_from_pole = legacy.longitude_down_from_pole;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
}

uint32_t Convert_Geodetic_To_Polar_Stereo(double latitude, double longitude, double* easting,
                                          double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Polar_Stereo_To_Geodetic(double easting, double northing, double* latitude,
                                          double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
