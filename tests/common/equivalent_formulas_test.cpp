// The shared series helpers' faster formulations against their literal
// forms, kept here as the helpers had them: every sine of a multiple angle
// by its own call. Dense grids of latitudes on the ellipsoids of the least
// and the largest flattening accepted and on WGS 84, the poles and the
// neighbours of every end included.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "common/authalic_latitude_series.h"
#include "common/meridian_distance_series.h"
#include "common/sine_series.h"
#include "support/formula_agreement.h"

namespace graticule {
namespace {

using testing::Agreement;
using testing::Dense;

namespace literal {

double Meridian_Distance(const Meridian_Distance_Series& s, double a, double latitude) {
  return a * (s.c0 * latitude - s.c1 * std::sin(2.0 * latitude) + s.c2 * std::sin(4.0 * latitude) -
              s.c3 * std::sin(6.0 * latitude));
}

double Footpoint_Latitude(const Meridian_Distance_Series& s, double mu) {
  return mu + s.k1 * std::sin(2.0 * mu) + s.k2 * std::sin(4.0 * mu) + s.k3 * std::sin(6.0 * mu) +
         s.k4 * std::sin(8.0 * mu);
}

double Latitude_From_Authalic(const Authalic_Latitude_Series& s, double beta) {
  return beta + s.b1 * std::sin(2.0 * beta) + s.b2 * std::sin(4.0 * beta) +
         s.b3 * std::sin(6.0 * beta);
}

}  // namespace literal

struct Ellipsoid {
  const char* name;
  double a, inv_f;
};

constexpr Ellipsoid ELLIPSOIDS[] = {
    {"least_flattened", 6378137.0, 350.0},
    {"wgs84", WGS84_A, 1.0 / WGS84_F},
    {"most_flattened", 6378300.0, 250.0},
};

double E2(const Ellipsoid& ellipsoid) {
  const double f = 1.0 / ellipsoid.inv_f;
  return 2.0 * f - f * f;
}

// Latitudes over the whole range, and angles over a turn either way for the
// inverse series, whose callers pass them beyond the poles.
const std::vector<double> LATITUDES = Dense(-PI_OVER_2, PI_OVER_2, 20000);
const std::vector<double> ANGLES = Dense(-PI, PI, 40000);

TEST(EquivalentFormulas, MeridianDistance) {
  for (const Ellipsoid& ellipsoid : ELLIPSOIDS) {
    const Meridian_Distance_Series series = Make_Meridian_Distance_Series(E2(ellipsoid));
    Agreement agreement(std::string("meridian_distance_") + ellipsoid.name,
                        ellipsoid.a * PI_OVER_2);
    for (double latitude : LATITUDES) {
      agreement.At(latitude, 0.0);
      const double literal = literal::Meridian_Distance(series, ellipsoid.a, latitude);
      agreement.Metres(literal, Meridian_Distance(series, ellipsoid.a, latitude), "distance");
      agreement.Metres(literal,
                       Meridian_Distance(series, ellipsoid.a, latitude, std::sin(latitude),
                                         std::cos(latitude)),
                       "distance from sine and cosine");
    }
  }
}

// A series from an auxiliary angle back to latitude, both ways, over ANGLES.
template <class Literal, class Fast>
void Compare_Latitude_Series(const std::string& name, Literal literal, Fast fast) {
  Agreement agreement(name, 0.0);
  for (double angle : ANGLES) {
    agreement.At(angle, 0.0);
    agreement.Radians(literal(angle), fast(angle), "latitude");
  }
}

TEST(EquivalentFormulas, FootpointAndAuthalicLatitudes) {
  for (const Ellipsoid& ellipsoid : ELLIPSOIDS) {
    const Meridian_Distance_Series meridian = Make_Meridian_Distance_Series(E2(ellipsoid));
    Compare_Latitude_Series(
        std::string("footpoint_latitude_") + ellipsoid.name,
        [&](double mu) { return literal::Footpoint_Latitude(meridian, mu); },
        [&](double mu) { return Footpoint_Latitude(meridian, mu); });
    const Authalic_Latitude_Series authalic = Make_Authalic_Latitude_Series(E2(ellipsoid));
    Compare_Latitude_Series(
        std::string("latitude_from_authalic_") + ellipsoid.name,
        [&](double beta) { return literal::Latitude_From_Authalic(authalic, beta); },
        [&](double beta) { return Latitude_From_Authalic(authalic, beta); });
  }
}

// The turn of a sine and cosine against the functions of the turned angle,
// over the steps it serves (up to 1e-4 rad) from every quarter.
TEST(EquivalentFormulas, TurnBySmallStep) {
  Agreement agreement("turn", 0.0);
  for (double angle : Dense(-PI, PI, 2000)) {
    for (double step : {1e-4, -1e-4, 3e-5, -2e-7, 1e-12, 0.0}) {
      double s = std::sin(angle);
      double c = std::cos(angle);
      Turn(step, &s, &c);
      agreement.At(angle, step);
      agreement.Radians(std::sin(angle + step), s, "sine");
      agreement.Radians(std::cos(angle + step), c, "cosine");
    }
  }
}

}  // namespace
}  // namespace graticule
