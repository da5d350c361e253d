#include "grids/polar_stereographic.h"

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/prepared_side.h"
#include "graticule/engine.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/PolarStereographic.hpp>
#endif

namespace graticule {
namespace {

double Rad(double degrees) { return degrees * PI / 180.0; }

struct Projection {
  const char* name;
  double a, inv_f;
  double latitude_of_true_scale, longitude_down_from_pole;  // degrees
  double false_easting, false_northing;
};

const Projection PROJECTIONS[] = {
    {"north pole-centred", WGS84_A, 298.257223563, 90.0, 0.0, 0.0, 0.0},
    {"north secant", WGS84_A, 298.257223563, 71.0, -45.0, 1000000.0, 2000000.0},
    {"south secant", WGS84_A, 298.257223563, -71.0, 0.0, 0.0, 0.0},
    {"south offset", WGS84_A, 298.257223563, -60.0, 100.0, 1000000.0, 500000.0},
    {"south pole-centred", 6378388.0, 297.0, -90.0, 170.0, -300.0, 700.0},
    // Latitudes of true scale just outside the pole-centred band, 1.7e-10
    // and 1.7e-8 rad from the pole.
    {"south next to the pole", WGS84_A, 298.257223563, -89.99999999, 0.0, 0.0, 0.0},
    {"north next to the pole", WGS84_A, 298.257223563, 89.999999, 30.0, 0.0, 0.0},
};

// The peer's projection has its meridian down from the pole at longitude 0
// and no false origin, with x = rho sin(lon) and y = -rho cos(lon) in the
// north (+rho cos(lon) in the south), the same orientation as here: feed it
// the longitude less the one down from the pole and add the false origin.
// Its scale is fixed through the latitude of true scale (scale 1 there), or
// set to 1 at the pole for a pole-centred projection.
TEST(PolarStereographic, AgreesWithPeerBothDirections) {
#ifndef GRATICULE_HAVE_GEOGRAPHICLIB
  GTEST_SKIP() << "GeographicLib not available";
#else
  const double latitudes[] = {0.5, 10.0, 45.0, 70.0, 85.0, 89.9};
  const double longitudes[] = {-180.0, -100.0, -3.0, 0.0, 42.0, 135.0, 179.5};
  for (const Projection& p : PROJECTIONS) {
    ASSERT_EQ(Set_Polar_Stereo_Parameters(p.a, 1.0 / p.inv_f, Rad(p.latitude_of_true_scale),
                                          Rad(p.longitude_down_from_pole), p.false_easting,
                                          p.false_northing),
              0u)
        << p.name;
    const bool north = p.latitude_of_true_scale > 0.0;
    GeographicLib::PolarStereographic peer(p.a, 1.0 / p.inv_f, 1.0);
    if (std::fabs(p.latitude_of_true_scale) < 90.0) {
      peer.SetScale(std::fabs(p.latitude_of_true_scale), 1.0);
    }
    for (double magnitude : latitudes) {
      const double lat = north ? magnitude : -magnitude;
      for (double lon : longitudes) {
        double x, y;
        peer.Forward(north, lat, lon - p.longitude_down_from_pole, x, y);
        const double peer_e = p.false_easting + x;
        const double peer_n = p.false_northing + y;
        double e = 0, n = 0;
        ASSERT_EQ(Convert_Geodetic_To_Polar_Stereo(Rad(lat), Rad(lon), &e, &n), 0u);
        EXPECT_NEAR(e, peer_e, 1e-3) << p.name << " " << lat << " " << lon;
        EXPECT_NEAR(n, peer_n, 1e-3) << p.name << " " << lat << " " << lon;

        double phi = 0, lam = 0;
        ASSERT_EQ(Convert_Polar_Stereo_To_Geodetic(peer_e, peer_n, &phi, &lam), 0u);
        EXPECT_NEAR((phi - Rad(lat)) * p.a, 0.0, 1e-3) << p.name << " " << lat << " " << lon;
        EXPECT_NEAR(Wrap_Longitude(lam - Rad(lon)) * p.a * std::cos(phi), 0.0, 1e-3)
            << p.name << " " << lat << " " << lon;
        EXPECT_LE(std::fabs(lam), PI);
      }
    }
  }
#endif
}

TEST(PolarStereographic, SetterChecksAndStoredForms) {
  ASSERT_EQ(Set_Polar_Stereo_Parameters(WGS84_A, WGS84_F, Rad(71.0), 0.5, 10.0, 20.0), 0u);
  EXPECT_EQ(Set_Polar_Stereo_Parameters(-1.0, 1.0 / 351.0, PI_OVER_2 + 1e-12, -PI - 1e-12, 0, 0),
            0x00CCu);
  EXPECT_EQ(Set_Polar_Stereo_Parameters(NAN, NAN, NAN, NAN, 0, 0), 0x00CCu);
  double a, f, lat_ts, lon0, fe, fn;
  Get_Polar_Stereo_Parameters(&a, &f, &lat_ts, &lon0, &fe, &fn);
  EXPECT_EQ(lat_ts, Rad(71.0));
  EXPECT_EQ(lon0, 0.5);
  EXPECT_EQ(fe, 10.0);

  struct Case {
    double latitude_of_true_scale, longitude_down_from_pole;
    double stored_latitude, stored_longitude;
  } cases[] = {
      {PI_OVER_2, 3.0 * PI / 2.0, PI_OVER_2, -PI / 2.0},
      {-PI_OVER_2, 3.0 * PI / 2.0, PI_OVER_2, PI / 2.0},
      {Rad(-71.0), 0.3, Rad(71.0), -0.3},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Polar_Stereo_Parameters(WGS84_A, WGS84_F, c.latitude_of_true_scale,
                                          c.longitude_down_from_pole, 0, 0),
              0u);
    Get_Polar_Stereo_Parameters(&a, &f, &lat_ts, &lon0, &fe, &fn);
    EXPECT_DOUBLE_EQ(lat_ts, c.stored_latitude);
    EXPECT_DOUBLE_EQ(lon0, c.stored_longitude);
  }
}

TEST(PolarStereographic, ForwardHemisphereAndPoles) {
  struct Case {
    const char* name;
    double latitude_of_true_scale, latitude, longitude;
    uint32_t bits;
  } cases[] = {
      {"south rejects north", Rad(-71.0), Rad(10.0), 0.0, POLAR_LAT_ERROR},
      {"south accepts equator", Rad(-71.0), 0.0, 0.0, 0},
      {"north rejects south", Rad(71.0), -1e-9, 0.0, POLAR_LAT_ERROR},
      {"north accepts equator", Rad(71.0), 0.0, 1.0, 0},
      {"longitude above 2pi", Rad(71.0), 1.0, 6.3, POLAR_LON_ERROR},
      {"NaN", Rad(71.0), NAN, NAN, POLAR_LAT_ERROR | POLAR_LON_ERROR},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Polar_Stereo_Parameters(WGS84_A, WGS84_F, c.latitude_of_true_scale, 0, 0, 0),
              0u);
    double e = -1.0, n = -1.0;
    EXPECT_EQ(Convert_Geodetic_To_Polar_Stereo(c.latitude, c.longitude, &e, &n), c.bits)
        << c.name;
    if (c.bits) {
      EXPECT_EQ(e, -1.0) << c.name;
    }
  }

