#include "grids/mgrs.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/prepared_side.h"
#include "graticule/engine.h"
#include "grids/ups.h"
#include "grids/utm.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>
#endif

namespace graticule {
namespace {

constexpr double DEG = PI / 180.0;
constexpr double POWERS_OF_TEN[6] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};

// Fills a string buffer with a marker, so that an untouched buffer shows.
struct Buffer {
  char text[MGRS_STRING_SIZE];
  Buffer() { std::strcpy(text, "untouched"); }
  std::string str() const { return std::string(text); }
};

std::string From_UTM(int32_t zone, char hemisphere, double easting, double northing,
                     int32_t precision, uint32_t* bits = nullptr) {
  Buffer b;
  const uint32_t r = Convert_UTM_To_MGRS(zone, hemisphere, easting, northing, precision, b.text);
  if (bits) *bits = r;
  return b.str();
}

std::string From_UPS(char hemisphere, double easting, double northing, int32_t precision,
                     uint32_t* bits = nullptr) {
  Buffer b;
  const uint32_t r = Convert_UPS_To_MGRS(hemisphere, easting, northing, precision, b.text);
  if (bits) *bits = r;
  return b.str();
}

std::string From_Geodetic(double lat_deg, double lon_deg, int32_t precision,
                          uint32_t* bits = nullptr) {
  Buffer b;
  const uint32_t r = Convert_Geodetic_To_MGRS(lat_deg * DEG, lon_deg * DEG, precision, b.text);
  if (bits) *bits = r;
  return b.str();
}

struct UTM_Point {
  int32_t zone = 0;
  char hemisphere = '?';
  double easting = 0.0;
  double northing = 0.0;
};

uint32_t To_UTM(const char* mgrs, UTM_Point* p) {
  return Convert_MGRS_To_UTM(mgrs, &p->zone, &p->hemisphere, &p->easting, &p->northing);
}

// Every test starts from WGS 84 and the standard rows, whatever ran before.
class MGRSModule : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Set_MGRS_Parameters(WGS84_A, WGS84_F, "WE"), 0u);
    ASSERT_EQ(Set_UTM_Parameters(WGS84_A, WGS84_F, 0), 0u);
    ASSERT_EQ(Set_UPS_Parameters(WGS84_A, WGS84_F), 0u);
  }
};

// A UTM point, the ellipsoid code that chooses the rows, and its string.
struct Lettering_Case {
  const char* name;
  const char* code;
  int32_t zone;
  char hemisphere;
  double easting;
  double northing;
  int32_t precision;
  const char* expected;
};

void Expect_Lettering(const Lettering_Case& c) {
  ASSERT_EQ(Set_MGRS_Parameters(WGS84_A, WGS84_F, c.code), 0u);
  uint32_t bits = 0;
  EXPECT_EQ(From_UTM(c.zone, c.hemisphere, c.easting, c.northing, c.precision, &bits),
            c.expected)
      << c.name;
  EXPECT_EQ(bits, 0u) << c.name;
}

TEST_F(MGRSModule, LettersUTMSquares) {
  const Lettering_Case cases[] = {
      {"equator", "WE", 31, 'N', 500000, 0, 5, "31NEA0000000000"},
      {"shifted rows", "CC", 31, 'N', 500000, 0, 5, "31NEL0000000000"},
      {"shifted rows CD", "CD", 31, 'N', 500000, 0, 5, "31NEL0000000000"},
      {"shifted rows BR", "BR", 32, 'N', 500000, 0, 5, "32NNR0000000000"},
      {"codes compare exactly", "cc", 31, 'N', 500000, 0, 5, "31NEA0000000000"},
      {"new york", "WE", 18, 'N', 583960, 4507523, 5, "18TWL8396007523"},
      {"halves go to even", "WE", 18, 'N', 583965, 4507525, 4, "18TWL83960752"},
      {"rounds before lettering", "WE", 18, 'N', 583960, 4507523, 0, "18TXL"},
      {"set 2 skips O", "WE", 32, 'N', 650000, 100000, 1, "32NPG50"},
      {"set 3 ends at Z", "WE", 33, 'N', 850000, 100000, 2, "33NZB5000"},
  };
  for (const Lettering_Case& c : cases) Expect_Lettering(c);
}

TEST_F(MGRSModule, RefusesBadUTMInput) {
  const double nan = std::nan("");
  struct Case {
    const char* name;
    int32_t zone;
    char hemisphere;
    double easting;
    double northing;
    int32_t precision;
    uint32_t bits;
  } cases[] = {
      {"zone 0", 0, 'N', 500000, 0, 5, MGRS_ZONE_ERROR},
      {"zone 61", 61, 'N', 500000, 0, 5, MGRS_ZONE_ERROR},
      {"hemisphere", 31, 'n', 500000, 0, 5, MGRS_HEMISPHERE_ERROR},
      {"easting low", 31, 'N', 99999.9, 0, 5, MGRS_EASTING_ERROR},
      {"easting high", 31, 'N', 900000.1, 0, 5, MGRS_EASTING_ERROR},
      {"northing", 31, 'N', 500000, -0.1, 5, MGRS_NORTHING_ERROR},
      {"precision", 31, 'N', 500000, 0, 6, MGRS_PRECISION_ERROR},
      {"all", 0, 'X', 50000, 10000000.5, -1,
       MGRS_ZONE_ERROR | MGRS_HEMISPHERE_ERROR | MGRS_EASTING_ERROR | MGRS_NORTHING_ERROR |
           MGRS_PRECISION_ERROR},
      {"nan easting", 31, 'N', nan, 0, 5, MGRS_EASTING_ERROR},
      {"nan northing", 31, 'N', 500000, nan, 5, MGRS_NORTHING_ERROR},
      // Beyond 84.5 degrees and south of 80.5 degrees there is no band.
      {"north of the bands", 31, 'N', 500000, 9500000, 5, MGRS_LAT_ERROR},
      {"south of the bands", 31, 'S', 500000, 1000000, 5, MGRS_LAT_ERROR},
  };
  for (const Case& c : cases) {
    uint32_t bits = 0;
    EXPECT_EQ(From_UTM(c.zone, c.hemisphere, c.easting, c.northing, c.precision, &bits),
              "untouched")
        << c.name;
    EXPECT_EQ(bits, c.bits) << c.name;
  }
}

TEST_F(MGRSModule, DecodesUTMSquares) {
  struct Case {
    const char* name;
    const char* code;
    const char* mgrs;
    int32_t zone;
    char hemisphere;
    double easting;
    double northing;
  } cases[] = {
      {"equator", "WE", "31NEA0000000000", 31, 'N', 500000, 0},
      {"shifted rows", "CC", "31NEL0000000000", 31, 'N', 500000, 0},
      {"new york", "WE", "18TWL8396007523", 18, 'N', 583960, 4507523},
      {"blanks and lower case", "WE", "  31neA000000", 31, 'N', 500000, 0},
      {"trailing text ignored", "WE", "31NEA1234567890 xyz", 31, 'N', 512345, 67890},
      {"one zone digit", "WE", "4QFJ12345678", 4, 'N', 612340, 2356780},
      {"southern band", "WE", "33HWA0000000000", 33, 'S', 500000, 6000000},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_MGRS_Parameters(WGS84_A, WGS84_F, c.code), 0u);
    UTM_Point p;
    EXPECT_EQ(To_UTM(c.mgrs, &p), 0u) << c.name;
    EXPECT_EQ(p.zone, c.zone) << c.name;
    EXPECT_EQ(p.hemisphere, c.hemisphere) << c.name;
    EXPECT_EQ(p.easting, c.easting) << c.name;
    EXPECT_EQ(p.northing, c.northing) << c.name;
  }
}

