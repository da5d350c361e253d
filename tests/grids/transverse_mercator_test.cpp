#include "grids/transverse_mercator.h"

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/prepared_side.h"
#include "graticule/engine.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/TransverseMercatorExact.hpp>
#endif

namespace graticule {
namespace {

constexpr double MAX_LAT = 1.570621793869697;  // 89.99 degrees, the module's limit
constexpr double WGS84_INV_F = 298.257223563;

double Rad(double degrees) { return degrees * PI / 180.0; }

struct Projection {
  const char* name;
  double a;
  double inv_f;
  double origin_latitude;  // degrees
  double central_meridian;  // degrees
  double false_easting;
  double false_northing;
  double scale_factor;
};

const Projection PROJECTIONS[] = {
    {"utm-like", WGS84_A, WGS84_INV_F, 0.0, 9.0, 500000.0, 0.0, 0.9996},
    {"southern", WGS84_A, WGS84_INV_F, 0.0, 147.0, 500000.0, 10000000.0, 0.9996},
    {"national-grid", 6377563.396, 299.3249646, 49.0, -2.0, 400000.0, -100000.0, 0.9996012717},
    {"origin-south", 6378388.0, 297.0, -35.0, -60.0, 0.0, 0.0, 0.9},
};

// Within 3 degrees of the central meridian the series agrees with the exact
// projection to a small fraction of a millimetre. Farther out it drifts: on
// WGS 84 with scale 1, over latitudes -80 to 84, the worst forward
// difference is about 0.44 mm at 6 degrees and 8.3 mm at 9 degrees, and the
// inverse about 0.35 mm at 6 degrees and 14 mm at 9 degrees.
TEST(TransverseMercator, AgreesWithExactProjectionWithinThreeDegrees) {
#ifndef GRATICULE_HAVE_GEOGRAPHICLIB
  GTEST_SKIP() << "GeographicLib not available";
#else
  const double latitudes[] = {-80.0, -45.0, -5.0, 0.0, 12.5, 51.0, 70.0, 84.0};
  const double offsets[] = {-3.0, -1.7, -0.2, 0.0, 0.9, 2.4, 3.0};
  for (const Projection& p : PROJECTIONS) {
    ASSERT_EQ(Set_Transverse_Mercator_Parameters(p.a, 1.0 / p.inv_f, Rad(p.origin_latitude),
                                                 Rad(p.central_meridian), p.false_easting,
                                                 p.false_northing, p.scale_factor),
              0u);
    // The peer measures northings from the equator without a false origin:
    // shift them by the image of the origin and the false origin.
    const GeographicLib::TransverseMercatorExact peer(p.a, 1.0 / p.inv_f, p.scale_factor);
    double x0, y0;
    peer.Forward(p.central_meridian, p.origin_latitude, p.central_meridian, x0, y0);
    for (double lat : latitudes) {
      // The inverse window spans about 10,000 km of northing whatever the
      // origin: keep to points within it.
      if (std::fabs(lat - p.origin_latitude) > 80.0) continue;
      for (double offset : offsets) {
        const double lon = p.central_meridian + offset;
        double x, y;
        peer.Forward(p.central_meridian, lat, lon, x, y);
        const double peer_e = p.false_easting + x;
        const double peer_n = p.false_northing + y - y0;
        double e = 0, n = 0;
        Convert_Geodetic_To_Transverse_Mercator(Rad(lat), Rad(lon), &e, &n);
        EXPECT_NEAR(e, peer_e, 1e-3) << p.name << " " << lat << " " << lon;
        EXPECT_NEAR(n, peer_n, 1e-3) << p.name << " " << lat << " " << lon;

        double phi = 0, lam = 0;
        Convert_Transverse_Mercator_To_Geodetic(peer_e, peer_n, &phi, &lam);
        EXPECT_NEAR((phi - Rad(lat)) * p.a, 0.0, 1e-3) << p.name << " " << lat << " " << lon;
        EXPECT_NEAR(Wrap_Longitude(lam - Rad(lon)) * p.a * std::cos(Rad(lat)), 0.0, 1e-3)
            << p.name << " " << lat << " " << lon;
      }
    }
  }
#endif
}

TEST(TransverseMercator, SetterChecksInOrderAndKeepsParametersOnFailure) {
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.1, 0.2, 300.0, 400.0, 0.9),
            0u);
  struct Case {
    const char* name;
    double a, f, origin_latitude, central_meridian, scale_factor;
    uint32_t bits;
  } cases[] = {
      {"a zero", 0.0, WGS84_F, 0.0, 0.0, 1.0, TRANMERC_A_ERROR},
      {"flattening", WGS84_A, 1.0 / 249.0, 0.0, 0.0, 1.0, TRANMERC_INV_F_ERROR},
      {"origin beyond 89.99", WGS84_A, WGS84_F, std::nextafter(MAX_LAT, 2.0), 0.0, 1.0,
       TRANMERC_ORIGIN_LAT_ERROR},
      {"origin below -89.99", WGS84_A, WGS84_F, std::nextafter(-MAX_LAT, -2.0), 0.0, 1.0,
       TRANMERC_ORIGIN_LAT_ERROR},
      {"meridian beyond 2pi", WGS84_A, WGS84_F, 0.0, 6.3, 1.0, TRANMERC_CENT_MER_ERROR},
      {"scale below 0.3", WGS84_A, WGS84_F, 0.0, 0.0, 0.29, TRANMERC_SCALE_FACTOR_ERROR},
      {"scale above 3", WGS84_A, WGS84_F, 0.0, 0.0, 3.01, TRANMERC_SCALE_FACTOR_ERROR},
      {"all NaN", NAN, NAN, NAN, NAN, NAN, 0x01F0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Transverse_Mercator_Parameters(c.a, c.f, c.origin_latitude, c.central_meridian,
                                                 1.0, 2.0, c.scale_factor),
              c.bits)
        << c.name;
  }
  double a, f, lat0, lon0, fe, fn, k0;
  Get_Transverse_Mercator_Parameters(&a, &f, &lat0, &lon0, &fe, &fn, &k0);
  EXPECT_EQ(a, WGS84_A);
  EXPECT_EQ(lat0, 0.1);
  EXPECT_EQ(lon0, 0.2);
  EXPECT_EQ(fe, 300.0);
  EXPECT_EQ(fn, 400.0);
  EXPECT_EQ(k0, 0.9);
}