  // Either pole maps to the false origin, and the false origin back to the
  // pole on the meridian down from it, as the caller gave it.
  for (double sign : {1.0, -1.0}) {
    ASSERT_EQ(Set_Polar_Stereo_Parameters(WGS84_A, WGS84_F, sign * Rad(71.0), 0.7, 1000.0, 2000.0),
              0u);
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Geodetic_To_Polar_Stereo(sign * PI_OVER_2, 2.0, &e, &n), 0u);
    EXPECT_EQ(e, 1000.0);
    EXPECT_EQ(n, 2000.0);
    double lat = 0, lon = 0;
    EXPECT_EQ(Convert_Polar_Stereo_To_Geodetic(1000.0, 2000.0, &lat, &lon), 0u);
    EXPECT_EQ(lat, sign * PI_OVER_2);
    EXPECT_EQ(lon, 0.7);
    // Straight down the grid from the pole lies the meridian down from it.
    EXPECT_EQ(Convert_Polar_Stereo_To_Geodetic(1000.0, 2000.0 - sign * 500000.0, &lat, &lon), 0u);
    EXPECT_NEAR(lon, 0.7, 1e-15);
  }
}

TEST(PolarStereographic, SouthernRoundTripWithFalseOrigin) {
  ASSERT_EQ(Set_Polar_Stereo_Parameters(WGS84_A, WGS84_F, Rad(-71.0), Rad(30.0), 1000000.0,
                                        500000.0),
            0u);
  const double points[][2] = {{-60.0, 10.0}, {-88.0, -170.0}, {-5.0, 179.0}, {-75.0, 30.0}};
  for (const auto& p : points) {
    double e = 0, n = 0, lat = 0, lon = 0;
    ASSERT_EQ(Convert_Geodetic_To_Polar_Stereo(Rad(p[0]), Rad(p[1]), &e, &n), 0u);
    ASSERT_EQ(Convert_Polar_Stereo_To_Geodetic(e, n, &lat, &lon), 0u);
    EXPECT_NEAR(lat, Rad(p[0]), 1e-11);
    EXPECT_NEAR(Wrap_Longitude(lon - Rad(p[1])), 0.0, 1e-11);
  }
}

