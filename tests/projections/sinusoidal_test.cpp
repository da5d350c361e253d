#include "projections/sinusoidal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");

std::string Proj_Definition(const Basic_Setting& s) {
  return "+proj=sinu +a=" + Number(s.a) + " +rf=" + Number(s.inv_f) +
         " +lon_0=" + Number(s.central_meridian * RAD_TO_DEG) + " +x_0=" + Number(s.false_easting) +
         " +y_0=" + Number(s.false_northing);
}

uint32_t Set(const Basic_Setting& s) {
  return Set_Sinusoidal_Parameters(s.a, 1.0 / s.inv_f, s.central_meridian, s.false_easting,
                                   s.false_northing);
}

// PROJ sums the meridian distance and its inverse to higher order than the
// series to e^6 and e1^4: the forwards agree to a millimetre, the inverses to
// a few, where the footpoint latitude's error of 1e-10 meets a long parallel.
// The window's offsets are fixed numbers, those of WGS 84: on a larger
// ellipsoid the last degree or two before the opposite meridian and the last
// few hundred metres before a pole fall outside it.
TEST(Sinusoidal, MatchesProjAndRoundTrips) {
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    Expect_Round_Trip(Convert_Geodetic_To_Sinusoidal, Convert_Sinusoidal_To_Geodetic,
                      s.central_meridian, {-89.5, 89.5, 0.5, -178.0, 178.0, 2.0}, 3e-3);
    Proj_Peer peer(Proj_Definition(s));
    if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
    Expect_Matches_Peer(Convert_Geodetic_To_Sinusoidal, Convert_Sinusoidal_To_Geodetic, peer,
                        s.central_meridian, {-89.5, 89.5, 7.5, -178.0, 178.0, 14.0}, 3e-3);
  }
}

// Every check of setter, forward and inverse, NaN included; a refused set
// keeps the previous parameters.
TEST(Sinusoidal, RefusesOutOfRangeValues) {
  ASSERT_EQ(Set_Sinusoidal_Parameters(WGS84_A, WGS84_F, 0.5, 10.0, 20.0), 0u);
  Expect_Setter_Refusals(
      [](double a, double f, double cm, double) {
        return Set_Sinusoidal_Parameters(a, f, cm, 1, 2);
      },
      {
          {"a zero", 0.0, WGS84_F, 0.0, 0, SINU_A_ERROR},
          {"a nan", NaN, WGS84_F, 0.0, 0, SINU_A_ERROR},
          {"1/f 249", WGS84_A, 1.0 / 249.0, 0.0, 0, SINU_INV_F_ERROR},
          {"f nan", WGS84_A, NaN, 0.0, 0, SINU_INV_F_ERROR},
          {"meridian below -pi", WGS84_A, WGS84_F, -PI - 1e-9, 0, SINU_CENT_MER_ERROR},
          {"meridian nan", WGS84_A, WGS84_F, NaN, 0, SINU_CENT_MER_ERROR},
          {"all three", -1.0, 1.0 / 351.0, 7.0, 0,
           SINU_A_ERROR | SINU_INV_F_ERROR | SINU_CENT_MER_ERROR},
      });
  double a, f, cm, fe, fn;
  Get_Sinusoidal_Parameters(&a, &f, &cm, &fe, &fn);
  EXPECT_EQ(cm, 0.5);
  EXPECT_EQ(fe, 10.0);

  ASSERT_EQ(Set_Sinusoidal_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, 0.0), 0u);
  Expect_Refusals(Convert_Geodetic_To_Sinusoidal,
                  {
                      {"latitude above pi/2", PI_OVER_2 + 1e-12, 0.0, SINU_LAT_ERROR},
                      {"latitude nan", NaN, 0.0, SINU_LAT_ERROR},
                      {"longitude above 2pi", 0.0, TWO_PI + 1e-12, SINU_LON_ERROR},
                      {"longitude nan", 0.0, NaN, SINU_LON_ERROR},
                      {"both", -2.0, -4.0, SINU_LAT_ERROR | SINU_LON_ERROR},
                  });
  Expect_Refusals(Convert_Sinusoidal_To_Geodetic,
                  {
                      {"easting beyond window", 20037510.0, 0.0, SINU_EASTING_ERROR},
                      {"easting nan", NaN, 0.0, SINU_EASTING_ERROR},
                      {"northing a metre beyond", 0.0, 10001967.0, SINU_NORTHING_ERROR},
                      {"northing nan", 0.0, NaN, SINU_NORTHING_ERROR},
                      {"both", -20037510.0, -10001967.0, SINU_EASTING_ERROR | SINU_NORTHING_ERROR},
                  });
}

