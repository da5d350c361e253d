// Lambert Conformal Conic on an ellipsoid: geodetic latitude and longitude
// (radians) to and from easting and northing (metres). Two standard
// parallels less than 1e-10 rad apart make the tangent cone, n = sin phi1.
// The pole away from the apex of the cone has no image.
#include "projections/lambert_conformal_conic.h"

#include <cmath>

#include "common/checks.h"
#include "projections/lambert_conformal_conic_series.h"

namespace graticule::projections {

namespace {

// 90 degrees less one arc-second: the bound of every latitude parameter.
constexpr double MAX_LAT = 1.5707914786580854;

// t(phi) = tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2)
double T(double latitude, double e, double e_over_2) {
  return std::tan(Lambert_Angle(latitude)) /
         std::pow(Lambert_Ratio(e, std::sin(latitude)), e_over_2);
}

// m(phi) = cos phi / sqrt(1 - e^2 sin^2 phi)
double M(double latitude, double e2) {
  const double s = std::sin(latitude);
  return std::cos(latitude) / std::sqrt(1.0 - e2 * s * s);
}

bool Valid_Parallel(double latitude) { return std::fabs(latitude) <= MAX_LAT; }

}  // namespace

uint32_t Make_Lambert_Conformal_Conic(double a, double f, double origin_latitude,
                                      double central_meridian, double std_parallel_1,
                                      double std_parallel_2, double false_easting,
                                      double false_northing, Lambert_Conformal_Conic* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= LAMBERT_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= LAMBERT_INV_F_ERROR;
  if (!Valid_Parallel(origin_latitude)) error |= LAMBERT_ORIGIN_LAT_ERROR;
  if (!Valid_Parallel(std_parallel_1)) error |= LAMBERT_FIRST_STDP_ERROR;
  if (!Valid_Parallel(std_parallel_2)) error |= LAMBERT_SECOND_STDP_ERROR;
  if (std_parallel_1 == 0.0 && std_parallel_2 == 0.0) error |= LAMBERT_FIRST_SECOND_ERROR;
  if (std_parallel_1 == -std_parallel_2) error |= LAMBERT_HEMISPHERE_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= LAMBERT_CENT_MER_ERROR;
  if (error) return error;

  const double e2 = 2.0 * f - f * f;
  const double e = std::sqrt(e2);
  const double e_over_2 = e / 2.0;
  const double t0 = T(origin_latitude, e, e_over_2);
  const double m1 = M(std_parallel_1, e2);
  const double t1 = T(std_parallel_1, e, e_over_2);
  double n = 0.0;
  if (std::fabs(std_parallel_1 - std_parallel_2) > 1.0e-10) {
    const double m2 = M(std_parallel_2, e2);
    const double t2 = T(std_parallel_2, e, e_over_2);
    n = std::log(m1 / m2) / std::log(t1 / t2);
  } else {
    n = std::sin(std_parallel_1);
  }
  const double aF = a * m1 / (n * std::pow(t1, n));
  const double rho0 = (t0 == 0.0 && n < 0.0) ? 0.0 : aF * std::pow(t0, n);
  // Parallels that nearly straddle the equator flatten the cone to nothing:
  // no map can be drawn from it.
  if (n == 0.0 || !Is_Finite(aF) || !Is_Finite(rho0)) return LAMBERT_FIRST_SECOND_ERROR;

  Lambert_Conformal_Conic made;
  made.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                       false_northing);
  made.std_parallel_1 = std_parallel_1;
  made.std_parallel_2 = std_parallel_2;
  made.e = e;
  made.e_over_2 = e_over_2;
  made.n = n;
  made.aF = aF;
  made.rho0 = rho0;
  *value = made;
  return 0;
}

uint32_t Lambert_Forward_Errors(double latitude, double longitude) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= LAMBERT_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= LAMBERT_LON_ERROR;
  return error;
}

bool At_A_Pole(double latitude) { return std::fabs(std::fabs(latitude) - PI_OVER_2) <= 1.0e-10; }

double Lambert_Conformal_Conic::Theta(double longitude) const {
  return n * Wrap_Longitude(longitude - origin.central_meridian);
}

uint32_t Lambert_Conformal_Conic::Forward(double latitude, double longitude, double* easting,
                                          double* northing) const {
  const uint32_t error = Lambert_Forward_Errors(latitude, longitude);
  if (error) return error;
  double rho = 0.0;
  if (At_A_Pole(latitude)) {
    // The pole away from the apex has no image.
    if (latitude * n <= 0.0) return LAMBERT_LAT_ERROR;
  } else {
    rho = aF * std::pow(T(latitude, e, e_over_2), n);
  }
  const double theta = Theta(longitude);
  Lambert_Point(*this, rho, std::sin(theta), std::cos(theta), easting, northing);
  return 0;
}

uint32_t Lambert_Conformal_Conic::Inverse(double easting, double northing, double* latitude,
                                          double* longitude) const {
  const uint32_t error = Lambert_Window_Errors(*this, easting, northing);
  if (error) return error;
  const Apex_Offset p = Lambert_Apex_Offset(*this, easting, northing);
  if (p.rho == 0.0) {
    *latitude = n > 0.0 ? PI_OVER_2 : -PI_OVER_2;
    *longitude = origin.central_meridian;
    return 0;
  }
  const double theta = std::atan2(p.dx, p.r);
  const double t = std::pow(p.rho / aF, 1.0 / n);
  // Each step takes the sine of phi from y rather than from phi, and the
  // power of a number so near 1 as an exponential of a logarithm.
  double y = t;
  double phi = Lambert_Latitude_Of(std::atan(y));
  double previous = 0.0;
  int iterations = 0;
  while (!Lambert_Converged(phi, previous)) {
    if (++iterations > LAMBERT_MAX_ITERATIONS) return LAMBERT_NORTHING_ERROR;
    previous = phi;
    y = t * std::exp(e_over_2 * std::log(Lambert_Ratio(e, Lambert_Sine_Of(y))));
    phi = Lambert_Latitude_Of(std::atan(y));
  }
  Lambert_Inverse_Result(*this, phi, theta, latitude, longitude);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Lambert_Conformal_Conic legacy;

}  // namespace

uint32_t Set_Lambert_Conformal_Conic_Parameters(double a, double f, double origin_latitude,
                                                double central_meridian, double std_parallel_1,
                                                double std_parallel_2, double false_easting,
                                                double false_northing) {
  return projections::Make_Lambert_Conformal_Conic(a, f, origin_latitude, central_meridian,
                                                   std_parallel_1, std_parallel_2, false_easting,
                                                   false_northing, &legacy);
}

void Get_Lambert_Conformal_Conic_Parameters(double* a, double* f, double* origin_latitude,
                                            double* central_meridian, double* std_parallel_1,
                                            double* std_parallel_2, double* false_easting,
                                            double* false_northing) {
  Get_Projection_Origin(legacy.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
  *std_parallel_1 = legacy.std_parallel_1;
  *std_parallel_2 = legacy.std_parallel_2;
}

uint32_t Convert_Geodetic_To_Lambert_Conformal_Conic(double latitude, double longitude,
                                                     double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Lambert_Conformal_Conic_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
