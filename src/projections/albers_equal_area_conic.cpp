// Albers equal-area conic projection of the ellipsoid: latitude and
// longitude in radians to easting and northing in metres and back. The cone
// constant n comes from two standard parallels, or from one when they
// coincide; n < 0 for a cone opening to the south. Points beyond the pole's
// value of q are returned as that pole; the forward maps latitudes beyond the
// cone's apex onto the apex.
#include "projections/albers_equal_area_conic.h"

#include <cmath>

#include "common/authalic_latitude_series.h"
#include "common/checks.h"
#include "common/projection_window.h"

namespace graticule::projections {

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

// q(phi) = (1 - e2) [s / (1 - e2 s^2) - ln((1 - e s) / (1 + e s)) / (2e)]
double Q(const Albers_Equal_Area_Conic& p, double latitude) {
  const double s = std::sin(latitude);
  return p.one_minus_e2 *
         (s / (1.0 - p.e2 * s * s) - std::log((1.0 - p.e * s) / (1.0 + p.e * s)) / p.two_e);
}

// m(phi) = cos phi / sqrt(1 - e2 s^2)
double M(const Albers_Equal_Area_Conic& p, double latitude) {
  const double s = std::sin(latitude);
  return std::cos(latitude) / std::sqrt(1.0 - p.e2 * s * s);
}

// Radius of the parallel with the given q; the apex where n q exceeds c.
double Rho(const Albers_Equal_Area_Conic& p, double q) {
  return p.c >= p.n * q ? p.a_over_n * std::sqrt(p.c - p.n * q) : 0.0;
}

}  // namespace

uint32_t Make_Albers_Equal_Area_Conic(double a, double f, double origin_latitude,
                                      double central_meridian, double std_parallel_1,
                                      double std_parallel_2, double false_easting,
                                      double false_northing, Albers_Equal_Area_Conic* value) {
  uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {ALBERS_A_ERROR, ALBERS_INV_F_ERROR, ALBERS_ORIGIN_LAT_ERROR, ALBERS_CENT_MER_ERROR});
  if (!Valid_Latitude(std_parallel_1)) error |= ALBERS_FIRST_STDP_ERROR;
  if (!Valid_Latitude(std_parallel_2)) error |= ALBERS_SECOND_STDP_ERROR;
  if (std_parallel_1 == 0.0 && std_parallel_2 == 0.0) error |= ALBERS_FIRST_SECOND_ERROR;
  if (std_parallel_1 == -std_parallel_2) error |= ALBERS_HEMISPHERE_ERROR;
  if (error) return error;

  Albers_Equal_Area_Conic made;
  made.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                       false_northing);
  made.std_parallel_1 = std_parallel_1;
  made.std_parallel_2 = std_parallel_2;
  made.e2 = 2.0 * f - f * f;
  made.e = std::sqrt(made.e2);
  made.one_minus_e2 = 1.0 - made.e2;
  made.two_e = 2.0 * made.e;
  const double q0 = Q(made, origin_latitude);
  const double m1 = M(made, std_parallel_1);
  const double q1 = Q(made, std_parallel_1);
  if (std::fabs(std_parallel_1 - std_parallel_2) > ONE_PARALLEL_TOLERANCE) {
    const double m2 = M(made, std_parallel_2);
    made.n = (m1 * m1 - m2 * m2) / (Q(made, std_parallel_2) - q1);
  } else {
    made.n = std::sin(std_parallel_1);
  }
  made.c = m1 * m1 + made.n * q1;
  made.a_over_n = a / made.n;
  made.rho0 = Rho(made, q0);
  made.qp = 1.0 - (made.one_minus_e2 / made.two_e) * std::log((1.0 - made.e) / (1.0 + made.e));
  // Parallels next to the equator on both sides of it, or a hair apart at
  // it, leave no cone: n = 0 or a radius too large to hold.
  if (made.n == 0.0 || !Is_Finite(made.a_over_n) || !Is_Finite(made.rho0)) {
    return ALBERS_FIRST_SECOND_ERROR;
  }
  *value = made;
  return 0;
}

