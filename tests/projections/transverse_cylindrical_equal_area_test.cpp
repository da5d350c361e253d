#include "projections/transverse_cylindrical_equal_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Ellipsoid.hpp>
#endif

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");

struct Setting {
  const char* name;
  double a, inv_f, origin_latitude, central_meridian, false_easting, false_northing, k0;
};

const Setting SETTINGS[] = {
    {"wgs84_initial", WGS84_A, 1.0 / WGS84_F, 0.0, 0.0, 0.0, 0.0, 1.0},
    {"clarke1866_k2", 6378206.4, 294.9786982, 30.0 * DEG_TO_RAD, 30.0 * DEG_TO_RAD, 500000.0,
     -2000000.0, 2.0},
    {"international_k03", 6378388.0, 297.0, -45.0 * DEG_TO_RAD, -100.0 * DEG_TO_RAD, -300000.0,
     100000.0, 0.3},
    {"wgs84_k3", WGS84_A, 1.0 / WGS84_F, 0.0, 0.0, 0.0, 0.0, 3.0},
};

uint32_t Set(const Setting& s) {
  return Set_Transverse_Cylindrical_Equal_Area_Parameters(s.a, 1.0 / s.inv_f, s.origin_latitude,
                                                          s.central_meridian, s.false_easting,
                                                          s.false_northing, s.k0);
}

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
// The peers' forward of a setting; `sphere` is PROJ's projection of the unit
// sphere with the setting's central meridian and k0 (see below).
void Peer_Forward(const Setting& s, const Proj_Peer& sphere, double phi, double lam,
                  double* easting, double* northing) {
  const GeographicLib::Ellipsoid ellipsoid(s.a, 1.0 / s.inv_f);
  const double e2 = ellipsoid.EccentricitySq();
  double x1, y1;
  sphere.Forward(ellipsoid.AuthalicLatitude(phi * RAD_TO_DEG) * DEG_TO_RAD, lam, &x1, &y1);
  const double beta_c = y1 / s.k0;
  const double phi_c = ellipsoid.InverseAuthalicLatitude(beta_c * RAD_TO_DEG) * DEG_TO_RAD;
  const double sin_phi_c = std::sin(phi_c);
  *easting = s.a * x1 * std::cos(phi_c) /
                 (std::cos(beta_c) * std::sqrt(1.0 - e2 * sin_phi_c * sin_phi_c)) +
             s.false_easting;
  *northing = s.k0 * (ellipsoid.MeridianDistance(phi_c * RAD_TO_DEG) -
                      ellipsoid.MeridianDistance(s.origin_latitude * RAD_TO_DEG)) +
              s.false_northing;
}
#endif

// PROJ has the transverse cylindrical equal-area projection of the sphere
// only. The ellipsoidal one is the spherical one applied to the authalic
// latitude (giving beta_c and cos beta sin dlam / k0), with the northing the
// meridian distance of the geodetic latitude of beta_c and the easting scaled
// by that latitude's parallel over beta_c's. The test takes the authalic
// latitudes and meridian distances from GeographicLib, the rotation from
// PROJ, and compares within the reach of the module's series (a few
// millimetres, times k0 in northing). Within 90 degrees of the central
// meridian the two agree on the branch of beta_c. Towards the poles and the
// equator's points a quarter turn away the inverse loses digits, so the
// grids stop short of them.
TEST(TransverseCylindricalEqualArea, MatchesPeersAndRoundTrips) {
  for (const Setting& s : SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    Expect_Round_Trip(Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area,
                      Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic, s.central_meridian,
                      {-89.0, 89.0, 0.5, -85.0, 85.0, 0.5}, 1e-2);
#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
    Proj_Peer sphere("+proj=tcea +R=1 +lon_0=" + Number(s.central_meridian * RAD_TO_DEG) +
                     " +k_0=" + Number(s.k0));
    if (!sphere.Usable()) GTEST_SKIP() << "PROJ not available";
    For_Each_Grid_Point(
        {-87.5, 87.5, 7.5, -85.0, 85.0, 8.5}, s.central_meridian,
        [&](double phi, double lam, const std::string& where) {
          double reference_e, reference_n;
          Peer_Forward(s, sphere, phi, lam, &reference_e, &reference_n);
          double e, n, lat, lon;
          ASSERT_EQ(Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(phi, lam, &e, &n), 0u);
          EXPECT_NEAR(e, reference_e, 1e-2) << where;
          EXPECT_NEAR(n, reference_n, 1e-2) << where;
          ASSERT_EQ(Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(reference_e, reference_n,
                                                                          &lat, &lon),
                    0u);
          Expect_Same_Point(lat, lon, phi, lam, 1e-2, where);
        });
#else
    GTEST_SKIP() << "GeographicLib not available";
#endif
  }
}

