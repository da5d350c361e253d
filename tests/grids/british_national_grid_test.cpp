/*
 * Checks conversion between British National Grid references, transverse Mercator grid coordinates
 * and geodetic positions, first through the module's functions and then through the engine's
 * Convert. The module converts with the grid made by Set_BNG_Parameters, so its conversion tests
 * call that first. PROJ's transverse Mercator with the same constants is the independent measure;
 * because a reference names the south-west corner of a cell, positions read from references are
 * compared with that corner. The engine tests put their sides on a datum found by its code and use
 * a point just outside the grid's box to tell the direct conversion from the general path by the
 * status each leaves.
 */
#include "grids/british_national_grid.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "graticule/engine.h"
#include "grids/transverse_mercator.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace graticule {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

double Rad(double degrees) { return degrees * PI / 180.0; }

uint64_t Bits(double x) {
  uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// A 21-character record whose bytes after the terminator are marked, to see
// that nothing is written past the reference.
struct Record {
  // A full reference such as "TG 5140913177" takes 13 characters and a terminator, which leaves
  // seven marked bytes behind it.
  char text[21];
  Record() { std::memset(text, '#', sizeof text); }
  // Bounded by the record, so a conversion that wrote no terminator gives 21 here and not a read
  // past the end.
  size_t Written() const { return strnlen(text, sizeof text); }
};

TEST(BritishNationalGrid, GridCoordinatesToReferences) {
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  // A null reference marks a row that must be refused. In "no carry into next square" the easting
  // is 99960 m into SU, which is 999.6 cells of 100 m; rounding would give 1000, but the digits
  // stay at 999. In "precision 1 rounds" 12345 and 67890 are 1.2 and 6.8 cells of 10 km, giving 1
  // and 7. Halves go to the even metre, so 400000.5 falls and 400001.5 rises.
  struct Case {
    const char* name;
    double easting, northing;
    int32_t precision;
    uint32_t bits;
    const char* reference;
  } cases[] = {
      {"square corner", 400000, 100000, 5, 0, "SU 0000000000"},
      {"east anglia", 651409, 313177, 5, 0, "TG 5140913177"},
      {"false origin", 0, 0, 5, 0, "SV 0000000000"},
      {"no carry into next square", 499960, 100000, 3, 0, "SU 999000"},
      {"precision 0", 412345, 167890, 0, 0, "SU "},
      {"precision 1 rounds", 412345, 167890, 1, 0, "SU 17"},
      {"half metre to even down", 400000.5, 100000, 5, 0, "SU 0000000000"},
      {"half metre to even up", 400001.5, 100000, 5, 0, "SU 0000200000"},
      {"round-off west of origin", -0.4, 0, 5, 0, "SV 0000000000"},
      // Rounded to -1 m, the point lies in a square outside the area.
      {"a metre west of origin", -0.6, 0, 5, BNG_INVALID_AREA_ERROR, nullptr},
      {"box east edge", 759961, 200000, 5, 0, "TN 5996100000"},
      {"beyond box east", 759961.5, 200000, 5, BNG_EASTING_ERROR, nullptr},
      {"beyond box south", 0, -14830, 5, BNG_NORTHING_ERROR, nullptr},
      {"beyond box both", -133135, 1257876, 5, BNG_EASTING_ERROR | BNG_NORTHING_ERROR, nullptr},
      {"sea square JN", 700000, 1200000, 5, BNG_INVALID_AREA_ERROR, nullptr},
      {"NaN easting", NaN, 0, 5, BNG_EASTING_ERROR, nullptr},
      {"NaN northing", 0, NaN, 5, BNG_NORTHING_ERROR, nullptr},
      {"infinite easting", HUGE_VAL, 0, 5, BNG_EASTING_ERROR, nullptr},
  };
  for (const Case& c : cases) {
    Record out;
    EXPECT_EQ(Convert_Transverse_Mercator_To_BNG(c.easting, c.northing, c.precision, out.text),
              c.bits)
        << c.name;
    if (c.reference) {
      EXPECT_STREQ(out.text, c.reference) << c.name;
    } else {
      // A terminator or a letter in the first byte would show that the record was touched before
      // the refusal.
      EXPECT_EQ(out.text[0], '#') << c.name << ": written on error";
    }
  }
}

// Precision outside 0..5 counts as the nearest of them and never lets the
// reference outgrow its record.
TEST(BritishNationalGrid, PrecisionOutsideRangeStaysInRecord) {
  // Tests the limits of int32_t as well as the near misses 6 and -1, since a digit count taken
  // unchecked from the precision would run past the 21 bytes.
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  struct Case {
    int32_t precision;
    const char* reference;
  } cases[] = {{6, "TG 5140913177"},
               {9, "TG 5140913177"},
               {std::numeric_limits<int32_t>::max(), "TG 5140913177"},
               {-1, "TG "},
               {std::numeric_limits<int32_t>::min(), "TG "}};
  for (const Case& c : cases) {
    Record grid;
    ASSERT_EQ(Convert_Transverse_Mercator_To_BNG(651409, 313177, c.precision, grid.text), 0u);
    EXPECT_STREQ(grid.text, c.reference) << c.precision;
    // Starts one past the terminator: for "TG 5140913177" that sits at index 13, so bytes 14 to 20
    // must still hold their marks.
    for (size_t i = grid.Written() + 1; i < sizeof grid.text; ++i) {
      EXPECT_EQ(grid.text[i], '#') << c.precision << " wrote byte " << i;
    }
    Record geodetic;
    // The geodetic route must limit the precision too. Only the length is compared, as the digits
    // for this position are not worked out here.
    ASSERT_EQ(Convert_Geodetic_To_BNG(Rad(52.6), Rad(1.7), c.precision, geodetic.text), 0u);
    EXPECT_EQ(geodetic.Written(), std::strlen(c.reference)) << c.precision;
  }
}

TEST(BritishNationalGrid, ReferencesToGridCoordinates) {
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  // Digits split into two equal halves and count from the square's south-west corner. "SU 12"
  // gives 1 and 2 cells of 10 km from (400000, 100000), so (410000, 120000). Leading blanks, one
  // blank after the letters and one at the end are accepted; a blank between the halves is not.
  // The row with a sea square and a bad digit expects both bits, so the square and the digits are
  // checked independently.
  struct Case {
    const char* name;
    const char* reference;
    uint32_t bits;
    double easting, northing;
  } cases[] = {
      {"full precision", "SU 1234567890", 0, 412345, 167890},
      {"lower case", "su 1234567890", 0, 412345, 167890},
      {"leading blanks, no separator", "  TG5140913177", 0, 651409, 313177},
      {"one trailing blank", "SU 1234567890 ", 0, 412345, 167890},
      {"precision 1", "SU 12", 0, 410000, 120000},
      {"letters only", "SU", 0, 400000, 100000},
      {"letters and blank", "SU ", 0, 400000, 100000},
      {"shetland", "HP 1234567890", 0, 412345, 1267890},
      {"two trailing blanks", "SU 1234567890  ", BNG_STRING_ERROR, 0, 0},
      {"inner blank", "SU 12345 67890", BNG_STRING_ERROR, 0, 0},
      {"odd digit count", "SU 123456789", BNG_STRING_ERROR, 0, 0},
      {"too many digits", "SU 123456789012", BNG_STRING_ERROR, 0, 0},
      {"non-digit", "SU 12a4", BNG_STRING_ERROR, 0, 0},
      {"one letter", "S 1234", BNG_STRING_ERROR, 0, 0},
      {"three letters", "SUV 1234", BNG_STRING_ERROR, 0, 0},
      {"empty", "", BNG_STRING_ERROR, 0, 0},
      {"blanks", "   ", BNG_STRING_ERROR, 0, 0},
      {"sea square HA", "HA 00", BNG_INVALID_AREA_ERROR, 0, 0},
      {"unknown first letter", "ZZ", BNG_INVALID_AREA_ERROR, 0, 0},
      {"sea square and bad digit", "HA 0x", BNG_INVALID_AREA_ERROR | BNG_STRING_ERROR, 0, 0},
      // I is not in the pair table's exclusions for S, but no square is I.
      {"no square I", "SI", BNG_STRING_ERROR, 0, 0},
  };
  for (const Case& c : cases) {
    // Minus one is no result of the accepted rows, so it shows whether a refused reference wrote
    // the easting.
    double e = -1, n = -1;
    EXPECT_EQ(Convert_BNG_To_Transverse_Mercator(c.reference, &e, &n), c.bits) << c.name;
    if (c.bits == 0) {
      // Exact equality holds because a reference stands for whole metres, which doubles represent
      // without error.
      EXPECT_EQ(e, c.easting) << c.name;
      EXPECT_EQ(n, c.northing) << c.name;
    } else {
      EXPECT_EQ(e, -1) << c.name << ": written on error";
    }
  }
}

// A record without a terminator reads as if its last byte were one: the
// parser sees 20 characters, "SU" and blanks, and never the 'X' in byte 21.
// The record is a block of exactly 21 bytes, so that a sanitizer build also
// catches any read beyond it.
TEST(BritishNationalGrid, UnterminatedRecordReadsTwentyCharacters) {
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  std::unique_ptr<char[]> record(new char[21]);
  std::memset(record.get(), ' ', 21);
  record[0] = 'S';
  record[1] = 'U';
  record[20] = 'X';
  double e = -1, n = -1;
  // Eighteen blanks after the letters are accepted here and read as letters only, whereas the
  // table above refuses a second blank after digits.
  EXPECT_EQ(Convert_BNG_To_Transverse_Mercator(record.get(), &e, &n), 0u);
  EXPECT_EQ(e, 400000);
  EXPECT_EQ(n, 100000);
  double lat = 0, lon = 0;
  // The geodetic entry point reads the same record and must stop at the same byte.
  EXPECT_EQ(Convert_BNG_To_Geodetic(record.get(), &lat, &lon), 0u);
}

TEST(BritishNationalGrid, GeodeticLimitsRejectNaN) {
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  // The rows lie just inside or outside 49.5 to 61.5 degrees north and 10 degrees west to 3.5
  // degrees east. A NaN fails the limit it belongs to, and two of them give both bits. A position
  // can pass the limits and still be refused as outside the area when its square is not one of the
  // grid's, as in the OC row.
  struct Case {
    const char* name;
    double latitude, longitude;
    uint32_t bits;
  } cases[] = {
      // 49.5 degrees passes the limit; every point on that parallel lies
      // outside the box of grid coordinates.
      {"southern limit", 0.8639379797371932, Rad(-2), BNG_INVALID_AREA_ERROR},
      {"below southern limit", Rad(49.4999), Rad(-2), BNG_LAT_ERROR},
      {"above northern limit", Rad(61.5001), Rad(-2), BNG_LAT_ERROR},
      {"west of limit", Rad(54), Rad(-10.0001), BNG_LON_ERROR},
      {"east of limit", Rad(54), Rad(3.5001), BNG_LON_ERROR},
      {"NaN latitude", NaN, Rad(-2), BNG_LAT_ERROR},
      {"NaN longitude", Rad(54), NaN, BNG_LON_ERROR},
      {"both NaN", NaN, NaN, BNG_LAT_ERROR | BNG_LON_ERROR},
      {"north sea square OC", Rad(58.32), Rad(3.46), BNG_INVALID_AREA_ERROR},
      {"london", Rad(51.5), Rad(-0.1), 0},
  };
  for (const Case& c : cases) {
    Record out;
    EXPECT_EQ(Convert_Geodetic_To_BNG(c.latitude, c.longitude, 5, out.text), c.bits) << c.name;
    if (c.bits) {
      EXPECT_EQ(out.text[0], '#') << c.name << ": written on error";
    }
  }
}

TEST(BritishNationalGrid, SetterTakesOnlyAiry) {
  // Gives the transverse Mercator module values unlike the grid's, so the checks after the loop
  // can tell whether a refused code changed them.
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.1, 0.2, 1000, 2000, 0.9),
            0u);
  // The code must match exactly: lower case, a longer or shorter text and the empty text are all
  // refused, as is another ellipsoid's code.
  for (const char* code : {"WE", "aa", "AAX", "A", ""}) {
    EXPECT_EQ(Set_BNG_Parameters(code), BNG_ELLIPSOID_ERROR) << code;
  }
  double a, f, origin_latitude, central_meridian, false_easting, false_northing, scale;
  Get_Transverse_Mercator_Parameters(&a, &f, &origin_latitude, &central_meridian,
                                     &false_easting, &false_northing, &scale);
  EXPECT_EQ(a, WGS84_A);
  EXPECT_EQ(origin_latitude, 0.1);
  EXPECT_EQ(scale, 0.9);

  // An accepted code also loads the grid's projection into the transverse Mercator module,
  // replacing what was set there. Code that uses both modules must count on this.
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  Get_Transverse_Mercator_Parameters(&a, &f, &origin_latitude, &central_meridian,
                                     &false_easting, &false_northing, &scale);
  EXPECT_EQ(a, 6377563.396);
  EXPECT_EQ(f, 1.0 / 299.3249646);
  // The angles and the scale factor are compared by bits, because the direct pairs tell the
  // national grid from other projections by these very doubles.
  EXPECT_EQ(Bits(origin_latitude), Bits(BNG_ORIGIN_LATITUDE));
  EXPECT_EQ(Bits(central_meridian), Bits(BNG_CENTRAL_MERIDIAN));
  EXPECT_EQ(Bits(scale), Bits(BNG_SCALE_FACTOR));
  EXPECT_EQ(false_easting, 400000.0);
  EXPECT_EQ(false_northing, -100000.0);
}

