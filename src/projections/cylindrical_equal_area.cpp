// Normal-aspect cylindrical equal-area projection on an ellipsoid. The origin
// latitude is the standard parallel, where the scale along parallels is true;
// northings are measured from the equator and follow the authalic function q,
// so that areas keep their size. Radians in and out, metres on the map.
#include "projections/cylindrical_equal_area.h"

#include <algorithm>
#include <cmath>

#include "common/angles.h"
#include "common/authalic_latitude_series.h"
#include "common/checks.h"
#include "common/projection_window.h"

namespace graticule {

namespace {

struct Cylindrical_Equal_Area_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.0;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  Authalic_Latitude_Series authalic = Make_Authalic_Latitude_Series(0.00669437999014138);
  double k0 = 1.0;  // cos phi0 / sqrt(1 - e2 sin^2 phi0): eastings are a k0 per radian
  double a_k0 = WGS84_A;
  double two_k0 = 2.0;
  Projection_Window window = {-20037509.0, 20037509.0, -6363886.0, 6363886.0};
};

Cylindrical_Equal_Area_State s;

}  // namespace

uint32_t Set_Cylindrical_Equal_Area_Parameters(double a, double f, double origin_latitude,
                                               double central_meridian, double false_easting,
                                               double false_northing) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= CYEQ_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= CYEQ_INV_F_ERROR;
  if (!Valid_Latitude(origin_latitude)) error |= CYEQ_ORIGIN_LAT_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= CYEQ_CENT_MER_ERROR;
  if (error) return error;
  s.a = a;
  s.f = f;
  s.origin_latitude = origin_latitude;
  s.central_meridian = Normalise_Central_Meridian(central_meridian);
  s.false_northing = false_northing;
  s.false_easting = false_easting;
  const double e2 = 2.0 * f - f * f;
  s.authalic = Make_Authalic_Latitude_Series(e2);
  const double sin_lat0 = std::sin(origin_latitude);
  s.k0 = std::cos(origin_latitude) / std::sqrt(1.0 - e2 * sin_lat0 * sin_lat0);
  s.a_k0 = a * s.k0;
  s.two_k0 = 2.0 * s.k0;
  // The forward's offsets for the longitude differences pi and pi less one
  // degree, and for the pole.
  s.window = Window_By_Central_Meridian(s.central_meridian, s.a_k0 * PI, s.a_k0 * (PI - ONE_DEGREE),
                                        std::fabs(a * s.authalic.qp / s.two_k0));
  return 0;
}

void Get_Cylindrical_Equal_Area_Parameters(double* a, double* f, double* origin_latitude,
                                           double* central_meridian, double* false_easting,
                                           double* false_northing) {
  *a = s.a;
  *f = s.f;
  *origin_latitude = s.origin_latitude;
  *central_meridian = s.central_meridian;
  *false_easting = s.false_easting;
  *false_northing = s.false_northing;
}

uint32_t Convert_Geodetic_To_Cylindrical_Equal_Area(double latitude, double longitude,
                                                    double* easting, double* northing) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= CYEQ_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= CYEQ_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - s.central_meridian);
  // |q| is at most qp, the pole's value, on which the inverse's window
  // ends; q of a sine of -1 rounds beyond -qp and would put the south pole's
  // image outside the window.
  const double q =
      std::min(std::max(Authalic_Q(s.authalic, std::sin(latitude)), -s.authalic.qp), s.authalic.qp);
  *easting = s.a_k0 * dlam + s.false_easting;
  *northing = s.a * q / s.two_k0 + s.false_northing;
  return 0;
}

uint32_t Convert_Cylindrical_Equal_Area_To_Geodetic(double easting, double northing,
                                                    double* latitude, double* longitude) {
  const uint32_t error = Window_Bits(s.window, s.false_easting, s.false_northing, easting, northing,
                                     CYEQ_EASTING_ERROR, CYEQ_NORTHING_ERROR);
  if (error) return error;
  const double dx = easting - s.false_easting;
  const double dy = northing - s.false_northing;
  const double sin_beta = std::min(std::max(s.two_k0 * dy / (s.a * s.authalic.qp), -1.0), 1.0);
  *latitude = Clamp_Latitude(Latitude_From_Authalic(s.authalic, std::asin(sin_beta)));
  *longitude = Wrap_Clamp_Longitude(dx / s.a_k0 + s.central_meridian);
  return 0;
}

}  // namespace graticule