TEST_F(MGRSModule, ParserRejections) {
  // Each string is refused by the conversion that reads it; the others show
  // where the zone digits send a string.
  struct Case {
    const char* mgrs;
  } utm_cases[] = {{"31N EA 12345 67890"}, {"31NEA12345"}, {"31NEA12345678901"}, {"61NEA"},
                   {"00NEA"},              {"31IEA"},     {"31NOA"},            {"32XEA"},
                   {"34XEA"},              {"36XEA"},     {"31NEA12345-67890"}, {"31NE"},
                   {"31NEAA"},             {"31NJA"},     {"32NEA"},            {"31NEW"},
                   {"31AEA"},              {"31ZEA"},     {"NEA1234567890"},    {""}};
  for (const Case& c : utm_cases) {
    UTM_Point p;
    EXPECT_EQ(To_UTM(c.mgrs, &p), MGRS_STRING_ERROR) << c.mgrs;
    EXPECT_EQ(p.zone, 0) << c.mgrs;  // nothing written
  }
  struct Polar_Case {
    const char* mgrs;
  } ups_cases[] = {{"ZDH"}, {"ZEH"}, {"YMQ"}, {"YVA"}, {"AWA"}, {"YJQ"}, {"BSA"},
                   {"ZKA"}, {"NEA1234567890"}, {"31ZAH00"}, {"CAH"}, {"123ZAH"}};
  for (const Polar_Case& c : ups_cases) {
    char hemisphere = '?';
    double e = -1.0;
    double n = -1.0;
    EXPECT_EQ(Convert_MGRS_To_UPS(c.mgrs, &hemisphere, &e, &n), MGRS_STRING_ERROR) << c.mgrs;
    EXPECT_EQ(hemisphere, '?') << c.mgrs;
  }
  for (const char* mgrs : {"123ZAH", "31ZAH00", "NEA1234567890", "31NEA12345", "ZDH"}) {
    double lat = -9.0;
    double lon = -9.0;
    EXPECT_EQ(Convert_MGRS_To_Geodetic(mgrs, &lat, &lon), MGRS_STRING_ERROR) << mgrs;
    EXPECT_EQ(lat, -9.0) << mgrs;
  }
}

// A string buffer holds 21 characters; one that fills it without a
// terminator ends there, whatever follows in memory.
TEST_F(MGRSModule, ReadsNoFurtherThanTheBuffer) {
  char memory[32];
  std::memset(memory, '7', sizeof memory);
  std::memcpy(memory, "      31NEA1234567890", MGRS_STRING_SIZE);
  UTM_Point p;
  EXPECT_EQ(To_UTM(memory, &p), 0u);
  EXPECT_EQ(p.easting, 512345.0);
  EXPECT_EQ(p.northing, 67890.0);

  // Twenty-one blanks: no zone, no letters.
  std::memset(memory, ' ', MGRS_STRING_SIZE);
  std::memcpy(memory + MGRS_STRING_SIZE, "31NEA", 5);
  EXPECT_EQ(To_UTM(memory, &p), MGRS_STRING_ERROR);
}

TEST_F(MGRSModule, PolarStrings) {
  struct Case {
    char hemisphere;
    double easting;
    double northing;
    int32_t precision;
    const char* expected;
  } cases[] = {
      {'N', 2000000, 2000000, 5, "ZAH0000000000"},
      {'S', 2000000, 2000000, 5, "BAN0000000000"},
      {'S', 1500000, 2500000, 3, "ATT000000"},
      {'N', 1300000, 1300000, 0, "YRA"},
      {'N', 2699999, 2699999, 5, "ZJP9999999999"},
      {'S', 800000, 800000, 1, "AJA00"},
      {'S', 3199999, 3199999, 5, "BRZ9999999999"},
      // Rounds to 2,000,000 m before the band is chosen.
      {'N', 1999999.6, 2000000, 5, "ZAH0000000000"},
      {'S', 1999999.6, 2000000, 5, "BAN0000000000"},
      {'N', 1999999.4, 2000000, 5, "YZH9999900000"},
      // Rounds onto the east or north edge of the last lettered square: kept
      // in that square, as its last metre.
      {'N', 2699999.6, 2000000, 5, "ZJH9999900000"},
      {'N', 2660000, 2660000, 0, "ZJP"},
  };
  for (const Case& c : cases) {
    uint32_t bits = 0;
    EXPECT_EQ(From_UPS(c.hemisphere, c.easting, c.northing, c.precision, &bits), c.expected)
        << c.expected;
    EXPECT_EQ(bits, 0u) << c.expected;
    char hemisphere = '?';
    double e = 0.0;
    double n = 0.0;
    ASSERT_EQ(Convert_MGRS_To_UPS(c.expected, &hemisphere, &e, &n), 0u) << c.expected;
    const double unit = POWERS_OF_TEN[5 - c.precision];
    EXPECT_EQ(hemisphere, c.hemisphere);
    EXPECT_NEAR(e, c.easting, unit) << c.expected;
    EXPECT_NEAR(n, c.northing, unit) << c.expected;
  }
}

// Points of the UPS window outside the lettered squares have no letters;
// they are refused rather than given letters outside the alphabet or the
// first square of the band.
TEST_F(MGRSModule, RefusesUPSOutsideTheSquares) {
  const double nan = std::nan("");
  struct Case {
    const char* name;
    char hemisphere;
    double easting;
    double northing;
    uint32_t bits;
  } cases[] = {
      {"far south-west of the north pole", 'N', 100000, 100000,
       MGRS_EASTING_ERROR | MGRS_NORTHING_ERROR},
      {"east of band B", 'S', 3500000, 2000000, MGRS_EASTING_ERROR},
      {"east of band Z", 'N', 2700000, 2000000, MGRS_EASTING_ERROR},
      {"north of row P", 'N', 2000000, 2700000, MGRS_NORTHING_ERROR},
      {"north of row Z", 'S', 2000000, 3200000, MGRS_NORTHING_ERROR},
      // Truncation toward zero would file these under the first row or column.
      {"just south of row A", 'S', 1500000, 750000, MGRS_NORTHING_ERROR},
      {"just west of column J", 'N', 750000, 2000000, MGRS_EASTING_ERROR},
      {"window", 'N', 4000000.5, -1, MGRS_EASTING_ERROR | MGRS_NORTHING_ERROR},
      {"hemisphere", 'X', 2000000, 2000000, MGRS_HEMISPHERE_ERROR},
      {"nan", 'N', nan, nan, MGRS_EASTING_ERROR | MGRS_NORTHING_ERROR},
  };
  for (const Case& c : cases) {
    uint32_t bits = 0;
    EXPECT_EQ(From_UPS(c.hemisphere, c.easting, c.northing, 5, &bits), "untouched") << c.name;
    EXPECT_EQ(bits, c.bits) << c.name;
  }
  uint32_t bits = 0;
  EXPECT_EQ(From_UPS('N', 2000000, 2000000, 6, &bits), "untouched");
  EXPECT_EQ(bits, MGRS_PRECISION_ERROR);
}

