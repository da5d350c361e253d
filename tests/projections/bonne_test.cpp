#include "projections/bonne.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_test_support.h"
#include "projections/sinusoidal.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");

struct Setting {
  const char* name;
  double a, inv_f, origin_latitude, central_meridian, false_easting, false_northing;
};

const Setting SETTINGS[] = {
    {"wgs84_initial", WGS84_A, 1.0 / WGS84_F, PI_OVER_4, 0.0, 0.0, 0.0},
    {"clarke1866_southern", 6378206.4, 294.9786982, -45.0 * DEG_TO_RAD, 30.0 * DEG_TO_RAD, 500000.0,
     0.0},
    {"international_60", 6378388.0, 297.0, 60.0 * DEG_TO_RAD, -100.0 * DEG_TO_RAD, -300000.0,
     100000.0},
};

uint32_t Set(const Setting& s) {
  return Set_Bonne_Parameters(s.a, 1.0 / s.inv_f, s.origin_latitude, s.central_meridian,
                              s.false_easting, s.false_northing);
}

// PROJ's ellipsoidal inverse does not take a southern cone. A southern cone
// with a false northing of 0 is the northern one reflected in the equator, so
// the test reflects the module's southern cone and compares it with PROJ's
// northern one.
uint32_t Reflected_Forward(double latitude, double longitude, double* easting, double* northing) {
  const uint32_t bits = Convert_Geodetic_To_Bonne(-latitude, longitude, easting, northing);
  *northing = -*northing;
  return bits;
}

uint32_t Reflected_Inverse(double easting, double northing, double* latitude, double* longitude) {
  const uint32_t bits = Convert_Bonne_To_Geodetic(easting, -northing, latitude, longitude);
  *latitude = -*latitude;
  return bits;
}

std::string Proj_Definition(const Setting& s) {
  return "+proj=bonne +a=" + Number(s.a) + " +rf=" + Number(s.inv_f) +
         " +lat_1=" + Number(std::fabs(s.origin_latitude) * RAD_TO_DEG) +
         " +lon_0=" + Number(s.central_meridian * RAD_TO_DEG) + " +x_0=" + Number(s.false_easting) +
         " +y_0=" + Number(s.false_northing);
}

// PROJ sums the meridian distance and its inverse to higher order than the
// series to e^6 and e1^4; they agree to a few millimetres. The round trip
// covers the whole globe, poles and the opposite meridian included.
TEST(Bonne, MatchesProjAndRoundTrips) {
  for (const Setting& s : SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    Expect_Round_Trip(Convert_Geodetic_To_Bonne, Convert_Bonne_To_Geodetic, s.central_meridian,
                      {-90.0, 90.0, 0.5, -180.0, 180.0, 2.5}, 3e-3);
    Proj_Peer peer(Proj_Definition(s));
    if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
    const bool southern = s.origin_latitude < 0.0;
    Expect_Matches_Peer(southern ? Reflected_Forward : Convert_Geodetic_To_Bonne,
                        southern ? Reflected_Inverse : Convert_Bonne_To_Geodetic, peer,
                        s.central_meridian, {-90.0, 90.0, 7.5, -180.0, 180.0, 15.0}, 3e-3);
  }
}

