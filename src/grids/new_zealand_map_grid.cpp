// New Zealand Map Grid on the International ellipsoid (radius 6378388 m):
// the latitude difference from 41 S, in units of 100,000 arc-seconds, goes
// through a real series to an isometric-like latitude, which with the
// longitude difference from 173 E forms a complex number mapped onto the
// grid by a complex polynomial. The inverse starts from a second polynomial
// and takes exactly two Newton steps. Latitude, longitude, easting and
// northing limits are checked on both the input and the output of each
// conversion.
#include "grids/new_zealand_map_grid.h"

#include <cstring>

#include "common/angles.h"
#include "common/checks.h"

namespace graticule {

namespace {

constexpr double ORIGIN_LAT_DEGREES = -41.0;
constexpr double ORIGIN_LON = 3.01941960595019;  // 173 degrees
constexpr double RADIUS = 6378388.0;
constexpr double FALSE_EASTING = 2510000.0;
constexpr double FALSE_NORTHING = 6023150.0;
// Seconds of arc in the unit of the latitude difference, and its inverse.
constexpr double SECONDS_PER_UNIT = 100000.0;
constexpr double UNITS_PER_SECOND = 1e-5;

constexpr double MIN_LAT = -0.8464846872172498;  // -48.5 degrees
constexpr double MAX_LAT = -0.5846852994181003;  // -33.5 degrees
constexpr double MIN_LON = 2.8885199120506155;   // 165.5 degrees
constexpr double MAX_LON = PI;                   // 180 degrees
constexpr double MIN_EASTING = 1810000.0;
constexpr double MAX_EASTING = 3170000.0;
constexpr double MIN_NORTHING = 5160000.0;
constexpr double MAX_NORTHING = 6900000.0;
// An inverse longitude this little east of 180 degrees is taken as 180.
constexpr double ANTIMERIDIAN_TOLERANCE = 1e-6;

struct Complex {
  double re;
  double im;
};

Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
Complex operator*(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
Complex operator*(double k, Complex a) { return {k * a.re, k * a.im}; }
Complex operator/(Complex a, Complex b) {
  const double d = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}

constexpr int A_COUNT = 10;
constexpr double A[A_COUNT] = {0.6399175073, -0.1358797613, 0.063294409, -0.02526853, 0.0117879,
                               -0.0055161,   0.0026906,     -0.001333,   0.00067,     -0.00034};
constexpr int B_COUNT = 6;
constexpr Complex B[B_COUNT] = {{0.7557853228, 0.0},        {0.249204646, 0.003371507},
                                {-0.001541739, 0.04105856}, {-0.10162907, 0.01727609},
                                {-0.26623489, -0.36249218}, {-0.6870983, -1.1651967}};
constexpr Complex C[B_COUNT] = {{1.3231270439, 0.0},        {-0.577245789, -0.007809598},
                                {0.508307513, -0.112208952}, {-0.15094762, 0.18200602},
                                {1.01418179, 1.64497696},   {1.9660549, 2.5127645}};
constexpr int D_COUNT = 9;
constexpr double D[D_COUNT] = {1.5627014243, 0.5185406398, -0.03333098, -0.1052906, -0.0368594,
                               0.007317,     0.0122,       0.00394,     -0.0013};

// Sum of coefficient[n-1] x^n for n = 1..count, in Horner form.
double Real_Series(const double* coefficient, int count, double x) {
  double sum = coefficient[count - 1];
  for (int n = count - 2; n >= 0; --n) sum = sum * x + coefficient[n];
  return sum * x;
}

Complex Complex_Series(const Complex* coefficient, int count, Complex z) {
  Complex sum = coefficient[count - 1];
  for (int n = count - 2; n >= 0; --n) sum = sum * z + coefficient[n];
  return sum * z;
}

// One Newton step towards the root theta of Complex_Series(B, theta) = z.
Complex Newton_Step(Complex theta, Complex z) {
  // Numerator: z + sum of (n - 1) B_n theta^n for n = 2..6.
  Complex numerator = (B_COUNT - 1) * B[B_COUNT - 1];
  for (int n = B_COUNT - 1; n >= 2; --n) numerator = numerator * theta + (n - 1) * B[n - 1];
  numerator = z + numerator * theta * theta;
  // Denominator: sum of n B_n theta^(n - 1) for n = 1..6.
  Complex denominator = B_COUNT * B[B_COUNT - 1];
  for (int n = B_COUNT - 1; n >= 1; --n) denominator = denominator * theta + n * B[n - 1];
  return numerator / denominator;
}

}  // namespace

namespace grids {

uint32_t Make_NZMG(const char* ellipsoid_code, NZMG* value) {
  NZMG made;
  if (std::strncmp(ellipsoid_code, "IN", sizeof made.ellipsoid_code) != 0) {
    return NZMG_ELLIPSOID_ERROR;
  }
  std::memcpy(made.ellipsoid_code, "IN", sizeof made.ellipsoid_code);
  *value = made;
  return 0;
}

uint32_t NZMG::Forward(double latitude, double longitude, double* easting,
                       double* northing) const {
  uint32_t error = 0;
  if (!In_Range(latitude, MIN_LAT, MAX_LAT)) error |= NZMG_LAT_ERROR;
  if (!In_Range(longitude, MIN_LON, MAX_LON)) error |= NZMG_LON_ERROR;
  if (error) return error;

  const double dphi = (latitude * RAD_TO_DEG - ORIGIN_LAT_DEGREES) * 3600.0 * UNITS_PER_SECOND;
  const Complex z = {Real_Series(A, A_COUNT, dphi), longitude - ORIGIN_LON};
  const Complex zeta = Complex_Series(B, B_COUNT, z);
  *easting = FALSE_EASTING + RADIUS * zeta.im;
  *northing = FALSE_NORTHING + RADIUS * zeta.re;
  if (!In_Range(*easting, MIN_EASTING, MAX_EASTING)) error |= NZMG_EASTING_ERROR;
  if (!In_Range(*northing, MIN_NORTHING, MAX_NORTHING)) error |= NZMG_NORTHING_ERROR;
  return error;
}

uint32_t NZMG::Inverse(double easting, double northing, double* latitude,
                       double* longitude) const {
  uint32_t error = 0;
  if (!In_Range(easting, MIN_EASTING, MAX_EASTING)) error |= NZMG_EASTING_ERROR;
  if (!In_Range(northing, MIN_NORTHING, MAX_NORTHING)) error |= NZMG_NORTHING_ERROR;
  if (error) return error;

  const Complex z = {(northing - FALSE_NORTHING) / RADIUS, (easting - FALSE_EASTING) / RADIUS};
  Complex theta = Complex_Series(C, B_COUNT, z);
  theta = Newton_Step(theta, z);
  theta = Newton_Step(theta, z);
  const double dphi = Real_Series(D, D_COUNT, theta.re);
  *latitude = (ORIGIN_LAT_DEGREES + dphi * SECONDS_PER_UNIT / 3600.0) * DEG_TO_RAD;
  double lon = theta.im + ORIGIN_LON;
  if (lon > PI && lon - PI < ANTIMERIDIAN_TOLERANCE) lon = PI;
  *longitude = lon;
  if (!In_Range(*latitude, MIN_LAT, MAX_LAT)) error |= NZMG_LAT_ERROR;
  if (!In_Range(*longitude, MIN_LON, MAX_LON)) error |= NZMG_LON_ERROR;
  return error;
}

}  // namespace grids

// The legacy wrappers below serve the one-caller-at-a-time module interface.

namespace {

grids::NZMG legacy;

}  // namespace

uint32_t Set_NZMG_Parameters(const char* ellipsoid_code) {
  return grids::Make_NZMG(ellipsoid_code, &legacy);
}

uint32_t Convert_Geodetic_To_NZMG(double latitude, double longitude, double* easting,
                                  double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_NZMG_To_Geodetic(double easting, double northing, double* latitude,
                                  double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