// The top of the easting window, the northing 10,000,000 m and the edge of
// band V at 500,000 m in zone 31 have no square of their own; each is
// lettered and written as the last metre of the square below or to the west,
// so that the string decodes next to the point.
TEST_F(MGRSModule, ClampedSquaresDecodeNextToThePoint) {
  const Lettering_Case cases[] = {
      {"easting rounds to 900000", "WE", 31, 'N', 899999.7, 100000, 5, "31NHB9999900000"},
      {"easting 900000 coarse", "WE", 31, 'N', 860000, 100000, 0, "31NHB"},
      {"easting 900000 in set 2", "WE", 32, 'N', 900000, 100000, 1, "32NRG90"},
      {"easting 900000 in set 3", "WE", 33, 'N', 900000, 100000, 5, "33NZB9999900000"},
      {"northing rounds to 10000000", "WE", 31, 'S', 500000, 9999999.7, 5, "31MEV0000099999"},
      {"northing 10000000 coarse", "WE", 31, 'S', 500000, 9999990, 3, "31MEV000999"},
      {"equator in the south", "WE", 31, 'S', 500000, 10000000, 5, "31MEV0000099999"},
      {"equator in the south, shifted", "CC", 31, 'S', 500000, 10000000, 5, "31MEK0000099999"},
  };
  for (const Lettering_Case& c : cases) {
    Expect_Lettering(c);
    UTM_Point p;
    EXPECT_EQ(To_UTM(c.expected, &p), 0u) << c.name;
    const double unit = POWERS_OF_TEN[5 - c.precision];
    EXPECT_EQ(p.hemisphere, c.hemisphere) << c.name;
    EXPECT_NEAR(p.easting, c.easting, unit) << c.name;
    EXPECT_NEAR(p.northing, c.northing, unit) << c.name;
  }

  // 60N 2.9999E lies 5.6 m west of 500,000 m in zone 31; at 100 m it rounds
  // onto the zone-32 edge and is written as the last 100 m of square D.
  ASSERT_EQ(Set_MGRS_Parameters(WGS84_A, WGS84_F, "WE"), 0u);
  const std::string mgrs = From_Geodetic(60.0, 2.9999, 3);
  EXPECT_EQ(mgrs.substr(0, 4), "31VD") << mgrs;
  UTM_Point p;
  ASSERT_EQ(To_UTM(mgrs.c_str(), &p), 0u);
  EXPECT_EQ(p.easting, 499900.0);
  double lat = 0.0;
  double lon = 0.0;
  ASSERT_EQ(Convert_MGRS_To_Geodetic(mgrs.c_str(), &lat, &lon), 0u);
  EXPECT_NEAR(lon / DEG, 2.9999, 0.0025);
  EXPECT_NEAR(lat / DEG, 60.0, 0.0025);
}

// Zone 31 east of 3 degrees between 56 and 64 degrees is lettered in zone 32;
// the central meridian is the same in both directions, so 500,000 m itself
// is the edge.
TEST_F(MGRSModule, NorwayIsLetteredInZone32) {
  ASSERT_EQ(Set_UTM_Parameters(WGS84_A, WGS84_F, 0), 0u);
  double lat_60_edge = 0.0;
  double lon = 0.0;
  ASSERT_EQ(Convert_UTM_To_Geodetic(31, 'N', 500000, 6653000, &lat_60_edge, &lon), 0u);
  struct Case {
    const char* name;
    double easting;
    double northing;
    const char* prefix;
  } cases[] = {
      {"on the edge", 500000, 6653000, "32V"},
      {"east of 3 degrees", 555000, 6653000, "32V"},
      {"west of 3 degrees", 499999, 6653000, "31V"},
      {"below 56 degrees", 555000, 6200000, "31U"},
      {"above 64 degrees", 555000, 7110000, "31W"},
  };
  for (const Case& c : cases) {
    uint32_t bits = 0;
    const std::string mgrs = From_UTM(31, 'N', c.easting, c.northing, 5, &bits);
    EXPECT_EQ(bits, 0u) << c.name;
    EXPECT_EQ(mgrs.substr(0, 3), c.prefix) << c.name << " " << mgrs;
    // Whatever the zone, the string decodes to the point.
    double lat = 0.0;
    double lon_decoded = 0.0;
    ASSERT_EQ(Convert_MGRS_To_Geodetic(mgrs.c_str(), &lat, &lon_decoded), 0u) << c.name;
    double lat_in = 0.0;
    double lon_in = 0.0;
    Set_UTM_Parameters(WGS84_A, WGS84_F, 0);
    Convert_UTM_To_Geodetic(31, 'N', c.easting, c.northing, &lat_in, &lon_in);
    EXPECT_NEAR(lat, lat_in, 2e-7) << c.name;
    EXPECT_NEAR(lon_decoded, lon_in, 4e-7) << c.name;
  }
  EXPECT_NEAR(lon, 3.0 * DEG, 1e-15);

  // From geodetic the UTM zone rules decide: 60N 4E is zone 32.
  EXPECT_EQ(From_Geodetic(60.0, 4.0, 0).substr(0, 3), "32V");
  EXPECT_EQ(From_Geodetic(55.9, 5.0, 0).substr(0, 3), "31U");
  EXPECT_EQ(From_Geodetic(75.0, 10.0, 0).substr(0, 3), "33X");
  EXPECT_EQ(From_Geodetic(75.0, 40.0, 0).substr(0, 3), "37X");
}

// A band letter that disagrees with the decoded point is an invalid string;
// the UTM coordinates and the point are still written.
TEST_F(MGRSModule, BandMismatchIsReported) {
  UTM_Point p;
  EXPECT_EQ(To_UTM("31PEA0000000000", &p), MGRS_BAND_ERROR);
  EXPECT_EQ(p.zone, 31);
  EXPECT_EQ(p.northing, 2000000.0);
  double lat = 0.0;
  double lon = 0.0;
  const uint32_t bits = Convert_MGRS_To_Geodetic("31PEA0000000000", &lat, &lon);
  EXPECT_EQ(bits, MGRS_BAND_ERROR);
  EXPECT_NEAR(lat / DEG, 18.1, 0.1);

  // A row letter the band cannot hold may decode beyond the hemisphere's
  // northings, where no latitude can be found for it.
  EXPECT_EQ(To_UTM("31MEF0000000000", &p), MGRS_BAND_ERROR);
  EXPECT_GT(p.northing, 10000000.0);
  EXPECT_NE(Convert_MGRS_To_Geodetic("31MEF0000000000", &lat, &lon) & MGRS_BAND_ERROR, 0u);

  // Coarse strings may reach past their band by 1 degree / 10^precision:
  // the corner of square EM of zone 31 lies at 64.03N, just past band V.
  EXPECT_EQ(To_UTM("31VEM", &p), 0u);
  EXPECT_EQ(To_UTM("31VEM00", &p), 0u);
  EXPECT_EQ(To_UTM("31VEM0000", &p), MGRS_BAND_ERROR);
}

// Squares near the polar limits of the UTM bands may decode past the UTM
// latitude limits and polar squares past the caps; those are reported with
// the UTM and UPS bits and do not count as invalid strings.
TEST_F(MGRSModule, CoarseSquaresPastTheLimitsKeepTheirOwnBits) {
  double lat = 0.0;
  double lon = 0.0;
  // Band Y square far from the pole: decodes below 83.5 degrees.
  const uint32_t polar = Convert_MGRS_To_Geodetic("YJA", &lat, &lon);
  EXPECT_EQ(polar, UPS_LAT_ERROR);
  EXPECT_LT(lat, 83.5 * DEG);
}

TEST_F(MGRSModule, ChoosesUTMOrUPSByLatitude) {
  struct Case {
    double lat_deg;
    double lon_deg;
    const char* prefix;
  } cases[] = {
      {84.0, 10.0, "33X"},     {84.0001, 10.0, "Z"},    {84.0001, -10.0, "Y"},
      {-80.0, 10.0, "32C"},    {-80.0001, 10.0, "B"},   {-80.0001, -10.0, "A"},
      {90.0, 0.0, "ZAH"},      {-90.0, 0.0, "BAN"},     {0.0, 0.0, "31NAA"},
  };
  for (const Case& c : cases) {
    uint32_t bits = 0;
    const std::string mgrs = From_Geodetic(c.lat_deg, c.lon_deg, 5, &bits);
    EXPECT_EQ(bits, 0u) << c.lat_deg;
    EXPECT_EQ(mgrs.substr(0, std::strlen(c.prefix)), c.prefix) << c.lat_deg << " " << mgrs;
  }
}

