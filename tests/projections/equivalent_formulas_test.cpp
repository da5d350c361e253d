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
#include "projections/mercator.h"
#include "support/formula_agreement.h"

namespace graticule {
namespace {

using testing::Agreement;
using testing::Dense;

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

constexpr double MAX_LAT = 1.562069680534925;

uint32_t Forward(const Mercator& m, double latitude, double longitude, double* easting,
                 double* northing) {
  uint32_t error = 0;
  if (!In_Range(latitude, -MAX_LAT, MAX_LAT)) error |= MERC_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= MERC_LON_ERROR;
  if (error) return error;
  if (longitude > PI) longitude -= TWO_PI;
  const double e = m.e;
  const double es = e * std::sin(latitude);
  const double k0a = m.scale_factor * m.origin.a;
  *northing = k0a * std::log(std::tan(PI_OVER_4 + latitude / 2.0) *
                             std::pow((1.0 - es) / (1.0 + es), e / 2.0)) +
              m.origin.false_northing;
  *easting =
      k0a * Wrap_Longitude(longitude - m.origin.central_meridian) + m.origin.false_easting;
  return 0;
}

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
  const double chi = PI_OVER_2 - 2.0 * std::atan(1.0 / std::exp((northing - fn) / k0a));
  *latitude = chi + m.c1 * std::sin(2.0 * chi) + m.c2 * std::sin(4.0 * chi) +
              m.c3 * std::sin(6.0 * chi) + m.c4 * std::sin(8.0 * chi);
  *longitude = Wrap_Longitude((easting - fe) / k0a + m.origin.central_meridian);
  return 0;
}

// The window a made value derives from the forward above.
Mercator With_Literal_Window(Mercator m) {
  double easting = 0.0;
  double northing = 0.0;
  Forward(m, MAX_LAT, m.origin.central_meridian + PI, &easting, &northing);
  m.delta_easting = 1.01 * std::fabs(easting - m.origin.false_easting);
  m.delta_northing = 1.01 * (northing - m.origin.false_northing);
  return m;
}

}  // namespace literal_mercator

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
    const projections::Mercator literal = literal_mercator::With_Literal_Window(fast);
    EXPECT_LE(std::fabs(fast.delta_easting - literal.delta_easting),
              4.0 * testing::Last_Place(literal.delta_easting));
    EXPECT_LE(std::fabs(fast.delta_northing - literal.delta_northing),
              4.0 * testing::Last_Place(literal.delta_northing));

    const double scale = std::fabs(s.false_easting) + std::fabs(s.false_northing) +
                         std::max(literal.delta_easting, literal.delta_northing);
    Agreement forward(std::string("mercator_forward_") + s.name, scale);
    const double max_lat = literal_mercator::MAX_LAT;
    std::vector<double> latitudes = Dense(-max_lat, max_lat, 2000);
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
          return literal_mercator::Window_Bits(literal, e, n) !=
                 literal_mercator::Window_Bits(fast, e, n);
        },
        testing::Everywhere);
  }
}

}  // namespace
}  // namespace graticule
