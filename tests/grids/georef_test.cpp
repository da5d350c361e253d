/*
 * Checks conversion between geodetic positions and GEOREF strings at two levels. The first group
 * calls the two module functions directly, with tables of accepted and refused input and, where
 * GeographicLib is built in, a comparison with its implementation over a grid of points. The
 * second group sends the same kind of input through the engine's Set, Convert and Get calls, where
 * the precision is a global setting and failures come back as a return code plus a status per
 * side. Output buffers are marked or preset before a call, so that a write on a failed conversion
 * shows. Angles handed to the module are radians, while most tables and GeographicLib use degrees.
 */
#include "grids/georef.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "graticule/engine.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Georef.hpp>
#endif

namespace graticule {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

double Rad(double degrees) { return degrees * PI / 180.0; }

// A 21-character record whose bytes are marked, to see what is written.
struct Record {
  // The longest string takes 14 characters and a terminator, so a correct result leaves marked
  // bytes at the end of the record.
  char text[21];
  Record() { std::memset(text, '#', sizeof text); }
};

TEST(Georef, GeodeticToStrings) {
  struct Case {
    const char* name;
    double latitude, longitude;  // radians
    int32_t precision;
    const char* georef;
  } cases[] = {
      {"origin", 0, 0, 5, "NGAA0000000000"},
      {"edge of the world", PI_OVER_2, PI, 5, "ZMQQ5999959999"},
      {"edge of the world, precision 2", PI_OVER_2, PI, 2, "ZMQQ6060"},
      {"south-west corner", -PI_OVER_2, -PI, 5, "AAAA0000000000"},
      {"precision 2", Rad(38.2875), Rad(-76.43), 2, "GJPJ3417"},
      {"precision 1", Rad(38.2875), Rad(-76.43), 1, "GJPJ3020"},
      {"precision 0", Rad(38.2875), Rad(-76.43), 0, "GJPJ"},
      {"precision 4", Rad(38.2875), Rad(-76.43), 4, "GJPJ34201725"},
      {"east of 180 is west", Rad(38.2875), Rad(350), 2, "MJFJ0017"},
      {"west counterpart", Rad(38.2875), Rad(-10), 2, "MJFJ0017"},
      {"rounds up to 60", Rad(0.995), 0, 2, "NGAA0060"},
      {"full turn", 0, TWO_PI, 5, "NGAA0000000000"},
  };
  for (const Case& c : cases) {
    Record out;
    EXPECT_EQ(Convert_Geodetic_To_GEOREF(c.latitude, c.longitude, c.precision, out.text), 0u)
        << c.name;
    EXPECT_STREQ(out.text, c.georef) << c.name;
  }
}

// NaN fails every range check, and a precision outside 0..5 is refused
// before anything is written, so no string outgrows its record.
TEST(Georef, ForwardRejectsNaNAndBadPrecision) {
  // The limits themselves are valid, so the rows step just past them. Longitude is accepted from
  // -180 to 360 degrees, which is why 180.0001 to the west fails but 350 to the east passes in the
  // test above. The last row shows that the checks do not stop at the first failure: the bits are
  // combined.
  struct Case {
    const char* name;
    double latitude, longitude;
    int32_t precision;
    uint32_t bits;
  } cases[] = {
      {"NaN latitude", NaN, 0, 5, GEOREF_LAT_ERROR},
      {"NaN longitude", 0, NaN, 5, GEOREF_LON_ERROR},
      {"above 90", Rad(90.0001), 0, 5, GEOREF_LAT_ERROR},
      {"below -180", 0, Rad(-180.0001), 5, GEOREF_LON_ERROR},
      {"above 360", 0, Rad(360.0001), 5, GEOREF_LON_ERROR},
      {"infinite longitude", 0, HUGE_VAL, 5, GEOREF_LON_ERROR},
      {"precision 6", 0, 0, 6, GEOREF_PRECISION_ERROR},
      {"precision -1", 0, 0, -1, GEOREF_PRECISION_ERROR},
      {"precision max", 0, 0, std::numeric_limits<int32_t>::max(), GEOREF_PRECISION_ERROR},
      {"all at once", NaN, NaN, 9,
       GEOREF_LAT_ERROR | GEOREF_LON_ERROR | GEOREF_PRECISION_ERROR},
  };
  for (const Case& c : cases) {
    Record out;
    EXPECT_EQ(Convert_Geodetic_To_GEOREF(c.latitude, c.longitude, c.precision, out.text), c.bits)
        << c.name;
    // Looks at all 21 bytes, so that even a lone terminator or a partial string counts as a write.
    for (char byte : out.text) EXPECT_EQ(byte, '#') << c.name << ": written on error";
  }
}

TEST(Georef, StringsToGeodetic) {
  // The digits split into equal halves, longitude first. A single digit per half is whole minutes,
  // so GJPJ34 means 3 and 4 minutes, not tens; three digits such as 342 mean 34.2. Sixty minutes
  // is accepted and lands on the next degree, but 60.001 is refused. Letter errors in longitude
  // and latitude are reported together, while for minutes the longitude error is returned alone,
  // as the row with both halves bad shows.
  struct Case {
    const char* name;
    const char* georef;
    uint32_t bits;
    double latitude, longitude;  // degrees
  } cases[] = {
      {"origin", "NGAA0000000000", 0, 0, 0},
      {"precision 2", "GJPJ3417", 0, 38 + 17 / 60.0, -76 + 34 / 60.0 - 1},
      {"lower case", "gjpj3417", 0, 38 + 17 / 60.0, -76 + 34 / 60.0 - 1},
      {"degrees only", "GJPJ", 0, 38, -77},
      {"sixty minutes", "GJPJ6060", 0, 39, -76},
      {"one digit", "GJPJ34", 0, 38 + 4 / 60.0, -77 + 3 / 60.0},
      {"three digits", "GJPJ342172", 0, 38 + 17.2 / 60.0, -77 + 34.2 / 60.0},
      {"north-east corner", "ZMQQ5999959999", 0, 90 - 0.001 / 60.0, 180 - 0.001 / 60.0},
      {"odd length", "GJPJ341", GEOREF_STR_ERROR, 0, 0},
      {"too short", "GJP", GEOREF_STR_ERROR, 0, 0},
      {"too long", "GJPJ341734173417", GEOREF_STR_ERROR, 0, 0},
      {"empty", "", GEOREF_STR_ERROR, 0, 0},
      {"latitude I", "GIPJ", GEOREF_STR_LAT_ERROR, 0, 0},
      {"longitude I", "IJPJ", GEOREF_STR_LON_ERROR, 0, 0},
      {"longitude degree O", "GJOJ", GEOREF_STR_LON_ERROR, 0, 0},
      {"latitude zone past M", "GNPJ", GEOREF_STR_LAT_ERROR, 0, 0},
      {"latitude degree past Q", "GJPR", GEOREF_STR_LAT_ERROR, 0, 0},
      {"longitude degree past Q", "GJRJ", GEOREF_STR_LON_ERROR, 0, 0},
      {"non-letters", "1?PJ", GEOREF_STR_LON_ERROR | GEOREF_STR_LAT_ERROR, 0, 0},
      {"longitude minutes 61", "GJPJ6117", GEOREF_STR_LON_MIN_ERROR, 0, 0},
      {"latitude minutes 61", "GJPJ3461", GEOREF_STR_LAT_MIN_ERROR, 0, 0},
      {"both minutes bad", "GJPJ6161", GEOREF_STR_LON_MIN_ERROR, 0, 0},
      {"just over 60", "GJPJ6000160001", GEOREF_STR_LON_MIN_ERROR, 0, 0},
      {"blank counts as character", "GJPJ 417", GEOREF_STR_LON_MIN_ERROR, 0, 0},
  };
  for (const Case& c : cases) {
    // No row expects -1 radian, so the preset value tells an untouched output from a written one.
    double lat = -1, lon = -1;
    EXPECT_EQ(Convert_GEOREF_To_Geodetic(c.georef, &lat, &lon), c.bits) << c.name;
    if (c.bits == 0) {
      // The tolerance leaves room for a few roundings of a double. The finest digit, 0.001 minute,
      // is about 2.9e-7 radian, so a wrong digit cannot pass.
      EXPECT_NEAR(lat, Rad(c.latitude), 4e-15) << c.name;
      EXPECT_NEAR(lon, Rad(c.longitude), 4e-15) << c.name;
    } else {
      EXPECT_EQ(lat, -1) << c.name << ": written on error";
    }
  }
}

// A record without a terminator reads as 20 characters, too long for a
// GEOREF string. The record is a block of exactly 21 bytes, so that a
// sanitizer build also catches any read beyond it.
TEST(Georef, UnterminatedRecordIsTooLong) {
  std::unique_ptr<char[]> record(new char[21]);
  std::memset(record.get(), '0', 21);
  std::memcpy(record.get(), "NGAA", 4);
  double lat = -1, lon = -1;
  EXPECT_EQ(Convert_GEOREF_To_Geodetic(record.get(), &lat, &lon), GEOREF_STR_ERROR);
  EXPECT_EQ(lat, -1);
  // Ending the text at index 14 leaves NGAA and ten zeros, the longest valid form. The same bytes
  // now decode, so the refusal above was due to the length alone.
  record[14] = '\0';
  EXPECT_EQ(Convert_GEOREF_To_Geodetic(record.get(), &lat, &lon), 0u);
}

// Against GeographicLib's Georef. Its precision p (2 to 5) gives the same
// digit count as ours; our precision 1 (tens of minutes) has no counterpart.
// It truncates towards the south-west corner where we round half to even, so
// the peer is handed the point moved half a unit north-east; points whose
// rounding is a tie, or reaches 60 minutes (which we write and the peer
// carries into the next degree), are left out.
TEST(Georef, AgreesWithGeographicLib) {
#ifndef GRATICULE_HAVE_GEOGRAPHICLIB
  GTEST_SKIP() << "GeographicLib not available";
#else
  int compared = 0;
  for (int precision = 2; precision <= 5; ++precision) {
    // Precision 2 counts whole minutes, so this is 1 and half a unit is 0.5 minute; at precision 5
    // it is 1000 and half a unit is 0.0005 minute.
    const double units_per_minute = std::pow(10.0, precision - 2);
    const double half_unit = 0.5 / units_per_minute / 60.0;  // degrees
    // Works on minutes above the floor of the degree, so negative angles count from the south or
    // west as the string does. Latitude -89.71 is 17.4 minutes above -90 and is kept at precision
    // 2; 59.7 minutes would round to 60 and be skipped.
    auto rounding_is_plain = [&](double degrees) {
      const double minutes = (degrees - std::floor(degrees)) * 60.0 * units_per_minute;
      const double fraction = minutes - std::floor(minutes);
      return std::fabs(fraction - 0.5) > 1e-6 && std::floor(minutes + 0.5) < 60 * units_per_minute;
    };
    for (double lat = -89.71; lat < 89.7; lat += 7.37) {
      for (double lon = -179.83; lon < 180; lon += 11.93) {
        if (!rounding_is_plain(lat) || !rounding_is_plain(lon)) continue;
        Record out;
        ASSERT_EQ(Convert_Geodetic_To_GEOREF(Rad(lat), Rad(lon), precision, out.text), 0u);
        std::string peer;
        // The peer takes degrees. With the half unit added its truncation equals our rounding:
        // 17.6 minutes becomes 18.1 and is cut to 18.
        GeographicLib::Georef::Forward(lat + half_unit, lon + half_unit, precision, peer);
        EXPECT_EQ(std::string(out.text), peer) << lat << " " << lon << " " << precision;

        double peer_lat = 0, peer_lon = 0;
        int peer_precision = 0;
        // The last argument asks for the south-west corner of the square instead of its centre,
        // which is the point our decoder returns.
        GeographicLib::Georef::Reverse(out.text, peer_lat, peer_lon, peer_precision, false);
        double our_lat = 0, our_lon = 0;
        ASSERT_EQ(Convert_GEOREF_To_Geodetic(out.text, &our_lat, &our_lon), 0u);
        EXPECT_NEAR(our_lat, Rad(peer_lat), 1e-13) << out.text;
        EXPECT_NEAR(our_lon, Rad(peer_lon), 1e-13) << out.text;
        ++compared;
      }
    }
  }
  // Guards against a filter that skips nearly everything, which would let the test pass without
  // comparing much. The loops visit 775 points at each of four precisions.
  EXPECT_GT(compared, 400);
#endif
}

}  // namespace
}  // namespace graticule