TEST(TransverseMercator, SetterAcceptsBoundsAndNormalisesTheMeridian) {
  EXPECT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, MAX_LAT, 0.0, 0, 0, 0.3), 0u);
  EXPECT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, -MAX_LAT, 0.0, 0, 0, 3.0), 0u);
  EXPECT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, 3.0 * PI / 2.0, 0, 0, 1.0),
            0u);
  double a, f, lat0, lon0, fe, fn, k0;
  Get_Transverse_Mercator_Parameters(&a, &f, &lat0, &lon0, &fe, &fn, &k0);
  EXPECT_DOUBLE_EQ(lon0, -PI / 2.0);
}

// Before any set the window is 40,000 km each way; a WGS 84 set narrows it
// to the equator's image at 90 degrees and the 89.99 degree parallel's.
TEST(TransverseMercator, InverseWindowBeforeAndAfterSet) {
  double lat = 0, lon = 0;
  EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(0.0, 40000000.0, &lat, &lon) &
                ~TRANMERC_LON_WARNING,
            0u);
  EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(-40000001.0, 40000001.0, &lat, &lon),
            TRANMERC_EASTING_ERROR | TRANMERC_NORTHING_ERROR);
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, 1000.0, 2000.0, 1.0),
            0u);
  struct Case {
    double easting, northing;
    uint32_t bits;
  } cases[] = {
      {1000.0 + 18577000.0, 2000.0, 0},
      {1000.0 + 18578000.0, 2000.0, TRANMERC_EASTING_ERROR},
      {1000.0 - 18578000.0, 2000.0, TRANMERC_EASTING_ERROR},
      {1000.0, 2000.0 + 10001000.0, 0},
      {1000.0, 2000.0 - 10002000.0, TRANMERC_NORTHING_ERROR},
      {NAN, NAN, TRANMERC_EASTING_ERROR | TRANMERC_NORTHING_ERROR},
  };
  for (const Case& c : cases) {
    lat = lon = -9.0;
    const uint32_t bits = Convert_Transverse_Mercator_To_Geodetic(c.easting, c.northing, &lat,
                                                                  &lon);
    EXPECT_EQ(bits & ~TRANMERC_LON_WARNING, c.bits) << c.easting << " " << c.northing;
    if (c.bits) {
      EXPECT_EQ(lat, -9.0);
    }
  }
}