TEST(TransverseCylindricalEqualArea, RefusesOutOfRangeValues) {
  ASSERT_EQ(
      Set_Transverse_Cylindrical_Equal_Area_Parameters(WGS84_A, WGS84_F, 0.3, 0.5, 10.0, 20.0, 2.0),
      0u);
  Expect_Setter_Refusals(
      [](double a, double f, double lat0, double k0) {
        return Set_Transverse_Cylindrical_Equal_Area_Parameters(a, f, lat0, 0.0, 1.0, 2.0, k0);
      },
      {
          {"a nan", NaN, WGS84_F, 0.0, 1.0, TCEA_A_ERROR},
          {"1/f 249", WGS84_A, 1.0 / 249.0, 0.0, 1.0, TCEA_INV_F_ERROR},
          {"origin nan", WGS84_A, WGS84_F, NaN, 1.0, TCEA_ORIGIN_LAT_ERROR},
          {"k0 0.29", WGS84_A, WGS84_F, 0.0, 0.29, TCEA_SCALE_FACTOR_ERROR},
          {"k0 3.01", WGS84_A, WGS84_F, 0.0, 3.01, TCEA_SCALE_FACTOR_ERROR},
          {"k0 nan", WGS84_A, WGS84_F, 0.0, NaN, TCEA_SCALE_FACTOR_ERROR},
          {"all but the meridian", 0.0, 0.0, 3.0, 0.0,
           TCEA_A_ERROR | TCEA_INV_F_ERROR | TCEA_ORIGIN_LAT_ERROR | TCEA_SCALE_FACTOR_ERROR},
      });
  EXPECT_EQ(
      Set_Transverse_Cylindrical_Equal_Area_Parameters(WGS84_A, WGS84_F, 0.0, NaN, 0.0, 0.0, 1.0),
      TCEA_CENT_MER_ERROR);
  double a, f, lat0, cm, fe, fn, k0;
  Get_Transverse_Cylindrical_Equal_Area_Parameters(&a, &f, &lat0, &cm, &fe, &fn, &k0);
  EXPECT_EQ(lat0, 0.3);
  EXPECT_EQ(k0, 2.0);
  for (double bound : {0.3, 3.0}) {
    EXPECT_EQ(Set_Transverse_Cylindrical_Equal_Area_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, 0.0, 0.0,
                                                               bound),
              0u);
  }

  Expect_Refusals(Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area,
                  {
                      {"latitude nan", NaN, 0.0, TCEA_LAT_ERROR},
                      {"longitude nan", 0.0, NaN, TCEA_LON_ERROR},
                  });
  Expect_Refusals(Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic,
                  {
                      {"easting nan", NaN, 0.0, TCEA_EASTING_ERROR},
                      {"northing nan", 0.0, NaN, TCEA_NORTHING_ERROR},
                  });
}