TEST_F(MGRSModule, RefusesBadGeodeticInput) {
  const double nan = std::nan("");
  struct Case {
    double lat;
    double lon;
    int32_t precision;
    uint32_t bits;
  } cases[] = {
      {PI_OVER_2 + 1e-9, 0.0, 5, MGRS_LAT_ERROR},
      {0.0, -PI - 1e-9, 5, MGRS_LON_ERROR},
      {0.0, 0.0, -1, MGRS_PRECISION_ERROR},
      {nan, nan, 5, MGRS_LAT_ERROR | MGRS_LON_ERROR},
  };
  for (const Case& c : cases) {
    Buffer b;
    EXPECT_EQ(Convert_Geodetic_To_MGRS(c.lat, c.lon, c.precision, b.text), c.bits);
    EXPECT_EQ(b.str(), "untouched");
  }
}

TEST_F(MGRSModule, SetterChecksAndKeepsParameters) {
  EXPECT_EQ(Set_MGRS_Parameters(0.0, WGS84_F, "CC"), MGRS_A_ERROR);
  EXPECT_EQ(Set_MGRS_Parameters(std::nan(""), 1.0 / 200.0, "CC"),
            MGRS_A_ERROR | MGRS_INV_F_ERROR);
  EXPECT_EQ(Set_MGRS_Parameters(WGS84_A, std::nan(""), "CC"), MGRS_INV_F_ERROR);
  double a = 0.0;
  double f = 0.0;
  char code[3] = {};
  Get_MGRS_Parameters(&a, &f, code);
  EXPECT_EQ(a, WGS84_A);
  EXPECT_EQ(f, WGS84_F);
  EXPECT_STREQ(code, "WE");
  EXPECT_EQ(From_UTM(31, 'N', 500000, 0, 0), "31NEA");

  ASSERT_EQ(Set_MGRS_Parameters(6378206.4, 1.0 / 294.9786982, "CCX"), 0u);
  Get_MGRS_Parameters(&a, &f, code);
  EXPECT_EQ(a, 6378206.4);
  EXPECT_STREQ(code, "CC");
  EXPECT_EQ(From_UTM(31, 'N', 500000, 0, 0), "31NEL");
}

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB

// A point whose engine grid coordinates sit a quarter of the precision's
// unit into a unit, so that rounding (the engine) and truncation (the peer)
// agree and a millimetre of difference between the projections cannot move
// a digit.
struct Quarter_Point {
  double lat;
  double lon;
};

Quarter_Point Quarter_Of(double lat_deg, double lon_deg, int32_t precision) {
  const double unit = POWERS_OF_TEN[5 - precision];
  const double lat = lat_deg * DEG;
  const double lon = lon_deg * DEG;
  Quarter_Point q = {0.0, 0.0};
  if (lat < -80.0 * DEG || lat > 84.0 * DEG) {
    char hemisphere = 'N';
    double e = 0.0;
    double n = 0.0;
    Set_UPS_Parameters(WGS84_A, WGS84_F);
    EXPECT_EQ(Convert_Geodetic_To_UPS(lat, lon, &hemisphere, &e, &n), 0u);
    e = std::floor(e / unit) * unit + 0.25 * unit;
    n = std::floor(n / unit) * unit + 0.25 * unit;
    EXPECT_EQ(Convert_UPS_To_Geodetic(hemisphere, e, n, &q.lat, &q.lon), 0u);
  } else {
    int32_t zone = 0;
    char hemisphere = 'N';
    double e = 0.0;
    double n = 0.0;
    Set_UTM_Parameters(WGS84_A, WGS84_F, 0);
    EXPECT_EQ(Convert_Geodetic_To_UTM(lat, lon, &zone, &hemisphere, &e, &n), 0u);
    e = std::floor(e / unit) * unit + 0.25 * unit;
    n = std::floor(n / unit) * unit + 0.25 * unit;
    EXPECT_EQ(Convert_UTM_To_Geodetic(zone, hemisphere, e, n, &q.lat, &q.lon), 0u);
  }
  return q;
}

// The peer truncates where the engine rounds, and its polar squares come
// from UPS with the scale factor 0.994 (the engine's true-scale latitude
// differs by 1-2 cm); the quarter points bridge both.
TEST_F(MGRSModule, StringsAgreeWithGeographicLib) {
  struct Case {
    const char* name;
    double lat_deg;
    double lon_deg;
  } cases[] = {
      {"new york", 40.7, -74.0},         {"cape town", -33.9, 18.4},
      {"patagonia", -45.3, -70.2},       {"band C", -79.6, 100.3},
      {"equator north", 0.4, 30.7},      {"equator south", -0.4, 140.9},
      {"alaska", 64.7, -150.3},          {"band X", 83.6, -30.1},
      {"norway", 60.3, 5.2},             {"norway west", 57.1, 2.1},
      {"svalbard 31", 78.2, 4.6},        {"svalbard 33", 78.9, 15.3},
      {"svalbard 35", 79.4, 26.8},       {"svalbard 37", 80.1, 36.6},
      {"date line", 12.2, 179.4},        {"date line west", -12.2, -179.4},
      {"north cap", 85.3, 0.5},          {"north cap east", 87.2, 121.3},
      {"north cap west", 86.1, -95.4},   {"near north pole", 89.6, -44.6},
      {"south cap", -81.2, 30.4},        {"south cap west", -85.4, -100.3},
      {"near south pole", -89.3, 170.2}, {"south cap meridian", -83.7, 0.6},
  };
  for (const Case& c : cases) {
    for (int32_t precision = 5; precision >= 3; --precision) {
      const Quarter_Point q = Quarter_Of(c.lat_deg, c.lon_deg, precision);
      uint32_t bits = 0;
      const std::string mgrs = From_Geodetic(q.lat / DEG, q.lon / DEG, precision, &bits);
      EXPECT_EQ(bits, 0u) << c.name;

      int zone = 0;
      bool northp = false;
      double x = 0.0;
      double y = 0.0;
      GeographicLib::UTMUPS::Forward(q.lat / DEG, q.lon / DEG, zone, northp, x, y);
      std::string expected;
      GeographicLib::MGRS::Forward(zone, northp, x, y, q.lat / DEG, precision, expected);
      EXPECT_EQ(mgrs, expected) << c.name << " precision " << precision;

      // Decoding gives the south-west corner of the named square, as the
      // peer's non-centred reverse does.
      int peer_zone = 0;
      int peer_precision = 0;
      GeographicLib::MGRS::Reverse(expected, peer_zone, northp, x, y, peer_precision, false);
      if (peer_zone == 0) {
        char hemisphere = '?';
        double e = 0.0;
        double n = 0.0;
        EXPECT_EQ(Convert_MGRS_To_UPS(expected.c_str(), &hemisphere, &e, &n), 0u) << c.name;
        EXPECT_EQ(hemisphere, northp ? 'N' : 'S') << c.name;
        EXPECT_EQ(e, x) << c.name;
        EXPECT_EQ(n, y) << c.name;
      } else {
        UTM_Point p;
        EXPECT_EQ(To_UTM(expected.c_str(), &p), 0u) << c.name;
        EXPECT_EQ(p.zone, peer_zone) << c.name;
        EXPECT_EQ(p.hemisphere, northp ? 'N' : 'S') << c.name;
        EXPECT_EQ(p.easting, x) << c.name;
        EXPECT_EQ(p.northing, y) << c.name;
      }
    }
  }
}

