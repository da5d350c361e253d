// Transverse Mercator on an ellipsoid: geodetic latitude and longitude
// (radians) to and from easting and northing (metres), by series carried to
// the eighth power of the longitude difference (forward) or of the easting
// offset (inverse). The series is accurate to well under a millimetre within a
// few degrees of the central meridian and drifts farther out, which is why
// points more than 9 degrees from it carry a distortion warning.
// The inverse accepts points within a window about the false origin whose
// half-widths are the images of the equator at 90 degrees from the central
// meridian (easting) and of the 89.99 degree parallel on it (northing).
#include "grids/transverse_mercator.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/round_off.h"
#include "common/sine_series.h"
#include "grids/transverse_mercator_series.h"

namespace graticule::grids {

namespace {

// 89.99 degrees: the forward's latitude limit, also the origin latitude's.
constexpr double MAX_LAT = 1.570621793869697;

double Meridian_Distance(const Transverse_Mercator& s, double phi) {
  return Meridian_Distance(s, phi, std::sin(phi), std::cos(phi));
}

// The latitude whose meridian distance is target, with its sine and
// cosine, by Newton's method from target / rho0. Over every target the
// inverse's window allows (up to 4.4e7 m, at the smallest scale and the
// largest flattening), the first step moves the latitude by up to 0.05 rad,
// the second by up to 2e-5, the third by up to 2e-12 and any further one by
// round-off alone. Only the first two steps start from a sine and cosine of
// their own: the third's and the result's turn the pair before them by the
// step, the terms left out staying below 1e-20.
void Footpoint_Latitude(const Transverse_Mercator& tm, double target, double* phi,
                        double* sin_phi, double* cos_phi) {
  const double one_over_rho0 = One_Over_Rho0(tm);
  double phi1 = target * one_over_rho0;
  phi1 += Footpoint_Step(tm, target, phi1, std::sin(phi1), std::cos(phi1), one_over_rho0);
  *sin_phi = std::sin(phi1);
  *cos_phi = std::cos(phi1);
  Turned_Footpoint_Steps(tm, target, one_over_rho0, &phi1, sin_phi, cos_phi);
  *phi = phi1;
}

// The forward series at latitude phi and a longitude difference already
// wrapped into [-pi, pi].
void Project(const Transverse_Mercator& s, double phi, double dlam, double* easting,
             double* northing) {
  Forward_Series(s, phi, std::sin(phi), std::cos(phi), dlam, s.false_northing, easting,
                 northing);
}

// The constants that depend on the ellipsoid alone, on an otherwise default
// value: the meridian distance series and the inverse's window, which is
// measured on the bare projection (origin at the equator on the central
// meridian, scale 1).
Transverse_Mercator Derive_Ellipsoid_Constants(double a, double f) {
  Transverse_Mercator s;
  s.a = a;
  s.f = f;
  s.e2 = 2.0 * f - f * f;
  s.ep2 = 1.0 / (1.0 - s.e2) - 1.0;
  const double b = (1.0 - f) * a;
  const double n = (a - b) / (a + b);
  const double n2 = n * n;
  const double n3 = n2 * n;
  const double n4 = n3 * n;
  const double n5 = n4 * n;
  s.a0 = a * (1.0 - n + 5.0 * (n2 - n3) / 4.0 + 81.0 * (n4 - n5) / 64.0);
  s.a2 = 3.0 * a * (n - n2 + 7.0 * (n3 - n4) / 8.0 + 55.0 * n5 / 64.0) / 2.0;
  s.a4 = 15.0 * a * (n2 - n3 + 3.0 * (n4 - n5) / 4.0) / 16.0;
  s.a6 = 35.0 * a * (n3 - n4 + 11.0 * n5 / 16.0) / 48.0;
  s.a8 = 315.0 * a * (n4 - n5) / 512.0;
  s.origin_meridian_distance = Meridian_Distance(s, s.origin_latitude);
  double ignored = 0.0;
  Project(s, MAX_LAT, PI_OVER_2, &ignored, &s.delta_northing);
  Project(s, 0.0, PI_OVER_2, &s.delta_easting, &ignored);
  return s;
}

// The checks of the origin, after those of the ellipsoid.
uint32_t Origin_Errors(double origin_latitude, double central_meridian, double scale_factor) {
  uint32_t error = 0;
  if (!In_Range(origin_latitude, -MAX_LAT, MAX_LAT)) error |= TRANMERC_ORIGIN_LAT_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= TRANMERC_CENT_MER_ERROR;
  if (!In_Range(scale_factor, 0.3, 3.0)) error |= TRANMERC_SCALE_FACTOR_ERROR;
  return error;
}

// The projection on the ellipsoid of s with the origin given: every other
// constant depends on the ellipsoid alone.
Transverse_Mercator With_Origin(Transverse_Mercator s, double origin_latitude,
                                double central_meridian, double false_easting,
                                double false_northing, double scale_factor) {
  s.origin_latitude = origin_latitude;
  s.central_meridian = Normalise_Central_Meridian(central_meridian);
  s.false_easting = false_easting;
  s.false_northing = false_northing;
  s.scale_factor = scale_factor;
  s.origin_meridian_distance = Meridian_Distance(s, origin_latitude);
  return s;
}

}  // namespace

uint32_t Make_Transverse_Mercator(double a, double f, double origin_latitude,
                                  double central_meridian, double false_easting,
                                  double false_northing, double scale_factor,
                                  Transverse_Mercator* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= TRANMERC_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= TRANMERC_INV_F_ERROR;
  error |= Origin_Errors(origin_latitude, central_meridian, scale_factor);
  if (error) return error;
  *value = With_Origin(Derive_Ellipsoid_Constants(a, f), origin_latitude, central_meridian,
                       false_easting, false_northing, scale_factor);
  return 0;
}

uint32_t Make_Transverse_Mercator_On(const Transverse_Mercator& ellipsoid,
                                     double origin_latitude, double central_meridian,
                                     double false_easting, double false_northing,
                                     double scale_factor, Transverse_Mercator* value) {
  const uint32_t error = Origin_Errors(origin_latitude, central_meridian, scale_factor);
  if (error) return error;
  *value = With_Origin(ellipsoid, origin_latitude, central_meridian, false_easting,
                       false_northing, scale_factor);
  return 0;
}

uint32_t Transverse_Mercator::Forward_Longitude_Difference(double latitude, double longitude,
                                                           double* dlam) const {
  uint32_t error = 0;
  if (!In_Range(latitude, -MAX_LAT, MAX_LAT)) error |= TRANMERC_LAT_ERROR;
  if (longitude > PI) longitude -= TWO_PI;
  const double cm = central_meridian;
  if (!In_Range(longitude, cm - PI_OVER_2, cm + PI_OVER_2)) {
    // Across the antimeridian the two may still be close: compare them again
    // with both in [0, 2pi).
    const double moved_longitude = longitude < 0.0 ? longitude + TWO_PI : longitude;
    const double moved_cm = cm < 0.0 ? cm + TWO_PI : cm;
    if (!In_Range(moved_longitude, moved_cm - PI_OVER_2, moved_cm + PI_OVER_2)) {
      error |= TRANMERC_LON_ERROR;
    }
  }
  if (error) return error;

  const double difference = Wrap_Longitude(longitude - cm);
  *dlam = Snap_Round_Off(difference);
  return std::fabs(difference) > MAX_DELTA_LONG ? TRANMERC_LON_WARNING : 0;
}

double Transverse_Mercator::Snapped_Longitude_Difference(double longitude) const {
  if (longitude > PI) longitude -= TWO_PI;
  return Snap_Round_Off(Wrap_Longitude(longitude - central_meridian));
}

uint32_t Transverse_Mercator::Forward(double latitude, double longitude, double* easting,
                                      double* northing) const {
  double dlam = 0.0;
  const uint32_t bits = Forward_Longitude_Difference(latitude, longitude, &dlam);
  if (bits & ~TRANMERC_LON_WARNING) return bits;
  Project(*this, latitude, dlam, easting, northing);
  return bits;
}

uint32_t Transverse_Mercator::Inverse_Window_Errors(double easting, double northing) const {
  uint32_t error = 0;
  if (!In_Range(easting, false_easting - delta_easting, false_easting + delta_easting)) {
    error |= TRANMERC_EASTING_ERROR;
  }
  if (!In_Range(northing, false_northing - delta_northing, false_northing + delta_northing)) {
    error |= TRANMERC_NORTHING_ERROR;
  }
  return error;
}

uint32_t Transverse_Mercator::Inverse(double easting, double northing, double* latitude,
                                      double* longitude) const {
  const uint32_t error = Inverse_Window_Errors(easting, northing);
  if (error) return error;
  double phi1 = 0.0;
  double s = 0.0;
  double c = 0.0;
  Footpoint_Latitude(*this, Footpoint_Target(*this, northing), &phi1, &s, &c);
  double phi = 0.0;
  double dlam = 0.0;
  Inverse_Series(*this, phi1, s, c, Easting_Offset(*this, easting), &phi, &dlam);
  return Inverse_Result(central_meridian, phi, dlam, latitude, longitude);
}

}  // namespace graticule::grids

// The legacy functions serve the one-caller-at-a-time module interface: they
// set and convert the one value held here.
namespace graticule {

namespace {

grids::Transverse_Mercator legacy;

}  // namespace

uint32_t Set_Transverse_Mercator_Parameters(double a, double f, double origin_latitude,
                                            double central_meridian, double false_easting,
                                            double false_northing, double scale_factor) {
  return grids::Make_Transverse_Mercator(a, f, origin_latitude, central_meridian, false_easting,
                                         false_northing, scale_factor, &legacy);
}

void Get_Transverse_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                                        double* central_meridian, double* false_easting,
                                        double* false_northing, double* scale_factor) {
  *a = legacy.a;
  *f = legacy.f;
  *origin_latitude = legacy.origin_latitude;
  *central_meridian = legacy.central_meridian;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
  *scale_factor = legacy.scale_factor;
}

uint32_t Convert_Geodetic_To_Transverse_Mercator(double latitude, double longitude,
                                                 double* easting, double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Transverse_Mercator_To_Geodetic(double easting, double northing,
                                                 double* latitude, double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