// The inverse's window follows the ellipsoid and k0: it spans the images of
// the two poles, and eastings out to 1.0032 a / k0. A fixed easting window
// and a northing window found from one pole's image refused the false origin
// itself at k0 = 3 and everything north of the origin latitude at k0 = 2.
TEST(TransverseCylindricalEqualArea, WindowFollowsEllipsoidAndScaleFactor) {
  const double fe = 200000.0, fn = -100000.0;
  for (const Setting& s : SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set_Transverse_Cylindrical_Equal_Area_Parameters(
                  s.a, 1.0 / s.inv_f, s.origin_latitude, s.central_meridian, fe, fn, s.k0),
              0u);
    double lat, lon, e, n;
    ASSERT_EQ(Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(fe, fn, &lat, &lon), 0u);
    EXPECT_NEAR(lat, s.origin_latitude, 1e-9);
    EXPECT_NEAR(lon, Wrap_Longitude(s.central_meridian), 1e-12);
    double edge_northing[2];
    for (int i = 0; i < 2; ++i) {
      const double pole = i == 0 ? -PI_OVER_2 : PI_OVER_2;
      ASSERT_EQ(
          Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(pole, s.central_meridian, &e, &n),
          0u);
      edge_northing[i] = n;
      ASSERT_EQ(Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(e, n, &lat, &lon), 0u);
      EXPECT_NEAR(lat, pole, 1e-7);
    }
    if (s.k0 == 1.0 && s.origin_latitude == 0.0) {
      EXPECT_NEAR(edge_northing[0], fn - 10001965.73, 0.01);
      EXPECT_NEAR(edge_northing[1], fn + 10001965.73, 0.01);
    }
    const double easting_edge = 6398628.0 / 6378137.0 * s.a / s.k0;
    EXPECT_EQ(
        Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(fe + easting_edge, fn, &lat, &lon),
        0u);
    Expect_Refusals(
        Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic,
        {
            {"south of the south pole", fe, edge_northing[0] - 1e-3, TCEA_NORTHING_ERROR},
            {"north of the north pole", fe, edge_northing[1] + 1e-3, TCEA_NORTHING_ERROR},
            {"east of the window", fe + easting_edge + 1e-3, fn, TCEA_EASTING_ERROR},
            {"west of the window", fe - easting_edge - 1e-3, fn, TCEA_EASTING_ERROR},
        });
  }
}

// On WGS 84 the easting window is 6398628 m / k0 about the false easting,
// bounds included. Scaled as 6398628 / 6378137 * a / k0 the half-width
// rounded one ulp short, and the edge itself was refused.
TEST(TransverseCylindricalEqualArea, EastingEdgeOnWgs84IsInside) {
  struct Case {
    const char* name;
    double k0, false_easting, half_width;
  } cases[] = {
      {"k0 1", 1.0, 0.0, 6398628.0},
      {"k0 1, false easting", 1.0, 200000.0, 6398628.0},
      {"k0 2", 2.0, 0.0, 3199314.0},
      {"k0 3", 3.0, -50000.0, 2132876.0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Transverse_Cylindrical_Equal_Area_Parameters(WGS84_A, WGS84_F, 0.0, 0.0,
                                                               c.false_easting, 0.0, c.k0),
              0u);
    for (double side : {-1.0, 1.0}) {
      const double edge = c.false_easting + side * c.half_width;
      double lat, lon;
      EXPECT_EQ(Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(edge, 0.0, &lat, &lon), 0u)
          << c.name << " " << side;
      Expect_Refusals(Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic,
                      {{c.name, std::nextafter(edge, side * INFINITY), 0.0, TCEA_EASTING_ERROR}});
    }
  }
}

// Each pole maps to one point, that of the central meridian, and back. The
// north pole was taken exactly, the south pole through q / qp, which rounds
// short of -1 and moved its image by up to 0.2 m with the longitude.
TEST(TransverseCylindricalEqualArea, EachPoleMapsToOnePoint) {
  for (const Setting& s : SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    for (double pole : {-PI_OVER_2, PI_OVER_2}) {
      double pole_e, pole_n, lat, lon;
      ASSERT_EQ(Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(pole, s.central_meridian,
                                                                      &pole_e, &pole_n),
                0u);
      EXPECT_NEAR(pole_e, s.false_easting, 1e-9);
      for (double dlon : {-89.5, -45.0, 10.0, 89.0}) {
        const double lam = Wrap_Longitude(s.central_meridian + dlon * DEG_TO_RAD);
        double e, n;
        ASSERT_EQ(Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(pole, lam, &e, &n), 0u);
        EXPECT_NEAR(e, pole_e, 1e-6) << dlon;
        EXPECT_NEAR(n, pole_n, 1e-6) << dlon;
      }
      // The inverse's arcsine near 1 puts the pole back within 0.2 m.
      ASSERT_EQ(Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(pole_e, pole_n, &lat, &lon),
                0u);
      EXPECT_NEAR(lat, pole, 5e-8);
    }
  }
}