// At 100 km the quarter points stay near the zone centres and away from
// band edges.
TEST_F(MGRSModule, CoarseStringsAgreeWithGeographicLib) {
  struct Case {
    double lat_deg;
    double lon_deg;
  } cases[] = {{40.7, -75.0}, {-33.9, 15.0}, {3.1, 33.0}, {-3.7, 141.0},
               {51.5, -3.0},  {86.0, 45.0},  {-84.0, -135.0}};
  for (const Case& c : cases) {
    for (int32_t precision = 2; precision >= 0; --precision) {
      const Quarter_Point q = Quarter_Of(c.lat_deg, c.lon_deg, precision);
      const std::string mgrs = From_Geodetic(q.lat / DEG, q.lon / DEG, precision);
      int zone = 0;
      bool northp = false;
      double x = 0.0;
      double y = 0.0;
      GeographicLib::UTMUPS::Forward(q.lat / DEG, q.lon / DEG, zone, northp, x, y);
      std::string expected;
      GeographicLib::MGRS::Forward(zone, northp, x, y, q.lat / DEG, precision, expected);
      EXPECT_EQ(mgrs, expected) << c.lat_deg << " precision " << precision;
    }
  }
}

// Just north of 84 degrees the cap reaches into the second half of the last
// lettered column (near 90 E) and row (near 180); at 100 km the rounding
// carries such a point onto the edge, yet its string names the square it
// lies in, as the peer's truncated one does.
TEST_F(MGRSModule, NorthCapEdgeAtPrecisionZeroNamesItsOwnSquare) {
  struct Case {
    double lat_deg;
    double lon_deg;
  } cases[] = {{84.034103, 92.068734}, {84.01, 90.0}, {84.01, 180.0}, {84.001, 168.0}};
  for (const Case& c : cases) {
    uint32_t bits = 1;
    const std::string mgrs = From_Geodetic(c.lat_deg, c.lon_deg, 0, &bits);
    EXPECT_EQ(bits, 0u) << c.lat_deg << " " << c.lon_deg;
    int zone = 0;
    bool northp = false;
    double x = 0.0;
    double y = 0.0;
    GeographicLib::UTMUPS::Forward(c.lat_deg, c.lon_deg, zone, northp, x, y);
    std::string expected;
    GeographicLib::MGRS::Forward(zone, northp, x, y, c.lat_deg, 0, expected);
    EXPECT_EQ(mgrs, expected) << c.lat_deg << " " << c.lon_deg;
  }
}

#endif

// ---- Values ----

// Two values on different ellipsoids and row schemes, used in turn, each
// convert as the module does when set to their parameters.
TEST_F(MGRSModule, ValuesOnTwoEllipsoidsDoNotInterfere) {
  struct Ellipsoid {
    double a, f;
    const char* code;
  } ellipsoids[] = {{WGS84_A, WGS84_F, "WE"}, {6378206.4, 1.0 / 294.9786982, "CC"}};
  grids::MGRS values[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(grids::Make_MGRS(ellipsoids[i].a, ellipsoids[i].f, ellipsoids[i].code, &values[i]),
              0u);
  }
  struct Case {
    const char* name;
    double lat, lon;  // degrees
  } cases[] = {{"mid-latitudes", 40.0, -74.0},  {"south-west Norway", 60.0, 4.0},
               {"north cap", 86.0, 30.0},       {"south cap", -85.0, -120.0},
               {"at the antimeridian", 0.0, 179.9}};
  for (const Case& c : cases) {
    for (int i = 0; i < 2; ++i) {
      const grids::MGRS& value = values[i];
      ASSERT_EQ(Set_MGRS_Parameters(ellipsoids[i].a, ellipsoids[i].f, ellipsoids[i].code), 0u);
      Buffer from_value, from_module;
      EXPECT_EQ(value.Forward(c.lat * DEG, c.lon * DEG, 5, from_value.text),
                Convert_Geodetic_To_MGRS(c.lat * DEG, c.lon * DEG, 5, from_module.text))
          << c.name;
      EXPECT_EQ(from_value.str(), from_module.str()) << c.name << " on " << ellipsoids[i].code;
      double lat = 0, lon = 0, module_lat = 0, module_lon = 0;
      EXPECT_EQ(value.Inverse(from_value.text, &lat, &lon),
                Convert_MGRS_To_Geodetic(from_value.text, &module_lat, &module_lon))
          << c.name;
      EXPECT_EQ(lat, module_lat) << c.name << " on " << ellipsoids[i].code;
      EXPECT_EQ(lon, module_lon) << c.name << " on " << ellipsoids[i].code;
    }
  }
  // Zone 31 east of 3 degrees is lettered in zone 32 by each value's own UTM.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Set_MGRS_Parameters(ellipsoids[i].a, ellipsoids[i].f, ellipsoids[i].code), 0u);
    Buffer from_value;
    EXPECT_EQ(values[i].From_UTM(31, 'N', 555000, 6653000, 5, from_value.text), 0u);
    EXPECT_EQ(from_value.str(), From_UTM(31, 'N', 555000, 6653000, 5)) << ellipsoids[i].code;
  }
}

TEST(MGRSValue, RefusedParametersLeaveTheValue) {
  grids::MGRS value;
  ASSERT_EQ(grids::Make_MGRS(6378206.4, 1.0 / 294.9786982, "CC", &value), 0u);
  std::vector<unsigned char> before(sizeof value);
  std::memcpy(before.data(), &value, sizeof value);
  EXPECT_EQ(grids::Make_MGRS(0.0, std::nan(""), "WE", &value), MGRS_A_ERROR | MGRS_INV_F_ERROR);
  EXPECT_EQ(std::memcmp(before.data(), &value, sizeof value), 0);
}

// The lettering converts with UTM and UPS values of its own: the modules keep
// the override and ellipsoid they were set to.
TEST_F(MGRSModule, ConversionsLeaveTheUTMAndUPSModulesAsSet) {
  ASSERT_EQ(Set_UTM_Parameters(WGS84_A, WGS84_F, 32), 0u);
  ASSERT_EQ(Set_UPS_Parameters(6378206.4, 1.0 / 294.9786982), 0u);
  char hemisphere = '?';
  double polar_before[2] = {0, 0};
  ASSERT_EQ(Convert_Geodetic_To_UPS(-85.0 * DEG, 10.0 * DEG, &hemisphere, &polar_before[0],
                                    &polar_before[1]),
            0u);

  EXPECT_EQ(From_Geodetic(50.0, 4.0, 5).substr(0, 3), "31U");
  EXPECT_EQ(From_Geodetic(-85.0, 10.0, 5).substr(0, 1), "B");
  double lat = 0, lon = 0;
  EXPECT_EQ(Convert_MGRS_To_Geodetic("31UFS0000000000", &lat, &lon), 0u);
  EXPECT_EQ(Convert_MGRS_To_Geodetic("BAN0000000000", &lat, &lon), 0u);
  EXPECT_EQ(From_UTM(31, 'N', 555000, 6653000, 5).substr(0, 3), "32V");

  int32_t zone = 0;
  double e = 0, n = 0;
  ASSERT_EQ(Convert_Geodetic_To_UTM(50.0 * DEG, 4.0 * DEG, &zone, &hemisphere, &e, &n), 0u);
  EXPECT_EQ(zone, 32);
  double polar_after[2] = {0, 0};
  ASSERT_EQ(Convert_Geodetic_To_UPS(-85.0 * DEG, 10.0 * DEG, &hemisphere, &polar_after[0],
                                    &polar_after[1]),
            0u);
  EXPECT_EQ(polar_after[0], polar_before[0]);
  EXPECT_EQ(polar_after[1], polar_before[1]);
}