// The window and the radius accepted are the equator's image, about
// 12,713,600.1 m from the pole on WGS 84 with a pole-centred projection.
TEST(PolarStereographic, InverseWindowAndRadius) {
  double lat = -9.0, lon = -9.0;
  EXPECT_EQ(Convert_Polar_Stereo_To_Geodetic(0.0, 12713601.0, &lat, &lon), 0u);
  EXPECT_NEAR(lat, 0.0, 1e-7);
  ASSERT_EQ(Set_Polar_Stereo_Parameters(WGS84_A, WGS84_F, PI_OVER_2, 0, 0, 0), 0u);
  struct Case {
    double easting, northing;
    uint32_t bits;
  } cases[] = {
      {0.0, 12713600.0, 0},
      {0.0, 12713602.0, POLAR_NORTHING_ERROR},
      {-12713602.0, 0.0, POLAR_EASTING_ERROR},
      {9000000.0, 9000000.0, POLAR_RADIUS_ERROR},
      {NAN, NAN, POLAR_EASTING_ERROR | POLAR_NORTHING_ERROR},
  };
  for (const Case& c : cases) {
    lat = lon = -9.0;
    EXPECT_EQ(Convert_Polar_Stereo_To_Geodetic(c.easting, c.northing, &lat, &lon), c.bits)
        << c.easting << " " << c.northing;
    if (c.bits) {
      EXPECT_EQ(lat, -9.0);
    }
  }
}

// On an ellipsoid so large that its image overflows, the latitude iteration
// meets a NaN; it runs into its cap and the point is refused rather than
// returned as a latitude.
TEST(PolarStereographic, InverseIterationIsCapped) {
  ASSERT_EQ(Set_Polar_Stereo_Parameters(1e308, WGS84_F, PI_OVER_2, 0, 0, 0), 0u);
  double lat = -9.0, lon = -9.0;
  EXPECT_EQ(Convert_Polar_Stereo_To_Geodetic(1e308, 1e308, &lat, &lon), POLAR_RADIUS_ERROR);
  EXPECT_EQ(lat, -9.0);
  EXPECT_EQ(lon, -9.0);
}

TEST(PolarStereographicBinding, DefaultsAndBits) {
  using namespace engine;
  const System_Row& b = System(Polar_Stereo);
  Parameters params{};
  ASSERT_NE(b.defaults, nullptr);
  b.defaults(&params);
  EXPECT_EQ(params.Polar_Stereo.Latitude_Of_True_Scale, PI_OVER_2);
  EXPECT_EQ(params.Polar_Stereo.Longitude_Down_From_Pole, 0.0);

  params.Polar_Stereo.Longitude_Down_From_Pole = 7.0;
  const Prepared_Side side =
      testing::Prepared_Side_Of(Polar_Stereo, WGS84_A, WGS84_F, "WE", params, Output);
  EXPECT_EQ(Translate(side.make_bits, b.make_bits), GRATICULE_STATUS_ORIGIN_LONGITUDE);
  EXPECT_EQ(Translate(POLAR_RADIUS_ERROR, b.inverse_bits), GRATICULE_STATUS_RADIUS);
}

// Through Convert, on the shipped data files when they are present: an
// output side whose longitude down from the pole is out of range reports it
// and keeps its previous coordinates.
TEST(PolarStereographicThroughConvert, BadOutputParametersLeaveTheRecord) {
  if (!std::ifstream(GRATICULE_SOURCE_DATA_DIR "/ellips.dat")) GTEST_SKIP() << "no data files";
  ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Output, Polar_Stereo), 0u);
  Polar_Stereo_Params params = {};
  ASSERT_EQ(Get_Polar_Stereo_Params(0, Output, &params), 0u);
  EXPECT_EQ(params.Latitude_Of_True_Scale, PI_OVER_2);

  const Geodetic_Coordinates point = {Rad(45.0), Rad(85.0), 0.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  ASSERT_EQ(Convert(0), 0u);
  Polar_Stereo_Coordinates good = {};
  ASSERT_EQ(Get_Polar_Stereo_Coordinates(0, Output, &good), 0u);
  ASSERT_EQ(Set_Polar_Stereo_Parameters(WGS84_A, WGS84_F, PI_OVER_2, 0, 0, 0), 0u);
  double e = 0, n = 0;
  ASSERT_EQ(Convert_Geodetic_To_Polar_Stereo(Rad(85.0), Rad(45.0), &e, &n), 0u);
  EXPECT_NEAR(good.Easting, e, 1e-9);
  EXPECT_NEAR(good.Northing, n, 1e-9);

  params.Longitude_Down_From_Pole = 7.0;
  ASSERT_EQ(Set_Polar_Stereo_Params(0, Output, &params), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_OUTPUT_ERROR);
  uint32_t status = 0;
  ASSERT_EQ(Get_Conversion_Status(0, Output, &status), 0u);
  EXPECT_EQ(status, GRATICULE_STATUS_ORIGIN_LONGITUDE);
  Polar_Stereo_Coordinates kept = {};
  ASSERT_EQ(Get_Polar_Stereo_Coordinates(0, Output, &kept), 0u);
  EXPECT_EQ(kept.Easting, good.Easting);
  EXPECT_EQ(kept.Northing, good.Northing);
}

}  // namespace
}  // namespace graticule