// The direct pairs compare a side's parameters with these doubles bit for
// bit; they must be the national grid's values exactly.
TEST(BritishNationalGrid, GridConstantsHaveTheGridsBits) {
  // Fixed patterns catch a change that a tolerance would miss: one unit in the last place is
  // enough to send a conversion from the direct pair to the general path.
  EXPECT_EQ(Bits(BNG_ORIGIN_LATITUDE), 0x3FEB5DE4288E80BFu);
  EXPECT_EQ(Bits(BNG_CENTRAL_MERIDIAN), 0xBFA1DF46A2529D39u);
  EXPECT_EQ(Bits(BNG_SCALE_FACTOR), 0x3FEFFCBBCE5FBA74u);
  EXPECT_EQ(Bits(BNG_FALSE_EASTING), 0x41186A0000000000u);
  EXPECT_EQ(Bits(BNG_FALSE_NORTHING), 0xC0F86A0000000000u);
  // The order of the operations matters: multiplying by PI before dividing by 180 may round
  // differently from multiplying by a ready-made factor.
  EXPECT_EQ(BNG_ORIGIN_LATITUDE, 49.0 * PI / 180.0);
  EXPECT_EQ(BNG_CENTRAL_MERIDIAN, -2.0 * PI / 180.0);
}

#ifdef GRATICULE_HAVE_PROJ
// PROJ's transverse Mercator on Airy with the grid's constants.
PJ* Grid_Peer() {
  // The caller owns the handle and must destroy it. The result is null if PROJ cannot use the
  // definition, so the tests assert on it first.
  return proj_create(PJ_DEFAULT_CTX,
                     "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 "
                     "+y_0=-100000 +ellps=airy");
}
#endif

