#include "grids/utm.h"

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/prepared_side.h"
#include "graticule/engine.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <GeographicLib/UTMUPS.hpp>
#endif

namespace graticule {
namespace {

constexpr double MIN_LAT = -1.4049900478554351;  // -80.5 degrees
constexpr double MAX_LAT = 1.4748032179352084;   // 84.5 degrees

double Rad(double degrees) { return degrees * PI / 180.0; }

struct Zone_Case {
  const char* name;
  double latitude, longitude;  // degrees
  int32_t zone;
  char hemisphere;
};

const Zone_Case ZONE_CASES[] = {
    {"equator", 0.0, 3.0, 31, 'N'},
    {"Paris", 48.8583, 2.2945, 31, 'N'},
    {"western north", 40.7, -74.0, 18, 'N'},
    {"western south", -33.9, -70.6, 19, 'S'},
    {"zone edge west", -12.0, -71.999, 19, 'S'},
    {"far east", -41.3, 174.8, 60, 'S'},
    {"antimeridian east", 10.0, 180.0, 1, 'N'},
    {"antimeridian west", -10.0, -180.0, 1, 'S'},
    {"east as 2pi range", 35.0, 250.0, 12, 'N'},
    {"southern limit", -80.5, 100.0, 47, 'S'},
    {"northern limit", 84.5, -20.0, 27, 'N'},
    {"Norway 32", 60.0, 5.0, 32, 'N'},
    {"Norway still 31", 60.0, 2.5, 31, 'N'},
    {"below Norway", 55.9, 5.0, 31, 'N'},
    {"Svalbard 31", 75.0, 8.5, 31, 'N'},
    {"Svalbard 33", 75.0, 10.0, 33, 'N'},
    {"Svalbard 35", 79.0, 25.0, 35, 'N'},
    {"Svalbard 37", 75.0, 40.0, 37, 'N'},
    {"west of Svalbard", 75.0, -1.0, 30, 'N'},
};

// Metres of tolerance against the exact projection: the series agrees to a
// few micrometres within 3.5 degrees of the meridian, tight enough to see a
// western point projected 0.64 mm east; the widened Norway and Svalbard
// zones reach 6 degrees, where the series is still within a millimetre.
double Tolerance(int32_t zone, double longitude) {
  const double meridian = zone >= 31 ? 6.0 * zone - 183.0 : 6.0 * zone + 177.0;
  double offset = std::fabs(longitude - meridian);
  if (offset > 180.0) offset = 360.0 - offset;
  return offset <= 3.5 ? 1e-4 : 1e-3;
}

// Zone and hemisphere by the rules; forward then inverse returns the point
// to well under a millimetre (a meridian shifted by 5e-8 rad in one
// direction would move it 0.32 m cos phi east), since both directions use
// the zone's meridian as it is; and easting and northing agree with the
// peer's exact projection in the same zone, both directions.
TEST(UTM, ZonesRoundTripAndPeerAgreement) {
  for (const Zone_Case& c : ZONE_CASES) {
    int32_t zone = 0;
    char hemisphere = 0;
    double e = 0, n = 0;
    ASSERT_EQ(Convert_Geodetic_To_UTM(Rad(c.latitude), Rad(c.longitude), &zone, &hemisphere, &e,
                                      &n),
              0u)
        << c.name;
    EXPECT_EQ(zone, c.zone) << c.name;
    EXPECT_EQ(hemisphere, c.hemisphere) << c.name;

    double lat = 0, lon = 0;
    ASSERT_EQ(Convert_UTM_To_Geodetic(zone, hemisphere, e, n, &lat, &lon), 0u) << c.name;
    EXPECT_NEAR((lat - Rad(c.latitude)) * WGS84_A, 0.0, 1e-3) << c.name;
    EXPECT_NEAR(Wrap_Longitude(lon - Rad(c.longitude)) * WGS84_A * std::cos(lat), 0.0, 1e-3)
        << c.name;

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
    int peer_zone = 0;
    bool northp = false;
    double x = 0, y = 0;
    GeographicLib::UTMUPS::Forward(c.latitude, c.longitude, peer_zone, northp, x, y, zone);
    const double tolerance = Tolerance(zone, c.longitude);
    EXPECT_NEAR(e, x, tolerance) << c.name;
    EXPECT_NEAR(n, y, tolerance) << c.name;

    ASSERT_EQ(Convert_UTM_To_Geodetic(zone, hemisphere, x, y, &lat, &lon), 0u) << c.name;
    double peer_lat = 0, peer_lon = 0;
    GeographicLib::UTMUPS::Reverse(zone, hemisphere == 'N', x, y, peer_lat, peer_lon);
    EXPECT_NEAR((lat - Rad(peer_lat)) * WGS84_A, 0.0, tolerance) << c.name;
    EXPECT_NEAR(Wrap_Longitude(lon - Rad(peer_lon)) * WGS84_A * std::cos(lat), 0.0, tolerance)
        << c.name;
#endif
  }
}

TEST(UTM, FalseEastingInvertsToTheZoneMeridian) {
  double lat = 0, lon = 0;
  ASSERT_EQ(Convert_UTM_To_Geodetic(18, 'N', 500000.0, 4500000.0, &lat, &lon), 0u);
  EXPECT_NEAR(lon, Rad(-75.0), 1e-15);
}

// Points mirrored about a western zone's central meridian have eastings
// mirrored about 500000: the longitude shift that chooses the zone does not
// reach the projection.
TEST(UTM, WesternLongitudesAreProjectedWhereTheyAre) {
  struct Case {
    double latitude, west, east;  // degrees, about central meridians -75, -177, -123
  } cases[] = {{0.0, -76.5, -73.5}, {-20.0, -179.9, -174.1}, {50.0, -125.0, -121.0}};
  for (const Case& c : cases) {
    int32_t zone_w = 0, zone_e = 0;
    char hemisphere = 0;
    double e_w = 0, e_e = 0, n_w = 0, n_e = 0;
    ASSERT_EQ(Convert_Geodetic_To_UTM(Rad(c.latitude), Rad(c.west), &zone_w, &hemisphere, &e_w,
                                      &n_w),
              0u);
    ASSERT_EQ(Convert_Geodetic_To_UTM(Rad(c.latitude), Rad(c.east), &zone_e, &hemisphere, &e_e,
                                      &n_e),
              0u);
    ASSERT_EQ(zone_w, zone_e);
    EXPECT_NEAR(e_w + e_e, 1000000.0, 1e-6) << c.west;
    EXPECT_NEAR(n_w, n_e, 1e-6) << c.west;
  }
}

TEST(UTM, ForwardLimitsAndOverride) {
  struct Case {
    const char* name;
    double latitude, longitude;
    int32_t override_zone;
    uint32_t bits;
    int32_t zone;  // when written
  } cases[] = {
      {"latitude -80.5", MIN_LAT, 0.1, 0, 0, 31},
      {"latitude 84.5", MAX_LAT, 0.1, 0, 0, 31},
      {"below -80.5", std::nextafter(MIN_LAT, -2.0), 0.1, 0, UTM_LAT_ERROR, 0},
      {"above 84.5", std::nextafter(MAX_LAT, 2.0), 0.1, 0, UTM_LAT_ERROR, 0},
      {"longitude below -pi", 0.1, std::nextafter(-PI, -4.0), 0, UTM_LON_ERROR, 0},
      {"longitude above 2pi", 0.1, 6.3, 0, UTM_LON_ERROR, 0},
      {"NaN both", NAN, NAN, 0, UTM_LAT_ERROR | UTM_LON_ERROR, 0},
      {"longitude -pi", 0.1, -PI, 0, 0, 1},
      {"longitude pi", 0.1, PI, 0, 0, 1},
      {"natural 1, override 60", 0.1, Rad(-179.9), 60, 0, 60},
      {"natural 60, override 1", 0.1, Rad(179.9), 1, 0, 1},
      {"natural 5, override 6", 0.3, Rad(-150.5), 6, 0, 6},
      {"natural 5, override 7", 0.3, Rad(-153.0), 7, UTM_ZONE_OVERRIDE_ERROR, 0},
      {"override against Norway zone", Rad(60.0), Rad(5.0), 31, 0, 31},
      {"override two from Norway zone", Rad(60.0), Rad(5.0), 30, UTM_ZONE_OVERRIDE_ERROR, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_UTM_Parameters(WGS84_A, WGS84_F, c.override_zone), 0u) << c.name;
    int32_t zone = 0;
    char hemisphere = 0;
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Geodetic_To_UTM(c.latitude, c.longitude, &zone, &hemisphere, &e, &n), c.bits)
        << c.name;
    EXPECT_EQ(zone, c.zone) << c.name;
  }
}

TEST(UTM, ForwardOutsideTheGridKeepsItsValues) {
  // On the equator at 180 degrees with zone 2 forced: 9 degrees west of the
  // meridian, west of easting 100000.
  ASSERT_EQ(Set_UTM_Parameters(WGS84_A, WGS84_F, 2), 0u);
  int32_t zone = 0;
  char hemisphere = 0;
  double e = 0, n = -1.0;
  EXPECT_EQ(Convert_Geodetic_To_UTM(0.0, -PI, &zone, &hemisphere, &e, &n), UTM_EASTING_ERROR);
  EXPECT_EQ(zone, 2);
  EXPECT_LT(e, 0.0);
  EXPECT_EQ(hemisphere, 'N');
  EXPECT_EQ(n, 0.0);
}

TEST(UTM, InverseChecks) {
  struct Case {
    const char* name;
    int32_t zone;
    char hemisphere;
    double easting, northing;
    uint32_t bits;
    bool written;
  } cases[] = {
      {"all four", 0, 'X', 50000.0, -1.0, 0x003C, false},
      {"zone 61", 61, 'N', 500000.0, 0.0, UTM_ZONE_ERROR, false},
      {"easting 900000", 1, 'S', 900000.0, 10000000.0, 0, true},
      {"NaN", 30, 'N', NAN, NAN, UTM_EASTING_ERROR | UTM_NORTHING_ERROR, false},
      // Far from the meridian at high latitude: more than 9 degrees off.
      {"corner beyond 9 degrees", 31, 'N', 100000.0, 9000000.0, UTM_NORTHING_ERROR, true},
      {"north of 84.5", 31, 'N', 500000.0, 9990000.0, UTM_NORTHING_ERROR, true},
  };
  for (const Case& c : cases) {
    double lat = -9.0, lon = -9.0;
    EXPECT_EQ(Convert_UTM_To_Geodetic(c.zone, c.hemisphere, c.easting, c.northing, &lat, &lon),
              c.bits)
        << c.name;
    EXPECT_EQ(lat != -9.0, c.written) << c.name;
  }
}

TEST(UTM, SetterChecksInOrder) {
  EXPECT_EQ(Set_UTM_Parameters(0.0, 1.0 / 200.0, -1), 0x01C0u);
  EXPECT_EQ(Set_UTM_Parameters(NAN, NAN, 61), 0x01C0u);
  EXPECT_EQ(Set_UTM_Parameters(WGS84_A, WGS84_F, 60), 0u);
  EXPECT_EQ(Set_UTM_Parameters(WGS84_A, WGS84_F, 0), 0u);
}

// The output side's override: none when Override is 0; Zone when it is set;
// the zone already in the output record when Zone is 0. The input side
// never overrides.
TEST(UTMBinding, OverrideZoneOfEachSide) {
  using namespace engine;
  const System_Row& b = System(UTM);
  struct Case {
    const char* name;
    int32_t param_zone, override_flag, record_zone;
    uint32_t status;
    int32_t zone;
  } cases[] = {
      {"no override", 32, 0, 30, 0, 31},
      {"override from parameters", 32, 1, 30, 0, 32},
      {"override from the record", 0, 1, 30, 0, 30},
      {"record zone refused", 0, 1, 99, GRATICULE_STATUS_ZONE_OVERRIDE, 99},
      {"too far from the point", 0, 1, 35, GRATICULE_STATUS_ZONE, 35},
  };
  const Geodetic_Point point = {Rad(60.0), Rad(2.5), 0.0};
  for (const Case& c : cases) {
    Parameters params{};
    params.UTM = {c.param_zone, c.override_flag};
    Coordinates record{};
    record.UTM = {500000.0, 0.0, c.record_zone, 'N'};
    const Prepared_Side side = testing::Prepared_Side_Of(UTM, WGS84_A, WGS84_F, "WE", params, Output);
    // A refused override stops before the forward, as any refused parameter does.
    const uint32_t set_bits = b.output_make_bits(side, record);
    if (set_bits) {
      EXPECT_EQ(Translate(set_bits, b.make_bits), c.status) << c.name;
      continue;
    }
    Coordinates working = record;
    const uint32_t got = Translate(b.forward(side, point, &working), b.forward_bits);
    EXPECT_EQ(got, c.status) << c.name;
    EXPECT_EQ(working.UTM.Zone, c.zone) << c.name;
  }

  // An input side with a nonsensical override still converts.
  Parameters params{};
  params.UTM = {99, 1};
  Coordinates record{};
  record.UTM = {500000.0, 0.0, 31, 'N'};
  const Prepared_Side side = testing::Prepared_Side_Of(UTM, WGS84_A, WGS84_F, "WE", params, Input);
  ASSERT_EQ(side.make_bits, 0u);
  Geodetic_Point back{};
  EXPECT_EQ(b.inverse(side, record, &back), 0u);
  EXPECT_NEAR(back.longitude, Rad(3.0), 1e-15);

  const Prepared_Side bad = testing::Prepared_Side_Of(UTM, 0.0, 0.0, "", params, Input);
  EXPECT_EQ(Translate(bad.make_bits, b.make_bits),
            GRATICULE_STATUS_SEMI_MAJOR_AXIS | GRATICULE_STATUS_INV_FLATTENING);
}


// Through Convert, on the shipped data files when they are present.
class UTMThroughConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::ifstream(GRATICULE_SOURCE_DATA_DIR "/ellips.dat")) GTEST_SKIP() << "no data files";
  ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
  }

  static int32_t Datum(const char* code) {
    int32_t index = 0;
    EXPECT_EQ(Get_Datum_Index(code, &index), 0u) << code;
    return index;
  }

  static void Geodetic_Input(double latitude, double longitude, int32_t datum) {
    ASSERT_EQ(Set_Coordinate_System(0, Input, Geodetic), 0u);
    ASSERT_EQ(Set_Datum(0, Input, datum), 0u);
    const Geodetic_Coordinates point = {Rad(longitude), Rad(latitude), 0.0};
    ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  }
};