namespace graticule {
namespace {

// Through Convert, on WGS 84.
class GeorefConvert : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u); }

  void Sides(Coordinate_Type input, Coordinate_Type output) {
    ASSERT_EQ(Set_Coordinate_System(0, Input, input), 0u);
    ASSERT_EQ(Set_Coordinate_System(0, Output, output), 0u);
  }

  // The query is checked with EXPECT because a fatal ASSERT cannot be used in a function that
  // returns a value.
  uint32_t Status(int32_t direction) {
    uint32_t status = 0;
    EXPECT_EQ(Get_Conversion_Status(0, direction, &status), 0u);
    return status;
  }
};

TEST_F(GeorefConvert, GeodeticToStringAtEveryPrecisionSetting) {
  Sides(Geodetic, GEOREF);
  // The record takes longitude first, then latitude and height, the reverse of the module's
  // argument order.
  Geodetic_Coordinates point = {Rad(-76.43), Rad(38.2875), 0.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  // The module refuses a precision outside 0 to 5, but the engine's setting is brought into that
  // range: 9 gives the string of 5, and -2 that of 0.
  struct Case {
    int32_t precision;
    const char* georef;
  } cases[] = {{5, "GJPJ3420017250"}, {9, "GJPJ3420017250"}, {2, "GJPJ3417"},
               {1, "GJPJ3020"},       {0, "GJPJ"},           {-2, "GJPJ"}};
  for (const Case& c : cases) {
    Set_Precision(c.precision);
    EXPECT_EQ(Convert(0), 0u) << c.precision;
    GEOREF_Coordinates out = {};
    ASSERT_EQ(Get_GEOREF_Coordinates(0, Output, &out), 0u);
    EXPECT_STREQ(out.String, c.georef) << c.precision;
  }
}

TEST_F(GeorefConvert, StringToGeodeticAndItsFailures) {
  Sides(GEOREF, Geodetic);
  // Malformed text and bad letters share one status bit, while minutes out of range keep a bit for
  // each axis.
  struct Case {
    const char* georef;
    uint32_t rc;
    uint32_t status;
  } cases[] = {
      {"GJPJ3417", 0, 0},
      {"GJPJ341", GRATICULE_RC_INPUT_ERROR, GRATICULE_STATUS_STRING},
      {"GIPJ", GRATICULE_RC_INPUT_ERROR, GRATICULE_STATUS_STRING},
      {"IJPJ", GRATICULE_RC_INPUT_ERROR, GRATICULE_STATUS_STRING},
      {"GJPJ6117", GRATICULE_RC_INPUT_ERROR, GRATICULE_STATUS_GEOREF_LON_MINUTES},
      {"GJPJ3461", GRATICULE_RC_INPUT_ERROR, GRATICULE_STATUS_GEOREF_LAT_MINUTES},
  };
  for (const Case& c : cases) {
    GEOREF_Coordinates in = {};
    // Copying at most one byte less than the array into a zeroed record keeps it terminated.
    std::strncpy(in.String, c.georef, sizeof in.String - 1);
    ASSERT_EQ(Set_GEOREF_Coordinates(0, Input, &in), 0u);
    EXPECT_EQ(Convert(0), c.rc) << c.georef;
    // The comparison is exact, so a bit left over from the previous row would fail here.
    EXPECT_EQ(Status(Input), c.status) << c.georef;
  }
  // The failures after the first row left its result in the output record.
  Geodetic_Coordinates point = {};
  ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &point), 0u);
  EXPECT_NEAR(point.Latitude, Rad(38 + 17 / 60.0), 4e-15);
  EXPECT_NEAR(point.Longitude, Rad(-77 + 34 / 60.0), 4e-15);
}

}  // namespace
}  // namespace graticule
