#include "projections/van_der_grinten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");
const double PI_RA = PI * 6371007.1810824;

uint32_t Set(const Basic_Setting& s) {
  return Set_Van_der_Grinten_Parameters(s.a, 1.0 / s.inv_f, s.central_meridian, s.false_easting,
                                        s.false_northing);
}

// PROJ's vandg has the same forward and cubic inverse. Points on the bounding
// meridian lie on the world circle, where the inverse may give the pole; the
// grids stop a degree short of it. The cubic loses digits towards the poles;
// the round trip holds to 1e-6 degrees (0.1 m).
TEST(VanDerGrinten, MatchesProjAndRoundTrips) {
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    Expect_Round_Trip(Convert_Geodetic_To_Van_der_Grinten, Convert_Van_der_Grinten_To_Geodetic,
                      s.central_meridian, {-90.0, 90.0, 0.5, -179.0, 179.0, 1.0}, 0.1);
    Proj_Peer peer(Sphere_Definition("vandg", s));
    if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
    Expect_Matches_Peer(Convert_Geodetic_To_Van_der_Grinten, Convert_Van_der_Grinten_To_Geodetic,
                        peer, s.central_meridian, {-90.0, 90.0, 5.0, -179.0, 179.0, 11.0}, 1e-3);
  }
}

TEST(VanDerGrinten, RefusesOutOfRangeValues) {
  ASSERT_EQ(Set_Van_der_Grinten_Parameters(WGS84_A, WGS84_F, 0.5, 10.0, 20.0), 0u);
  Expect_Setter_Refusals(
      [](double a, double f, double cm, double) {
        return Set_Van_der_Grinten_Parameters(a, f, cm, 1.0, 2.0);
      },
      {
          {"a nan", NaN, WGS84_F, 0.0, 0, GRIN_A_ERROR},
          {"f nan", WGS84_A, NaN, 0.0, 0, GRIN_INV_F_ERROR},
          {"meridian nan", WGS84_A, WGS84_F, NaN, 0, GRIN_CENT_MER_ERROR},
          {"all three", 0.0, 0.0, 6.3, 0, GRIN_A_ERROR | GRIN_INV_F_ERROR | GRIN_CENT_MER_ERROR},
      });
  double a, f, cm, fe, fn;
  Get_Van_der_Grinten_Parameters(&a, &f, &cm, &fe, &fn);
  EXPECT_EQ(cm, 0.5);
  EXPECT_EQ(fe, 10.0);
  Expect_Refusals(
      Convert_Geodetic_To_Van_der_Grinten,
      {{"latitude nan", NaN, 0.0, GRIN_LAT_ERROR}, {"longitude nan", 0.0, NaN, GRIN_LON_ERROR}});
  // The circle is tested only inside the square.
  const double corner = 0.8 * PI_RA;
  Expect_Refusals(Convert_Van_der_Grinten_To_Geodetic,
                  {{"easting nan", NaN, 20.0, GRIN_EASTING_ERROR},
                   {"northing nan", 10.0, NaN, GRIN_NORTHING_ERROR},
                   {"east of the square", 10.0 + PI_RA + 0.02, 20.0, GRIN_EASTING_ERROR},
                   {"outside both", 10.0 - PI_RA - 1.0, 20.0 + PI_RA + 1.0,
                    GRIN_EASTING_ERROR | GRIN_NORTHING_ERROR},
                   {"in the square's corner", 10.0 + corner, 20.0 - corner, GRIN_RADIUS_ERROR}});
}

// The values a map of the initial sphere shows (offsets from the false
// origin), and the circle's edge.
TEST(VanDerGrinten, KnownPoints) {
  struct Case {
    const char* name;
    double fe, fn, latitude_deg, longitude_deg, dx, dy, tolerance;
  } cases[] = {
      {"origin", 300.0, 400.0, 0.0, 0.0, 0.0, 0.0, 0.0},
      {"opposite meridian", 0.0, 0.0, 0.0, 180.0, 20015109.35605638, 0.0, 1e-6},
      {"north pole", 0.0, 0.0, 90.0, 37.0, 0.0, PI_RA, 1e-6},
      {"south pole off origin", 500000.0, 1000000.0, -90.0, -120.0, 0.0, -PI_RA, 1e-6},
      {"45 north, 90 east", 0.0, 0.0, 45.0, 90.0, 9353473.39, 5683392.37, 0.005},
      {"45 south, 90 west", 100.0, 200.0, -45.0, -90.0, -9353473.39, -5683392.37, 0.005},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Set_Van_der_Grinten_Parameters(WGS84_A, WGS84_F, 0.0, c.fe, c.fn), 0u);
    double e, n;
    ASSERT_EQ(Convert_Geodetic_To_Van_der_Grinten(c.latitude_deg * DEG_TO_RAD,
                                                  c.longitude_deg * DEG_TO_RAD, &e, &n),
              0u)
        << c.name;
    EXPECT_NEAR(e - c.fe, c.dx, c.tolerance) << c.name;
    EXPECT_NEAR(n - c.fn, c.dy, c.tolerance) << c.name;
  }
  // Inside the square, 2 cm beyond the world circle.
  ASSERT_EQ(Set_Van_der_Grinten_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, 0.0), 0u);
  const double r = (PI_RA + 0.02) / std::sqrt(2.0);
  double lat, lon;
  EXPECT_EQ(Convert_Van_der_Grinten_To_Geodetic(r, r, &lat, &lon), GRIN_RADIUS_ERROR);
  EXPECT_EQ(Convert_Van_der_Grinten_To_Geodetic(0.0, PI_RA, &lat, &lon), 0u);
  EXPECT_NEAR(lat, PI_OVER_2, 1e-7);  // the cubic loses digits at the pole
  EXPECT_EQ(lon, 0.0);
}