TEST_F(UTMThroughConvert, GeodeticToUTMAndBackOnWGS84) {
#ifndef GRATICULE_HAVE_GEOGRAPHICLIB
  GTEST_SKIP() << "GeographicLib not available";
#else
  const double points[][2] = {{48.8583, 2.2945}, {-33.9, -70.6}, {61.0, 6.0}, {-79.0, 179.0}};
  for (const auto& p : points) {
    Geodetic_Input(p[0], p[1], 1);
    ASSERT_EQ(Set_Coordinate_System(0, Output, UTM), 0u);
    ASSERT_EQ(Convert(0), 0u);
    UTM_Coordinates utm = {};
    ASSERT_EQ(Get_UTM_Coordinates(0, Output, &utm), 0u);
    int zone = 0;
    bool northp = false;
    double x = 0, y = 0;
    GeographicLib::UTMUPS::Forward(p[0], p[1], zone, northp, x, y);
    EXPECT_EQ(utm.Zone, zone) << p[0] << " " << p[1];
    EXPECT_EQ(utm.Hemisphere, northp ? 'N' : 'S');
    EXPECT_NEAR(utm.Easting, x, 1e-3);
    EXPECT_NEAR(utm.Northing, y, 1e-3);

    ASSERT_EQ(Set_Coordinate_System(0, Input, UTM), 0u);
    ASSERT_EQ(Set_UTM_Coordinates(0, Input, &utm), 0u);
    ASSERT_EQ(Set_Coordinate_System(0, Output, Geodetic), 0u);
    ASSERT_EQ(Convert(0), 0u);
    Geodetic_Coordinates back = {};
    ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &back), 0u);
    EXPECT_NEAR((back.Latitude - Rad(p[0])) * WGS84_A, 0.0, 1e-3);
    EXPECT_NEAR(Wrap_Longitude(back.Longitude - Rad(p[1])) * WGS84_A * std::cos(back.Latitude),
                0.0, 1e-3);
  }