// Positions across the islands against PROJ's transverse Mercator on Airy
// with the grid's constants. At precision 5 the digits are the grid
// coordinates rounded to the metre, so the square's corner plus the
// digits lies within half a metre of the peer (plus the few millimetres by
// which the series departs from the exact projection 8 degrees out).
TEST(BritishNationalGrid, AgreesWithProjTransverseMercator) {
#ifndef GRATICULE_HAVE_PROJ
  GTEST_SKIP() << "PROJ not available";
#else
  PJ* peer = Grid_Peer();
  ASSERT_NE(peer, nullptr);
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  int inside = 0;
  // The range stays inside the geodetic limits of the module, so a position may be turned away
  // only because it lies outside the area; any other bit fails the assertion below.
  for (double lat = 49.6; lat <= 61.4; lat += 0.37) {
    for (double lon = -9.9; lon <= 3.4; lon += 0.41) {
      Record out;
      const uint32_t bits = Convert_Geodetic_To_BNG(Rad(lat), Rad(lon), 5, out.text);
      // PROJ takes longitude before latitude, the reverse of Convert_Geodetic_To_BNG.
      const PJ_COORD xy = proj_trans(peer, PJ_FWD, proj_coord(Rad(lon), Rad(lat), 0, 0));
      // Open sea and the places beyond the box have no reference, so there is nothing to compare.
      if (bits == BNG_INVALID_AREA_ERROR) continue;
      ASSERT_EQ(bits, 0u) << lat << " " << lon;
      ++inside;
      double e = 0, n = 0;
      ASSERT_EQ(Convert_BNG_To_Transverse_Mercator(out.text, &e, &n), 0u) << out.text;
      EXPECT_NEAR(e, xy.xy.x, 0.51) << lat << " " << lon << " " << out.text;
      EXPECT_NEAR(n, xy.xy.y, 0.51) << lat << " " << lon << " " << out.text;

      // The reference names its cell's south-west corner; its position is the
      // peer's inverse of that corner.
      double phi = 0, lam = 0;
      ASSERT_EQ(Convert_BNG_To_Geodetic(out.text, &phi, &lam), 0u) << out.text;
      // Inverts the corner read back from the reference and not the starting position, which can
      // lie half a metre from it in each direction.
      const PJ_COORD corner = proj_trans(peer, PJ_INV, proj_coord(e, n, 0, 0));
      // On the Airy ellipsoid 2e-9 radians is about 13 mm.
      EXPECT_NEAR(phi, corner.lp.phi, 2e-9) << out.text;
      EXPECT_NEAR(lam, corner.lp.lam, 2e-9) << out.text;
    }
  }
  // Guards against an empty success: if nearly all positions were skipped as outside the area, the
  // comparisons above would hardly run.
  EXPECT_GT(inside, 200);
  proj_destroy(peer);
#endif
}

