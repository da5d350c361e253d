#include "projections/cylindrical_equal_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");

struct Setting {
  const char* name;
  double a, inv_f, standard_parallel, central_meridian, false_easting, false_northing;
};

const Setting SETTINGS[] = {
    {"wgs84_initial", WGS84_A, 1.0 / WGS84_F, 0.0, 0.0, 0.0, 0.0},
    {"clarke1866_30", 6378206.4, 294.9786982, 30.0 * DEG_TO_RAD, 30.0 * DEG_TO_RAD, 500000.0,
     -2000000.0},
    {"international_south_45", 6378388.0, 297.0, -45.0 * DEG_TO_RAD, -100.0 * DEG_TO_RAD, -300000.0,
     100000.0},
};

uint32_t Set(const Setting& s) {
  return Set_Cylindrical_Equal_Area_Parameters(s.a, 1.0 / s.inv_f, s.standard_parallel,
                                               s.central_meridian, s.false_easting,
                                               s.false_northing);
}

// The series to e^6 for the authalic latitude is good to 2.5e-10 (2 mm);
// PROJ sums more terms. Towards the poles the arcsine of the inverse loses
// digits (half of them at the pole), so the grids stop short of them. A
// central meridian off 0 takes the last degree off one side of the window;
// PROJ's images of the window's edges may round past them.
TEST(CylindricalEqualArea, MatchesProjAndRoundTrips) {
  for (const Setting& s : SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    const double reach = s.central_meridian == 0.0 ? 180.0 : 179.0;
    Expect_Round_Trip(Convert_Geodetic_To_Cylindrical_Equal_Area,
                      Convert_Cylindrical_Equal_Area_To_Geodetic, s.central_meridian,
                      {-89.5, 89.5, 0.5, -reach, reach, 1.0}, 5e-3);
    Proj_Peer peer("+proj=cea +a=" + Number(s.a) + " +rf=" + Number(s.inv_f) +
                   " +lat_ts=" + Number(s.standard_parallel * RAD_TO_DEG) +
                   " +lon_0=" + Number(s.central_meridian * RAD_TO_DEG) +
                   " +x_0=" + Number(s.false_easting) + " +y_0=" + Number(s.false_northing));
    if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
    Expect_Matches_Peer(Convert_Geodetic_To_Cylindrical_Equal_Area,
                        Convert_Cylindrical_Equal_Area_To_Geodetic, peer, s.central_meridian,
                        {-89.5, 89.5, 7.5, -178.0, 178.0, 14.0}, 5e-3);
  }
}

TEST(CylindricalEqualArea, RefusesOutOfRangeValues) {
  ASSERT_EQ(Set_Cylindrical_Equal_Area_Parameters(WGS84_A, WGS84_F, 0.3, 0.5, 10.0, 20.0), 0u);
  Expect_Setter_Refusals(
      [](double a, double f, double lat0, double cm) {
        return Set_Cylindrical_Equal_Area_Parameters(a, f, lat0, cm, 1.0, 2.0);
      },
      {
          {"a zero", 0.0, WGS84_F, 0.0, 0.0, CYEQ_A_ERROR},
          {"f nan", WGS84_A, NaN, 0.0, 0.0, CYEQ_INV_F_ERROR},
          {"parallel below -pi/2", WGS84_A, WGS84_F, -PI_OVER_2 - 1e-12, 0.0,
           CYEQ_ORIGIN_LAT_ERROR},
          {"parallel nan", WGS84_A, WGS84_F, NaN, 0.0, CYEQ_ORIGIN_LAT_ERROR},
          {"meridian nan", WGS84_A, WGS84_F, 0.0, NaN, CYEQ_CENT_MER_ERROR},
          {"all four", NaN, 1.0 / 200.0, 2.0, -4.0,
           CYEQ_A_ERROR | CYEQ_INV_F_ERROR | CYEQ_ORIGIN_LAT_ERROR | CYEQ_CENT_MER_ERROR},
      });
  double a, f, lat0, cm, fe, fn;
  Get_Cylindrical_Equal_Area_Parameters(&a, &f, &lat0, &cm, &fe, &fn);
  EXPECT_EQ(lat0, 0.3);
  EXPECT_EQ(cm, 0.5);

  ASSERT_EQ(Set_Cylindrical_Equal_Area_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, 0.0, 0.0), 0u);
  Expect_Refusals(Convert_Geodetic_To_Cylindrical_Equal_Area,
                  {
                      {"latitude nan", NaN, 0.0, CYEQ_LAT_ERROR},
                      {"longitude nan", 0.0, NaN, CYEQ_LON_ERROR},
                      {"both", 2.0, 7.0, CYEQ_LAT_ERROR | CYEQ_LON_ERROR},
                  });
  Expect_Refusals(Convert_Cylindrical_Equal_Area_To_Geodetic,
                  {
                      {"easting nan", NaN, 0.0, CYEQ_EASTING_ERROR},
                      {"past the pole", 0.0, 6363886.0, CYEQ_NORTHING_ERROR},
                      {"northing nan", 0.0, NaN, CYEQ_NORTHING_ERROR},
                  });
}