TEST(TransverseMercator, ForwardChecksLatitudeAndLongitudeWindow) {
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, Rad(10.0), 0, 0, 1.0), 0u);
  struct Case {
    const char* name;
    double latitude, longitude;
    uint32_t bits;  // warning aside
  } cases[] = {
      {"latitude limit", MAX_LAT, Rad(10.0), 0},
      {"beyond latitude limit", std::nextafter(MAX_LAT, 2.0), Rad(10.0), TRANMERC_LAT_ERROR},
      {"90 degrees east", 0.3, Rad(10.0) + PI_OVER_2, 0},
      {"just past 90 degrees", 0.3, Rad(10.0) + PI_OVER_2 + 1e-9, TRANMERC_LON_ERROR},
      {"NaN latitude", NAN, Rad(10.0), TRANMERC_LAT_ERROR},
      {"NaN longitude", 0.3, NAN, TRANMERC_LON_ERROR},
  };
  for (const Case& c : cases) {
    double e = -1.0, n = -1.0;
    const uint32_t bits = Convert_Geodetic_To_Transverse_Mercator(c.latitude, c.longitude, &e, &n);
    EXPECT_EQ(bits & ~TRANMERC_LON_WARNING, c.bits) << c.name;
    if (c.bits) {
      EXPECT_EQ(e, -1.0) << c.name;
    }
  }
}

TEST(TransverseMercator, CentralMeridianAndZeroOffsetAreExact) {
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, Rad(-75.0), 250000.0, 0.0,
                                               0.9996),
            0u);
  double e = 0, n = 0;
  EXPECT_EQ(Convert_Geodetic_To_Transverse_Mercator(0.7, Rad(-75.0) + 1e-15, &e, &n), 0u);
  EXPECT_EQ(e, 250000.0);
  double lat = 0, lon = 0;
  EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(250000.00005, 4500000.0, &lat, &lon), 0u);
  EXPECT_EQ(lon, Rad(-75.0));
}

// Points a hair off the central meridian keep their distance from it: the
// easting is the peer's to 10 micrometres, where a snap onto the meridian
// within 2e-10 rad put them up to 1.3 mm off on the equator.
TEST(TransverseMercator, PointsNextToTheCentralMeridianKeepTheirEasting) {
#ifndef GRATICULE_HAVE_GEOGRAPHICLIB
  GTEST_SKIP() << "GeographicLib not available";
#else
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, Rad(-75.0), 500000.0, 0.0,
                                               0.9996),
            0u);
  const GeographicLib::TransverseMercatorExact peer(WGS84_A, WGS84_F, 0.9996);
  struct Case {
    double latitude;  // degrees
    double offset;    // radians east of the central meridian
  } cases[] = {{0.0, 1.9e-10}, {0.0, -1.9e-10}, {0.0, 1e-10}, {1e-9, 5e-11},
               {30.0, 1.5e-10}, {45.0, -1e-10}, {-60.0, 1.9e-10}, {0.0, 1e-12}};
  for (const Case& c : cases) {
    const double lon = Rad(-75.0) + c.offset;
    double e = 0, n = 0;
    ASSERT_EQ(Convert_Geodetic_To_Transverse_Mercator(Rad(c.latitude), lon, &e, &n), 0u);
    double x = 0, y = 0;
    peer.Forward(-75.0, c.latitude, lon / PI * 180.0, x, y);
    EXPECT_NEAR(e, 500000.0 + x, 1e-5) << c.latitude << " " << c.offset;
    EXPECT_NEAR(n, y, 1e-5) << c.latitude << " " << c.offset;
  }
#endif
}