// Over the far west of the area, 7 to 8 degrees from the central meridian,
// a reference's position is the peer's inverse of its corner to the
// millimetre; the inverse series alone left up to 2.4 mm there.
TEST(BritishNationalGrid, FarWestReferencesAgreeWithProjToTheMillimetre) {
#ifndef GRATICULE_HAVE_PROJ
  GTEST_SKIP() << "PROJ not available";
#else
  PJ* peer = Grid_Peer();
  ASSERT_NE(peer, nullptr);
  // Most of the rows lie far west, where the series is weakest; the last is only 0.1 degree from
  // the central meridian and serves as a plain case.
  struct Case {
    double latitude, longitude;  // degrees
  } cases[] = {{60.97, -9.4}, {60.9, -9.3}, {58.71, -8.91}, {57.82, -8.74},
               {58.71, -8.76}, {57.3, -7.9}, {52.3, -2.1}};
  for (const Case& c : cases) {
    ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
    Record out;
    ASSERT_EQ(Convert_Geodetic_To_BNG(Rad(c.latitude), Rad(c.longitude), 5, out.text), 0u)
        << c.latitude << " " << c.longitude;
    double e = 0, n = 0;
    ASSERT_EQ(Convert_BNG_To_Transverse_Mercator(out.text, &e, &n), 0u) << out.text;
    double phi = 0, lam = 0;
    ASSERT_EQ(Convert_BNG_To_Geodetic(out.text, &phi, &lam), 0u) << out.text;
    const PJ_COORD corner = proj_trans(peer, PJ_INV, proj_coord(e, n, 0, 0));
    // Angles times the semi-major axis give metres, so the limit is one millimetre. The longitude
    // also needs the cosine of the latitude, because meridians draw together towards the pole.
    EXPECT_NEAR((phi - corner.lp.phi) * 6377563.396, 0.0, 1e-3) << out.text;
    EXPECT_NEAR((lam - corner.lp.lam) * 6377563.396 * std::cos(phi), 0.0, 1e-3) << out.text;
  }
  proj_destroy(peer);
#endif
}