// The window is the forward's image: its edges for the longitude differences
// -pi and pi (less one degree on the side a central meridian off 0 shortens),
// its northing limit the pole's.
TEST(CylindricalEqualArea, WindowIsTheForwardImage) {
  struct Case {
    const char* name;
    double central_meridian_deg, false_easting;
  } cases[] = {{"meridian 30", 30.0, 500000.0},
               {"meridian 0.5", 0.5, 0.0},
               {"meridian -60", -60.0, -1000.0},
               {"meridian 0", 0.0, 0.0}};
  const double one_degree = 0.017453292519943295;
  for (const auto& c : cases) {
    const double cm = c.central_meridian_deg * DEG_TO_RAD;
    ASSERT_EQ(
        Set_Cylindrical_Equal_Area_Parameters(WGS84_A, WGS84_F, 0.0, cm, c.false_easting, 0.0), 0u);
    const double west = cm > 0.0 ? -PI : -PI + (cm < 0.0 ? one_degree : 0.0);
    const double east = cm > 0.0 ? PI - one_degree : PI;
    for (double dlam : {west, east}) {
      double e, n, lat, lon;
      ASSERT_EQ(Convert_Geodetic_To_Cylindrical_Equal_Area(0.0, Wrap_Longitude(cm + dlam), &e, &n),
                0u);
      EXPECT_NEAR(e - c.false_easting, WGS84_A * dlam, 1e-6) << c.name;
      EXPECT_EQ(Convert_Cylindrical_Equal_Area_To_Geodetic(e, n, &lat, &lon), 0u) << c.name;
      const double beyond = e + (dlam < 0.0 ? -1e-3 : 1e-3);
      Expect_Refusals(Convert_Cylindrical_Equal_Area_To_Geodetic,
                      {{c.name, beyond, n, CYEQ_EASTING_ERROR}});
    }
  }
  // The pole's northing is the limit, and the limit gives the pole.
  ASSERT_EQ(Set_Cylindrical_Equal_Area_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, 0.0, 100.0), 0u);
  double e, n, lat, lon;
  ASSERT_EQ(Convert_Geodetic_To_Cylindrical_Equal_Area(-PI_OVER_2, 0.0, &e, &n), 0u);
  EXPECT_NEAR(n - 100.0, -6363885.33, 0.01);
  ASSERT_EQ(Convert_Cylindrical_Equal_Area_To_Geodetic(0.0, n, &lat, &lon), 0u);
  EXPECT_NEAR(lat, -PI_OVER_2, 5e-8);
  Expect_Refusals(Convert_Cylindrical_Equal_Area_To_Geodetic,
                  {{"a metre past the pole", 0.0, n - 1.0, CYEQ_NORTHING_ERROR}});
}

// Each pole's image is the window's northing edge, and the inverse takes it
// back to the pole, whatever the ellipsoid, standard parallel and false
// northing: q of a sine of -1 rounded past -qp, and the south pole's image
// fell outside the window in about one case in five.
TEST(CylindricalEqualArea, EachPolesImageIsInTheWindow) {
  const struct {
    double a, inv_f;
  } ellipsoids[] = {{WGS84_A, 1.0 / WGS84_F},
                    {6378206.4, 294.9786982},
                    {6378388.0, 297.0},
                    {6377563.396, 299.3249646},
                    {6378160.0, 298.25}};
  for (const auto& ellipsoid : ellipsoids) {
    for (double standard_parallel : {0.0, 0.3, -0.5, 1.0, 1.5}) {
      for (double false_northing : {0.0, -2000000.0, 100000.0, 3300000.0}) {
        const std::string where = std::to_string(ellipsoid.a) + " " +
                                  std::to_string(standard_parallel) + " " +
                                  std::to_string(false_northing);
        ASSERT_EQ(
            Set_Cylindrical_Equal_Area_Parameters(ellipsoid.a, 1.0 / ellipsoid.inv_f,
                                                  standard_parallel, 0.5, 0.0, false_northing),
            0u);
        for (double pole : {-PI_OVER_2, PI_OVER_2}) {
          double e, n, lat, lon;
          ASSERT_EQ(Convert_Geodetic_To_Cylindrical_Equal_Area(pole, 0.5, &e, &n), 0u) << where;
          ASSERT_EQ(Convert_Cylindrical_Equal_Area_To_Geodetic(e, n, &lat, &lon), 0u)
              << where << " " << pole;
          EXPECT_NEAR(lat, pole, 5e-8) << where;
        }
      }
    }
  }
}

// A polar standard parallel is accepted: k0 nearly 0 squeezes the eastings
// and stretches the northing limit.
TEST(CylindricalEqualArea, PolarStandardParallel) {
  ASSERT_EQ(Set_Cylindrical_Equal_Area_Parameters(WGS84_A, WGS84_F, PI_OVER_2, 0.0, 0.0, 0.0), 0u);
  double e, n, lat, lon;
  ASSERT_EQ(Convert_Geodetic_To_Cylindrical_Equal_Area(0.5, 1.0, &e, &n), 0u);
  EXPECT_LT(std::fabs(e), 1e-6);
  EXPECT_GT(n, 1e20);
  ASSERT_EQ(Convert_Cylindrical_Equal_Area_To_Geodetic(0.0, n, &lat, &lon), 0u);
  EXPECT_NEAR(lat, 0.5, 1e-9);
}

}  // namespace
}  // namespace graticule