// ---- The system table's MGRS row and direct pairs ----

// One side of a row or pair: its ellipsoid, records and status word; the
// module is made when the side is used.
struct Test_Side {
  engine::Parameters params;
  engine::Coordinates coords;
  uint32_t status = 0;
  double a;
  double f;
  const char* code;
  int32_t precision = 5;
  // Unions value-initialise their first member only: every byte is zeroed.
  explicit Test_Side(const char* code = "WE", double a = WGS84_A, double f = WGS84_F)
      : a(a), f(f), code(code) {
    std::memset(&params, 0, sizeof params);
    std::memset(&coords, 0, sizeof coords);
  }
  engine::Prepared_Side Made(Coordinate_Type type, int32_t direction) const {
    return testing::Prepared_Side_Of(type, a, f, code, params, direction, precision);
  }
};

const engine::Direct_Pair& Pair(Coordinate_Type input, Coordinate_Type output) {
  for (size_t i = 0; i < engine::DIRECT_PAIR_COUNT; ++i) {
    if (engine::DIRECT_PAIRS[i].input == input && engine::DIRECT_PAIRS[i].output == output) {
      return engine::DIRECT_PAIRS[i];
    }
  }
  ADD_FAILURE() << "no direct pair " << input << " to " << output;
  return engine::DIRECT_PAIRS[0];
}

// Converts through a pair, as a transform on one datum does.
void Convert_Pair(const engine::Direct_Pair& pair, Test_Side& in, Test_Side& out) {
  const engine::Prepared_Side input = in.Made(pair.input, Input);
  const engine::Prepared_Side output = out.Made(pair.output, Output);
  engine::Point_Status status = {in.status, out.status};
  pair.convert(input, output, in.coords, &out.coords, &status);
  in.status = status.input;
  out.status = status.output;
}

TEST(MGRSBinding, InverseReportsInvalidAndMismatchedStrings) {
  const engine::System_Row& b = engine::System(MGRS);
  struct Case {
    const char* mgrs;
    uint32_t status;
  } cases[] = {
      {"31NEA0000000000", 0},
      {"31PEA0000000000", GRATICULE_STATUS_STRING},
      {"31NEA12345", GRATICULE_STATUS_STRING},
      {"31MEF0000000000", GRATICULE_STATUS_STRING},
      // Past the caps: the UPS inverse's bit is not a string error.
      {"YJA", 0},
  };
  for (const Case& c : cases) {
    Test_Side in;
    std::strcpy(in.coords.MGRS.String, c.mgrs);
    const engine::Prepared_Side side = in.Made(MGRS, Input);
    ASSERT_EQ(side.make_bits, 0u);
    engine::Geodetic_Point point = {-1.0, -1.0, -1.0};
    in.status |= engine::Translate(b.inverse(side, in.coords, &point), b.inverse_bits);
    EXPECT_EQ(in.status, c.status) << c.mgrs;
    EXPECT_EQ(point.height, 0.0);
  }
}

TEST(MGRSBinding, SetterAndForward) {
  const engine::System_Row& b = engine::System(MGRS);
  EXPECT_EQ(b.finite_doubles, 0u);
  Test_Side bad("WE", WGS84_A, 1.0 / 400.0);
  EXPECT_EQ(engine::Translate(bad.Made(MGRS, Output).make_bits, b.make_bits),
            GRATICULE_STATUS_INV_FLATTENING);

  Test_Side out("CC");
  out.precision = 0;
  const engine::Prepared_Side side = out.Made(MGRS, Output);
  ASSERT_EQ(side.make_bits, 0u);
  const engine::Geodetic_Point equator = {0.0, 3.0 * DEG, 0.0};
  EXPECT_EQ(b.forward(side, equator, &out.coords), 0u);
  EXPECT_STREQ(out.coords.MGRS.String, "31NEL");
  const engine::Geodetic_Point bad_point = {2.0, 7.0, 0.0};
  EXPECT_EQ(engine::Translate(b.forward(side, bad_point, &out.coords), b.forward_bits),
            GRATICULE_STATUS_LATITUDE | GRATICULE_STATUS_LONGITUDE);
  EXPECT_STREQ(out.coords.MGRS.String, "31NEL");
}

// On an ellipsoid far from the earth's size the module's UTM and UPS stages
// refuse points that no square can hold; the binding reports them instead
// of keeping the old string or an unwritten point as a success.
TEST(MGRSBinding, PointsNoSquareCanHoldAreReported) {
  const engine::System_Row& b = engine::System(MGRS);
  struct Case {
    const char* name;
    double a;
    double latitude_deg;
    uint32_t forward_status;
  } forward_cases[] = {
      {"UTM easting and northing", 1e9, 50.0, GRATICULE_STATUS_EASTING | GRATICULE_STATUS_NORTHING},
      {"UTM easting", 3e7, 0.0, GRATICULE_STATUS_EASTING},
      {"UPS northing", 2e7, 85.0, GRATICULE_STATUS_NORTHING},
  };
  for (const Case& c : forward_cases) {
    Test_Side out("WE", c.a, WGS84_F);
    std::strcpy(out.coords.MGRS.String, "OLD");
    const engine::Prepared_Side side = out.Made(MGRS, Output);
    ASSERT_EQ(side.make_bits, 0u) << c.name;
    const engine::Geodetic_Point point = {c.latitude_deg * DEG, 10.0 * DEG, 0.0};
    EXPECT_EQ(engine::Translate(b.forward(side, point, &out.coords), b.forward_bits) &
                  c.forward_status,
              c.forward_status)
        << c.name;
    EXPECT_STREQ(out.coords.MGRS.String, "OLD") << c.name;
  }
  // A square beyond the UTM window of a tiny ellipsoid names no point.
  Test_Side in("WE", 1e5, WGS84_F);
  std::strcpy(in.coords.MGRS.String, "32UNU0000000000");
  const engine::Prepared_Side side = in.Made(MGRS, Input);
  ASSERT_EQ(side.make_bits, 0u);
  engine::Geodetic_Point point = {-1.0, -1.0, -1.0};
  EXPECT_EQ(engine::Translate(b.inverse(side, in.coords, &point), b.inverse_bits),
            GRATICULE_STATUS_STRING);
  EXPECT_EQ(point.latitude, -1.0);
  EXPECT_EQ(point.longitude, -1.0);
}

TEST(MGRSBinding, MGRSToUTMPair) {
  const engine::Direct_Pair& pair = Pair(MGRS, UTM);
  Test_Side in;
  Test_Side out;
  out.params.UTM.Override = 1;
  EXPECT_FALSE(pair.applies(in.Made(MGRS, Input), out.Made(UTM, Output)));
  out.params.UTM.Override = 0;
  ASSERT_TRUE(pair.applies(in.Made(MGRS, Input), out.Made(UTM, Output)));

  std::strcpy(in.coords.MGRS.String, "18TWL8396007523");
  Convert_Pair(pair, in, out);
  EXPECT_EQ(in.status | out.status, 0u);
  EXPECT_EQ(out.coords.UTM.Zone, 18);
  EXPECT_EQ(out.coords.UTM.Hemisphere, 'N');
  EXPECT_EQ(out.coords.UTM.Easting, 583960.0);
  EXPECT_EQ(out.coords.UTM.Northing, 4507523.0);

  for (const char* bad : {"31PEA0000000000", "31NEA12345", "ZAH"}) {
    in.status = 0;
    std::strcpy(in.coords.MGRS.String, bad);
    Convert_Pair(pair, in, out);
    EXPECT_EQ(in.status, GRATICULE_STATUS_STRING) << bad;
    EXPECT_EQ(out.status, 0u) << bad;
  }

  Test_Side no_axis("WE", 0.0);
  no_axis.coords = in.coords;
  Test_Side untouched;
  Convert_Pair(pair, no_axis, untouched);
  EXPECT_EQ(no_axis.status, GRATICULE_STATUS_SEMI_MAJOR_AXIS);
  EXPECT_EQ(untouched.coords.UTM.Zone, 0);
}