TEST(BritishNationalGrid, ReferenceOutsideBoxOrLimitsIsOutsideArea) {
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  // TN starts at easting 700000, so "TN 9999900000" stands for 799999, past the box's last easting
  // of 759961. The letters are known, yet the position is refused. The second row has a blank
  // between its halves and fails as text.
  struct Case {
    const char* name;
    const char* reference;
    uint32_t bits;
  } cases[] = {
      // TN lies in the pair table but its eastern part is beyond the box.
      {"beyond box east", "TN 9999900000", BNG_INVALID_AREA_ERROR},
      {"malformed", "TN 99999 00000", BNG_STRING_ERROR},
  };
  for (const Case& c : cases) {
    double lat = -1, lon = -1;
    EXPECT_EQ(Convert_BNG_To_Geodetic(c.reference, &lat, &lon), c.bits) << c.name;
    EXPECT_EQ(lat, -1) << c.name << ": written on error";
  }
}

}  // namespace
}  // namespace graticule

namespace graticule {
namespace {

// Through Convert, on the OSGB36 datum (Airy) unless a test says otherwise.
class BritishNationalGridConvert : public ::testing::Test {
 protected:
  // The engine must be initialised before the datum is looked up by its code. The index is kept
  // because it depends on the loaded table.
  void SetUp() override {
    ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
    ASSERT_EQ(Get_Datum_Index("OGB-M", &osgb36_), 0u);
  }