#endif
}

// With Override set and Zone 0 the output side forces the zone already in
// its record: the caller's, then each previous result.
TEST_F(UTMThroughConvert, OverrideTakesTheZoneInTheOutputRecord) {
  Geodetic_Input(48.8583, 2.2945, 1);  // natural zone 31
  ASSERT_EQ(Set_Coordinate_System(0, Output, UTM), 0u);
  const UTM_Params params = {0, 1};
  ASSERT_EQ(Set_UTM_Params(0, Output, &params), 0u);
  const UTM_Coordinates held = {500000.0, 0.0, 30, 'N'};
  ASSERT_EQ(Set_UTM_Coordinates(0, Output, &held), 0u);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(Convert(0), 0u);
    UTM_Coordinates utm = {};
    ASSERT_EQ(Get_UTM_Coordinates(0, Output, &utm), 0u);
    EXPECT_EQ(utm.Zone, 30);
    EXPECT_GT(utm.Easting, 800000.0);
  }
  // A zone the module refuses as an override.
  const UTM_Coordinates bad = {500000.0, 0.0, 61, 'N'};
  ASSERT_EQ(Set_UTM_Coordinates(0, Output, &bad), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_OUTPUT_ERROR);
  uint32_t status = 0;
  ASSERT_EQ(Get_Conversion_Status(0, Output, &status), 0u);
  EXPECT_EQ(status, GRATICULE_STATUS_ZONE_OVERRIDE);
}