// The warning compares the wrapped longitude difference: 179 and -179
// degrees are 2 degrees apart, and the point projects as one 2 degrees east.
TEST(TransverseMercator, WarningUsesWrappedLongitudeDifference) {
  double e_ref = 0, n_ref = 0;
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, 0, 0, 1.0), 0u);
  ASSERT_EQ(Convert_Geodetic_To_Transverse_Mercator(Rad(30.0), Rad(2.0), &e_ref, &n_ref), 0u);

  struct Case {
    double central_meridian, longitude;  // degrees
  } cases[] = {{179.0, -179.0}, {-179.0, 179.0}, {179.0, 181.0}};
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, Rad(c.central_meridian),
                                                 0, 0, 1.0),
              0u);
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Geodetic_To_Transverse_Mercator(Rad(30.0), Rad(c.longitude), &e, &n), 0u)
        << c.central_meridian << " " << c.longitude;
    EXPECT_NEAR(std::fabs(e), e_ref, 1e-6);
    EXPECT_NEAR(n, n_ref, 1e-6);
    // Back across the antimeridian without a warning either.
    double lat = 0, lon = 0;
    EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(e, n, &lat, &lon), 0u);
    EXPECT_NEAR(lat, Rad(30.0), 1e-11);
    EXPECT_NEAR(Wrap_Longitude(lon - Rad(c.longitude)), 0.0, 1e-11);
  }
}

TEST(TransverseMercator, WarningBeyondNineDegreesInBothDirections) {
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, Rad(20.0), 500000.0, 0.0,
                                               0.9996),
            0u);
  double e = 0, n = 0;
  EXPECT_EQ(Convert_Geodetic_To_Transverse_Mercator(Rad(40.0), Rad(29.5), &e, &n),
            TRANMERC_LON_WARNING);
  double lat = 0, lon = 0;
  EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(e, n, &lat, &lon), TRANMERC_LON_WARNING);
  EXPECT_NEAR(lat, Rad(40.0), 1e-8);
  EXPECT_NEAR(lon, Rad(29.5), 1e-8);
  EXPECT_EQ(Convert_Geodetic_To_Transverse_Mercator(Rad(40.0), Rad(28.9), &e, &n), 0u);
}

// Far outside the useful area the footpoint can lie beyond a pole by more
// than the folding brings back; the latitude returned stays within the poles.
TEST(TransverseMercator, InverseLatitudeIsClampedAfterFolding) {
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, -MAX_LAT, 0.0, 0.0, 0.0, 0.3),
            0u);
  const double northings[] = {-10001000.0, -9000000.0, -5000000.0};
  for (double northing : northings) {
    double lat = 0, lon = 0;
    Convert_Transverse_Mercator_To_Geodetic(0.0, northing, &lat, &lon);
    EXPECT_LE(lat, PI_OVER_2) << northing;
    EXPECT_GE(lat, -PI_OVER_2) << northing;
  }
}

// Inverses return longitudes within [-pi, pi]; across 180 degrees the old
// wrap left them in (pi, 2pi].
TEST(TransverseMercator, InverseLongitudeIsWrappedIntoPlusMinusPi) {
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, Rad(179.0), 500000.0, 0.0,
                                               0.9996),
            0u);
  double e = 0, n = 0, lat = 0, lon = 0;
  ASSERT_EQ(Convert_Geodetic_To_Transverse_Mercator(Rad(10.0), Rad(-179.5), &e, &n), 0u);
  ASSERT_EQ(Convert_Transverse_Mercator_To_Geodetic(e, n, &lat, &lon), 0u);
  EXPECT_NEAR(lon, Rad(-179.5), 1e-12);
}

// Far from the central meridian, inside the window, the longitude series
// runs to many turns (about 14 rad on the equator at the window's edge, and
// 1e50 rad and more near the poles); the inverse still returns it within
// [-pi, pi], with the distortion warning.
TEST(TransverseMercator, FarInverseLongitudeIsReducedIntoPlusMinusPi) {
  struct Case {
    const char* name;
    double central_meridian;  // degrees
    double scale_factor;
    double easting, northing;
  } cases[] = {
      {"equator, west edge", 0.0, 1.0, -18577000.0, 0.0},
      {"equator, east edge", 0.0, 1.0, 18577000.0, 0.0},
      {"near the pole", 0.0, 1.0, 15000000.0, 9000000.0},
      {"small scale, meridian 179", 179.0, 0.3, -18000000.0, 5000000.0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, Rad(c.central_meridian),
                                                 0.0, 0.0, c.scale_factor),
              0u);
    double lat = 0, lon = 0;
    EXPECT_EQ(Convert_Transverse_Mercator_To_Geodetic(c.easting, c.northing, &lat, &lon),
              TRANMERC_LON_WARNING)
        << c.name;
    EXPECT_LE(std::fabs(lon), PI) << c.name << " " << lon;
    EXPECT_LE(std::fabs(lat), PI_OVER_2) << c.name;
  }
}