  void Side(int32_t direction, Coordinate_Type type, int32_t datum) {
    ASSERT_EQ(Set_Coordinate_System(0, direction, type), 0u);
    ASSERT_EQ(Set_Datum(0, direction, datum), 0u);
  }

  // Selects the system and datum first, then gives the projection its parameters, which the setter
  // takes for the side's chosen system.
  void Grid_Side(int32_t direction, const Transverse_Mercator_Params& params, int32_t datum) {
    Side(direction, Transverse_Mercator, datum);
    ASSERT_EQ(Set_Transverse_Mercator_Params(0, direction, &params), 0u);
  }

  void Input_Reference(const char* text) {
    BNG_Coordinates reference = {};
    // Copies at most one byte less than the record holds; the record starts zeroed, so the text is
    // terminated whatever the length of the argument.
    std::strncpy(reference.String, text, sizeof reference.String - 1);
    ASSERT_EQ(Set_BNG_Coordinates(0, Input, &reference), 0u);
  }

  void Input_Grid_Point(double easting, double northing) {
    Transverse_Mercator_Coordinates point = {easting, northing};
    ASSERT_EQ(Set_Transverse_Mercator_Coordinates(0, Input, &point), 0u);
  }

  std::string Output_Reference() {
    BNG_Coordinates reference = {};
    EXPECT_EQ(Get_BNG_Coordinates(0, Output, &reference), 0u);
    // Takes the length within the record, so the string is built correctly even if all its bytes
    // are in use.
    return std::string(reference.String, strnlen(reference.String, sizeof reference.String));
  }

  uint32_t Status(int32_t direction) {
    uint32_t status = 0;
    EXPECT_EQ(Get_Conversion_Status(0, direction, &status), 0u);
    return status;
  }

