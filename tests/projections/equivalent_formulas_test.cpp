// The projections' faster formulations against their literal forms: each
// literal form is kept here as the modules had it, the reference the fast
// form must reproduce on dense grids of points, the poles, the limits and the
// window edges included.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "common/checks.h"
#include "common/meridian_distance_series.h"
#include "common/projection_origin.h"
#include "common/projection_window.h"
#include "projections/cassini.h"
#include "projections/lambert_conformal_conic.h"
#include "projections/mercator.h"
#include "support/formula_agreement.h"

namespace graticule {
namespace {

using testing::Agreement;
using testing::Dense;

// Rows for the Mercator and Cassini tests. The axis is in metres and the flattening is held
// inverted, so the tests pass 1.0 / inv_f to the makers.
struct Setting {
  const char* name;
  double a, inv_f;
  double origin_latitude, central_meridian;  // radians
  double false_easting, false_northing;
};

// The literal form of Mercator: the isometric latitude as the logarithm of
// a product with a power in it, the inverse series by four sines.
namespace literal_mercator {

using projections::Mercator;

// 89.5 degrees in radians. The third Mercator setting takes the negative of this value as its
// origin latitude.
constexpr double MAX_LAT = 1.562069680534925;

// Both range checks run before the return, so one call can report both errors. On an error the
// outputs are left as the caller had them.
uint32_t Forward(const Mercator& m, double latitude, double longitude, double* easting,
                 double* northing) {
  uint32_t error = 0;
  if (!In_Range(latitude, -MAX_LAT, MAX_LAT)) error |= MERC_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= MERC_LON_ERROR;
  if (error) return error;
  // Longitudes are accepted up to two pi, so 3 pi / 2 becomes -pi / 2 here. Subtracting the
  // central meridian can leave the range again, hence the second wrap below.
  if (longitude > PI) longitude -= TWO_PI;
  const double e = m.e;
  const double es = e * std::sin(latitude);
  // At latitude zero the tangent and the power are both 1, the logarithm is 0 and the northing is
  // exactly the false northing, up to the rounding of the tangent.
  const double k0a = m.scale_factor * m.origin.a;
  *northing = k0a * std::log(std::tan(PI_OVER_4 + latitude / 2.0) *
                             std::pow((1.0 - es) / (1.0 + es), e / 2.0)) +
              m.origin.false_northing;
  *easting =
      k0a * Wrap_Longitude(longitude - m.origin.central_meridian) + m.origin.false_easting;
  return 0;
}

// The half-widths come from the value passed in, so the test can ask the same question of the
// literal and of the fast value.
uint32_t Window_Bits(const Mercator& m, double easting, double northing) {
  return testing::Window_Bits(easting, northing, m.origin.false_easting,
                              m.origin.false_northing, m.delta_easting, m.delta_northing,
                              MERC_EASTING_ERROR, MERC_NORTHING_ERROR);
}

uint32_t Inverse(const Mercator& m, double easting, double northing, double* latitude,
                 double* longitude) {
  const uint32_t error = Window_Bits(m, easting, northing);
  if (error) return error;
  const double fe = m.origin.false_easting;
  const double fn = m.origin.false_northing;
  const double k0a = m.scale_factor * m.origin.a;
  // The conformal latitude. At the false northing the exponential is 1 and the arctangent pi / 4,
  // which gives zero; far to the north the arctangent goes to zero and chi to pi / 2. The sine
  // series then turns chi into the geodetic latitude.
  const double chi = PI_OVER_2 - 2.0 * std::atan(1.0 / std::exp((northing - fn) / k0a));
  *latitude = chi + m.c1 * std::sin(2.0 * chi) + m.c2 * std::sin(4.0 * chi) +
              m.c3 * std::sin(6.0 * chi) + m.c4 * std::sin(8.0 * chi);
  *longitude = Wrap_Longitude((easting - fe) / k0a + m.origin.central_meridian);
  return 0;
}

// The window a made value derives from the forward above.
Mercator With_Literal_Window(Mercator m) {
  // Forward reads the scale factor, the origin and e but neither delta, so it can run on a value
  // whose window is about to be replaced.
  double easting = 0.0;
  double northing = 0.0;
  Forward(m, MAX_LAT, m.origin.central_meridian + PI, &easting, &northing);
  // The point half a turn from the central meridian may wrap to either side, so the easting needs
  // its absolute value. The northing at MAX_LAT is north of the false northing and needs none.
  // Both get a margin of one percent: 20,000,000 m becomes 20,200,000 m.
  m.delta_easting = 1.01 * std::fabs(easting - m.origin.false_easting);
  m.delta_northing = 1.01 * (northing - m.origin.false_northing);
  return m;
}

}  // namespace literal_mercator

// The literal form of the Lambert Conformal Conic inverse: each step of
// the latitude iteration by a sine of the latitude and a power.
namespace literal_lambert_conformal_conic {

using projections::Lambert_Conformal_Conic;

// Metres either side of the false origin, for eastings and northings alike. It does not depend on
// the cone.
constexpr double WINDOW = 40000000.0;
// Radians between two successive latitudes, about 3 mm along a meridian.
constexpr double CONVERGENCE = 4.85e-10;
constexpr int MAX_ITERATIONS = 100;
constexpr double ROUND_OFF = 1e-15;

uint32_t Inverse(const Lambert_Conformal_Conic& l, double easting, double northing,
                 double* latitude, double* longitude) {
  const double fe = l.origin.false_easting;
  const double fn = l.origin.false_northing;
  const uint32_t error = testing::Window_Bits(easting, northing, fe, fn, WINDOW, WINDOW,
                                              LAMBERT_EASTING_ERROR, LAMBERT_NORTHING_ERROR);
  if (error) return error;
  const double n = l.n, e = l.e, e_over_2 = l.e_over_2, aF = l.aF;
  double dx = easting - fe;
  double dy = northing - fn;
  double r = l.rho0 - dy;
  double rho = std::sqrt(r * r + dx * dx);
  // Here rho takes the sign of n, so that rho / aF stays a valid base for the power below.
  // Negating dx and r together turns the angle by half a turn: with dx = 0 and r = -7e6 the
  // arctangent gives 0 and not pi.
  if (n < 0.0) {
    rho = -rho;
    dx = -dx;
    dy = -dy;
    r = -r;
  }
  // At the apex there is no direction to read a longitude from, so the central meridian is
  // returned. The comparison also holds for the negative zero that a southern cone produces above.
  if (rho == 0.0) {
    *latitude = n > 0.0 ? PI_OVER_2 : -PI_OVER_2;
    *longitude = l.origin.central_meridian;
    return 0;
  }
  const double theta = std::atan2(dx, r);
  // Undoes rho = aF * t^n. On a flat cone the exponent is large: n = 0.026 makes it about 38.
  const double t = std::pow(rho / aF, 1.0 / n);
  // The answer for a sphere, where e is zero, and the starting point for the ellipsoid.
  double phi = PI_OVER_2 - 2.0 * std::atan(t);
  double previous = 0.0;
  int iterations = 0;
  // The negated comparison keeps a NaN in the loop until the iteration limit reports it, where a
  // plain greater-than would leave at once as if converged. A first estimate within the tolerance
  // of zero skips the loop, and the correction it would get is smaller still.
  while (!(std::fabs(phi - previous) <= CONVERGENCE)) {
    // At most 100 updates are made. Running out is reported as a northing error, before either
    // output is written.
    if (++iterations > MAX_ITERATIONS) return LAMBERT_NORTHING_ERROR;
    previous = phi;
    const double es = e * std::sin(phi);
    phi = PI_OVER_2 - 2.0 * std::atan(t * std::pow((1.0 - es) / (1.0 + es), e_over_2));
  }
  double lat = phi;
  if (std::fabs(lat) < ROUND_OFF) lat = 0.0;
  lat = Clamp_Latitude(lat);
  // Dividing by n widens the angle: theta = 3 on a cone with n = 0.5 is 6 radians of longitude, so
  // one turn is taken off or added. What is still outside after that is held at the nearer limit.
  double lon = theta / n + l.origin.central_meridian;
  if (lon > PI) lon -= TWO_PI;
  if (lon < -PI) lon += TWO_PI;
  if (std::fabs(lon) < ROUND_OFF) lon = 0.0;
  if (lon > PI) lon = PI;
  if (lon < -PI) lon = -PI;
  *latitude = lat;
  *longitude = lon;
  return 0;
}

}  // namespace literal_lambert_conformal_conic

// The literal form of Cassini: tan phi by its own call beside the sine and
// cosine, and the meridian distance from a sine and cosine of its own.
namespace literal_cassini {

using projections::Cassini;

// 31 degrees in radians, the latitude handed to the window's derivation below.
constexpr double LIMIT_LATITUDE = 0.5410520681182421;
constexpr double NORTHING_SLACK = 0.1;
// Four degrees in radians, measured from the central meridian.
constexpr double WARNING_LONGITUDE = 0.06981317007977318;
// Radians, well under a millimetre on the ground.
constexpr double POLE_BAND = 1e-10;
constexpr double POLE_SNAP_EASTING = 1.0;

// The comparison is strict, so a longitude at exactly the threshold carries no warning.
uint32_t Distortion_Warning(const Projection_Origin& origin, double longitude) {
  const double dlon = Wrap_Longitude(longitude - origin.central_meridian);
  return std::fabs(dlon) > WARNING_LONGITUDE ? CASS_LON_WARNING : 0;
}

// An input error returns before the warning is worked out, so the two kinds of bit do not mix. A
// warning alone still comes with both outputs written.
uint32_t Forward(const Cassini& p, double latitude, double longitude, double* easting,
                 double* northing) {
  uint32_t bits = 0;
  if (!Valid_Latitude(latitude)) bits |= CASS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) bits |= CASS_LON_ERROR;
  if (bits) return bits;
  const Projection_Origin& origin = p.origin;
  const double e2 = p.e2;
  bits |= Distortion_Warning(origin, longitude);
  const double dlon = Wrap_Longitude(longitude - origin.central_meridian);
  const double s = std::sin(latitude);
  const double c = std::cos(latitude);
  // At a pole the double nearest pi / 2 has a finite tangent, near 1.6e16, and a cosine near
  // 6e-17. Each power of t below is multiplied by at least as high a power of A, which carries the
  // cosine, so the products stay finite and vanish there.
  const double t = std::tan(latitude);
  const double N = origin.a / std::sqrt(1.0 - e2 * s * s);
  const double T = t * t;
  // The series run in powers of A. On the central meridian A is zero, which leaves the false
  // easting and the plain meridian distance from the origin latitude.
  const double A = dlon * c;
  const double A2 = A * A;
  const double K = e2 * c * c / p.one_minus_e2;
  *easting = N * (A - T * A * A2 / 6.0 - (8.0 - T + 8.0 * K) * T * A * A2 * A2 / 120.0) +
             origin.false_easting;
  *northing = Meridian_Distance(p.series, origin.a, latitude) - p.M0 +
              N * t * (A2 / 2.0 + (5.0 - T + 6.0 * K) * A2 * A2 / 24.0) + origin.false_northing;
  return bits;
}

// Works on a copy, so the stored window keeps its bounds. Only the northings are widened, by 0.1 m
// at each end. The call inside needs its namespace, because this function hides the one of the
// same name outside.
uint32_t Window_Bits(const Cassini& p, double easting, double northing) {
  Projection_Window slack_window = p.window;
  slack_window.min_northing -= NORTHING_SLACK;
  slack_window.max_northing += NORTHING_SLACK;
  return graticule::Window_Bits(slack_window, p.origin.false_easting, p.origin.false_northing,
                                easting, northing, CASS_EASTING_ERROR, CASS_NORTHING_ERROR);
}

uint32_t Inverse(const Cassini& p, double easting, double northing, double* latitude,
                 double* longitude) {
  const uint32_t bits = Window_Bits(p, easting, northing);
  if (bits) return bits;
  const double e2 = p.e2;
  const double fe = p.origin.false_easting;
  const double fn = p.origin.false_northing;
  const double a = p.origin.a;
  const double lon0 = p.origin.central_meridian;
  const double dx = easting - fe;
  // The meridian distance of the point's foot on the central meridian, as a rectifying latitude.
  // At the false northing it is M0 over the same divisor, which leads back to the origin latitude.
  const double mu1 = (p.M0 + northing - fn) / (a * p.series.c0);
  const double phi1 = Footpoint_Latitude(p.series, mu1);

  // The longitude below divides by the cosine of phi1 and would run away here. The point becomes
  // the pole on the central meridian instead; 0.5 m off in easting passes quietly, 3 m off brings
  // the warning.
  if (std::fabs(std::fabs(phi1) - PI_OVER_2) < POLE_BAND) {
    *latitude = phi1 > 0.0 ? PI_OVER_2 : -PI_OVER_2;
    *longitude = lon0;
    return std::fabs(dx) > POLE_SNAP_EASTING ? CASS_LON_WARNING : 0;
  }
  const double t1 = std::tan(phi1);
  const double T1 = t1 * t1;
  const double sin_phi1 = std::sin(phi1);
  // Both radii of curvature come from this one root: N1 is a / W, and R1 is a * (1 - e2) / W^3.
  const double W = std::sqrt(1.0 - e2 * sin_phi1 * sin_phi1);
  const double N1 = a / W;
  const double R1 = N1 * p.one_minus_e2 / (W * W);
  // With dx = 0 both series vanish, so the result is phi1 on the central meridian.
  const double D = dx / N1;
  const double D2 = D * D;
  const double lat = phi1 - (N1 * t1 / R1) * (D2 / 2.0 - (1.0 + 3.0 * T1) * D2 * D2 / 24.0);
  const double lon =
      lon0 + (D - T1 * D * D2 / 3.0 + (1.0 + 3.0 * T1) * T1 * D * D2 * D2 / 15.0) / std::cos(phi1);
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(lon);
  // Judged on the longitude already wrapped and clamped, the one the caller receives.
  return Distortion_Warning(p.origin, *longitude);
}

// The window a made value derives from the forward above.
Cassini With_Literal_Window(Cassini p) {
  // The lambda holds p by reference while p.window is being replaced. That works because Forward
  // does not read the window.
  p.window = Opposite_Meridian_Window(
      [&p](double latitude, double longitude, double* easting, double* northing) {
        return Forward(p, latitude, longitude, easting, northing);
      },
      LIMIT_LATITUDE, p.origin, 20037508.4, 19926188.9);
  return p;
}

}  // namespace literal_cassini

// The rows reach for the ends of the parameters: inverse flattenings of 250 and 350, central
// meridians at -pi, pi and 2 pi, and false offsets large enough to cost digits in the sums.
const Setting MERCATOR_SETTINGS[] = {
    {"wgs84_equator", WGS84_A, 1.0 / WGS84_F, 0.0, 0.0, 0.0, 0.0},
    {"true_at_60_on_antimeridian", WGS84_A, 1.0 / WGS84_F, 60.0 * DEG_TO_RAD, PI, 1e6, -5e6},
    {"true_at_limit_most_flattened", 6378300.0, 250.0, -1.562069680534925, 2.0 * PI, 0.0, 0.0},
    {"least_flattened_west", 6378137.0, 350.0, 0.0, -PI, -3e5, 2e7},
};

TEST(EquivalentFormulas, Mercator) {
  for (const Setting& s : MERCATOR_SETTINGS) {
    projections::Mercator fast;
    double scale_factor = 0.0;
    ASSERT_EQ(projections::Make_Mercator(s.a, 1.0 / s.inv_f, s.origin_latitude,
                                         s.central_meridian, s.false_easting, s.false_northing,
                                         &scale_factor, &fast),
              0u);
    // A copy of the fast value that differs in its window alone, so both forms start from the same
    // derived constants.
    const projections::Mercator literal = literal_mercator::With_Literal_Window(fast);
    EXPECT_LE(std::fabs(fast.delta_easting - literal.delta_easting),
              4.0 * testing::Last_Place(literal.delta_easting));
    EXPECT_LE(std::fabs(fast.delta_northing - literal.delta_northing),
              4.0 * testing::Last_Place(literal.delta_northing));

    // The size of the largest terms that enter a coordinate, since rounding grows with them.
    const double scale = std::fabs(s.false_easting) + std::fabs(s.false_northing) +
                         std::max(literal.delta_easting, literal.delta_northing);
    Agreement forward(std::string("mercator_forward_") + s.name, scale);
    const double max_lat = literal_mercator::MAX_LAT;
    std::vector<double> latitudes = Dense(-max_lat, max_lat, 2000);
    // The poles lie beyond the 89.5 degree limit, so they and the NaN exercise the refusals.
    for (double lat : {-PI_OVER_2, PI_OVER_2, 0.0, double(NAN)}) latitudes.push_back(lat);
    std::vector<double> longitudes = Dense(-PI, TWO_PI, 300);
    for (double lon : Dense(fast.origin.central_meridian, fast.origin.central_meridian, 1)) {
      longitudes.push_back(lon);
    }
    testing::Sweep_Forward(forward, latitudes, longitudes, 0, literal_mercator::Forward, literal,
                           fast);

    Agreement inverse(std::string("mercator_inverse_") + s.name, scale);
    const double fe = s.false_easting;
    const double fn = s.false_northing;
    std::vector<double> northings =
        Dense(fn - literal.delta_northing, fn + literal.delta_northing, 2000);
    northings.push_back(NAN);
    testing::Sweep_Inverse(
        inverse, Dense(fe - literal.delta_easting, fe + literal.delta_easting, 300), northings, 0,
        literal_mercator::Inverse, literal, fast,
        [&](double e, double n) {
          // The windows may differ by the few last places allowed above, so a point on an edge can
          // be inside one and outside the other. This picks out such points.
          return literal_mercator::Window_Bits(literal, e, n) !=
                 literal_mercator::Window_Bits(fast, e, n);
        },
        testing::Everywhere);
  }
}

// As Setting, with the two standard parallels added.
struct Conic_Setting {
  const char* name;
  double a, inv_f;
  double origin_latitude, central_meridian, std_parallel_1, std_parallel_2;  // radians
  double false_easting, false_northing;
};

constexpr double MAX_PARALLEL = 1.5707914786580854;  // 90 degrees less one second

// The cone constant runs from about 0.026 on the flat cone, near the sine of 1.5 degrees, to
// almost 1 round the pole, and is negative on the southern cone. The nearly tangent row sets its
// parallels 1e-9 rad apart, where a quotient of small differences loses digits.
const Conic_Setting LAMBERT_SETTINGS[] = {
    {"two_parallels", WGS84_A, 1.0 / WGS84_F, 40.0 * DEG_TO_RAD, -96.0 * DEG_TO_RAD,
     33.0 * DEG_TO_RAD, 45.0 * DEG_TO_RAD, 0.0, 0.0},
    {"tangent", 6378206.4, 294.9786982, 35.0 * DEG_TO_RAD, PI, 35.0 * DEG_TO_RAD,
     35.0 * DEG_TO_RAD, 2e6, 5e5},
    {"nearly_tangent", WGS84_A, 1.0 / WGS84_F, 50.0 * DEG_TO_RAD, 0.0, 50.0 * DEG_TO_RAD,
     50.0 * DEG_TO_RAD + 1e-9, 0.0, 0.0},
    {"southern_cone", 6378388.0, 297.0, -MAX_PARALLEL, -PI, -20.0 * DEG_TO_RAD,
     -MAX_PARALLEL, -1e6, 1e7},
    {"flat_cone_by_the_equator", 6378300.0, 250.0, 0.0, 2.0 * PI, 1.0 * DEG_TO_RAD,
     2.0 * DEG_TO_RAD, 0.0, 0.0},
    {"cone_round_the_pole", 6378137.0, 350.0, MAX_PARALLEL, 1.0, 80.0 * DEG_TO_RAD,
     MAX_PARALLEL, 0.0, 0.0},
};

TEST(EquivalentFormulas, LambertConformalConicInverse) {
  for (const Conic_Setting& s : LAMBERT_SETTINGS) {
    projections::Lambert_Conformal_Conic value;
    ASSERT_EQ(projections::Make_Lambert_Conformal_Conic(
                  s.a, 1.0 / s.inv_f, s.origin_latitude, s.central_meridian, s.std_parallel_1,
                  s.std_parallel_2, s.false_easting, s.false_northing, &value),
              0u)
        << s.name;
    // The whole window, the apex and its neighbours, and the origin.
    const double window = literal_lambert_conformal_conic::WINDOW;
    const double fe = s.false_easting;
    const double fn = s.false_northing;
    std::vector<double> eastings = Dense(fe - window, fe + window, 800);
    std::vector<double> northings = Dense(fn - window, fn + window, 800);
    for (double e : Dense(fe, fe, 1)) eastings.push_back(e);
    // The apex lies rho0 from the false northing, at the false easting added just above.
    for (double n : Dense(fn + value.rho0, fn + value.rho0, 1)) northings.push_back(n);
    for (double n : Dense(fn, fn, 1)) northings.push_back(n);
    northings.push_back(NAN);
    Agreement agreement(std::string("lambert_conformal_conic_inverse_") + s.name, 0.0);
    // One value serves both forms, since the window here is a constant, and so no point can fall
    // between two windows.
    testing::Sweep_Inverse(agreement, eastings, northings, 0,
                           literal_lambert_conformal_conic::Inverse, value, value,
                           [](double, double) { return false; }, testing::Everywhere);
  }
}

// Origins at the equator, in the north and at the south pole, which shift M0 and with it the
// window's northings.
const Setting CASSINI_SETTINGS[] = {
    {"wgs84", WGS84_A, 1.0 / WGS84_F, 0.0, 0.0, 0.0, 0.0},
    {"origin_north_east", 6377563.396, 299.3249646, 52.0 * DEG_TO_RAD, 1.5 * DEG_TO_RAD, 3e5,
     -1e5},
    {"origin_at_pole_west", 6378300.0, 250.0, -PI_OVER_2, -PI, 0.0, 1e6},
    {"least_flattened_antimeridian", 6378137.0, 350.0, 0.3, 2.0 * PI, -2e6, 0.0},
};

TEST(EquivalentFormulas, Cassini) {
  for (const Setting& s : CASSINI_SETTINGS) {
    projections::Cassini fast;
    ASSERT_EQ(projections::Make_Cassini(s.a, 1.0 / s.inv_f, s.origin_latitude, s.central_meridian,
                                        s.false_easting, s.false_northing, &fast),
              0u);
    const projections::Cassini literal = literal_cassini::With_Literal_Window(fast);
    const Projection_Window& w = literal.window;
    EXPECT_LE(std::fabs(fast.window.min_northing - w.min_northing),
              4.0 * testing::Last_Place(w.min_northing));
    EXPECT_LE(std::fabs(fast.window.max_northing - w.max_northing),
              4.0 * testing::Last_Place(w.max_northing));
    // The window is held relative to the false origin, so its lower bound is usually negative and
    // changes sign before the comparison.
    const double scale = std::fabs(s.false_easting) + std::fabs(s.false_northing) +
                         std::max(w.max_northing, -w.min_northing);

    Agreement forward(std::string("cassini_forward_") + s.name, scale);
    std::vector<double> latitudes = Dense(-PI_OVER_2, PI_OVER_2, 1000);
    latitudes.push_back(NAN);
    std::vector<double> longitudes = Dense(-PI, TWO_PI, 600);
    const double cm = fast.origin.central_meridian;
    // Longitudes at the warning's threshold on either side of the central meridian, where the two
    // forms must agree on the bit.
    for (double edge : {-literal_cassini::WARNING_LONGITUDE, literal_cassini::WARNING_LONGITUDE}) {
      for (double lon : Dense(cm + edge, cm + edge, 1)) longitudes.push_back(lon);
    }
    testing::Sweep_Forward(forward, latitudes, longitudes, CASS_LON_WARNING,
                           literal_cassini::Forward, literal, fast);

    // The inverse series is an inverse near the central meridian only:
    // where the literal forward does not take the literal result back to
    // within a millimetre, the outputs need only lie in range.
    Agreement inverse(std::string("cassini_inverse_") + s.name, scale);
    const double fe = s.false_easting;
    const double fn = s.false_northing;
    std::vector<double> eastings = Dense(fe + w.min_easting, fe + w.max_easting, 400);
    // A second, closer grid within 500 km of the central meridian, where the inverse series holds
    // well.
    for (double e : Dense(fe - 5e5, fe + 5e5, 200)) eastings.push_back(e);
    std::vector<double> northings =
        Dense(fn + w.min_northing - literal_cassini::NORTHING_SLACK,
              fn + w.max_northing + literal_cassini::NORTHING_SLACK, 400);
    for (double n : Dense(fn - 1e7, fn + 1e7, 400)) northings.push_back(n);
    northings.push_back(NAN);
    const long inverses = testing::Sweep_Inverse(
        inverse, eastings, northings, CASS_LON_WARNING, literal_cassini::Inverse, literal, fast,
        [&](double e, double n) {
          // Compares the widened windows, the ones the inverse itself applies.
          return literal_cassini::Window_Bits(literal, e, n) !=
                 literal_cassini::Window_Bits(fast, e, n);
        },
        [&](double e, double n, double lat, double lon) {
          // The warning bit is masked out because a warned point still has usable outputs. An
          // error ends the test before the untouched zeros are compared.
          double back_e = 0, back_n = 0;
          return (literal_cassini::Forward(literal, lat, lon, &back_e, &back_n) &
                  ~CASS_LON_WARNING) == 0 &&
                 std::hypot(back_e - e, back_n - n) < 1e-3;
        });
    // Keeps the condition above from passing over so many points that the agreement would mean
    // little.
    EXPECT_GT(inverses, 10000) << s.name;
  }
}

}  // namespace
}  // namespace graticule
