// Lambert Conformal Conic on an ellipsoid: geodetic latitude and longitude
// (radians) to and from easting and northing (metres). Two standard
// parallels less than 1e-10 rad apart make the tangent cone, n = sin phi1.
// The pole away from the apex of the cone has no image.
#include "projections/lambert_conformal_conic.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/fast_path.h"

namespace graticule {

namespace {

// 90 degrees less one arc-second: the bound of every latitude parameter.
constexpr double MAX_LAT = 1.5707914786580854;
constexpr double WINDOW = 40000000.0;
constexpr double CONVERGENCE = 4.85e-10;
constexpr int MAX_ITERATIONS = 100;
// Values this close to zero are round-off and are written as zero.
constexpr double ROUND_OFF = 1e-15;

struct Lambert_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.7853981633974483;
  double central_meridian = 0.0;
  double std_parallel_1 = 0.6981317007977318;
  double std_parallel_2 = 0.8726646259971648;
  double false_easting = 0.0;
  double false_northing = 0.0;
  // Derived from the parameters above exactly as the setter derives them, so
  // that the module converts the same before and after a set of these values.
  double e = 0.081819190842621486;
  double e_over_2 = 0.040909595421310743;
  double n = 0.70802074516364621;
  double aF = 11824032.632987609;
  double rho0 = 6356377.2706903452;
  // Whether the constants above were derived by the setter from the values
  // held, rather than given as initial values.
  bool derived = false;
};

Lambert_State lc;

// t(phi) = tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2)
double T(double latitude, double e, double e_over_2) {
  const double es = e * std::sin(latitude);
  return std::tan(PI_OVER_4 - latitude / 2.0) / std::pow((1.0 - es) / (1.0 + es), e_over_2);
}

// m(phi) = cos phi / sqrt(1 - e^2 sin^2 phi)
double M(double latitude, double e2) {
  const double s = std::sin(latitude);
  return std::cos(latitude) / std::sqrt(1.0 - e2 * s * s);
}

bool Valid_Parallel(double latitude) { return std::fabs(latitude) <= MAX_LAT; }

}  // namespace

uint32_t Set_Lambert_Conformal_Conic_Parameters(double a, double f, double origin_latitude,
                                                double central_meridian, double std_parallel_1,
                                                double std_parallel_2, double false_easting,
                                                double false_northing) {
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

  // The cone depends on the ellipsoid and the three latitudes only; with
  // those bit for bit as held, deriving it again would give the cone held.
  const double held[5] = {lc.a, lc.f, lc.origin_latitude, lc.std_parallel_1, lc.std_parallel_2};
  const double given[5] = {a, f, origin_latitude, std_parallel_1, std_parallel_2};
  if (Fast_Paths_Enabled() && lc.derived && Same_Finite_Values(held, given, 5)) {
    lc.central_meridian = Normalise_Central_Meridian(central_meridian);
    lc.false_easting = false_easting;
    lc.false_northing = false_northing;
    return 0;
  }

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

  lc.a = a;
  lc.f = f;
  lc.origin_latitude = origin_latitude;
  lc.central_meridian = Normalise_Central_Meridian(central_meridian);
  lc.std_parallel_1 = std_parallel_1;
  lc.std_parallel_2 = std_parallel_2;
  lc.false_easting = false_easting;
  lc.false_northing = false_northing;
  lc.e = e;
  lc.e_over_2 = e_over_2;
  lc.n = n;
  lc.aF = aF;
  lc.rho0 = rho0;
  lc.derived = true;
  return 0;
}

void Get_Lambert_Conformal_Conic_Parameters(double* a, double* f, double* origin_latitude,
                                            double* central_meridian, double* std_parallel_1,
                                            double* std_parallel_2, double* false_easting,
                                            double* false_northing) {
  *a = lc.a;
  *f = lc.f;
  *origin_latitude = lc.origin_latitude;
  *central_meridian = lc.central_meridian;
  *std_parallel_1 = lc.std_parallel_1;
  *std_parallel_2 = lc.std_parallel_2;
  *false_easting = lc.false_easting;
  *false_northing = lc.false_northing;
}

uint32_t Convert_Geodetic_To_Lambert_Conformal_Conic(double latitude, double longitude,
                                                     double* easting, double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= LAMBERT_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= LAMBERT_LON_ERROR;
  if (error) return error;
  double rho = 0.0;
  if (std::fabs(std::fabs(latitude) - PI_OVER_2) <= 1.0e-10) {
    // The pole away from the apex has no image.
    if (latitude * lc.n <= 0.0) return LAMBERT_LAT_ERROR;
  } else {
    rho = lc.aF * std::pow(T(latitude, lc.e, lc.e_over_2), lc.n);
  }
  const double theta = lc.n * Wrap_Longitude(longitude - lc.central_meridian);
  *easting = rho * std::sin(theta) + lc.false_easting;
  *northing = lc.rho0 - rho * std::cos(theta) + lc.false_northing;
  return 0;
}

uint32_t Convert_Lambert_Conformal_Conic_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude) {
  uint32_t error = 0;
  if (!In_Range(easting, lc.false_easting - WINDOW, lc.false_easting + WINDOW)) {
    error |= LAMBERT_EASTING_ERROR;
  }
  if (!In_Range(northing, lc.false_northing - WINDOW, lc.false_northing + WINDOW)) {
    error |= LAMBERT_NORTHING_ERROR;
  }
  if (error) return error;
  double dx = easting - lc.false_easting;
  double dy = northing - lc.false_northing;
  double r = lc.rho0 - dy;
  double rho = std::sqrt(r * r + dx * dx);
  if (lc.n < 0.0) {
    rho = -rho;
    dx = -dx;
    dy = -dy;
    r = -r;
  }
  if (rho == 0.0) {
    *latitude = lc.n > 0.0 ? PI_OVER_2 : -PI_OVER_2;
    *longitude = lc.central_meridian;
    return 0;
  }
  const double theta = std::atan2(dx, r);
  const double t = std::pow(rho / lc.aF, 1.0 / lc.n);
  double phi = PI_OVER_2 - 2.0 * std::atan(t);
  double previous = 0.0;
  int iterations = 0;
  while (!(std::fabs(phi - previous) <= CONVERGENCE)) {
    if (++iterations > MAX_ITERATIONS) return LAMBERT_NORTHING_ERROR;
    previous = phi;
    const double es = lc.e * std::sin(phi);
    phi = PI_OVER_2 - 2.0 * std::atan(t * std::pow((1.0 - es) / (1.0 + es), lc.e_over_2));
  }
  double lat = phi;
  if (std::fabs(lat) < ROUND_OFF) lat = 0.0;
  lat = Clamp_Latitude(lat);
  double lon = theta / lc.n + lc.central_meridian;
  if (lon > PI) lon -= TWO_PI;
  if (lon < -PI) lon += TWO_PI;
  if (std::fabs(lon) < ROUND_OFF) lon = 0.0;
  if (lon > PI) lon = PI;
  if (lon < -PI) lon = -PI;
  *latitude = lat;
  *longitude = lon;
  return 0;
}

}  // namespace graticule