TEST(MGRSBinding, UTMToMGRSPair) {
  const engine::Direct_Pair& pair = Pair(UTM, MGRS);
  EXPECT_EQ(pair.applies, nullptr);
  struct Case {
    const char* name;
    int32_t zone;
    char hemisphere;
    double easting;
    double northing;
    uint32_t status;
    const char* expected;
  } cases[] = {
      {"ok", 18, 'N', 583960, 4507523, 0, "18TWL8396007523"},
      {"zone", 0, 'N', 583960, 4507523, GRATICULE_STATUS_ZONE, ""},
      {"hemisphere", 18, 'x', 583960, 4507523, GRATICULE_STATUS_HEMISPHERE, ""},
      {"easting", 18, 'N', 50000, 4507523, GRATICULE_STATUS_EASTING, ""},
      {"northing", 18, 'N', 583960, -1, GRATICULE_STATUS_NORTHING, ""},
      // North of 84.5 degrees there is no band: a northing error, not a
      // success with a stale string.
      {"beyond the bands", 31, 'N', 500000, 9500000, GRATICULE_STATUS_NORTHING, ""},
  };
  for (const Case& c : cases) {
    Test_Side in;
    Test_Side out;
    in.coords.UTM = {c.easting, c.northing, c.zone, c.hemisphere};
    Convert_Pair(pair, in, out);
    EXPECT_EQ(in.status, c.status) << c.name;
    EXPECT_EQ(out.status, 0u) << c.name;
    EXPECT_STREQ(out.coords.MGRS.String, c.expected) << c.name;
  }
  Test_Side in;
  Test_Side out("WE", -1.0, 0.5);
  in.coords.UTM = {583960, 4507523, 18, 'N'};
  Convert_Pair(pair, in, out);
  EXPECT_EQ(in.status, 0u);
  EXPECT_EQ(out.status, GRATICULE_STATUS_SEMI_MAJOR_AXIS | GRATICULE_STATUS_INV_FLATTENING);
  EXPECT_STREQ(out.coords.MGRS.String, "");
}

TEST(MGRSBinding, UPSPairs) {
  {
    Test_Side in;
    Test_Side out;
    in.coords.UPS = {1500000, 2500000, 'S'};
    out.precision = 3;
    Convert_Pair(Pair(UPS, MGRS), in, out);
    EXPECT_EQ(in.status | out.status, 0u);
    EXPECT_STREQ(out.coords.MGRS.String, "ATT000000");

    Test_Side back;
    Convert_Pair(Pair(MGRS, UPS), out, back);
    EXPECT_EQ(out.status | back.status, 0u);
    EXPECT_EQ(back.coords.UPS.Hemisphere, 'S');
    EXPECT_EQ(back.coords.UPS.Easting, 1500000.0);
    EXPECT_EQ(back.coords.UPS.Northing, 2500000.0);
  }
  struct Case {
    const char* name;
    char hemisphere;
    double easting;
    double northing;
    uint32_t status;
  } cases[] = {
      {"hemisphere", 'Q', 2000000, 2000000, GRATICULE_STATUS_HEMISPHERE},
      {"outside the squares", 'N', 100000, 100000,
       GRATICULE_STATUS_EASTING | GRATICULE_STATUS_NORTHING},
      {"outside the window", 'S', 2000000, 4000001, GRATICULE_STATUS_NORTHING},
  };
  for (const Case& c : cases) {
    Test_Side in;
    Test_Side out;
    in.coords.UPS = {c.easting, c.northing, c.hemisphere};
    Convert_Pair(Pair(UPS, MGRS), in, out);
    EXPECT_EQ(in.status, c.status) << c.name;
    EXPECT_STREQ(out.coords.MGRS.String, "") << c.name;
  }
  Test_Side in;
  Test_Side out;
  std::strcpy(in.coords.MGRS.String, "31NEA");
  Convert_Pair(Pair(MGRS, UPS), in, out);
  EXPECT_EQ(in.status, GRATICULE_STATUS_STRING);
}

// ---- Through Convert, on the shipped data files when they are present ----

class MGRSThroughConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::ifstream(GRATICULE_SOURCE_DATA_DIR "/ellips.dat")) GTEST_SKIP() << "no data files";
    ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
    Set_Precision(5);
  }

  static int32_t Datum(const char* code) {
    int32_t index = 0;
    EXPECT_EQ(Get_Datum_Index(code, &index), 0u) << code;
    return index;
  }

  static void Use(int32_t direction, Coordinate_Type type, int32_t datum = 1) {
    ASSERT_EQ(Set_Coordinate_System(0, direction, type), 0u);
    ASSERT_EQ(Set_Datum(0, direction, datum), 0u);
  }

  static void Set_String(int32_t direction, const char* text) {
    MGRS_Coordinates c = {};
    std::strncpy(c.String, text, sizeof c.String - 1);
    ASSERT_EQ(Set_MGRS_Coordinates(0, direction, &c), 0u);
  }

  static std::string Output_String() {
    MGRS_Coordinates c = {};
    EXPECT_EQ(Get_MGRS_Coordinates(0, Output, &c), 0u);
    return std::string(c.String, strnlen(c.String, sizeof c.String));
  }

  static uint32_t Status(int32_t direction) {
    uint32_t status = 0;
    EXPECT_EQ(Get_Conversion_Status(0, direction, &status), 0u);
    return status;
  }

  // The module's string for a point on an ellipsoid of the table.
  static std::string Module_String(const char* ellipsoid, double lat, double lon,
                                   int32_t precision, const char* code) {
    int32_t index = 0;
    double a = 0.0;
    double f = 0.0;
    EXPECT_EQ(Get_Ellipsoid_Index(ellipsoid, &index), 0u);
    EXPECT_EQ(Get_Ellipsoid_Parameters(index, &a, &f), 0u);
    EXPECT_EQ(Set_MGRS_Parameters(a, f, code), 0u);
    Buffer b;
    EXPECT_EQ(Convert_Geodetic_To_MGRS(lat, lon, precision, b.text), 0u);
    return b.str();
  }
};

TEST_F(MGRSThroughConvert, GeodeticToMGRSAndBack) {
  const double points[][2] = {{40.7, -74.0}, {60.3, 5.2}, {78.9, 15.3}, {-33.9, 18.4},
                              {87.2, 121.3}, {-85.4, -100.3}, {0.0, 0.0}};
  for (const auto& p : points) {
    Use(Input, Geodetic);
    const Geodetic_Coordinates point = {p[1] * DEG, p[0] * DEG, 0.0};
    ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
    Use(Output, MGRS);
    ASSERT_EQ(Convert(0), 0u) << p[0];
    const std::string mgrs = Output_String();
    EXPECT_EQ(mgrs, Module_String("WE", p[0] * DEG, p[1] * DEG, 5, "WE"));

    Use(Input, MGRS);
    Set_String(Input, mgrs.c_str());
    Use(Output, Geodetic);
    ASSERT_EQ(Convert(0), 0u) << mgrs;
    Geodetic_Coordinates back = {};
    ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &back), 0u);
    // The south-west corner of the metre square holding the point.
    EXPECT_NEAR((back.Latitude - point.Latitude) * WGS84_A, 0.0, 1.5) << mgrs;
    EXPECT_NEAR(Wrap_Longitude(back.Longitude - point.Longitude) * WGS84_A *
                    std::cos(point.Latitude),
                0.0, 1.5)
        << mgrs;
  }
}