TEST(Bonne, RefusesOutOfRangeValues) {
  ASSERT_EQ(Set_Bonne_Parameters(WGS84_A, WGS84_F, 0.3, 0.5, 10.0, 20.0), 0u);
  Expect_Setter_Refusals(
      [](double a, double f, double lat0, double cm) {
        return Set_Bonne_Parameters(a, f, lat0, cm, 1.0, 2.0);
      },
      {
          {"a negative", -1.0, WGS84_F, 0.3, 0.0, BONN_A_ERROR},
          {"1/f 351", WGS84_A, 1.0 / 351.0, 0.3, 0.0, BONN_INV_F_ERROR},
          {"origin above pi/2", WGS84_A, WGS84_F, PI_OVER_2 + 1e-12, 0.0, BONN_ORIGIN_LAT_ERROR},
          {"origin nan", WGS84_A, WGS84_F, NaN, 0.0, BONN_ORIGIN_LAT_ERROR},
          {"meridian nan", WGS84_A, WGS84_F, 0.3, NaN, BONN_CENT_MER_ERROR},
          {"all four", NaN, NaN, -2.0, 7.0,
           BONN_A_ERROR | BONN_INV_F_ERROR | BONN_ORIGIN_LAT_ERROR | BONN_CENT_MER_ERROR},
      });
  double a, f, lat0, cm, fe, fn;
  Get_Bonne_Parameters(&a, &f, &lat0, &cm, &fe, &fn);
  EXPECT_EQ(lat0, 0.3);
  EXPECT_EQ(fn, 20.0);

  ASSERT_EQ(Set_Bonne_Parameters(WGS84_A, WGS84_F, PI_OVER_4, 0.0, 0.0, 0.0), 0u);
  Expect_Refusals(Convert_Geodetic_To_Bonne,
                  {
                      {"latitude nan", NaN, 0.0, BONN_LAT_ERROR},
                      {"longitude below -pi", 0.0, -PI - 1e-12, BONN_LON_ERROR},
                      {"both nan", NaN, NaN, BONN_LAT_ERROR | BONN_LON_ERROR},
                  });
  Expect_Refusals(Convert_Bonne_To_Geodetic,
                  {
                      {"easting beyond window", 20027475.0, 0.0, BONN_EASTING_ERROR},
                      {"northing beyond window", 0.0, -20003933.0, BONN_NORTHING_ERROR},
                      {"both nan", NaN, NaN, BONN_EASTING_ERROR | BONN_NORTHING_ERROR},
                  });
}

TEST(Bonne, OriginAndPoles) {
  const double fe = 500000.0, fn = 1000000.0;
  struct Case {
    const char* name;
    double origin_latitude, latitude, longitude;
  } cases[] = {
      {"origin of the initial cone", PI_OVER_4, PI_OVER_4, 0.0},
      {"north polar apex", PI_OVER_2, PI_OVER_2, 2.0},
      {"south polar apex", -PI_OVER_2, -PI_OVER_2, -1.0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Set_Bonne_Parameters(WGS84_A, WGS84_F, c.origin_latitude, 0.0, fe, fn), 0u);
    double e, n;
    ASSERT_EQ(Convert_Geodetic_To_Bonne(c.latitude, c.longitude, &e, &n), 0u) << c.name;
    EXPECT_NEAR(e, fe, 1e-8) << c.name;
    EXPECT_NEAR(n, fn, 1e-8) << c.name;
  }
  double lat, lon;
  ASSERT_EQ(Set_Bonne_Parameters(WGS84_A, WGS84_F, PI_OVER_4, 0.0, fe, fn), 0u);
  ASSERT_EQ(Convert_Bonne_To_Geodetic(fe, fn, &lat, &lon), 0u);
  EXPECT_NEAR(lat, PI_OVER_4, 1e-10);
  EXPECT_EQ(lon, 0.0);
  ASSERT_EQ(Convert_Bonne_To_Geodetic(fe + 20027474.0, fn, &lat, &lon), 0u);
}

// Points a hair from a pole keep their longitude through the inverse, to the
// reach of the series: within 1e-5 of the pole, where the cone's apex may
// lie, the inverse took the central meridian and put points up to 200 m off.
TEST(Bonne, PointsNearThePolesKeepTheirLongitude) {
  for (const Setting& s : SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    for (double colatitude : {9e-6, 1e-7, 1e-9}) {
      for (double pole : {-PI_OVER_2, PI_OVER_2}) {
        const double phi = pole - std::copysign(colatitude, pole);
        for (double dlon : {-170.0, -60.0, 45.0, 120.0, 180.0}) {
          const double lam = Wrap_Longitude(s.central_meridian + dlon * DEG_TO_RAD);
          const std::string where = std::to_string(phi) + " " + std::to_string(dlon);
          double e, n, lat, lon;
          ASSERT_EQ(Convert_Geodetic_To_Bonne(phi, lam, &e, &n), 0u) << where;
          ASSERT_EQ(Convert_Bonne_To_Geodetic(e, n, &lat, &lon), 0u) << where;
          Expect_Same_Point(lat, lon, phi, lam, 3e-3, where);
        }
      }
    }
  }
}

