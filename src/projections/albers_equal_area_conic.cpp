// Albers equal-area conic projection of the ellipsoid: latitude and
// longitude in radians to easting and northing in metres and back. The cone
// constant n comes from two standard parallels, or from one when they
// coincide; n < 0 for a cone opening to the south. Points beyond the pole's
// value of q are returned as that pole; the forward maps latitudes beyond the
// cone's apex onto the apex.
#include "projections/albers_equal_area_conic.h"

#include <cmath>

#include "common/angles.h"
#include "common/authalic_latitude_series.h"
#include "common/checks.h"
#include "common/projection_window.h"

namespace graticule {

namespace {

constexpr double EASTING_DELTA = 40000000.0;
constexpr double NORTHING_DELTA = 40000000.0;
// Parallels closer than this are one standard parallel.
constexpr double ONE_PARALLEL_TOLERANCE = 1e-10;
// q within this of the pole's value: the latitude comes from the authalic series.
constexpr double POLE_Q_TOLERANCE = 1e-6;
constexpr double LATITUDE_TOLERANCE = 4.85e-10;
// Points inside the projected region settle within a few steps.
constexpr int MAX_LATITUDE_STEPS = 100;

struct Albers_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.7853981633974483;
  double central_meridian = 0.0;
  double std_parallel_1 = 0.6981317007977318;
  double std_parallel_2 = 0.8726646259971648;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double e2 = 0.0066943799901413165;
  double e = 0.081819190842621486;
  double one_minus_e2 = 0.99330562000985867;
  double two_e = 0.16363838168524297;
  double n = 0.70443998701755972;
  double c = 1.489662690885037;
  double a_over_n = 9054194.9882822465;
  double rho0 = 6388749.339106313;
  double qp = 1.9955310875028376;
};

Albers_State g;

// q(phi) = (1 - e2) [s / (1 - e2 s^2) - ln((1 - e s) / (1 + e s)) / (2e)]
double Q(const Albers_State& p, double latitude) {
  const double s = std::sin(latitude);
  return p.one_minus_e2 *
         (s / (1.0 - p.e2 * s * s) - std::log((1.0 - p.e * s) / (1.0 + p.e * s)) / p.two_e);
}

// m(phi) = cos phi / sqrt(1 - e2 s^2)
double M(const Albers_State& p, double latitude) {
  const double s = std::sin(latitude);
  return std::cos(latitude) / std::sqrt(1.0 - p.e2 * s * s);
}

// Radius of the parallel with the given q; the apex where n q exceeds c.
double Rho(const Albers_State& p, double q) {
  return p.c >= p.n * q ? p.a_over_n * std::sqrt(p.c - p.n * q) : 0.0;
}

}  // namespace

uint32_t Set_Albers_Equal_Area_Conic_Parameters(double a, double f, double origin_latitude,
                                                double central_meridian, double std_parallel_1,
                                                double std_parallel_2, double false_easting,
                                                double false_northing) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= ALBERS_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= ALBERS_INV_F_ERROR;
  if (!Valid_Latitude(origin_latitude)) error |= ALBERS_ORIGIN_LAT_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= ALBERS_CENT_MER_ERROR;
  if (!Valid_Latitude(std_parallel_1)) error |= ALBERS_FIRST_STDP_ERROR;
  if (!Valid_Latitude(std_parallel_2)) error |= ALBERS_SECOND_STDP_ERROR;
  if (std_parallel_1 == 0.0 && std_parallel_2 == 0.0) error |= ALBERS_FIRST_SECOND_ERROR;
  if (std_parallel_1 == -std_parallel_2) error |= ALBERS_HEMISPHERE_ERROR;
  if (error) return error;

  Albers_State p;
  p.a = a;
  p.f = f;
  p.origin_latitude = origin_latitude;
  p.central_meridian = Normalise_Central_Meridian(central_meridian);
  p.std_parallel_1 = std_parallel_1;
  p.std_parallel_2 = std_parallel_2;
  p.false_easting = false_easting;
  p.false_northing = false_northing;
  p.e2 = 2.0 * f - f * f;
  p.e = std::sqrt(p.e2);
  p.one_minus_e2 = 1.0 - p.e2;
  p.two_e = 2.0 * p.e;
  const double q0 = Q(p, origin_latitude);
  const double m1 = M(p, std_parallel_1);
  const double q1 = Q(p, std_parallel_1);
  if (std::fabs(std_parallel_1 - std_parallel_2) > ONE_PARALLEL_TOLERANCE) {
    const double m2 = M(p, std_parallel_2);
    p.n = (m1 * m1 - m2 * m2) / (Q(p, std_parallel_2) - q1);
  } else {
    p.n = std::sin(std_parallel_1);
  }
  p.c = m1 * m1 + p.n * q1;
  p.a_over_n = a / p.n;
  p.rho0 = Rho(p, q0);
  p.qp = 1.0 - (p.one_minus_e2 / p.two_e) * std::log((1.0 - p.e) / (1.0 + p.e));
  // Parallels next to the equator on both sides of it, or a hair apart at
  // it, leave no cone: n = 0 or a radius too large to hold.
  if (p.n == 0.0 || !Is_Finite(p.a_over_n) || !Is_Finite(p.rho0)) {
    return ALBERS_FIRST_SECOND_ERROR;
  }
  g = p;
  return 0;
}