TEST_F(MGRSThroughConvert, PrecisionIsClamped) {
  Use(Input, Geodetic);
  const Geodetic_Coordinates point = {-74.0 * DEG, 40.7 * DEG, 0.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  Use(Output, MGRS);
  const struct {
    int32_t precision;
    size_t length;
  } cases[] = {{9, 15}, {-2, 5}, {2, 9}};
  for (const auto& c : cases) {
    Set_Precision(c.precision);
    ASSERT_EQ(Convert(0), 0u);
    EXPECT_EQ(Output_String().size(), c.length) << c.precision;
  }
}

// A string whose band letter disagrees with its point is as invalid as one
// that does not parse, on the general path and through the direct pair.
TEST_F(MGRSThroughConvert, InvalidStringsAreInputErrors) {
  for (Coordinate_Type output : {Geodetic, UTM, UPS}) {
    for (const char* bad : {"31PEA0000000000", "31NEA12345", "31MEF0000000000", "ZDH"}) {
      Use(Input, MGRS);
      Set_String(Input, bad);
      Use(Output, output);
      EXPECT_EQ(Convert(0), GRATICULE_RC_INPUT_ERROR) << bad << " to " << output;
      EXPECT_EQ(Status(Input), GRATICULE_STATUS_STRING) << bad << " to " << output;
    }
  }
}

TEST_F(MGRSThroughConvert, DirectPairsWithUTM) {
  Use(Input, MGRS);
  Set_String(Input, "18TWL8396007523");
  Use(Output, UTM);
  ASSERT_EQ(Convert(0), 0u);
  UTM_Coordinates utm = {};
  ASSERT_EQ(Get_UTM_Coordinates(0, Output, &utm), 0u);
  EXPECT_EQ(utm.Zone, 18);
  EXPECT_EQ(utm.Hemisphere, 'N');
  EXPECT_EQ(utm.Easting, 583960.0);
  EXPECT_EQ(utm.Northing, 4507523.0);

  // With an override the general path runs and the override zone holds:
  // 0.5E lies in zone 31, 3.5 degrees east of the meridian of zone 30.
  Set_String(Input, Module_String("WE", 40.0 * DEG, 0.5 * DEG, 5, "WE").c_str());
  const UTM_Params forced = {30, 1};
  ASSERT_EQ(Set_UTM_Params(0, Output, &forced), 0u);
  ASSERT_EQ(Convert(0), 0u);
  ASSERT_EQ(Get_UTM_Coordinates(0, Output, &utm), 0u);
  EXPECT_EQ(utm.Zone, 30);
  EXPECT_GT(utm.Easting, 790000.0);

  Use(Input, UTM);
  const UTM_Coordinates new_york = {583960.0, 4507523.0, 18, 'N'};
  ASSERT_EQ(Set_UTM_Coordinates(0, Input, &new_york), 0u);
  Use(Output, MGRS);
  ASSERT_EQ(Convert(0), 0u);
  EXPECT_EQ(Output_String(), "18TWL8396007523");

  // North of the bands: an input error, and the output keeps its string.
  const UTM_Coordinates beyond = {500000.0, 9500000.0, 31, 'N'};
  ASSERT_EQ(Set_UTM_Coordinates(0, Input, &beyond), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_INPUT_ERROR);
  EXPECT_EQ(Status(Input), GRATICULE_STATUS_NORTHING);
  EXPECT_EQ(Output_String(), "18TWL8396007523");
}

// A string that decodes but is then refused (a band that disagrees with the
// point, a square the grid's inverse refuses) is an input error, and the
// output record keeps what it held, as for every failed conversion.
TEST_F(MGRSThroughConvert, RefusedStringsLeaveTheOutputRecord) {
  const UTM_Coordinates held = {123.0, 456.0, 7, 'S'};
  for (const char* refused : {"31PEA0000000000", "26MPM"}) {
    Use(Input, MGRS);
    Set_String(Input, refused);
    Use(Output, UTM);
    ASSERT_EQ(Set_UTM_Coordinates(0, Output, &held), 0u);
    EXPECT_EQ(Convert(0), GRATICULE_RC_INPUT_ERROR) << refused;
    EXPECT_EQ(Status(Input), GRATICULE_STATUS_STRING) << refused;
    UTM_Coordinates after = {};
    ASSERT_EQ(Get_UTM_Coordinates(0, Output, &after), 0u);
    EXPECT_EQ(std::memcmp(&after, &held, sizeof held), 0) << refused;
  }
}

TEST_F(MGRSThroughConvert, DirectPairsWithUPS) {
  Use(Input, UPS);
  const UPS_Coordinates south = {1500000.0, 2500000.0, 'S'};
  ASSERT_EQ(Set_UPS_Coordinates(0, Input, &south), 0u);
  Use(Output, MGRS);
  Set_Precision(3);
  ASSERT_EQ(Convert(0), 0u);
  EXPECT_EQ(Output_String(), "ATT000000");

  const UPS_Coordinates far = {100000.0, 100000.0, 'N'};
  ASSERT_EQ(Set_UPS_Coordinates(0, Input, &far), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_INPUT_ERROR);
  EXPECT_EQ(Status(Input), GRATICULE_STATUS_EASTING | GRATICULE_STATUS_NORTHING);
  EXPECT_EQ(Output_String(), "ATT000000");

  Use(Input, MGRS);
  Set_String(Input, "ZAH0000000000");
  Use(Output, UPS);
  ASSERT_EQ(Convert(0), 0u);
  UPS_Coordinates ups = {};
  ASSERT_EQ(Get_UPS_Coordinates(0, Output, &ups), 0u);
  EXPECT_EQ(ups.Hemisphere, 'N');
  EXPECT_EQ(ups.Easting, 2000000.0);
  EXPECT_EQ(ups.Northing, 2000000.0);
}

// A datum on Clarke 1866 letters the rows in the shifted scheme, on its own
// ellipsoid; across datums the shifted point is lettered.
TEST_F(MGRSThroughConvert, ShiftedRowsOnAClarke1866Datum) {
  const int32_t canaveral = Datum("CAC");
  const double lat = 28.5 * DEG;
  const double lon = -80.6 * DEG;
  Use(Input, Geodetic, canaveral);
  const Geodetic_Coordinates point = {lon, lat, 0.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  Use(Output, MGRS, canaveral);
  ASSERT_EQ(Convert(0), 0u);
  const std::string shifted = Module_String("CC", lat, lon, 5, "CC");
  EXPECT_EQ(Output_String(), shifted);
  EXPECT_NE(shifted.substr(4, 1), Module_String("CC", lat, lon, 5, "WE").substr(4, 1));

  Use(Input, Geodetic);
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  Use(Output, Geodetic, canaveral);
  ASSERT_EQ(Convert(0) & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR), 0u);
  Geodetic_Coordinates local = {};
  ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &local), 0u);
  Use(Output, MGRS, canaveral);
  ASSERT_EQ(Convert(0) & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR), 0u);
  EXPECT_EQ(Output_String(), Module_String("CC", local.Latitude, local.Longitude, 5, "CC"));
}

}  // namespace
}  // namespace graticule