// Across datums the output is the UTM of the shifted point; on one datum the
// UTM side works on that datum's ellipsoid.
TEST_F(UTMThroughConvert, AcrossDatumsAndOnAnotherEllipsoid) {
  const int32_t arc = Datum("ARF-G");  // Arc 1950, Zimbabwe, on Clarke 1880
  Geodetic_Input(-18.0, 30.0, arc);
  ASSERT_EQ(Set_Coordinate_System(0, Output, Geodetic), 0u);
  ASSERT_EQ(Convert(0) & GRATICULE_RC_OUTPUT_ERROR, 0u);
  Geodetic_Coordinates shifted = {};
  ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &shifted), 0u);

  ASSERT_EQ(Set_Coordinate_System(0, Output, UTM), 0u);
  ASSERT_EQ(Convert(0) & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR), 0u);
  UTM_Coordinates utm = {};
  ASSERT_EQ(Get_UTM_Coordinates(0, Output, &utm), 0u);
  ASSERT_EQ(Set_UTM_Parameters(WGS84_A, WGS84_F, 0), 0u);
  int32_t zone = 0;
  char hemisphere = 0;
  double e = 0, n = 0;
  ASSERT_EQ(Convert_Geodetic_To_UTM(shifted.Latitude, shifted.Longitude, &zone, &hemisphere, &e,
                                    &n),
            0u);
  EXPECT_EQ(utm.Zone, zone);
  EXPECT_NEAR(utm.Easting, e, 1e-6);
  EXPECT_NEAR(utm.Northing, n, 1e-6);
  // The shift between the datums is hundreds of metres here.
  ASSERT_EQ(Set_Datum(0, Output, arc), 0u);
  ASSERT_EQ(Convert(0), 0u);
  UTM_Coordinates local = {};
  ASSERT_EQ(Get_UTM_Coordinates(0, Output, &local), 0u);
  EXPECT_GT(std::hypot(local.Easting - e, local.Northing - n), 50.0);

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
  int32_t ellipsoid = 0;
  double a = 0, f = 0;
  ASSERT_EQ(Get_Ellipsoid_Index("CD", &ellipsoid), 0u);
  ASSERT_EQ(Get_Ellipsoid_Parameters(ellipsoid, &a, &f), 0u);
  // The peer's UTM is on WGS 84: project with its Transverse Mercator on
  // the datum's ellipsoid and the zone's constants instead.
  double x = 0, y = 0;
  const GeographicLib::TransverseMercatorExact peer(a, f, 0.9996);
  peer.Forward(33.0, -18.0, 30.0, x, y);
  EXPECT_EQ(local.Zone, 36);
  EXPECT_NEAR(local.Easting, 500000.0 + x, 1e-3);
  EXPECT_NEAR(local.Northing, 10000000.0 + y, 1e-3);
