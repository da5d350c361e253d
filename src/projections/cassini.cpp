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
#include "common/meridian_distance_series.h"
#include "common/projection_origin.h"
#include "common/projection_window.h"

namespace graticule {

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

struct Cassini_State {
  Projection_Origin origin;
  double e2 = 0.0066943799901413165;
  Meridian_Distance_Series series = {
      0.9983242984527954,   0.002514607060518705,  2.6390465943376213e-06, 3.4180460865957874e-09,
      0.002518826584390675, 3.700949035620495e-06, 7.447813767503831e-09,  1.703599323859595e-11};
  double M0 = 0.0;
  double one_minus_e2 = 0.9933056200098587;
  // Inverse window about the false origin.
  Projection_Window window = {-20037508.4, 20037508.4, -56575845.947872311, 56575845.947872311};
};

Cassini_State g;

// More than 4 degrees from the central meridian, the difference wrapped.
uint32_t Distortion_Warning(double longitude) {
  const double dlon = Wrap_Longitude(longitude - g.origin.central_meridian);
  return std::fabs(dlon) > WARNING_LONGITUDE ? CASS_LON_WARNING : 0;
}

}  // namespace

uint32_t Set_Cassini_Parameters(double a, double f, double origin_latitude, double central_meridian,
                                double false_easting, double false_northing) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {CASS_A_ERROR, CASS_INV_F_ERROR, CASS_ORIGIN_LAT_ERROR, CASS_CENT_MER_ERROR});
  if (error) return error;
  g.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                    false_northing);
  g.e2 = 2.0 * f - f * f;
  g.series = Make_Meridian_Distance_Series(g.e2);
  g.M0 = Meridian_Distance(g.series, a, origin_latitude);
  g.one_minus_e2 = 1.0 - g.e2;

  g.window = Opposite_Meridian_Window(Convert_Geodetic_To_Cassini, LIMIT_LATITUDE, g.origin,
                                      20037508.4, 19926188.9);
  return 0;
}

void Get_Cassini_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                            double* false_easting, double* false_northing) {
  Get_Projection_Origin(g.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Cassini(double latitude, double longitude, double* easting,
                                     double* northing) {
  uint32_t bits = 0;
  if (!Valid_Latitude(latitude)) bits |= CASS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) bits |= CASS_LON_ERROR;
  if (bits) return bits;
  bits |= Distortion_Warning(longitude);
  const double dlon = Wrap_Longitude(longitude - g.origin.central_meridian);
  const double s = std::sin(latitude);
  const double c = std::cos(latitude);
  const double t = std::tan(latitude);
  const double N = g.origin.a / std::sqrt(1.0 - g.e2 * s * s);
  const double T = t * t;
  const double A = dlon * c;
  const double A2 = A * A;
  const double K = g.e2 * c * c / g.one_minus_e2;
  *easting = N * (A - T * A * A2 / 6.0 - (8.0 - T + 8.0 * K) * T * A * A2 * A2 / 120.0) +
             g.origin.false_easting;
  *northing = Meridian_Distance(g.series, g.origin.a, latitude) - g.M0 +
              N * t * (A2 / 2.0 + (5.0 - T + 6.0 * K) * A2 * A2 / 24.0) + g.origin.false_northing;
  return bits;
}

uint32_t Convert_Cassini_To_Geodetic(double easting, double northing, double* latitude,
                                     double* longitude) {
  const double fe = g.origin.false_easting;
  const double fn = g.origin.false_northing;
  Projection_Window window = g.window;
  window.min_northing -= NORTHING_SLACK;
  window.max_northing += NORTHING_SLACK;
  const uint32_t bits =
      Window_Bits(window, fe, fn, easting, northing, CASS_EASTING_ERROR, CASS_NORTHING_ERROR);
  if (bits) return bits;
  const double a = g.origin.a;
  const double lon0 = g.origin.central_meridian;
  const double dx = easting - fe;
  const double mu1 = (g.M0 + northing - fn) / (a * g.series.c0);
  const double phi1 = Footpoint_Latitude(g.series, mu1);

  if (std::fabs(std::fabs(phi1) - PI_OVER_2) < POLE_BAND) {
    // The snap moves a point off the central meridian by up to its distance
    // from it: tell the caller the result is approximate.
    *latitude = phi1 > 0.0 ? PI_OVER_2 : -PI_OVER_2;
    *longitude = lon0;
    return std::fabs(dx) > POLE_SNAP_EASTING ? CASS_LON_WARNING : 0;
  }
  const double t1 = std::tan(phi1);
  const double T1 = t1 * t1;
  const double sin_phi1 = std::sin(phi1);
  const double W = std::sqrt(1.0 - g.e2 * sin_phi1 * sin_phi1);
  const double N1 = a / W;
  const double R1 = N1 * g.one_minus_e2 / (W * W);
  const double D = dx / N1;
  const double D2 = D * D;
  const double lat = phi1 - (N1 * t1 / R1) * (D2 / 2.0 - (1.0 + 3.0 * T1) * D2 * D2 / 24.0);
  const double lon =
      lon0 + (D - T1 * D * D2 / 3.0 + (1.0 + 3.0 * T1) * T1 * D * D2 * D2 / 15.0) / std::cos(phi1);
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(lon);
  return Distortion_Warning(*longitude);
}

}  // namespace graticule