void Get_Albers_Equal_Area_Conic_Parameters(double* a, double* f, double* origin_latitude,
                                            double* central_meridian, double* std_parallel_1,
                                            double* std_parallel_2, double* false_easting,
                                            double* false_northing) {
  *a = g.a;
  *f = g.f;
  *origin_latitude = g.origin_latitude;
  *central_meridian = g.central_meridian;
  *std_parallel_1 = g.std_parallel_1;
  *std_parallel_2 = g.std_parallel_2;
  *false_easting = g.false_easting;
  *false_northing = g.false_northing;
}

uint32_t Convert_Geodetic_To_Albers_Equal_Area_Conic(double latitude, double longitude,
                                                     double* easting, double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= ALBERS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= ALBERS_LON_ERROR;
  if (error) return error;
  const double theta = g.n * Wrap_Longitude(longitude - g.central_meridian);
  const double rho = Rho(g, Q(g, latitude));
  *easting = rho * std::sin(theta) + g.false_easting;
  *northing = g.rho0 - rho * std::cos(theta) + g.false_northing;
  return 0;
}

uint32_t Convert_Albers_Equal_Area_Conic_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude) {
  uint32_t error = 0;
  if (!In_Range(easting, g.false_easting - EASTING_DELTA, g.false_easting + EASTING_DELTA)) {
    error |= ALBERS_EASTING_ERROR;
  }
  if (!In_Range(northing, g.false_northing - NORTHING_DELTA, g.false_northing + NORTHING_DELTA)) {
    error |= ALBERS_NORTHING_ERROR;
  }
  if (error) return error;
  double dx = easting - g.false_easting;
  double r = g.rho0 - (northing - g.false_northing);
  double rho = std::sqrt(dx * dx + r * r);
  if (g.n < 0.0) {
    rho = -rho;
    dx = -dx;
    r = -r;
  }
  const double theta = rho != 0.0 ? std::atan2(dx, r) : 0.0;
  const double rho_n = rho * g.n;
  const double q = (g.c - rho_n * rho_n / (g.a * g.a)) / g.n;

  // At or beyond the pole's value of q no latitude solves the equation: such
  // points lie outside the projected region and are given the pole of q's sign.
  double phi = 0.0;
  const double t = q / 2.0;
  if (std::fabs(q) >= std::fabs(g.qp) || t > 1.0 || t < -1.0) {
    phi = q >= 0.0 ? PI_OVER_2 : -PI_OVER_2;
  } else if (std::fabs(q) >= std::fabs(g.qp) - POLE_Q_TOLERANCE) {
    // Within some 6 km of a pole the Newton step divides by a vanishing
    // cos phi; the authalic latitude's series has no such trouble there.
    phi = Latitude_From_Authalic(Make_Authalic_Latitude_Series(g.e2), std::asin(q / g.qp));
  } else {
    phi = std::asin(t);
    double step = 1.0;
    for (int i = 0; i < MAX_LATITUDE_STEPS && std::fabs(step) > LATITUDE_TOLERANCE; ++i) {
      const double s = std::sin(phi);
      const double w = 1.0 - g.e2 * s * s;
      step = (w * w / (2.0 * std::cos(phi))) *
             (q / g.one_minus_e2 - s / w + std::log((1.0 - g.e * s) / (1.0 + g.e * s)) / g.two_e);
      phi += step;
    }
    if (!(std::fabs(step) <= LATITUDE_TOLERANCE)) {
      return ALBERS_EASTING_ERROR | ALBERS_NORTHING_ERROR;
    }
  }
  *latitude = Clamp_Latitude(phi);
  *longitude = Wrap_Clamp_Longitude(theta / g.n + g.central_meridian);
  return 0;
}

}  // namespace graticule