  // The order here is latitude, longitude, scale factor, easting, northing.
  // Set_Transverse_Mercator_Parameters takes the scale factor last, so the two lists must not be
  // copied into each other.
  static constexpr Transverse_Mercator_Params GRID = {
      BNG_ORIGIN_LATITUDE, BNG_CENTRAL_MERIDIAN, BNG_SCALE_FACTOR, BNG_FALSE_EASTING,
      BNG_FALSE_NORTHING};
  int32_t osgb36_ = 0;
};

// Checks the length of the reference for several precisions, then converts one back and compares
// it with the module's own answer.
TEST_F(BritishNationalGridConvert, GeodeticToReferenceAndBack) {
  Side(Input, Geodetic, osgb36_);
  Side(Output, BNG, osgb36_);
  // This structure holds longitude before latitude, so the point is 52.6 north, 1.7 east.
  Geodetic_Coordinates point = {Rad(1.7), Rad(52.6), 0.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  // A precision gives twice as many digits. 9 counts as 5 and so gives 10 digits, and -2 counts as
  // 0 and gives none, leaving "TG " alone.
  struct Case {
    int32_t precision;
    size_t digits;
  } cases[] = {{5, 10}, {9, 10}, {2, 4}, {0, 0}, {-2, 0}};
  for (const Case& c : cases) {
    Set_Precision(c.precision);
    EXPECT_EQ(Convert(0), 0u) << c.precision;
    EXPECT_EQ(Status(Output), 0u) << c.precision;
    const std::string reference = Output_Reference();
    EXPECT_EQ(reference.substr(0, 3), "TG ") << c.precision;
    EXPECT_EQ(reference.size(), 3 + c.digits) << c.precision;
  }

  // The precision is engine state and the loop left it at -2.
  Set_Precision(5);
  Side(Input, BNG, osgb36_);
  Side(Output, Geodetic, osgb36_);
  Input_Reference("TG 5140913177");
  EXPECT_EQ(Convert(0), 0u);
  Geodetic_Coordinates corner = {};
  ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &corner), 0u);
  // The direct call below uses the module's current grid, so it is set here and not left to
  // whatever the engine did.
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  double latitude = 0, longitude = 0;
  ASSERT_EQ(Convert_BNG_To_Geodetic("TG 5140913177", &latitude, &longitude), 0u);
  // Both sides share a datum, so no shift is applied and the engine must return the module's
  // doubles exactly.
  EXPECT_EQ(corner.Latitude, latitude);
  EXPECT_EQ(corner.Longitude, longitude);
}

TEST_F(BritishNationalGridConvert, InputFailuresEndTheConversion) {
  // The third reference is well formed and lies in the area; it fails only because the datum is
  // not on Airy. The return code must name the input side in all three rows.
  struct Case {
    const char* name;
    const char* reference;
    bool on_wgs84;
    uint32_t status;
  } cases[] = {
      {"malformed", "SU 12345 67890", false, GRATICULE_STATUS_STRING},
      {"sea square", "HA 00", false, GRATICULE_STATUS_OUTSIDE_AREA},
      {"not on Airy", "SU 1234567890", true, GRATICULE_STATUS_ELLIPSOID_REQUIRED},
  };
  for (const Case& c : cases) {
    const int32_t datum = c.on_wgs84 ? 1 : osgb36_;
    Side(Input, BNG, datum);
    Side(Output, Geodetic, datum);
    Input_Reference(c.reference);
    EXPECT_EQ(Convert(0), GRATICULE_RC_INPUT_ERROR) << c.name;
    EXPECT_EQ(Status(Input), c.status) << c.name;
  }
}

TEST_F(BritishNationalGridConvert, OutputOutsideLimitsIsAnOutputError) {
  Side(Input, Geodetic, osgb36_);
  Side(Output, BNG, osgb36_);
  // 48 degrees north is below the southern limit of 49.5. The input itself is a valid position, so
  // the error belongs to the output side.
  Geodetic_Coordinates point = {Rad(-2), Rad(48), 0.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_OUTPUT_ERROR);
  EXPECT_EQ(Status(Output), GRATICULE_STATUS_LATITUDE);
}

// A grid point just east of the box: the direct conversion reports the
// easting itself, the general path only finds, through geodetic coordinates,
// that the point is outside the area. That tells which path was taken.
TEST_F(BritishNationalGridConvert, TransverseMercatorToGridIsDirectOnlyOnTheGridsBits) {
  Transverse_Mercator_Params near_grid = GRID;
  // Moves the meridian to the next double towards zero, the smallest change there is, so only a
  // comparison of bits can notice it.
  near_grid.Central_Meridian = std::nextafter(BNG_CENTRAL_MERIDIAN, 0.0);
  Transverse_Mercator_Params scale_9996 = GRID;
  scale_9996.Scale_Factor = 0.9996;
  struct Case {
    const char* name;
    Transverse_Mercator_Params params;
    bool same_datum;
    uint32_t status;
  } cases[] = {
      {"grid parameters", GRID, true, GRATICULE_STATUS_EASTING},
      {"central meridian one ulp off", near_grid, true, GRATICULE_STATUS_OUTSIDE_AREA},
      {"scale factor 0.9996", scale_9996, true, GRATICULE_STATUS_OUTSIDE_AREA},
      {"two datums", GRID, false, GRATICULE_STATUS_OUTSIDE_AREA},
  };
  // Another OSGB36 datum on Airy; crossing to it adds datum-domain warnings.
  int32_t england = 0;
  ASSERT_EQ(Get_Datum_Index("OGB-A", &england), 0u);
  for (const Case& c : cases) {
    Grid_Side(Input, c.params, osgb36_);
    Side(Output, BNG, c.same_datum ? osgb36_ : england);
    // The box ends at 759961, so this point is one metre beyond it.
    Input_Grid_Point(759962, 200000);
    // Looks at the output error bit alone, because a change of datum may add warnings to the
    // return code; the next check removes the same warning from the status.
    EXPECT_EQ(Convert(0) & GRATICULE_RC_OUTPUT_ERROR, GRATICULE_RC_OUTPUT_ERROR) << c.name;
    EXPECT_EQ(Status(Output) & ~GRATICULE_STATUS_DATUM_DOMAIN_WARNING, c.status) << c.name;
  }

  Grid_Side(Input, GRID, osgb36_);
  Side(Output, BNG, osgb36_);
  // A point inside the box, to show that the direct route also succeeds and gives the expected
  // reference.
  Input_Grid_Point(651409, 313177);
  EXPECT_EQ(Convert(0), 0u);
  EXPECT_EQ(Output_Reference(), "TG 5140913177");
}

TEST_F(BritishNationalGridConvert, GridToTransverseMercatorIsDirect) {
  Side(Input, BNG, osgb36_);
  Grid_Side(Output, GRID, osgb36_);
  Input_Reference("TG 5140913177");
  EXPECT_EQ(Convert(0), 0u);
  Transverse_Mercator_Coordinates point = {};
  ASSERT_EQ(Get_Transverse_Mercator_Coordinates(0, Output, &point), 0u);
  // Exact: no trip through geodetic coordinates.
  EXPECT_EQ(point.Easting, 651409.0);
  EXPECT_EQ(point.Northing, 313177.0);

  // Failures must be reported on the input side on this route too. "TG 514" fails for its odd
  // number of digits, TZ is no square of the grid, and the last row is a good reference on the
  // wrong ellipsoid.
  struct Case {
    const char* name;
    const char* reference;
    int32_t datum;  // 0: OSGB36
    uint32_t status;
  } cases[] = {
      {"malformed", "TG 514", 0, GRATICULE_STATUS_STRING},
      {"sea square", "TZ 00", 0, GRATICULE_STATUS_OUTSIDE_AREA},
      {"not on Airy", "TG 5140913177", 1, GRATICULE_STATUS_ELLIPSOID_REQUIRED},
  };
  for (const Case& c : cases) {
    const int32_t datum = c.datum ? c.datum : osgb36_;
    // Both sides get the same datum, so no datum shift comes into these failures.
    Side(Input, BNG, datum);
    Grid_Side(Output, GRID, datum);
    Input_Reference(c.reference);
    EXPECT_EQ(Convert(0), GRATICULE_RC_INPUT_ERROR) << c.name;
    EXPECT_EQ(Status(Input), c.status) << c.name;
  }
}

// A value holds the projection made from the grid's parameters, to the bit;
// a refused code leaves it as it was.
TEST(BritishNationalGrid, ValueHoldsTheGridsProjection) {
  grids::BNG value;
  ASSERT_EQ(grids::Make_BNG("AA", &value), 0u);
  grids::Transverse_Mercator grid;
  // Builds the same projection independently from the published constants of the module and
  // compares the bytes, so a parameter passed in the wrong place would show.
  ASSERT_EQ(grids::Make_Transverse_Mercator(BNG_SEMI_MAJOR_AXIS, BNG_FLATTENING,
                                            BNG_ORIGIN_LATITUDE, BNG_CENTRAL_MERIDIAN,
                                            BNG_FALSE_EASTING, BNG_FALSE_NORTHING,
                                            BNG_SCALE_FACTOR, &grid),
            0u);
  EXPECT_EQ(std::memcmp(&value.transverse_mercator, &grid, sizeof grid), 0);

  // A copy of all the bytes taken before the refused call; a field changed before the code was
  // checked would differ afterwards.
  unsigned char before[sizeof value];
  std::memcpy(before, &value, sizeof value);
  EXPECT_EQ(grids::Make_BNG("WE", &value), BNG_ELLIPSOID_ERROR);
  EXPECT_EQ(std::memcmp(before, &value, sizeof value), 0);
}

// Once set, the grid converts with its own projection whatever the Transverse
// Mercator module is set to afterwards.
TEST(BritishNationalGrid, ConversionsDoNotFollowTheTransverseMercatorModule) {
  ASSERT_EQ(Set_BNG_Parameters("AA"), 0u);
  Record before;
  ASSERT_EQ(Convert_Geodetic_To_BNG(Rad(52.6), Rad(1.7), 5, before.text), 0u);
  double lat_before = 0, lon_before = 0;
  ASSERT_EQ(Convert_BNG_To_Geodetic("SU 1234567890", &lat_before, &lon_before), 0u);

  // Puts an unrelated projection on another ellipsoid into the shared module, with no new call to
  // Set_BNG_Parameters afterwards. Results that used the shared projection would now change.
  ASSERT_EQ(Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.1, 0.2, 1000, 2000, 0.9),
            0u);
  Record after;
  ASSERT_EQ(Convert_Geodetic_To_BNG(Rad(52.6), Rad(1.7), 5, after.text), 0u);
  EXPECT_STREQ(after.text, before.text);
  double lat = 0, lon = 0;
  ASSERT_EQ(Convert_BNG_To_Geodetic("SU 1234567890", &lat, &lon), 0u);
  // Exact equality, because the same stored projection and the same input must give the same
  // doubles.
  EXPECT_EQ(lat, lat_before);
  EXPECT_EQ(lon, lon_before);
}

}  // namespace
}  // namespace graticule
