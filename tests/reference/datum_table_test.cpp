/*
 * Drives the datum table through loading, queries, definitions, removals and the rewrites of
 * 3_param.dat that follow them. Tests on the fixture class start from one standard set of nine
 * datums, while the others build a data directory of their own to get a missing, damaged, full or
 * nearly empty table. Indices start at 1 and run through two built-in datums, then the
 * seven-parameter ones, then the three-parameter ones, so expected indices and counts follow from
 * the records in each file. Changes are judged in memory through the queries and on disk against
 * fixture text. Loading datums needs no ellipsoids, but creating one does.
 */
#include "reference/datum_table.h"

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "reference/ellipsoid_table.h"
#include "reference/reference_fixtures.h"

namespace graticule {
namespace {

using testing::Data_Dir;
using testing::Read_File;
using testing::Write_File;

// The loader's own conversion of a bound in degrees.
constexpr double DEGREE = 0.017453292519943295;
// Every ordered comparison with NaN is false, so a range check written as "reject if below or
// above" would let it through. The cases using this value hold the checks to refusing it.
const double NaN = std::nan("");

// Drops the return code, so it suits tests that have already asserted a successful load. The -1
// would show up if the call left its output alone.
int32_t Count() {
  int32_t count = -1;
  Datum_Count(&count);
  return count;
}

// Gives 0 for a code that is not found, because a failed lookup writes 0 and real indices start at
// 1. Tests use that 0 to show that a datum is gone.
int32_t Index_Of(const char* code) {
  int32_t index = -1;
  Datum_Index(code, &index);
  return index;
}

// Seven bytes hold a six-character code and its terminator. The empty start keeps the returned
// string well defined even if the call writes nothing.
std::string Code_At(int32_t index) {
  char code[7] = "";
  Datum_Code(index, code);
  return code;
}

// One line per record: code, quoted name, ellipsoid, three shifts, three rotations and a scale.
// The codes S0, S1 and so on stay distinct, so a load of 26 records can fail on their number but
// not on a repeated code.
std::string Seven_Param_Records(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "S" + std::to_string(i) + " \"Seven\" IN 1 2 3 0 0 0 0\n";
  return text;
}

// Ten numbers follow the ellipsoid code here, against seven in the other file. The last four are
// the south, north, west and east bounds in degrees, here the whole world. Codes run from T0,
// which the full-table test uses as a code already taken.
std::string Three_Param_Records(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "T" + std::to_string(i) + " \"Three\" IN 1 1 2 1 3 1 -90 90 -180 180\n";
  }
  return text;
}

// The standard set: 2 seven-parameter and 5 three-parameter datums
// (indices 3-4 and 5-9), and the ellipsoids Create_Datum looks up.
class Datum_Table_Test : public ::testing::Test {
 protected:
  // The data directory is a member, so its files are in place before either load runs. The ASSERTs
  // stop a test whose load failed, since its indices would mean nothing.
  void SetUp() override {
    ASSERT_EQ(Initialize_Ellipsoids(), 0u);
    ASSERT_EQ(Initialize_Datums(), 0u);
  }
  // Each pair is the name in the data directory and the fixture copied to it. googletest builds a
  // new fixture object for each test, so a rewrite in one test does not reach the next.
  Data_Dir data_{{{"ellips.dat", "ellips_user_defined.dat"},
                  {"7_param.dat", "7_param.dat"},
                  {"3_param.dat", "3_param.dat"}}};
  // Reads from disk on each call, so a result taken after a change shows what the rewrite left.
  std::string three_param_file() const { return Read_File(data_.file("3_param.dat")); }
};

// ---- Loading ----

struct Load_Case {
  // Becomes part of the googletest name, so it must be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  const char* seven;  // fixture, or nullptr for none
  const char* three;
  // Generated text is written after any fixture is copied, to the same path, so it would win if a
  // case gave both.
  int seven_generated;  // when > 0, this many generated records instead
  int three_generated;
  // What Initialize_Datums must return. Any nonzero value also means that no table is available
  // afterwards, not even the built-in datums.
  uint32_t bits;
  // Includes the two built-in datums: 2 + 2 + 5 = 9 for the standard files, and 2 + 25 + 5 = 32
  // with 25 generated seven-parameter records. It is 0 after a failed load.
  int32_t count;
};

// Each file has its own three bits, for missing, unreadable as records, and too many records:
// 0x0002, 0x0004 and 0x0008 for seven parameters, 0x0010, 0x0020 and 0x0040 for three. The limits
// are tried on both sides, 25 against 26 and 250 against 251. The files differ when empty: that is
// an error for seven parameters and a valid table for three.
const Load_Case LOAD_CASES[] = {
    {"BothFiles", "7_param.dat", "3_param.dat", 0, 0, 0, 9},
    {"MissingSevenParamFile", nullptr, "3_param.dat", 0, 0, 0x0002, 0},
    {"MissingThreeParamFile", "7_param.dat", nullptr, 0, 0, 0x0010, 0},
    {"EmptySevenParamFile", "7_param_empty.dat", "3_param.dat", 0, 0, 0x0004, 0},
    // Removing the last user-defined datum leaves this file empty.
    {"EmptyThreeParamFileHasNoRecords", "7_param.dat", "3_param_empty.dat", 0, 0, 0, 4},
    {"SevenParamRecordWithoutNumbers", "7_param_no_numbers.dat", "3_param.dat", 0, 0, 0x0004, 0},
    {"ThreeParamRecordWithoutNumbers", "7_param.dat", "3_param_no_numbers.dat", 0, 0, 0x0020, 0},
    {"TwentyFiveSevenParam", nullptr, "3_param.dat", 25, 0, 0, 32},
    {"TwentySixSevenParam", nullptr, "3_param.dat", 26, 0, 0x0008, 0},
    {"TwoHundredFiftyThreeParam", "7_param.dat", nullptr, 0, 250, 0, 254},
    {"TwoHundredFiftyOneThreeParam", "7_param.dat", nullptr, 0, 251, 0x0040, 0},
    {"WriterForms", "7_param.dat", "3_param_writer_forms.dat", 0, 0, 0, 9},
};

// A case prints as its name, in test listings and failures, not as bytes.
void PrintTo(const Load_Case& c, std::ostream* out) { *out << c.name; }

// Holds no files, because each case needs a different set and makes it in the test body. The
// instantiation prefix turns this suite into Files/Datum_Load, which keeps it apart from the plain
// TEST that also uses the name Datum_Load.
class Datum_Load : public ::testing::TestWithParam<Load_Case> {};

TEST_P(Datum_Load, BitsAndCount) {
  const Load_Case& c = GetParam();
  Data_Dir data({});
  if (c.seven) data.add("7_param.dat", c.seven);
  if (c.three) data.add("3_param.dat", c.three);
  if (c.seven_generated) Write_File(data.file("7_param.dat"), Seven_Param_Records(c.seven_generated));
  if (c.three_generated) Write_File(data.file("3_param.dat"), Three_Param_Records(c.three_generated));
  EXPECT_EQ(Initialize_Datums(), c.bits);
  int32_t count = -1;
  // The count is written even when the call fails, so the -1 above must turn into 0 for a failed
  // load.
  EXPECT_EQ(Datum_Count(&count), c.bits ? DATUM_NOT_INITIALIZED_ERROR : 0u);
  EXPECT_EQ(count, c.count);
  // Index 1 is a built-in datum after any good load, so an error here comes from the missing table
  // and not from the index.
  if (c.bits) {
    char code[7];
    EXPECT_EQ(Datum_Code(1, code), DATUM_NOT_INITIALIZED_ERROR);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Datum_Load, ::testing::ValuesIn(LOAD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Everything the writer can write reads back: a non-whole number, an empty
// quoted name, a name longer than its field (cut only on the way out), a
// six-character code behind its "*", a code longer than its field (kept
// whole, so it never matches), and a last record without a line end.
TEST(Datum_Load, WriterFormsReadBack) {
  Data_Dir data({{"7_param.dat", "7_param.dat"}, {"3_param.dat", "3_param_writer_forms.dat"}});
  ASSERT_EQ(Initialize_Datums(), 0u);
  struct Case {
    // Starts at 5 because two built-in and two seven-parameter datums come first.
    int32_t index;
    const char* code;
    const char* name;
    const char* ellipsoid;
    double dx, dy, dz, sigma_x, sigma_y, sigma_z, south, north, west, east;
    int32_t user_defined;
  } cases[] = {
      {5, "ABC", "Quote  and tab and a name longer", "WE", 10.4, -2, 0.25, -1, 0.5, 3, 35.6, 60,
       -10.25, 20, 1},
      {6, "EMPTY", "", "WE", 1, 3, 5, 2, 4, 6, -10, 10, -20, 20, 1},
      {7, "LONG", "A name of forty characters, kept", "IN", -1, -1, -1, -1, -1, -1, -90, 90, -180,
       180, 0},
      {8, "ABCDEF", "Star stripped before the limit", "IN", 0, 0, 0, 1, 1, 1, -90, 90, -180, 180,
       1},
      {9, "GHIJKL", "Longer than its field", "IN", 0, 0, 0, 1, 1, 1, -90, 90, -180, 180, 0},
  };
  for (const Case& c : cases) {
    // Room for 32 characters of name and three of ellipsoid code, each with a terminator. The
    // first expected name is exactly 32 characters long, so it shows the cut at the limit.
    char name[33], ellipsoid[4];
    double dx, dy, dz, sx, sy, sz, s, n, w, e;
    int32_t flag = -1;
    EXPECT_EQ(Code_At(c.index), c.code);
    EXPECT_EQ(Datum_Name(c.index, name), 0u);
    EXPECT_STREQ(name, c.name);
    EXPECT_EQ(Datum_Ellipsoid_Code(c.index, ellipsoid), 0u);
    EXPECT_STREQ(ellipsoid, c.ellipsoid);
    EXPECT_EQ(Datum_Three_Parameters(c.index, &dx, &dy, &dz), 0u);
    EXPECT_EQ(Datum_Errors(c.index, &sx, &sy, &sz), 0u);
    EXPECT_EQ(Datum_Valid_Rectangle(c.index, &s, &n, &w, &e), 0u);
    EXPECT_EQ(Datum_User_Defined(c.index, &flag), 0u);
    // Exact comparison is intended: the parsed number must be the same double as the literal. The
    // bounds below can be exact too, as they repeat the loader's multiplication by the same
    // constant.
    EXPECT_EQ(dx, c.dx) << c.code;
    EXPECT_EQ(dy, c.dy) << c.code;
    EXPECT_EQ(dz, c.dz) << c.code;
    EXPECT_EQ(sx, c.sigma_x) << c.code;
    EXPECT_EQ(sy, c.sigma_y) << c.code;
    EXPECT_EQ(sz, c.sigma_z) << c.code;
    EXPECT_EQ(s, c.south * DEGREE) << c.code;
    EXPECT_EQ(n, c.north * DEGREE) << c.code;
    EXPECT_EQ(w, c.west * DEGREE) << c.code;
    EXPECT_EQ(e, c.east * DEGREE) << c.code;
    EXPECT_EQ(flag, c.user_defined) << c.code;
  }
  EXPECT_EQ(Index_Of("abcdef"), 8);
  // Code_At shows the first six characters of this stored code, but a lookup compares the whole of
  // it. Asking for those six therefore finds nothing.
  EXPECT_EQ(Index_Of("GHIJKL"), 0);
}

// ---- Queries ----

TEST_F(Datum_Table_Test, ListOrderAndTypes) {
  // The type follows from where a datum came from: built in, seven-parameter file or
  // three-parameter file. The ellipsoid code "us" comes back in the spelling of the file, although
  // comparisons ignore case.
  struct Case {
    int32_t index;
    const char* code;
    const char* name;
    const char* ellipsoid;
    int32_t type;
  } cases[] = {
      {1, "WGE", "World Geodetic System 1984", "WE", DATUM_TYPE_WGS84},
      {2, "WGC", "World Geodetic System 1972", "WD", DATUM_TYPE_WGS72},
      {3, "EUR-7", "European 1950, seven parameters", "IN", DATUM_TYPE_SEVEN_PARAM},
      {4, "ROT1", "One arc-second each way", "IN", DATUM_TYPE_SEVEN_PARAM},
      {5, "ARF-A", "Arc 1950, Botswana", "CD", DATUM_TYPE_THREE_PARAM},
      {7, "USR", "User datum on a user ellipsoid", "us", DATUM_TYPE_THREE_PARAM},
      {9, "WHOLE", "Whole world", "IN", DATUM_TYPE_THREE_PARAM},
  };
  EXPECT_EQ(Count(), 9);
  for (const Case& c : cases) {
    char name[33], ellipsoid[4];
    int32_t type = -1;
    EXPECT_EQ(Code_At(c.index), c.code);
    EXPECT_EQ(Datum_Name(c.index, name), 0u);
    EXPECT_STREQ(name, c.name);
    EXPECT_EQ(Datum_Ellipsoid_Code(c.index, ellipsoid), 0u);
    EXPECT_STREQ(ellipsoid, c.ellipsoid);
    EXPECT_EQ(Retrieve_Datum_Type(c.index, &type), 0u);
    EXPECT_EQ(type, c.type);
  }
}

TEST_F(Datum_Table_Test, LookupByCode) {
  // Case is folded and blanks are dropped, but the length limit of six applies to the text as
  // given. "w g e" has five characters and finds WGE, while " w g e " has seven and is refused
  // although it would reduce to the same code. "\tWHOLE" just fits with six.
  struct Case {
    const char* code;
    uint32_t bits;
    int32_t index;     // whole list
    int32_t position;  // among the three-parameter datums
  } cases[] = {
      {"WGE", 0, 1, 0},        {"wge", 0, 1, 0},        {"w g e", 0, 1, 0},
      {"wgc", 0, 2, 0},        {"eur-7", 0, 3, 0},      {"tok", 0, 8, 4},
      {"usr", 0, 7, 3},        {"\tWHOLE", 0, 9, 5},    {"NONE", DATUM_INVALID_CODE_ERROR, 0, 0},
      {"TOOLONG", DATUM_INVALID_CODE_ERROR, 0, 0},      {" w g e ", DATUM_INVALID_CODE_ERROR, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t index = -1;
    int32_t position = -1;
    EXPECT_EQ(Datum_Index(c.code, &index), c.bits) << c.code;
    EXPECT_EQ(index, c.index) << c.code;
    // The position counts from the first three-parameter datum, so it is the index less 4 here:
    // TOK is 8 in the list and 4 here. A datum of another type is an invalid code to this call,
    // even though the lookup above finds it.
    const uint32_t three_bits = Three_Param_Datum_Index(c.code, &position);
    EXPECT_EQ(three_bits, c.position ? 0u : DATUM_INVALID_CODE_ERROR) << c.code;
    EXPECT_EQ(position, c.position) << c.code;
  }
}

TEST_F(Datum_Table_Test, SevenParamRecordInRadians) {
  double dx, dy, dz, rx, ry, rz, scale, sx, sy, sz, s, n, w, e;
  ASSERT_EQ(Datum_Seven_Parameters(4, &dx, &dy, &dz, &rx, &ry, &rz, &scale), 0u);
  EXPECT_EQ(dx, 1.5);
  EXPECT_EQ(dy, -2.5);
  EXPECT_EQ(dz, 3.5);
  // One arc-second is pi / (180 * 3600), about 4.8481368e-6 radians. The tolerance covers the
  // digits left off that literal.
  for (double r : {rx, ry, rz}) EXPECT_NEAR(r, 4.8481368e-6, 1e-13);
  EXPECT_EQ(scale, 0.5);
  // A seven-parameter record carries no errors and no bounds, so the table answers with zero
  // errors and the whole world.
  ASSERT_EQ(Datum_Errors(4, &sx, &sy, &sz), 0u);
  EXPECT_EQ(sx + sy + sz, 0.0);
  ASSERT_EQ(Datum_Valid_Rectangle(4, &s, &n, &w, &e), 0u);
  EXPECT_EQ(s, -PI_OVER_2);
  EXPECT_EQ(n, PI_OVER_2);
  EXPECT_EQ(w, -PI);
  EXPECT_EQ(e, PI);
}

TEST_F(Datum_Table_Test, ThreeParamRecordInRadians) {
  double dx, dy, dz, rx, ry, rz, scale, sx, sy, sz, s, n, w, e;
  // A three-parameter datum may be asked for all seven values: the rotations come back as zero and
  // the scale as 1.0.
  ASSERT_EQ(Datum_Seven_Parameters(5, &dx, &dy, &dz, &rx, &ry, &rz, &scale), 0u);
  EXPECT_EQ(dx, -138.0);
  EXPECT_EQ(dy, -105.0);
  EXPECT_EQ(dz, -289.0);
  EXPECT_EQ(rx + ry + rz, 0.0);
  EXPECT_EQ(scale, 1.0);
  ASSERT_EQ(Datum_Errors(5, &sx, &sy, &sz), 0u);
  EXPECT_EQ(sx, 3.0);
  EXPECT_EQ(sy, 5.0);
  EXPECT_EQ(sz, 3.0);
  ASSERT_EQ(Datum_Valid_Rectangle(9, &s, &n, &w, &e), 0u);
  // These bounds were read as degrees and multiplied, so they may differ from the constants in the
  // last places. The seven-parameter bounds are not read from a file and are compared exactly.
  EXPECT_DOUBLE_EQ(s, -PI_OVER_2);
  EXPECT_DOUBLE_EQ(n, PI_OVER_2);
  EXPECT_DOUBLE_EQ(w, -PI);
  EXPECT_DOUBLE_EQ(e, PI);
  int32_t flag = -1;
  EXPECT_EQ(Datum_User_Defined(7, &flag), 0u);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Datum_User_Defined(8, &flag), 0u);
  EXPECT_EQ(flag, 0);
}

TEST_F(Datum_Table_Test, BadIndexEverywhere) {
  // With nine datums loaded, 10 is the first index past the end; 0 is what a failed lookup
  // returns.
  for (int32_t index : {0, -1, 10}) {
    char text[40];
    double v[7];
    int32_t flag = 5;
    const uint32_t BAD = DATUM_INVALID_INDEX_ERROR;
    EXPECT_EQ(Datum_Code(index, text), BAD);
    EXPECT_EQ(Datum_Name(index, text), BAD);
    EXPECT_EQ(Datum_Ellipsoid_Code(index, text), BAD);
    EXPECT_EQ(Retrieve_Datum_Type(index, &flag), BAD);
    EXPECT_EQ(Datum_Seven_Parameters(index, v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6), BAD);
    EXPECT_EQ(Datum_Three_Parameters(index, v, v + 1, v + 2), BAD);
    EXPECT_EQ(Datum_Errors(index, v, v + 1, v + 2), BAD);
    EXPECT_EQ(Datum_Valid_Rectangle(index, v, v + 1, v + 2, v + 3), BAD);
    EXPECT_EQ(Datum_User_Defined(index, &flag), BAD);
    // The flag began at 5, so a 0 shows that a refused query clears its output instead of leaving
    // the old value.
    EXPECT_EQ(flag, 0);
  }
}

// A plain TEST, because the fixture's SetUp would load the tables. It holds only while no load has
// succeeded.
TEST(Datum_Query, EverythingFailsBeforeLoading) {
  char text[40];
  double v[7];
  int32_t n = 5;
  const uint32_t NOT_INIT = DATUM_NOT_INITIALIZED_ERROR;
  EXPECT_EQ(Datum_Count(&n), NOT_INIT);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Datum_Index("WGE", &n), NOT_INIT);
  EXPECT_EQ(Three_Param_Datum_Index("WGE", &n), NOT_INIT);
  EXPECT_EQ(Datum_Code(1, text), NOT_INIT);
  EXPECT_EQ(Datum_Seven_Parameters(1, v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6), NOT_INIT);
  EXPECT_EQ(Valid_Datum(1, 0.0, 0.0, &n), NOT_INIT);
  // This function returns no error bits, so without a table it can only answer that the ellipsoid
  // is not in use.
  EXPECT_EQ(Datum_Uses_Ellipsoid("WE"), 0);
  // Masked because other refusals, such as an ellipsoid that cannot be looked up, may be reported
  // in the same result.
  EXPECT_EQ(Create_Datum("NEW", "New", "WE", 0, 0, 0, 1, 1, 1, -1, 1, -1, 1) & NOT_INIT, NOT_INIT);
  EXPECT_EQ(Delete_Datum("NEW"), NOT_INIT);
}

// No scan of a caller's code reads past its terminator.
TEST_F(Datum_Table_Test, CallerCodesReadNoFurtherThanTheirEnd) {
  testing::Guarded_Text wge("wge");
  testing::Guarded_Text empty("");
  testing::Guarded_Text we("we");
  testing::Guarded_Text name("n");
  int32_t index = -1;
  EXPECT_EQ(Datum_Index(wge.c_str(), &index), 0u);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Three_Param_Datum_Index(empty.c_str(), &index), DATUM_INVALID_CODE_ERROR);
  EXPECT_EQ(Datum_Uses_Ellipsoid(we.c_str()), 1);
  EXPECT_EQ(Create_Datum(empty.c_str(), name.c_str(), we.c_str(), 0, 0, 0, 1, 1, 1, -1, 1, -1, 1),
            DATUM_INVALID_CODE_ERROR);
  // Removal has a single refusal bit: an empty code counts as not user-defined, where creation
  // calls it an invalid code.
  EXPECT_EQ(Delete_Datum(empty.c_str()), DATUM_NOT_USERDEF_ERROR);
}

// ---- Rectangle of validity ----

TEST_F(Datum_Table_Test, ValidDatum) {
  double s, n, w, e;
  // The corners are read back so that the corner cases use the very doubles the table compares
  // with. Computing them again could miss an inclusive bound by a rounding step.
  ASSERT_EQ(Datum_Valid_Rectangle(6, &s, &n, &w, &e), 0u);  // NAS-C: 15..60 N, 135..60 W
  // Index 10: a rectangle from 170 to 190 degrees east.
  ASSERT_EQ(Create_Datum("DATE", "Date line", "WE", 0, 0, 0, 1, 1, 1, -0.5, 0.5, 170 * DEGREE,
                         190 * DEGREE),
            0u);
  // Longitudes from -pi to 2pi are accepted, so one meridian can be written two ways and both must
  // match. 260 degrees is -100, inside 135 to 60 W; -175 is 185, inside 170 to 190; -165 is 195
  // and falls outside. A point outside the rectangle is no error: the bits stay 0 and the result
  // is 0.
  struct Case {
    const char* name;
    int32_t index;
    double latitude;
    double longitude;
    uint32_t bits;
    int32_t result;
  } cases[] = {
      {"whole world at 3pi/2", 1, 0.0, 1.5 * PI, 0, 1},
      {"whole world at 2pi", 1, 0.0, TWO_PI, 0, 1},
      {"whole world at -pi", 1, -PI_OVER_2, -PI, 0, 1},
      {"west of the meridian written east", 6, 0.7, 260 * DEGREE, 0, 1},
      {"inside", 6, 0.7, -100 * DEGREE, 0, 1},
      {"south-west corner", 6, s, w, 0, 1},
      {"north-east corner", 6, n, e, 0, 1},
      {"east of it", 6, 0.7, 0.0, 0, 0},
      {"north of it", 6, 1.2, -100 * DEGREE, 0, 0},
      {"across the date line, written west", 10, 0.0, -175 * DEGREE, 0, 1},
      {"across the date line, written east", 10, 0.0, 175 * DEGREE, 0, 1},
      {"beyond the date-line rectangle", 10, 0.0, -165 * DEGREE, 0, 0},
      {"latitude beyond the pole", 1, PI_OVER_2 + 1e-9, 0.0, DATUM_LAT_ERROR, 0},
      {"latitude NaN", 1, NaN, 0.0, DATUM_LAT_ERROR, 0},
      {"longitude beyond 2pi", 1, 0.0, TWO_PI + 1e-9, DATUM_LON_ERROR, 0},
      {"longitude below -pi", 1, 0.0, -PI - 1e-9, DATUM_LON_ERROR, 0},
      {"longitude NaN", 1, 0.0, NaN, DATUM_LON_ERROR, 0},
      {"everything wrong", 0, NaN, NaN,
       DATUM_INVALID_INDEX_ERROR | DATUM_LAT_ERROR | DATUM_LON_ERROR, 0},
  };
  for (const Case& c : cases) {
    // Neither 0 nor 1, so a call that fails to write its result is noticed.
    int32_t result = 7;
    EXPECT_EQ(Valid_Datum(c.index, c.latitude, c.longitude, &result), c.bits) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
}

// ---- Ellipsoids in use ----

TEST_F(Datum_Table_Test, UsesEllipsoidIgnoringCase) {
  // The whole code must match, so neither the prefix "W" nor the longer "WEX" counts as WE. WE and
  // WD are in use through the built-in datums alone.
  struct Case {
    const char* code;
    int32_t used;
  } cases[] = {{"WE", 1}, {"we", 1}, {"WD", 1}, {"CC", 1}, {"US", 1}, {"us", 1},
               {"ZZ", 0}, {"WEX", 0}, {"W", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(Datum_Uses_Ellipsoid(c.code), c.used) << c.code;
}

// ---- Definitions ----

TEST_F(Datum_Table_Test, CreateRefusalsChangeNothing) {
  // The checks do not stop at the first fault; their bits are combined. A NaN bound gives two, as
  // it is neither in range nor in order with its partner. In the last case 2.0 exceeds pi/2, 7.0
  // exceeds 2pi, -4.0 is below -pi, and both pairs are reversed.
  struct Case {
    const char* name;
    const char* code;
    const char* ellipsoid;
    // Only the first sigma varies, the other two being 1.0, so one bad value is enough for a
    // refusal.
    double sigma_x, south, north, west, east;
    uint32_t bits;
  } cases[] = {
      {"zero sigma", "NEW", "WE", 0.0, -0.1, 0.1, -0.1, 0.1, DATUM_SIGMA_ERROR},
      {"negative sigma", "NEW", "WE", -2.0, -0.1, 0.1, -0.1, 0.1, DATUM_SIGMA_ERROR},
      {"NaN sigma", "NEW", "WE", NaN, -0.1, 0.1, -0.1, 0.1, DATUM_SIGMA_ERROR},
      {"south equals north", "NEW", "WE", 1.0, 0.1, 0.1, -0.1, 0.1, DATUM_DOMAIN_ERROR},
      {"west above east", "NEW", "WE", 1.0, -0.1, 0.1, 0.2, 0.1, DATUM_DOMAIN_ERROR},
      {"south below the pole", "NEW", "WE", 1.0, -PI_OVER_2 - 1e-9, 0.1, -0.1, 0.1,
       DATUM_LAT_ERROR},
      {"north beyond the pole", "NEW", "WE", 1.0, -0.1, PI_OVER_2 + 1e-9, -0.1, 0.1,
       DATUM_LAT_ERROR},
      {"west below -pi", "NEW", "WE", 1.0, -0.1, 0.1, -PI - 1e-9, 0.1, DATUM_LON_ERROR},
      {"east beyond 2pi", "NEW", "WE", 1.0, -0.1, 0.1, -0.1, TWO_PI + 1e-9, DATUM_LON_ERROR},
      {"NaN south", "NEW", "WE", 1.0, NaN, 0.1, -0.1, 0.1, DATUM_LAT_ERROR | DATUM_DOMAIN_ERROR},
      {"NaN east", "NEW", "WE", 1.0, -0.1, 0.1, -0.1, NaN, DATUM_LON_ERROR | DATUM_DOMAIN_ERROR},
      {"code in use", "WGE", "WE", 1.0, -0.1, 0.1, -0.1, 0.1, DATUM_INVALID_CODE_ERROR},
      {"code in use, folded", "w ge", "WE", 1.0, -0.1, 0.1, -0.1, 0.1, DATUM_INVALID_CODE_ERROR},
      {"seven characters", "TOOLONG", "WE", 1.0, -0.1, 0.1, -0.1, 0.1, DATUM_INVALID_CODE_ERROR},
      {"empty code", "", "WE", 1.0, -0.1, 0.1, -0.1, 0.1, DATUM_INVALID_CODE_ERROR},
      {"blank code", "   ", "WE", 1.0, -0.1, 0.1, -0.1, 0.1, DATUM_INVALID_CODE_ERROR},
      {"user-defined mark", "*NEW", "WE", 1.0, -0.1, 0.1, -0.1, 0.1, DATUM_INVALID_CODE_ERROR},
      {"unknown ellipsoid", "NEW", "ZZ", 1.0, -0.1, 0.1, -0.1, 0.1, DATUM_ELLIPSE_ERROR},
      {"empty ellipsoid", "NEW", "", 1.0, -0.1, 0.1, -0.1, 0.1, DATUM_ELLIPSE_ERROR},
      {"all at once", "WGE", "ZZ", 0.0, 2.0, -2.0, 7.0, -4.0,
       DATUM_SIGMA_ERROR | DATUM_LAT_ERROR | DATUM_LON_ERROR | DATUM_DOMAIN_ERROR |
           DATUM_INVALID_CODE_ERROR | DATUM_ELLIPSE_ERROR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Create_Datum(c.code, "Refused", c.ellipsoid, 1, 2, 3, c.sigma_x, 1.0, 1.0, c.south,
                           c.north, c.west, c.east),
              c.bits)
        << c.name;
  }
  // Checked once after the loop, since the cases share one table. A NEW accepted by mistake would
  // also make the later NEW cases report a code in use.
  EXPECT_EQ(Count(), 9);
  EXPECT_EQ(three_param_file(), data_.fixture("3_param.dat"));
}

TEST(Datum_Create, FullTableGivesEveryBit) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}, {"7_param.dat", "7_param.dat"}});
  // The limit counts three-parameter records, not the whole list, which holds 254 datums at this
  // point.
  Write_File(data.file("3_param.dat"), Three_Param_Records(250));
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  ASSERT_EQ(Initialize_Datums(), 0u);
  EXPECT_EQ(Create_Datum("T0", "x", "ZZ", 0, 0, 0, 0.0, 1, 1, 2.0, -2.0, 7.0, -4.0),
            DATUM_3PARAM_OVERFLOW_ERROR | DATUM_SIGMA_ERROR | DATUM_LAT_ERROR | DATUM_LON_ERROR |
                DATUM_DOMAIN_ERROR | DATUM_INVALID_CODE_ERROR | DATUM_ELLIPSE_ERROR);
  // Valid in all other respects, so a full table alone is enough to refuse it.
  EXPECT_EQ(Create_Datum("NEW", "x", "WE", 0, 0, 0, 1, 1, 1, -0.1, 0.1, -0.1, 0.1),
            DATUM_3PARAM_OVERFLOW_ERROR);
}

// The code is stored as lookups see it, the name cut and cleaned so that it
// reads back, the ellipsoid code as the table has it, and no number is
// rounded: the new line is exactly the one the loader reads back in
// 3_param_writer_forms.dat.
TEST_F(Datum_Table_Test, CreateAppendsUnroundedUserLine) {
  // The quote and the tab each become a space and the name is then cut at 32 characters, giving
  // "Quote  and tab and a name longer" with two spaces after the first word. The code "a bc" is
  // stored as ABC and the ellipsoid "we" as WE.
  const uint32_t result = Create_Datum("a bc", "Quote\" and\ttab and a name longer than 32", "we",
                                       10.4, -2.0, 0.25, -1.0, 0.5, 3.0, 35.6 * DEGREE,
                                       60 * DEGREE, -10.25 * DEGREE, 20 * DEGREE);
  ASSERT_EQ(result, 0u);
  EXPECT_EQ(Count(), 10);
  EXPECT_EQ(Index_Of("ABC"), 10);
  char ellipsoid[4];
  Datum_Ellipsoid_Code(10, ellipsoid);
  EXPECT_STREQ(ellipsoid, "WE");
  const std::string forms = data_.fixture("3_param_writer_forms.dat");
  // The line end is kept in the expected text, so the appended record must finish its line as
  // well.
  const std::string expected_line = forms.substr(0, forms.find('\n') + 1);
  EXPECT_EQ(three_param_file(), data_.fixture("3_param.dat") + expected_line);
  // A file of whole numbers is rewritten byte for byte.
  ASSERT_EQ(Delete_Datum("abc"), 0u);
  EXPECT_EQ(three_param_file(), data_.fixture("3_param.dat"));
}

TEST_F(Datum_Table_Test, CreateAcceptsUnknownSigmaAndInclusiveBounds) {
  // A sigma of -1 stands for unknown and is accepted, while -2 is refused above. The bounds lie
  // exactly on the limits, so the range checks must include them.
  EXPECT_EQ(Create_Datum("EDGE", "Edges", "IN", 0, 0, 0, -1, -1, -1, -PI_OVER_2, PI_OVER_2, -PI,
                         TWO_PI),
            0u);
  double s, n, w, e;
  ASSERT_EQ(Datum_Valid_Rectangle(10, &s, &n, &w, &e), 0u);
  // The east bound is kept as given and not reduced to an equivalent smaller angle.
  EXPECT_EQ(e, TWO_PI);
  int32_t type = -1, flag = -1;
  Retrieve_Datum_Type(10, &type);
  Datum_User_Defined(10, &flag);
  EXPECT_EQ(type, DATUM_TYPE_THREE_PARAM);
  EXPECT_EQ(flag, 1);
}

// A bound given in radians that no decimal reproduces exactly still comes
// back within a few units in the last place.
TEST_F(Datum_Table_Test, RadianBoundsSurviveTheRewrite) {
  const double south = 0.1234567890123;
  ASSERT_EQ(Create_Datum("RAD", "Radians", "WE", 0, 0, 0, 1, 1, 1, south, 0.5, -0.5, 0.5), 0u);
  const std::string file = three_param_file();
  // The "*" is written before the code of a user-defined datum, and a new record goes at the end
  // of the file, so the text from here on is that one line.
  const std::string line = file.substr(file.rfind("*RAD"));
  char code[8], name[40], ellipsoid[4];
  double v[10];
  // The widths leave room for terminators: seven characters take the "*" and a six-character code.
  // Three strings and ten numbers make the 13 conversions. The numbers begin with shifts and
  // sigmas, which puts the south bound at v[6].
  ASSERT_EQ(std::sscanf(line.c_str(), "%7s \"%39[^\"]\" %3s %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf",
                        code, name, ellipsoid, v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6,
                        v + 7, v + 8, v + 9),
            13);
  // Doubles near 0.1235 are about 1.4e-17 apart, so this allows fewer than three steps for the way
  // to degrees, through text and back.
  EXPECT_NEAR(v[6] * DEGREE, south, 4e-17);
}

// ---- Removals ----

TEST_F(Datum_Table_Test, DeleteRefusalsChangeNothing) {
  // Built-in, seven-parameter, unmarked three-parameter, unknown, empty and overlong codes all get
  // the same answer, so a caller cannot tell them apart by the bit.
  for (const char* code : {"WGE", "WGC", "EUR-7", "TOK", "NONE", "", "TOOLONG"}) {
    EXPECT_EQ(Delete_Datum(code), DATUM_NOT_USERDEF_ERROR) << code;
  }
  EXPECT_EQ(Count(), 9);
  EXPECT_EQ(three_param_file(), data_.fixture("3_param.dat"));
}

TEST_F(Datum_Table_Test, DeleteMovesLaterDatumsUp) {
  ASSERT_EQ(Index_Of("TOK"), 8);
  // USR held index 7, so TOK moves from 8 to 7. An index kept from before a removal may therefore
  // name another datum or none.
  ASSERT_EQ(Delete_Datum("usr"), 0u);
  EXPECT_EQ(Count(), 8);
  EXPECT_EQ(Index_Of("USR"), 0);
  EXPECT_EQ(Index_Of("TOK"), 7);
  EXPECT_EQ(Code_At(7), "TOK");
  std::string expected = data_.fixture("3_param.dat");
  const size_t start = expected.find("*USR");
  // The length runs from the "*" through the line end, so the other records must survive byte for
  // byte and no blank line may remain.
  expected.erase(start, expected.find('\n', start) + 1 - start);
  EXPECT_EQ(three_param_file(), expected);
}

TEST(Datum_Delete, LastDatumLeavesAnEmptyFile) {
  Data_Dir data({{"ellips.dat", "ellips.dat"},
                 {"7_param.dat", "7_param.dat"},
                 {"3_param.dat", "3_param_one_user.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  ASSERT_EQ(Initialize_Datums(), 0u);
  ASSERT_EQ(Delete_Datum("ONLY"), 0u);
  // The two built-in and two seven-parameter datums remain. The empty file is one the loader
  // accepts, as the load cases show.
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Read_File(data.file("3_param.dat")), "");
}

// ---- Rewrites ----

// A link planted where a rewrite once made its temporary file leads the
// rewrite nowhere: the new file gets a name of its own, made exclusively,
// and the file the link names stays as it was.
TEST_F(Datum_Table_Test, PlantedTemporaryLinkIsNeverFollowed) {
  const std::string victim = data_.file("victim");
  Write_File(victim, "untouched");
  std::filesystem::create_symlink(victim, data_.file("3_param.dat.tmp"));
  EXPECT_EQ(Create_Datum("NEW", "Saved", "WE", 1, 2, 3, 1, 1, 1, -0.1, 0.1, -0.1, 0.1), 0u);
  EXPECT_EQ(Index_Of("NEW"), 10);
  EXPECT_NE(three_param_file().find("*NEW"), std::string::npos);
  EXPECT_EQ(Read_File(victim), "untouched");
  // is_symlink looks at the link itself, so this shows that the rewrite neither replaced nor
  // removed it.
  EXPECT_TRUE(std::filesystem::is_symlink(data_.file("3_param.dat.tmp")));
}

TEST_F(Datum_Table_Test, WriteFailureLeavesOldFileWhole) {
  uint32_t result = 0;
  {
    // The limit is too small for the remaining records, so the write fails partway. The inner
    // scope ends it before the checks below.
    testing::File_Size_Limit limit(100);
    result = Delete_Datum("USR");
  }
  EXPECT_EQ(result, DATUM_3PARAM_FILE_OPEN_ERROR);
  EXPECT_EQ(three_param_file(), data_.fixture("3_param.dat"));
  EXPECT_FALSE(std::filesystem::exists(data_.file("3_param.dat.tmp")));
  // The removal stands in memory although the file still holds the record. The two differ from
  // here on, and a new load would bring USR back.
  EXPECT_EQ(Index_Of("USR"), 0);
  EXPECT_EQ(Count(), 8);
}

}  // namespace
}  // namespace graticule