#endif
}

// A longitude a hair below 180 degrees counts into zone 61, whose central
// meridian, 183 degrees, is zone 1's: the point is projected there, and no
// projection past the sixty zones is read.
TEST(UTM, ZoneSixtyOneProjectsOnZoneOnesMeridian) {
  grids::UTM utm;
  ASSERT_EQ(grids::Make_UTM(WGS84_A, WGS84_F, 0, &utm), 0u);
  grids::Transverse_Mercator zone_one;
  ASSERT_EQ(grids::Make_Transverse_Mercator(WGS84_A, WGS84_F, 0.0, Rad(183.0), 500000.0, 0.0,
                                            0.9996, &zone_one),
            0u);
  const double latitude = Rad(10.0);
  const double longitude = std::nextafter(PI, 0.0);
  int32_t zone = 0;
  char hemisphere = 0;
  double e = 0.0;
  double n = 0.0;
  EXPECT_EQ(utm.Forward(latitude, longitude, &zone, &hemisphere, &e, &n), 0u);
  EXPECT_EQ(zone, 61);
  EXPECT_EQ(hemisphere, 'N');
  double expected_e = 0.0;
  double expected_n = 0.0;
  zone_one.Forward(latitude, longitude, &expected_e, &expected_n);
  EXPECT_EQ(e, expected_e);
  EXPECT_EQ(n, expected_n);
}

}  // namespace
}  // namespace graticule