TEST(TransverseMercatorBinding, DefaultsAndBitsFollowTheRecord) {
  using namespace engine;
  const System_Row& b = System(Transverse_Mercator);
  Parameters params{};
  ASSERT_NE(b.defaults, nullptr);
  b.defaults(&params);
  EXPECT_EQ(params.Transverse_Mercator.Scale_Factor, 1.0);
  EXPECT_EQ(params.Transverse_Mercator.Central_Meridian, 0.0);
  EXPECT_EQ(params.Transverse_Mercator.False_Easting, 0.0);

  // The record's scale factor reaches the module's last argument.
  params.Transverse_Mercator = {0.0, Rad(3.0), 0.9996, 500000.0, 0.0};
  const Prepared_Side side =
      testing::Prepared_Side_Of(Transverse_Mercator, WGS84_A, WGS84_F, "WE", params, Output);
  ASSERT_EQ(side.make_bits, 0u);
  const grids::Transverse_Mercator& made = std::get<grids::Transverse_Mercator>(side.value);
  EXPECT_EQ(made.scale_factor, 0.9996);
  EXPECT_EQ(made.false_easting, 500000.0);

  params.Transverse_Mercator.Scale_Factor = 5.0;
  EXPECT_EQ(Translate(testing::Prepared_Side_Of(Transverse_Mercator, WGS84_A, WGS84_F, "WE",
                                                params, Output)
                          .make_bits,
                      b.make_bits),
            GRATICULE_STATUS_SCALE_FACTOR);

  // The inverse's distortion warning belongs to the output side.
  const uint32_t warning = TRANMERC_LON_WARNING;
  EXPECT_EQ(Translate(warning, b.inverse_bits), 0u);
  EXPECT_EQ(Translate(warning, b.inverse_output_bits), GRATICULE_STATUS_DISTORTION_WARNING);
  EXPECT_EQ(Translate(warning, b.forward_bits), GRATICULE_STATUS_DISTORTION_WARNING);
}

// Through Convert, on the shipped data files when they are present: the
// parameter record's defaults come from the module, and the inverse's
// distortion warning lands on the output side only.
TEST(TransverseMercatorThroughConvert, DefaultsAndInverseWarningOnTheOutputSide) {
  if (!std::ifstream(GRATICULE_SOURCE_DATA_DIR "/ellips.dat")) GTEST_SKIP() << "no data files";
  ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Input, Transverse_Mercator), 0u);
  Transverse_Mercator_Params params = {};
  ASSERT_EQ(Get_Transverse_Mercator_Params(0, Input, &params), 0u);
  EXPECT_EQ(params.Scale_Factor, 1.0);
  EXPECT_EQ(params.Central_Meridian, 0.0);

  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0, 0, 0, 0, 1.0), 0u);
  double e = 0, n = 0;
  ASSERT_EQ(Convert_Geodetic_To_Transverse_Mercator(Rad(20.0), Rad(10.0), &e, &n),
            TRANMERC_LON_WARNING);
  const Transverse_Mercator_Coordinates point = {e, n};
  ASSERT_EQ(Set_Transverse_Mercator_Coordinates(0, Input, &point), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Output, Geodetic), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_OUTPUT_WARNING);
  uint32_t in = 1, out = 0;
  ASSERT_EQ(Get_Conversion_Status(0, Input, &in), 0u);
  ASSERT_EQ(Get_Conversion_Status(0, Output, &out), 0u);
  EXPECT_EQ(in, 0u);
  EXPECT_EQ(out, GRATICULE_STATUS_DISTORTION_WARNING);
  Geodetic_Coordinates back = {};
  ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &back), 0u);
  EXPECT_NEAR(back.Latitude, Rad(20.0), 1e-9);
  EXPECT_NEAR(back.Longitude, Rad(10.0), 1e-9);
}

}  // namespace
}  // namespace graticule