// Near the equator the cone's apex recedes without bound: an origin latitude
// of 1e-12 puts it 6e18 m away, where the parallels differ from the
// sinusoidal projection's straight lines by less than 0.1 mm, and any tiny
// origin latitude round-trips. Subtracting the apex distance from itself
// would lose metres to kilometres.
TEST(Bonne, TinyOriginLatitudesKeepTheirDigits) {
  const double a = 6378206.4, f = 1.0 / 294.9786982, cm = 30.0 * DEG_TO_RAD;
  const double fe = 500000.0, fn = -2000000.0;
  ASSERT_EQ(Set_Sinusoidal_Parameters(a, f, cm, fe, fn), 0u);
  for (double origin_latitude : {1e-12, -1e-12}) {
    SCOPED_TRACE(origin_latitude);
    ASSERT_EQ(Set_Bonne_Parameters(a, f, origin_latitude, cm, fe, fn), 0u);
    For_Each_Grid_Point({-89.0, 89.0, 4.0, -180.0, 180.0, 7.5}, cm,
                        [](double phi, double lam, const std::string& where) {
                          double be, bn, se, sn;
                          ASSERT_EQ(Convert_Geodetic_To_Bonne(phi, lam, &be, &bn), 0u) << where;
                          ASSERT_EQ(Convert_Geodetic_To_Sinusoidal(phi, lam, &se, &sn), 0u);
                          EXPECT_NEAR(be, se, 1e-3) << where;
                          EXPECT_NEAR(bn, sn, 1e-3) << where;
                        });
  }
  for (double origin_latitude : {1e-5, -1e-7, 1e-9, -1e-12}) {
    SCOPED_TRACE(origin_latitude);
    ASSERT_EQ(Set_Bonne_Parameters(a, f, origin_latitude, cm, fe, fn), 0u);
    // The window's fixed easting cuts off the equator's ends at +-180.
    Expect_Round_Trip(Convert_Geodetic_To_Bonne, Convert_Bonne_To_Geodetic, cm,
                      {-89.0, 89.0, 2.0, -175.0, 175.0, 5.0}, 3e-3);
  }
}

// At an origin latitude of 0 the module sets the Sinusoidal module and gives
// its results and its window.
TEST(Bonne, OriginLatitudeZeroIsSinusoidal) {
  const double cm = 10.0 * DEG_TO_RAD, fe = 200000.0, fn = -50000.0;
  const double a = 6378206.4, f = 1.0 / 294.9786982;
  ASSERT_EQ(Set_Bonne_Parameters(a, f, 0.0, cm, fe, fn), 0u);
  double sa, sf, scm, sfe, sfn;
  Get_Sinusoidal_Parameters(&sa, &sf, &scm, &sfe, &sfn);
  EXPECT_EQ(sa, a);
  EXPECT_EQ(sf, f);
  EXPECT_EQ(scm, cm);
  EXPECT_EQ(sfe, fe);
  EXPECT_EQ(sfn, fn);
  For_Each_Grid_Point({-90.0, 90.0, 15.0, -170.0, 170.0, 20.0}, cm,
                      [](double phi, double lam, const std::string& where) {
                        double be, bn, se, sn, blat, blon, slat, slon;
                        ASSERT_EQ(Convert_Geodetic_To_Bonne(phi, lam, &be, &bn), 0u) << where;
                        ASSERT_EQ(Convert_Geodetic_To_Sinusoidal(phi, lam, &se, &sn), 0u);
                        EXPECT_EQ(be, se) << where;
                        EXPECT_EQ(bn, sn) << where;
                        ASSERT_EQ(Convert_Bonne_To_Geodetic(be, bn, &blat, &blon), 0u) << where;
                        ASSERT_EQ(Convert_Sinusoidal_To_Geodetic(se, sn, &slat, &slon), 0u);
                        EXPECT_EQ(blat, slat) << where;
                        EXPECT_EQ(blon, slon) << where;
                      });
  double lat, lon;
  EXPECT_EQ(Convert_Bonne_To_Geodetic(fe + 19926189.0, fn, &lat, &lon), 0u);
  Expect_Refusals(Convert_Bonne_To_Geodetic,
                  {{"past the short side", fe + 19926190.0, fn, BONN_EASTING_ERROR},
                   {"past the sinusoidal northing", fe, fn + 10001967.0, BONN_NORTHING_ERROR}});
}

}  // namespace
}  // namespace graticule