// The window's short side follows the sign of the central meridian; its
// edges are inclusive.
TEST(Sinusoidal, EastingWindowFollowsTheCentralMeridian) {
  struct Case {
    double central_meridian_deg, west, east;
  } cases[] = {
      {0.0, -20037509.0, 20037509.0},
      {30.0, -20037509.0, 19926189.0},
      {-30.0, -19926189.0, 20037509.0},
  };
  const double fe = 1000.0;
  for (const auto& c : cases) {
    ASSERT_EQ(
        Set_Sinusoidal_Parameters(WGS84_A, WGS84_F, c.central_meridian_deg * DEG_TO_RAD, fe, 0.0),
        0u);
    double lat, lon;
    EXPECT_EQ(Convert_Sinusoidal_To_Geodetic(fe + c.west, 0.0, &lat, &lon), 0u);
    EXPECT_EQ(Convert_Sinusoidal_To_Geodetic(fe + c.east, 0.0, &lat, &lon), 0u);
    Expect_Refusals(Convert_Sinusoidal_To_Geodetic,
                    {{"west", fe + c.west - 1.0, 0.0, SINU_EASTING_ERROR},
                     {"east", fe + c.east + 1.0, 0.0, SINU_EASTING_ERROR}});
  }
}

TEST(Sinusoidal, PolesAndCentralMeridian) {
  const double fe = 500000.0, fn = 1000000.0;
  ASSERT_EQ(Set_Sinusoidal_Parameters(WGS84_A, WGS84_F, 3.0 * PI_OVER_2, fe, fn), 0u);
  double a, f, cm, got_fe, got_fn;
  Get_Sinusoidal_Parameters(&a, &f, &cm, &got_fe, &got_fn);
  EXPECT_EQ(cm, -PI_OVER_2);

  double e, n, lat, lon;
  ASSERT_EQ(Convert_Geodetic_To_Sinusoidal(0.0, -PI_OVER_2, &e, &n), 0u);
  EXPECT_EQ(e, fe);
  EXPECT_EQ(n, fn);
  for (double pole : {PI_OVER_2, -PI_OVER_2}) {
    ASSERT_EQ(Convert_Geodetic_To_Sinusoidal(pole, 1.0, &e, &n), 0u);
    EXPECT_NEAR(e, fe, 1e-8);
    EXPECT_NEAR(n - fn, std::copysign(10001965.729528552, pole), 1e-6);
  }
  // The northing limit is accepted and gives the pole; within 1e-8 of a pole
  // the longitude is the central meridian whatever the easting.
  ASSERT_EQ(Convert_Sinusoidal_To_Geodetic(fe + 1000.0, fn + 10001966.0, &lat, &lon), 0u);
  EXPECT_EQ(lat, PI_OVER_2);
  EXPECT_EQ(lon, -PI_OVER_2);
  ASSERT_EQ(Convert_Sinusoidal_To_Geodetic(fe + 1000.0, fn - 10001965.72, &lat, &lon), 0u);
  EXPECT_LT(PI_OVER_2 + lat, 1e-8);
  EXPECT_EQ(lon, -PI_OVER_2);
}

}  // namespace
}  // namespace graticule