// Near the poles the authalic latitude's sine, q / qp, and the inverse's
// sin beta_c cos psi lie next to 1, and their arcsines kept half the
// digits: points a hair from a pole moved by up to 0.2 m on the map, and
// the inverse put points a metre to a few hundred metres from the pole up to
// 180 m away. The module meets the peers there as elsewhere, and its
// inverse brings its images back.
TEST(TransverseCylindricalEqualArea, PointsNearThePolesKeepTheirPlace) {
#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
  for (const Setting& s : SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    Proj_Peer sphere("+proj=tcea +R=1 +lon_0=" + Number(s.central_meridian * RAD_TO_DEG) +
                     " +k_0=" + Number(s.k0));
    if (!sphere.Usable()) GTEST_SKIP() << "PROJ not available";
    for (double colatitude : {1e-2, 1e-4, 1e-6, 1e-8, 1e-10, 1e-13}) {
      for (double pole : {-PI_OVER_2, PI_OVER_2}) {
        const double phi = pole - std::copysign(colatitude, pole);
        for (double dlon : {-85.0, -60.0, -10.0, 30.0, 80.0}) {
          const double lam = Wrap_Longitude(s.central_meridian + dlon * DEG_TO_RAD);
          const std::string where = std::to_string(phi) + " " + std::to_string(dlon);
          double reference_e, reference_n, e, n, lat, lon;
          Peer_Forward(s, sphere, phi, lam, &reference_e, &reference_n);
          ASSERT_EQ(Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(phi, lam, &e, &n), 0u);
          EXPECT_NEAR(e, reference_e, 1e-3) << where;
          EXPECT_NEAR(n, reference_n, 1e-3 * s.k0) << where;
          // The peers' pole lies a fraction of a millimetre beyond the
          // window, by the reach of the series; the inverse takes the
          // module's own image.
          ASSERT_EQ(Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(e, n, &lat, &lon), 0u)
              << where;
          Expect_Same_Point(lat, lon, phi, lam, 1e-3, where);
        }
      }
    }
  }
#else
  GTEST_SKIP() << "GeographicLib not available";
#endif
}

// The warning looks at the longitude difference once wrapped into [-pi, pi]:
// 350 degrees east is 10 degrees west and gets none, where the unwrapped
// difference warned. Warned points still convert.
TEST(TransverseCylindricalEqualArea, WarningTestsTheWrappedDifference) {
  struct Case {
    const char* name;
    double central_meridian_deg, longitude_deg, same_as_deg;
    uint32_t bits;
  } cases[] = {
      {"350 east is 10 west", 0.0, 350.0, -10.0, 0},
      {"across the antimeridian", -170.0, 175.0, -185.0, 0},
      {"a quarter turn east", 20.0, 110.0, 110.0, TCEA_LON_WARNING},
      {"a quarter turn west, wrapped", 170.0, -280.0 + 360.0, 80.0, TCEA_LON_WARNING},
      {"beyond a quarter turn", 0.0, 200.0, -160.0, TCEA_LON_WARNING},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Set_Transverse_Cylindrical_Equal_Area_Parameters(
                  WGS84_A, WGS84_F, 0.2, c.central_meridian_deg * DEG_TO_RAD, 1000.0, 0.0, 1.5),
              0u);
    double e, n, same_e, same_n;
    EXPECT_EQ(Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(
                  0.5, c.longitude_deg * DEG_TO_RAD, &e, &n),
              c.bits)
        << c.name;
    Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(
        0.5, Wrap_Longitude(c.same_as_deg * DEG_TO_RAD), &same_e, &same_n);
    EXPECT_NEAR(e, same_e, 1e-6) << c.name;
    EXPECT_NEAR(n, same_n, 1e-6) << c.name;
  }
}

}  // namespace
}  // namespace graticule
