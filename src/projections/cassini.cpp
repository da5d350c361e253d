// Cassini-Soldner projection of the ellipsoid: latitude and longitude in
// radians to easting and northing in metres, the central meridian true to
// scale. Truncated series, accurate near the central meridian: both
// directions warn beyond 4 degrees from it. The inverse returns points whose
// footpoint latitude lies within 1e-10 rad of a pole as that pole on the
// central meridian, with the warning unless the point lies within a metre of
// the central meridian.
#include "projections/cassini.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"

namespace graticule::projections {

namespace {

// Latitude of the setter's northing limits, 31 degrees.
constexpr double LIMIT_LATITUDE = 0.5410520681182421;
constexpr double NORTHING_SLACK = 0.1;
constexpr double WARNING_LONGITUDE = 0.06981317007977318;  // 4 degrees
// A footpoint this close to a pole (0.6 mm) is that pole.
constexpr double POLE_BAND = 1e-10;
// Grid distance from the central meridian beyond which the pole snap moves
// the point measurably.
constexpr double POLE_SNAP_EASTING = 1.0;

// More than 4 degrees from the central meridian, the difference wrapped.
uint32_t Distortion_Warning(const Projection_Origin& origin, double longitude) {
  const double dlon = Wrap_Longitude(longitude - origin.central_meridian);
  return std::fabs(dlon) > WARNING_LONGITUDE ? CASS_LON_WARNING : 0;
}

}  // namespace

uint32_t Make_Cassini(double a, double f, double origin_latitude, double central_meridian,
                      double false_easting, double false_northing, Cassini* value) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {CASS_A_ERROR, CASS_INV_F_ERROR, CASS_ORIGIN_LAT_ERROR, CASS_CENT_MER_ERROR});
  if (error) return error;
  Cassini made;
  made.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                       false_northing);
  made.e2 = 2.0 * f - f * f;
  made.series = Make_Meridian_Distance_Series(made.e2);
  made.M0 = Meridian_Distance(made.series, a, origin_latitude);
  made.one_minus_e2 = 1.0 - made.e2;
  made.window = Opposite_Meridian_Window(
      [&made](double latitude, double longitude, double* easting, double* northing) {
        return made.Forward(latitude, longitude, easting, northing);
      },
      LIMIT_LATITUDE, made.origin, 20037508.4, 19926188.9);
  *value = made;
  return 0;
}

uint32_t Cassini::Forward(double latitude, double longitude, double* easting,
                          double* northing) const {
  uint32_t bits = 0;
  if (!Valid_Latitude(latitude)) bits |= CASS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) bits |= CASS_LON_ERROR;
  if (bits) return bits;
  bits |= Distortion_Warning(origin, longitude);
  const double dlon = Wrap_Longitude(longitude - origin.central_meridian);
  // One sine and cosine serve the tangent and the meridian distance.
  const double s = std::sin(latitude);
  const double c = std::cos(latitude);
  const double t = s / c;
  const double N = origin.a / std::sqrt(1.0 - e2 * s * s);
  const double T = t * t;
  const double A = dlon * c;
  const double A2 = A * A;
  const double K = e2 * c * c / one_minus_e2;
  *easting = N * (A - T * A * A2 / 6.0 - (8.0 - T + 8.0 * K) * T * A * A2 * A2 / 120.0) +
             origin.false_easting;
  *northing = Meridian_Distance(series, origin.a, latitude, s, c) - M0 +
              N * t * (A2 / 2.0 + (5.0 - T + 6.0 * K) * A2 * A2 / 24.0) + origin.false_northing;
  return bits;
}

uint32_t Cassini::Inverse(double easting, double northing, double* latitude,
                          double* longitude) const {
  const double fe = origin.false_easting;
  const double fn = origin.false_northing;
  Projection_Window slack_window = window;
  slack_window.min_northing -= NORTHING_SLACK;
  slack_window.max_northing += NORTHING_SLACK;
  const uint32_t bits =
      Window_Bits(slack_window, fe, fn, easting, northing, CASS_EASTING_ERROR, CASS_NORTHING_ERROR);
  if (bits) return bits;
  const double a = origin.a;
  const double lon0 = origin.central_meridian;
  const double dx = easting - fe;
  const double mu1 = (M0 + northing - fn) / (a * series.c0);
  const double phi1 = Footpoint_Latitude(series, mu1);

  if (std::fabs(std::fabs(phi1) - PI_OVER_2) < POLE_BAND) {
    // The snap moves a point off the central meridian by up to its distance
    // from it: tell the caller the result is approximate.
    *latitude = phi1 > 0.0 ? PI_OVER_2 : -PI_OVER_2;
    *longitude = lon0;
    return std::fabs(dx) > POLE_SNAP_EASTING ? CASS_LON_WARNING : 0;
  }
  const double sin_phi1 = std::sin(phi1);
  const double cos_phi1 = std::cos(phi1);
  const double t1 = sin_phi1 / cos_phi1;
  const double T1 = t1 * t1;
  const double W = std::sqrt(1.0 - e2 * sin_phi1 * sin_phi1);
  const double N1 = a / W;
  const double R1 = N1 * one_minus_e2 / (W * W);
  const double D = dx / N1;
  const double D2 = D * D;
  const double lat = phi1 - (N1 * t1 / R1) * (D2 / 2.0 - (1.0 + 3.0 * T1) * D2 * D2 / 24.0);
  const double lon =
      lon0 + (D - T1 * D * D2 / 3.0 + (1.0 + 3.0 * T1) * T1 * D * D2 * D2 / 15.0) / cos_phi1;
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(lon);
  return Distortion_Warning(origin, *longitude);
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Cassini legacy;

}  // namespace

uint32_t Set_Cassini_Parameters(double a, double f, double origin_latitude, double central_meridian,
                                double false_easting, double false_northing) {
  return projections::Make_Cassini(a, f, origin_latitude, central_meridian, false_easting,
                                   false_northing, &legacy);
}

void Get_Cassini_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                            double* false_easting, double* false_northing) {
  Get_Projection_Origin(legacy.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Cassini(double latitude, double longitude, double* easting,
                                     double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Cassini_To_Geodetic(double easting, double northing, double* latitude,
                                     double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