uint32_t Albers_Equal_Area_Conic::Forward(double latitude, double longitude, double* easting,
                                          double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= ALBERS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= ALBERS_LON_ERROR;
  if (error) return error;
  const double theta = n * Wrap_Longitude(longitude - origin.central_meridian);
  const double rho = Rho(*this, Q(*this, latitude));
  *easting = rho * std::sin(theta) + origin.false_easting;
  *northing = rho0 - rho * std::cos(theta) + origin.false_northing;
  return 0;
}

uint32_t Albers_Equal_Area_Conic::Inverse(double easting, double northing, double* latitude,
                                          double* longitude) const {
  const double fe = origin.false_easting;
  const double fn = origin.false_northing;
  uint32_t error = 0;
  if (!In_Range(easting, fe - EASTING_DELTA, fe + EASTING_DELTA)) error |= ALBERS_EASTING_ERROR;
  if (!In_Range(northing, fn - NORTHING_DELTA, fn + NORTHING_DELTA)) {
    error |= ALBERS_NORTHING_ERROR;
  }
  if (error) return error;
  double dx = easting - fe;
  double r = rho0 - (northing - fn);
  double rho = std::sqrt(dx * dx + r * r);
  if (n < 0.0) {
    rho = -rho;
    dx = -dx;
    r = -r;
  }
  const double theta = rho != 0.0 ? std::atan2(dx, r) : 0.0;
  const double rho_n = rho * n;
  const double q = (c - rho_n * rho_n / (origin.a * origin.a)) / n;

  // At or beyond the pole's value of q no latitude solves the equation: such
  // points lie outside the projected region and are given the pole of q's sign.
  double phi = 0.0;
  const double t = q / 2.0;
  if (std::fabs(q) >= std::fabs(qp) || t > 1.0 || t < -1.0) {
    phi = q >= 0.0 ? PI_OVER_2 : -PI_OVER_2;
  } else if (std::fabs(q) >= std::fabs(qp) - POLE_Q_TOLERANCE) {
    // Within some 6 km of a pole the Newton step divides by a vanishing
    // cos phi; the authalic latitude's series has no such trouble there.
    phi = Latitude_From_Authalic(Make_Authalic_Latitude_Series(e2), std::asin(q / qp));
  } else {
    phi = std::asin(t);
    double step = 1.0;
    for (int i = 0; i < MAX_LATITUDE_STEPS && std::fabs(step) > LATITUDE_TOLERANCE; ++i) {
      const double s = std::sin(phi);
      const double w = 1.0 - e2 * s * s;
      step = (w * w / (2.0 * std::cos(phi))) *
             (q / one_minus_e2 - s / w + std::log((1.0 - e * s) / (1.0 + e * s)) / two_e);
      phi += step;
    }
    if (!(std::fabs(step) <= LATITUDE_TOLERANCE)) {
      return ALBERS_EASTING_ERROR | ALBERS_NORTHING_ERROR;
    }
  }
  *latitude = Clamp_Latitude(phi);
  *longitude = Wrap_Clamp_Longitude(theta / n + origin.central_meridian);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Albers_Equal_Area_Conic legacy;

}  // namespace

uint32_t Set_Albers_Equal_Area_Conic_Parameters(double a, double f, double origin_latitude,
                                                double central_meridian, double std_parallel_1,
                                                double std_parallel_2, double false_easting,
                                                double false_northing) {
  return projections::Make_Albers_Equal_Area_Conic(a, f, origin_latitude, central_meridian,
                                                   std_parallel_1, std_parallel_2, false_easting,
                                                   false_northing, &legacy);
}

void Get_Albers_Equal_Area_Conic_Parameters(double* a, double* f, double* origin_latitude,
                                            double* central_meridian, double* std_parallel_1,
                                            double* std_parallel_2, double* false_easting,
                                            double* false_northing) {
  Get_Projection_Origin(legacy.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
  *std_parallel_1 = legacy.std_parallel_1;
  *std_parallel_2 = legacy.std_parallel_2;
}

uint32_t Convert_Geodetic_To_Albers_Equal_Area_Conic(double latitude, double longitude,
                                                     double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Albers_Equal_Area_Conic_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
