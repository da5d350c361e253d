#include "projections/equidistant_cylindrical.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");
const double RA = 6371007.1810824;

// PROJ's eqc with the same sphere and its lat_ts as the standard parallel.
// A central meridian off 0 takes the last degree off one side of the window;
// the grids stop short of it and of the poles of a larger ellipsoid, which
// lie past the fixed northing limit.
TEST(EquidistantCylindrical, MatchesProjAndRoundTrips) {
  for (double std_parallel_deg : {0.0, 37.5, -60.0}) {
    for (const Basic_Setting& s : BASIC_SETTINGS) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(std_parallel_deg));
      ASSERT_EQ(Set_Equidistant_Cylindrical_Parameters(
                    s.a, 1.0 / s.inv_f, std_parallel_deg * DEG_TO_RAD, s.central_meridian,
                    s.false_easting, s.false_northing),
                0u);
      Expect_Round_Trip(Convert_Geodetic_To_Equidistant_Cylindrical,
                        Convert_Equidistant_Cylindrical_To_Geodetic, s.central_meridian,
                        {-89.5, 89.5, 0.5, -178.5, 178.5, 1.5}, 1e-6);
      Proj_Peer peer(Sphere_Definition("eqc", s, " +lat_ts=" + Number(std_parallel_deg)));
      if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
      Expect_Matches_Peer(Convert_Geodetic_To_Equidistant_Cylindrical,
                          Convert_Equidistant_Cylindrical_To_Geodetic, peer, s.central_meridian,
                          {-89.5, 89.5, 5.5, -178.0, 178.0, 11.0}, 1e-6);
    }
  }
}

TEST(EquidistantCylindrical, RefusesOutOfRangeValues) {
  ASSERT_EQ(Set_Equidistant_Cylindrical_Parameters(WGS84_A, WGS84_F, 0.3, 0.5, 10.0, 20.0), 0u);
  Expect_Setter_Refusals(
      [](double a, double f, double std_parallel, double cm) {
        return Set_Equidistant_Cylindrical_Parameters(a, f, std_parallel, cm, 1.0, 2.0);
      },
      {
          {"a zero", 0.0, WGS84_F, 0.0, 0.0, EQCY_A_ERROR},
          {"1/f 351", WGS84_A, 1.0 / 351.0, 0.0, 0.0, EQCY_INV_F_ERROR},
          {"parallel nan", WGS84_A, WGS84_F, NaN, 0.0, EQCY_STDP_ERROR},
          {"parallel above pi/2", WGS84_A, WGS84_F, 1.6, 0.0, EQCY_STDP_ERROR},
          {"meridian nan", WGS84_A, WGS84_F, 0.0, NaN, EQCY_CENT_MER_ERROR},
          {"all four", NaN, NaN, NaN, NaN,
           EQCY_A_ERROR | EQCY_INV_F_ERROR | EQCY_STDP_ERROR | EQCY_CENT_MER_ERROR},
      });
  double a, f, sp, cm, fe, fn;
  Get_Equidistant_Cylindrical_Parameters(&a, &f, &sp, &cm, &fe, &fn);
  EXPECT_EQ(sp, 0.3);
  EXPECT_EQ(cm, 0.5);
  Expect_Refusals(
      Convert_Geodetic_To_Equidistant_Cylindrical,
      {{"latitude nan", NaN, 0.0, EQCY_LAT_ERROR}, {"longitude nan", 0.0, NaN, EQCY_LON_ERROR}});
  Expect_Refusals(Convert_Equidistant_Cylindrical_To_Geodetic,
                  {{"easting nan", NaN, 20.0, EQCY_EASTING_ERROR},
                   {"northing nan", 10.0, NaN, EQCY_NORTHING_ERROR}});
}

// The easting window scales with the cosine of the standard parallel and
// loses a degree on the side that the central meridian's sign shortens; the
// forward images of its edges are accepted. The northing limit is fixed.
TEST(EquidistantCylindrical, WindowIsTheForwardImage) {
  struct Case {
    const char* name;
    double std_parallel_deg, central_meridian_deg, fe;
  } cases[] = {
      {"initial", 0.0, 0.0, 0.0},
      {"parallel 60 halves it", 60.0, 0.0, 0.0},
      {"meridian -45", 0.0, -45.0, 1000000.0},
      {"meridian 0.5", 20.0, 0.5, -7000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double cm = c.central_meridian_deg * DEG_TO_RAD;
    ASSERT_EQ(Set_Equidistant_Cylindrical_Parameters(
                  WGS84_A, WGS84_F, c.std_parallel_deg * DEG_TO_RAD, cm, c.fe, 0.0),
              0u);
    const double scale = RA * std::cos(c.std_parallel_deg * DEG_TO_RAD);
    const double west = cm < 0.0 ? -(PI - ONE_DEGREE) : -PI;
    const double east = cm > 0.0 ? PI - ONE_DEGREE : PI;
    Expect_Window_Edges(Convert_Equidistant_Cylindrical_To_Geodetic, c.fe, 0.0,
                        {scale * west, scale * east}, {-10007555.0, 10007555.0}, EQCY_EASTING_ERROR,
                        EQCY_NORTHING_ERROR);
    double e, n, lat, lon;
    ASSERT_EQ(Convert_Geodetic_To_Equidistant_Cylindrical(0.0, Wrap_Longitude(cm + east), &e, &n),
              0u);
    EXPECT_NEAR(e - c.fe, scale * east, 1e-6);
    EXPECT_EQ(Convert_Equidistant_Cylindrical_To_Geodetic(e, n, &lat, &lon), 0u);
  }
}

// The pole lies at Ra pi / 2; the limit just beyond gives the pole.
TEST(EquidistantCylindrical, Poles) {
  ASSERT_EQ(Set_Equidistant_Cylindrical_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, 0.0, 50.0), 0u);
  double e, n, lat, lon;
  ASSERT_EQ(Convert_Geodetic_To_Equidistant_Cylindrical(-PI_OVER_2, 1.0, &e, &n), 0u);
  EXPECT_NEAR(n - 50.0, -10007554.68, 0.01);
  ASSERT_EQ(Convert_Equidistant_Cylindrical_To_Geodetic(0.0, 50.0 + 10007555.0, &lat, &lon), 0u);
  EXPECT_EQ(lat, PI_OVER_2);
}

}  // namespace
}  // namespace graticule
