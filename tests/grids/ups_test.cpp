/*
 * Tests the UPS conversions in both directions against a peer projection, at the edges of the two
 * polar caps, and then through the engine's bit table and Convert. The ellipsoid is state held by
 * the grid module, so each conversion uses whatever the last successful set left there. The peer
 * comparison and the cap tests never set it themselves and count on WGS 84, so a test that changes
 * it has to put it back. The engine tests at the end check how the module's error bits become
 * status bits.
 */
#include "grids/ups.h"
#include "grids/utm.h"

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "engine/system_table.h"
#include "graticule/engine.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/PolarStereographic.hpp>
#endif

namespace graticule {
namespace {

constexpr double MIN_NORTH_LAT = 1.4573499254152653;  // 83.5 degrees
constexpr double MAX_SOUTH_LAT = -1.387536755335492;  // -79.5 degrees

double Rad(double degrees) { return degrees * PI / 180.0; }

// The grid is true to scale at 81.114528 degrees, which makes the scale at
// the pole 0.994000013654 rather than the 0.994 of the peers' own UPS (about
// 9 mm apart at 84 degrees). So the reference is the peer's polar
// stereographic projection with that latitude of true scale, shifted by the
// 2,000,000 m false origin.
TEST(UPS, AgreesWithPolarStereographicAtTheTrueScaleLatitude) {
#ifndef GRATICULE_HAVE_GEOGRAPHICLIB
  GTEST_SKIP() << "GeographicLib not available";
#else
  // The scale of 1.0 given here is provisional: SetScale replaces it with the polar scale that
  // makes the projection true at 81.114528 degrees.
  GeographicLib::PolarStereographic peer(WGS84_A, WGS84_F, 1.0);
  peer.SetScale(81.114528, 1.0);
  // The caps are sampled from 0.01 degrees inside each limit to the pole itself, where longitude
  // has no meaning.
  const double caps[] = {83.51, 84.0, 86.3, 89.0, 90.0, -79.51, -80.0, -85.2, -90.0};
  const double longitudes[] = {-180.0, -90.0, -12.3, 0.0, 45.0, 90.0, 179.9};
  for (double lat : caps) {
    for (double lon : longitudes) {
      const bool north = lat > 0.0;
      double x, y;
      peer.Forward(north, lat, lon, x, y);
      char hemisphere = 0;
      double e = 0, n = 0;
      ASSERT_EQ(Convert_Geodetic_To_UPS(Rad(lat), Rad(lon), &hemisphere, &e, &n), 0u);
      EXPECT_EQ(hemisphere, north ? 'N' : 'S');
      EXPECT_NEAR(e, 2000000.0 + x, 1e-3) << lat << " " << lon;
      EXPECT_NEAR(n, 2000000.0 + y, 1e-3) << lat << " " << lon;

      double phi = 0, lam = 0;
      // The inverse is fed the peer's coordinates, not the forward result above, so errors in the
      // two directions cannot cancel.
      ASSERT_EQ(Convert_UPS_To_Geodetic(hemisphere, 2000000.0 + x, 2000000.0 + y, &phi, &lam), 0u);
      EXPECT_NEAR((phi - Rad(lat)) * WGS84_A, 0.0, 1e-3) << lat << " " << lon;
      // The wrap makes -180 and 180 degrees count as equal. The cosine turns the difference into
      // metres along the parallel and is nearly zero at a pole, so whatever longitude comes back
      // there passes.
      EXPECT_NEAR(Wrap_Longitude(lam - Rad(lon)) * WGS84_A * std::cos(phi), 0.0, 1e-3)
          << lat << " " << lon;
    }
  }
#endif
}

TEST(UPS, ForwardCapsAndOrientation) {
  struct Case {
    const char* name;
    double latitude, longitude;
    uint32_t bits;
    char hemisphere;
    // At longitude 0 the northing falls below 2,000,000 in the north and rises above it in the
    // south, while 90 east raises the easting in both caps.
    int east, north;  // sign of easting and northing less 2,000,000
  } cases[] = {
      {"83.5 accepted", MIN_NORTH_LAT, 0.0, 0, 'N', 0, -1},
      {"83.4999 refused", Rad(83.4999), 0.0, UPS_LAT_ERROR, 0, 0, 0},
      {"equator refused", 0.0, 0.0, UPS_LAT_ERROR, 0, 0, 0},
      {"-79.5 accepted", MAX_SOUTH_LAT, 0.0, 0, 'S', 0, 1},
      {"-79.4999 refused", Rad(-79.4999), 0.0, UPS_LAT_ERROR, 0, 0, 0},
      {"beyond the pole", PI_OVER_2 + 1e-12, 0.0, UPS_LAT_ERROR, 0, 0, 0},
      {"north pole", PI_OVER_2, 1.0, 0, 'N', 0, 0},
      {"south pole", -PI_OVER_2, 1.0, 0, 'S', 0, 0},
      {"north, 90 east", Rad(85.0), PI_OVER_2, 0, 'N', 1, 0},
      {"south, 90 east", Rad(-85.0), PI_OVER_2, 0, 'S', 1, 0},
      {"longitude beyond 2pi", Rad(85.0), 6.3, UPS_LON_ERROR, 0, 0, 0},
      {"NaN", NAN, NAN, UPS_LAT_ERROR | UPS_LON_ERROR, 0, 0, 0},
  };
  for (const Case& c : cases) {
    char hemisphere = 0;
    double e = -1.0, n = -1.0;
    EXPECT_EQ(Convert_Geodetic_To_UPS(c.latitude, c.longitude, &hemisphere, &e, &n), c.bits)
        << c.name;
    EXPECT_EQ(hemisphere, c.hemisphere) << c.name;
    if (c.bits) {
      EXPECT_EQ(e, -1.0) << c.name;
      continue;
    }
    // Round-off leaves a tiny remainder where an offset should be zero, as cos(pi/2) is not
    // exactly 0 in doubles. A micrometre absorbs it, while the points at 85 degrees lie some 555
    // km from the pole.
    const auto sign = [](double v) { return std::fabs(v) < 1e-6 ? 0 : (v > 0 ? 1 : -1); };
    EXPECT_EQ(sign(e - 2000000.0), c.east) << c.name;
    EXPECT_EQ(sign(n - 2000000.0), c.north) << c.name;
  }
}

TEST(UPS, InverseChecksAndCaps) {
  struct Case {
    const char* name;
    char hemisphere;
    double easting, northing;
    uint32_t bits;
    // Bad arguments leave the outputs alone, but a point outside the cap is still written along
    // with UPS_LAT_ERROR. For example, northing 0 passes the range check, yet lies 2,000 km from
    // the pole, well below 83.5 degrees.
    bool written;
  } cases[] = {
      {"pole", 'N', 2000000.0, 2000000.0, 0, true},
      {"all three", 'X', -1.0, 4000000.5, 0x001C, false},
      {"NaN", 'S', NAN, NAN, UPS_EASTING_ERROR | UPS_NORTHING_ERROR, false},
      {"below the cap", 'N', 2000000.0, 0.0, UPS_LAT_ERROR, true},
      {"above the southern cap", 'S', 4000000.0, 4000000.0, UPS_LAT_ERROR, true},
  };
  for (const Case& c : cases) {
    // No latitude in radians can be -9, so a changed value proves that the inverse wrote its
    // result.
    double lat = -9.0, lon = -9.0;
    EXPECT_EQ(Convert_UPS_To_Geodetic(c.hemisphere, c.easting, c.northing, &lat, &lon), c.bits)
        << c.name;
    EXPECT_EQ(lat != -9.0, c.written) << c.name;
  }
  // Longitude starts at 1 so that the 0 expected at the pole must come from the call.
  double lat = 0, lon = 1;
  Convert_UPS_To_Geodetic('N', 2000000.0, 2000000.0, &lat, &lon);
  EXPECT_EQ(lat, PI_OVER_2);
  EXPECT_EQ(lon, 0.0);
  Convert_UPS_To_Geodetic('N', 2000000.0, 0.0, &lat, &lon);
  EXPECT_LT(lat, MIN_NORTH_LAT);
}

TEST(UPS, SetterChecksInOrder) {
  // Both bits are expected from one call: a bad axis does not stop the flattening from being
  // checked.
  EXPECT_EQ(Set_UPS_Parameters(0.0, 1.0 / 400.0), 0x0060u);
  EXPECT_EQ(Set_UPS_Parameters(NAN, NAN), 0x0060u);
  EXPECT_EQ(Set_UPS_Parameters(6378388.0, 1.0 / 297.0), 0u);
  // The International ellipsoid moves the grid away from the WGS 84 one.
  char hemisphere = 0;
  double e = 0, n = 0;
  // At 90 east the whole distance from the pole shows in the easting. The International axis is
  // 251 m longer, which alone moves this point by about 22 m, far more than the 1 m asked for
  // below.
  ASSERT_EQ(Convert_Geodetic_To_UPS(Rad(85.0), PI_OVER_2, &hemisphere, &e, &n), 0u);
  // Besides giving the second easting, this restores WGS 84 for the tests that do not set an
  // ellipsoid.
  ASSERT_EQ(Set_UPS_Parameters(WGS84_A, WGS84_F), 0u);
  double e84 = 0;
  ASSERT_EQ(Convert_Geodetic_To_UPS(Rad(85.0), PI_OVER_2, &hemisphere, &e84, &n), 0u);
  EXPECT_GT(std::fabs(e - e84), 1.0);
}

// The caps' limits, given in degrees, are points of the grid however a
// caller turns degrees into radians: times pi then over 180, or times pi/180.
TEST(UPS, LimitsGivenInDegreesAreAccepted) {
  struct Case {
    const char* name;
    double degrees;
    bool ups;
  } cases[] = {
      {"UPS north cap edge", 83.5, true},
      {"UPS south cap edge", -79.5, true},
      {"UTM northern limit", 84.5, false},
  };
  ASSERT_EQ(Set_UPS_Parameters(WGS84_A, WGS84_F), 0u);
  ASSERT_EQ(Set_UTM_Parameters(WGS84_A, WGS84_F, 0), 0u);
  for (const Case& c : cases) {
    // The two orders of rounding can give neighbouring doubles, so a limit compared without
    // allowance could refuse one of them.
    for (double latitude : {c.degrees * PI / 180.0, c.degrees * (PI / 180.0)}) {
      char hemisphere = 0;
      int32_t zone = 0;
      double easting = 0.0, northing = 0.0;
      const uint32_t error =
          c.ups ? Convert_Geodetic_To_UPS(latitude, 0.1, &hemisphere, &easting, &northing)
                : Convert_Geodetic_To_UTM(latitude, 0.1, &zone, &hemisphere, &easting, &northing);
      EXPECT_EQ(error, 0u) << c.name << " at " << latitude;
    }
  }
}

TEST(UPSBinding, Bits) {
  using namespace engine;
  const System_Row& b = System(UPS);
  // The same latitude bit translates differently by direction: on the inverse it means the grid
  // point is too far from the pole, hence a radius status, and on the forward a latitude status.
  EXPECT_EQ(Translate(UPS_LAT_ERROR | UPS_HEMISPHERE_ERROR, b.inverse_bits),
            GRATICULE_STATUS_RADIUS | GRATICULE_STATUS_HEMISPHERE);
  EXPECT_EQ(Translate(UPS_LAT_ERROR | UPS_LON_ERROR, b.forward_bits),
            GRATICULE_STATUS_LATITUDE | GRATICULE_STATUS_LONGITUDE);
  // The row has no defaults function, so code that walks the table must test the pointer before
  // calling it.
  EXPECT_EQ(b.defaults, nullptr);
}

// Through Convert, on the shipped data files when they are present.
TEST(UPSThroughConvert, CapPointAndBothFailures) {
  if (!std::ifstream(GRATICULE_SOURCE_DATA_DIR "/ellips.dat")) GTEST_SKIP() << "no data files";
  ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Output, UPS), 0u);
  const Geodetic_Coordinates cap = {Rad(120.0), Rad(-85.0), 0.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &cap), 0u);
  ASSERT_EQ(Convert(0), 0u);
  UPS_Coordinates ups = {};
  ASSERT_EQ(Get_UPS_Coordinates(0, Output, &ups), 0u);
  // The direct call below uses the module's own ellipsoid, so it is set here and does not depend
  // on what Convert left behind.
  ASSERT_EQ(Set_UPS_Parameters(WGS84_A, WGS84_F), 0u);
  char hemisphere = 0;
  double e = 0, n = 0;
  ASSERT_EQ(Convert_Geodetic_To_UPS(Rad(-85.0), Rad(120.0), &hemisphere, &e, &n), 0u);
  EXPECT_EQ(ups.Hemisphere, 'S');
  EXPECT_NEAR(ups.Easting, e, 1e-9);
  EXPECT_NEAR(ups.Northing, n, 1e-9);

  // Off the caps and beyond 2 pi at once.
  const Geodetic_Coordinates bad = {7.0, Rad(10.0), 0.0};
  // Longitude comes first in the record: 7.0 exceeds 2 pi (about 6.283) and latitude 10 degrees is
  // off both caps. The UPS forward finds both faults, so they land together on the output side.
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &bad), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_OUTPUT_ERROR);
  uint32_t status = 0;
  ASSERT_EQ(Get_Conversion_Status(0, Output, &status), 0u);
  EXPECT_EQ(status, GRATICULE_STATUS_LATITUDE | GRATICULE_STATUS_LONGITUDE);
}

}  // namespace
}  // namespace graticule