// Near the origin the map is the plane tangent to the sphere: x = Ra dlam and
// y = Ra phi up to terms of relative size phi^2 + dlam^2. Points a few
// micrometres to a few kilometres off the axes keep that and come back to
// within a nanometre, on both sides of the central meridian and the equator.
TEST(VanDerGrinten, KeepsItsDigitsNearTheAxes) {
  const double ra = 6371007.1810824;
  ASSERT_EQ(Set_Van_der_Grinten_Parameters(WGS84_A, WGS84_F, 0.3, 1000.0, 2000.0), 0u);
  for (double m : {1e-3, 1e-5, 1e-7, 1e-9, 1e-11}) {
    for (int sign : {1, -1}) {
      SCOPED_TRACE(::testing::Message() << "offset " << sign * m);
      const double phi = sign * m, dlam = -sign * 0.7 * m;
      double e, n;
      ASSERT_EQ(Convert_Geodetic_To_Van_der_Grinten(phi, 0.3 + dlam, &e, &n), 0u);
      const double second_order = ra * m * m * m + 1e-9;
      EXPECT_NEAR(e - 1000.0, ra * dlam, second_order);
      EXPECT_NEAR(n - 2000.0, ra * phi, second_order);
      double lat, lon;
      ASSERT_EQ(Convert_Van_der_Grinten_To_Geodetic(e, n, &lat, &lon), 0u);
      EXPECT_NEAR((lat - phi) * ra, 0.0, 1e-9);
      EXPECT_NEAR((lon - 0.3 - dlam) * ra, 0.0, 1e-9);
    }
  }
}

// Towards a pole the map stretches without bound: a point 1e-5 from the pole
// (64 m) lies some 20 to 100 km off the central meridian's axis, where the
// forward put every point within 1e-5 of the pole, and the inverse gave
// such points the central meridian. The peer agrees to the millimetre; the
// inverse, whose cubic has a double root at the pole, brings the points
// back to within some centimetres.
TEST(VanDerGrinten, PointsNearThePolesLeaveTheAxis) {
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    Proj_Peer peer(Sphere_Definition("vandg", s));
    if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
    for (double colatitude : {9.9e-6, 1e-6, 1e-8}) {
      for (double pole : {-PI_OVER_2, PI_OVER_2}) {
        const double phi = pole - std::copysign(colatitude, pole);
        for (double dlam : {-3.1, -0.5, 2.0}) {
          const std::string where = std::to_string(phi) + " " + std::to_string(dlam);
          const double lam = Wrap_Longitude(s.central_meridian + dlam);
          double e, n, pe, pn, lat, lon;
          ASSERT_EQ(Convert_Geodetic_To_Van_der_Grinten(phi, lam, &e, &n), 0u) << where;
          peer.Forward(phi, lam, &pe, &pn);
          EXPECT_NEAR(e, pe, 1e-3) << where;
          EXPECT_NEAR(n, pn, 1e-3) << where;
          ASSERT_EQ(Convert_Van_der_Grinten_To_Geodetic(e, n, &lat, &lon), 0u) << where;
          Expect_Same_Point(lat, lon, phi, lam, 0.1, where);
        }
      }
    }
  }
}

// Near the equator two roots of the inverse's cubic in |latitude| / pi are of
// the size of Y, and the trigonometric solution, which takes them as
// differences of terms of the size of X^2, kept some 1e-8 of them: points a
// millimetre to some 100 km off the equator, a radian or more from the
// central meridian, came back up to 4 cm away. Towards the world circle the
// two roots meet.
TEST(VanDerGrinten, RoundTripsNearTheEquator) {
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    for (double m : {1e-2, 1e-3, 1e-5, 1e-7, 1e-9, 1e-12}) {
      for (double phi : {m, -m}) {
        for (double dlam : {-3.14, -2.0, 0.5, 1.0, 2.5, 3.0, 3.1}) {
          const std::string where = std::to_string(phi) + " " + std::to_string(dlam);
          const double lam = Wrap_Longitude(s.central_meridian + dlam);
          double e, n, lat, lon;
          ASSERT_EQ(Convert_Geodetic_To_Van_der_Grinten(phi, lam, &e, &n), 0u) << where;
          ASSERT_EQ(Convert_Van_der_Grinten_To_Geodetic(e, n, &lat, &lon), 0u) << where;
          Expect_Same_Point(lat, lon, phi, lam, 1e-3, where);
        }
      }
    }
  }
}

}  // namespace
}  // namespace graticule
