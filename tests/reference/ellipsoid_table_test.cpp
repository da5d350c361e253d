/*
 * Runs the ellipsoid table through loading, lookup, creation, deletion and the file rewrites that
 * follow a change, checking returned bits, output arguments and the bytes left on disk. The table
 * is process-wide state, so a typical test sets up a data directory from fixtures, calls
 * Initialize_Ellipsoids, and then works through the free functions. Loading happens once per
 * table: after a success, a further call leaves the entries alone, so tests depend on starting
 * with nothing loaded. Indexes run from 1, and 0 stands for no entry. Outputs are preset to values
 * a correct call must replace, which exposes a call that forgets to write them.
 */
#include "reference/ellipsoid_table.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Ellipsoid.hpp>
#endif

#include "reference/datum_table.h"
#include "reference/reference_fixtures.h"

namespace graticule {
namespace {

using testing::Data_Dir;
using testing::Read_File;

// Builds the exact line a rewrite should produce for a user-defined entry, whose mark is the
// leading asterisk. With fields that fit, the widths add up to 74 characters including the
// newline. The widths are minimums: a name over 29 characters would push the later columns right
// instead of being cut, so callers pass names that are already cut.
std::string User_Line(const char* name, const char* code, double a, double b, double inv_f) {
  char line[200];
  std::snprintf(line, sizeof line, "*%-29s %-2s %11.3f %12.4f %13.9f \n", name, code, a, b, inv_f);
  return line;
}

// Drops the status, so it suits tests that have already asserted a successful load. A result of -1
// would mean the output was not written at all.
int32_t Count() {
  int32_t count = -1;
  Ellipsoid_Count(&count);
  return count;
}

// Also drops the status. A code that is not found gives 0, because the lookup clears its output,
// while -1 would mean the output was left untouched.
int32_t Index_Of(const char* code) {
  int32_t index = -1;
  Ellipsoid_Index(code, &index);
  return index;
}

// Counts newline characters, so a last line without one would not be counted.
int Line_Count(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

// ---- Loading ----

struct Load_Case {
  const char* name;
  const char* fixture;  // nullptr: no file at all
  // Exact value expected from the first Initialize_Ellipsoids call; 0 is success.
  uint32_t bits;
  // Entries visible after that first call. It is 0 for the failing cases, since a failed load must
  // not leave part of a table behind.
  int32_t count;
};

// The 32 and 33 line fixtures sit on either side of the capacity: 32 lines load in full, and one
// more discards everything instead of keeping the first 32.
const Load_Case LOAD_CASES[] = {
    {"FiveEntries", "ellips.dat", 0, 5},
    {"ThirtyTwoLines", "ellips_32_lines.dat", 0, 32},
    {"ThirtyThirdLineOverflows", "ellips_33_lines.dat", 0x0006, 0},
    {"BlankLineIsAnEntry", "ellips_blank_line.dat", 0, 6},
    // A table that lacks WGS 84 stays uninitialised.
    {"MissingWgs84LeavesTableEmpty", "ellips_no_we.dat", 0x0002, 0},
    // 32 lines, one of 200 characters: one line is one entry whatever its length.
    {"LongLineIsOneEntry", "ellips_long_line.dat", 0, 32},
    {"MissingFile", nullptr, 0x0001, 0},
};

// A case prints as its name, in test listings and failures, not as bytes.
void PrintTo(const Load_Case& c, std::ostream* out) { *out << c.name; }

// Serves the parameterised test. The plain TEST cases that share its name do not use this class;
// they register under the bare suite name, while the instantiated cases carry the "Files/" prefix.
class Ellipsoid_Load : public ::testing::TestWithParam<Load_Case> {};

// Loads twice in one directory. The second call sees the sound five-entry file: after a failure
// the count becomes 5, but after a success it stays as it was, for example 32, which shows that
// the file was not read again.
TEST_P(Ellipsoid_Load, BitsCountAndRetry) {
  const Load_Case& c = GetParam();
  Data_Dir data({});
  // The directory starts empty, so skipping this step for a null fixture is what produces the
  // missing file case.
  if (c.fixture) data.add("ellips.dat", c.fixture);
  EXPECT_EQ(Initialize_Ellipsoids(), c.bits);
  int32_t count = -1;
  // The preset -1 must turn into 0 when the table is not loaded, so the count is written even when
  // an error is returned.
  EXPECT_EQ(Ellipsoid_Count(&count), c.bits ? ELLIPSOID_NOT_INITIALIZED_ERROR : 0u);
  EXPECT_EQ(count, c.count);
  // A failed load can be repeated once the file is sound; a good one is not redone.
  data.add("ellips.dat", "ellips.dat");
  EXPECT_EQ(Initialize_Ellipsoids(), 0u);
  EXPECT_EQ(Count(), c.bits ? 5 : c.count);
}

// The case name becomes part of the test name, so googletest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, Ellipsoid_Load, ::testing::ValuesIn(LOAD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The blank line is entry 3 and has an empty code, yet looking up an empty code must fail instead
// of matching it. The line still takes up an index, which is why "CC" is found at 4.
TEST(Ellipsoid_Load, BlankLineHasEmptyFieldsAndEmptyQueryFindsNothing) {
  Data_Dir data({{"ellips.dat", "ellips_blank_line.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  // The buffers start non-empty so that an empty result proves they were written.
  char name[64] = "x";
  char code[8] = "x";
  double a = -1.0, f = -1.0;
  EXPECT_EQ(Ellipsoid_Name(3, name), 0u);
  EXPECT_EQ(Ellipsoid_Code(3, code), 0u);
  EXPECT_EQ(Ellipsoid_Parameters(3, &a, &f), 0u);
  EXPECT_STREQ(name, "");
  EXPECT_STREQ(code, "");
  EXPECT_EQ(a, 0.0);
  int32_t index = -1;
  EXPECT_EQ(Ellipsoid_Index("", &index), ELLIPSOID_INVALID_CODE_ERROR);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Index_Of("CC"), 4);
}

// A rewrite keeps a blank line blank; written in columns it would read
// back with the semi-major axis as its code.
TEST(Ellipsoid_Load, BlankLineSurvivesARewrite) {
  Data_Dir data({{"ellips.dat", "ellips_blank_line.dat"}, {"3_param.dat", "3_param_empty.dat"},
                 {"7_param.dat", "7_param.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  ASSERT_EQ(Initialize_Datums(), 0u);
  // Adding an entry and removing it again forces two rewrites while the table ends with its
  // original entries, so the file can be compared whole with the fixture.
  ASSERT_EQ(Create_Ellipsoid("ZZ", "Added", 6378000.0, 1.0 / 300.0), 0u);
  ASSERT_EQ(Delete_Ellipsoid("ZZ"), 0u);
  EXPECT_EQ(Read_File(data.file("ellips.dat")), data.fixture("ellips_blank_line.dat"));
}

// A code longer than its field is kept whole, so it never matches "WE"; it
// is cut only when copied out.
TEST(Ellipsoid_Load, OverlongCodeNeverMatches) {
  Data_Dir data({{"ellips.dat", "ellips_long_line.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  // Room for two letters and the terminator. Entry 1 copies out as "WE", yet the lookup below
  // finds "WE" at 2, so matching works on the stored code and not on the cut copy.
  char code[3] = "x";
  EXPECT_EQ(Ellipsoid_Code(1, code), 0u);
  EXPECT_STREQ(code, "WE");
  EXPECT_EQ(Index_Of("WE"), 2);
  double a = 0.0, f = 0.0;
  EXPECT_EQ(WGS84_Parameters(&a, &f), 0u);
  EXPECT_EQ(a, 6378137.0);
  // The 200-character line is the Clarke 1866 entry, read whole.
  EXPECT_EQ(Index_Of("CC"), 4);
  EXPECT_EQ(Ellipsoid_Parameters(4, &a, &f), 0u);
  EXPECT_EQ(a, 6378206.4);
}

// The directory may be named by a path of any length; unset means "./".
TEST(Ellipsoid_Load, DirectoryOfAnyLength) {
  testing::Temp_Dir root;
  // The two directory names and their slashes give 242 characters, and the root path supplies the
  // rest needed to pass the length check below.
  const std::string deep =
      root.path() + "/" + std::string(120, 'd') + "/" + std::string(120, 'e');
  std::filesystem::create_directories(deep);
  testing::Copy_File(testing::Fixture("reference/ellips.dat"), deep + "/ellips.dat");
  testing::Use_Data_Directory(deep);
  ASSERT_GT(deep.size(), 250u);
  EXPECT_EQ(Initialize_Ellipsoids(), 0u);
  EXPECT_EQ(Count(), 5);
}

TEST(Ellipsoid_Load, UnsetVariableMeansGraticuleData) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  // The ellipsoid-specific variable has to be absent here, otherwise the test would not show that
  // GRATICULE_DATA is consulted.
  unsetenv("ELLIPSOID_DATA");
  setenv("GRATICULE_DATA", data.path().c_str(), 1);
  EXPECT_EQ(Initialize_Ellipsoids(), 0u);
  EXPECT_EQ(Count(), 5);
}

// ---- Queries ----

TEST(Ellipsoid_Query, LookupByCode) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  // Matching ignores case and anything after the second letter, so "wEx" finds "WE". A lone "W" is
  // too short to match, and a failed lookup sets the index to 0.
  struct Case {
    const char* code;
    uint32_t bits;
    int32_t index;
  } cases[] = {{"WE", 0, 1},   {"we", 0, 1},      {"wEx", 0, 1},
               {"WD", 0, 2},   {"aa", 0, 5},      {"", ELLIPSOID_INVALID_CODE_ERROR, 0},
               {"W", ELLIPSOID_INVALID_CODE_ERROR, 0}, {"ZZ", ELLIPSOID_INVALID_CODE_ERROR, 0}};
  for (const Case& c : cases) {
    int32_t index = -1;
    EXPECT_EQ(Ellipsoid_Index(c.code, &index), c.bits) << c.code;
    EXPECT_EQ(index, c.index) << c.code;
  }
}

// No lookup reads a caller's code past its terminator.
TEST(Ellipsoid_Query, LookupStopsAtTerminator) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  // The zero axis makes both creations fail, so the table stays the same for the next case. The
  // bits also show that a one-letter code is acceptable for a new entry, since "w" raises just the
  // axis error, while an empty code adds the code error.
  struct Case {
    const char* text;
    uint32_t create_bits;
  } cases[] = {{"", ELLIPSOID_INVALID_CODE_ERROR | ELLIPSOID_A_ERROR}, {"w", ELLIPSOID_A_ERROR}};
  for (const Case& c : cases) {
    testing::Guarded_Text code(c.text);
    int32_t index = -1;
    EXPECT_EQ(Ellipsoid_Index(code.c_str(), &index), ELLIPSOID_INVALID_CODE_ERROR);
    EXPECT_EQ(Create_Ellipsoid(code.c_str(), "x", 0.0, 1.0 / 300.0), c.create_bits);
    EXPECT_EQ(Delete_Ellipsoid(code.c_str()), ELLIPSOID_NOT_USERDEF_ERROR);
  }
}

TEST(Ellipsoid_Query, FieldsByIndex) {
  Data_Dir data({{"ellips.dat", "ellips_user_defined.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  // Names read from the file keep the padding of their 29-character column, hence the 30-byte
  // buffer below.
  struct Case {
    int32_t index;
    const char* name;  // with the trailing blanks of its column
    const char* code;
    double a;
    double inv_f;
    int32_t user_defined;
  } cases[] = {
      {1, "User ellipsoid A             ", "UA", 6378000.0, 300.0, 1},
      {2, "WGS 84                       ", "WE", 6378137.0, 298.257223563, 0},
      {6, "Airy 1830                    ", "AA", 6377563.396, 299.3249646, 0},
      {7, "User ellipsoid S             ", "US", 6378100.0, 301.0, 1},
  };
  for (const Case& c : cases) {
    char name[30];
    char code[3];
    double a = 0.0, f = 0.0, e2 = 0.0;
    int32_t flag = -1;
    EXPECT_EQ(Ellipsoid_Name(c.index, name), 0u);
    EXPECT_EQ(Ellipsoid_Code(c.index, code), 0u);
    EXPECT_EQ(Ellipsoid_Parameters(c.index, &a, &f), 0u);
    EXPECT_EQ(Ellipsoid_Eccentricity2(c.index, &e2), 0u);
    EXPECT_EQ(Ellipsoid_User_Defined(c.index, &flag), 0u);
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(code, c.code);
    EXPECT_EQ(a, c.a);
    // Exact equality holds only if the table derives the flattening by this same single division.
    EXPECT_EQ(f, 1.0 / c.inv_f);
    // For an inverse flattening of 300 this is 0.0066667 - 0.0000111, about 0.0066556. The
    // comparison is exact, so rearranging the formula in the table could change the last bits and
    // fail here.
    EXPECT_EQ(e2, 2.0 * f - f * f);
    EXPECT_EQ(flag, c.user_defined);
  }
}

TEST(Ellipsoid_Query, BadIndexClearsOutputs) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  // With five entries loaded, these are the values just outside the valid range 1 to 5, plus a
  // negative one.
  for (int32_t index : {0, -1, 6}) {
    char name[30] = "garbage";
    char code[3] = "gg";
    double a = 1.0, f = 1.0, e2 = 1.0;
    int32_t flag = 7;
    EXPECT_EQ(Ellipsoid_Name(index, name), ELLIPSOID_INVALID_INDEX_ERROR);
    EXPECT_EQ(Ellipsoid_Code(index, code), ELLIPSOID_INVALID_INDEX_ERROR);
    EXPECT_EQ(Ellipsoid_Parameters(index, &a, &f), ELLIPSOID_INVALID_INDEX_ERROR);
    EXPECT_EQ(Ellipsoid_Eccentricity2(index, &e2), ELLIPSOID_INVALID_INDEX_ERROR);
    EXPECT_EQ(Ellipsoid_User_Defined(index, &flag), ELLIPSOID_INVALID_INDEX_ERROR);
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(code, "");
    // The three values start at 1.0, so one check covers them: an output left untouched would show
    // up in the sum.
    EXPECT_EQ(a + f + e2, 0.0);
    EXPECT_EQ(flag, 0);
  }
}

// Makes no data directory and loads nothing, so it needs the table to be unloaded on entry even
// when earlier tests in the same process have loaded it.
TEST(Ellipsoid_Query, EverythingFailsBeforeLoading) {
  char text[32];
  double a = 0.0, f = 0.0;
  int32_t n = 0;
  const uint32_t NOT_INIT = ELLIPSOID_NOT_INITIALIZED_ERROR;
  EXPECT_EQ(Ellipsoid_Count(&n), NOT_INIT);
  EXPECT_EQ(Ellipsoid_Index("WE", &n), NOT_INIT);
  EXPECT_EQ(Ellipsoid_Name(1, text), NOT_INIT);
  EXPECT_EQ(Ellipsoid_Code(1, text), NOT_INIT);
  EXPECT_EQ(Ellipsoid_Parameters(1, &a, &f), NOT_INIT);
  EXPECT_EQ(Ellipsoid_Eccentricity2(1, &a), NOT_INIT);
  EXPECT_EQ(Ellipsoid_User_Defined(1, &n), NOT_INIT);
  EXPECT_EQ(WGS84_Parameters(&a, &f), NOT_INIT);
  EXPECT_EQ(WGS84_Eccentricity2(&a), NOT_INIT);
  EXPECT_EQ(WGS72_Parameters(&a, &f), NOT_INIT);
  EXPECT_EQ(WGS72_Eccentricity2(&a), NOT_INIT);
  EXPECT_EQ(Create_Ellipsoid("XY", "x", 6378000.0, 1.0 / 300.0), NOT_INIT);
  EXPECT_EQ(Delete_Ellipsoid("XY"), NOT_INIT);
}

TEST(Ellipsoid_Query, WgsEntries) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  double a = 0.0, f = 0.0, e2 = 0.0;
  EXPECT_EQ(WGS84_Parameters(&a, &f), 0u);
  EXPECT_EQ(a, 6378137.0);
  EXPECT_EQ(f, 1.0 / 298.257223563);
  EXPECT_EQ(WGS84_Eccentricity2(&e2), 0u);
  EXPECT_NEAR(e2, 0.0066943799901413, 1e-16);
  EXPECT_EQ(WGS72_Parameters(&a, &f), 0u);
  EXPECT_EQ(a, 6378135.0);
  EXPECT_EQ(f, 1.0 / 298.26);
}

// Compares the stored eccentricity with an independent implementation fed the same axis and
// flattening. The tolerance allows for rounding, as the two need not evaluate the formula in the
// same order. Builds without the library report a skip instead of a pass.
TEST(Ellipsoid_Query, EccentricityAgreesWithGeographicLib) {
#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  for (int32_t index = 1; index <= 5; ++index) {
    double a = 0.0, f = 0.0, e2 = 0.0;
    ASSERT_EQ(Ellipsoid_Parameters(index, &a, &f), 0u);
    ASSERT_EQ(Ellipsoid_Eccentricity2(index, &e2), 0u);
    EXPECT_NEAR(e2, GeographicLib::Ellipsoid(a, f).EccentricitySq(), 1e-15) << index;
  }
#else
  GTEST_SKIP() << "GeographicLib not available";
#endif
}

// ---- Definitions ----

TEST(Ellipsoid_Create, RefusalsChangeNothing) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  // Acceptable values, so that each single-fault case spoils one argument and its expected bits
  // can be traced to that argument.
  const double A = 6378000.0;
  const double F = 1.0 / 300.0;
  // Comparisons with NaN are false, so a check that merely looks for values outside the range
  // would let it through. These cases pin down that it is refused.
  const double nan = std::nan("");
  struct Case {
    const char* name;
    const char* code;
    double a;
    double f;
    // Errors accumulate instead of stopping at the first: a bad code, axis and flattening together
    // give 0x0020 | 0x0040 | 0x0080 = 0x00E0.
    uint32_t bits;
  } cases[] = {
      {"code in the table", "WE", A, F, 0x0020},
      {"code in the table, lower case", "we", A, F, 0x0020},
      {"three letters", "XYZ", A, F, 0x0020},
      {"empty code", "", A, F, 0x0020},
      {"code with a blank", "X ", A, F, 0x0020},
      {"code with a leading blank", " X", A, F, 0x0020},
      {"code with a tab", "X\t", A, F, 0x0020},
      {"code with a control character", "\x01X", A, F, 0x0020},
      {"zero axis", "XY", 0.0, F, 0x0040},
      {"negative axis", "XY", -1.0, F, 0x0040},
      {"NaN axis", "XY", nan, F, 0x0040},
      {"1/f just below 250", "XY", A, 1.0 / 249.999, 0x0080},
      {"1/f just above 350", "XY", A, 1.0 / 350.001, 0x0080},
      {"zero flattening", "XY", A, 0.0, 0x0080},
      {"NaN flattening", "XY", A, nan, 0x0080},
      {"all three", "XYZ", 0.0, 1.0 / 200.0, 0x00E0},
  };
  // Taken after loading and before the first attempt, so the comparison at the end catches a
  // rewrite caused by any of the refused calls.
  const std::string before = Read_File(data.file("ellips.dat"));
  for (const Case& c : cases) {
    EXPECT_EQ(Create_Ellipsoid(c.code, "Refused", c.a, c.f), c.bits) << c.name;
  }
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(Read_File(data.file("ellips.dat")), before);
}

// The lower-case code must come back in capitals, from memory and in the file. The name comes back
// without column padding, unlike names that were read from a file.
TEST(Ellipsoid_Create, StoresFoldedCodeAndAppendsUserLine) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  const double a = 6378000.0;
  const double f = 1.0 / 300.0;
  ASSERT_EQ(Create_Ellipsoid("xy", "My ellipsoid", a, f), 0u);
  EXPECT_EQ(Count(), 6);
  EXPECT_EQ(Index_Of("XY"), 6);
  char code[3];
  char name[30];
  double got_a = 0.0, got_f = 0.0;
  int32_t flag = 0;
  Ellipsoid_Code(6, code);
  Ellipsoid_Name(6, name);
  Ellipsoid_Parameters(6, &got_a, &got_f);
  Ellipsoid_User_Defined(6, &flag);
  EXPECT_STREQ(code, "XY");
  EXPECT_STREQ(name, "My ellipsoid");
  EXPECT_EQ(got_a, a);
  // The flattening goes through its inverse, so the expected value repeats both divisions;
  // comparing with f itself could fail by a rounding error.
  EXPECT_EQ(got_f, 1.0 / (1.0 / f));
  EXPECT_EQ(flag, 1);
  // The existing lines must stay byte for byte, with the new one after them. The semi-minor axis
  // is derived: 6378000 * (1 - 1/300) = 6356740.
  EXPECT_EQ(Read_File(data.file("ellips.dat")),
            data.fixture("ellips.dat") + User_Line("My ellipsoid", "XY", a, a * (1.0 - f), 300.0));
}

// Both limits are inclusive. Neither 1/250 nor 1/350 is exact in binary, so this also guards
// against rounding pushing a limit value out of range.
TEST(Ellipsoid_Create, InverseFlatteningBoundsAccepted) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  EXPECT_EQ(Create_Ellipsoid("LO", "Lower bound", 6378000.0, 1.0 / 250.0), 0u);
  EXPECT_EQ(Create_Ellipsoid("HI", "Upper bound", 6378000.0, 1.0 / 350.0), 0u);
  EXPECT_EQ(Count(), 7);
}

// Names are cut to their 29 columns and control characters become blanks,
// so the rewritten file still has one line per entry.
TEST(Ellipsoid_Create, NameCutAndCleaned) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  ASSERT_EQ(Create_Ellipsoid("NL", "Line\nbreak\tand a name far too long", 6378000.0,
                             1.0 / 300.0),
            0u);
  // Larger than the 30 bytes a name needs, so a name that was not cut would be seen by the
  // comparison.
  char name[64];
  Ellipsoid_Name(6, name);
  EXPECT_STREQ(name, "Line break and a name far too");
  const std::string file = Read_File(data.file("ellips.dat"));
  // Five original lines and one new one; a newline kept from the name would make it seven.
  EXPECT_EQ(Line_Count(file), 6);
  // The last asterisk starts the new line, because the name itself contains none.
  EXPECT_EQ(file.substr(file.rfind("*")),
            User_Line(name, "NL", 6378000.0, 6378000.0 * (1.0 - 1.0 / 300.0), 300.0));
}

TEST(Ellipsoid_Create, FullTableOverflowsWhateverTheArguments) {
  Data_Dir data({{"ellips.dat", "ellips_32_lines.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  // The code is taken and both numbers are out of range, yet overflow alone is reported: a full
  // table takes precedence over the argument checks.
  EXPECT_EQ(Create_Ellipsoid("WE", "Full", 0.0, 1.0), ELLIPSOID_TABLE_OVERFLOW);
  EXPECT_EQ(Create_Ellipsoid("ZZ", "Full", 6378000.0, 1.0 / 300.0), ELLIPSOID_TABLE_OVERFLOW);
}

// ---- Removals ----

class Ellipsoid_Delete : public ::testing::Test {
 protected:
  // Runs after data_ is constructed, so the files are in place. The datums must be loaded too,
  // because the in-use refusals depend on a datum that names "US".
  void SetUp() override {
    ASSERT_EQ(Initialize_Ellipsoids(), 0u);
    ASSERT_EQ(Initialize_Datums(), 0u);
  }
  Data_Dir data_{{{"ellips.dat", "ellips_user_defined.dat"},
                  {"7_param.dat", "7_param.dat"},
                  {"3_param.dat", "3_param.dat"}}};
};

// "US" is named by a datum as "us"; asking with a longer or lower-case code
// must not remove it either.
TEST_F(Ellipsoid_Delete, RefusalsChangeNothing) {
  // An unknown code gets the same error as a built-in one. "US" is user-defined and would be
  // removable if no datum named it, and "usx" is reduced to its first two letters before that
  // check.
  struct Case {
    const char* code;
    uint32_t bits;
  } cases[] = {{"WE", ELLIPSOID_NOT_USERDEF_ERROR}, {"ZZ", ELLIPSOID_NOT_USERDEF_ERROR},
               {"", ELLIPSOID_NOT_USERDEF_ERROR},   {"US", ELLIPSOID_IN_USE_ERROR},
               {"us", ELLIPSOID_IN_USE_ERROR},      {"usx", ELLIPSOID_IN_USE_ERROR}};
  const std::string before = Read_File(data_.file("ellips.dat"));
  for (const Case& c : cases) EXPECT_EQ(Delete_Ellipsoid(c.code), c.bits) << c.code;
  EXPECT_EQ(Count(), 7);
  EXPECT_EQ(Read_File(data_.file("ellips.dat")), before);
}

// "UA" is entry 1, so removing it shifts "WE" from 2 to 1. The WGS lookups must follow the shift;
// a position remembered from loading would return a neighbouring entry's values.
TEST_F(Ellipsoid_Delete, EntryBeforeWgs84MovesItsIndex) {
  ASSERT_EQ(Index_Of("WE"), 2);
  ASSERT_EQ(Delete_Ellipsoid("ua"), 0u);
  EXPECT_EQ(Count(), 6);
  EXPECT_EQ(Index_Of("WE"), 1);
  EXPECT_EQ(Index_Of("UA"), 0);
  double a = 0.0, f = 0.0;
  EXPECT_EQ(WGS84_Parameters(&a, &f), 0u);
  EXPECT_EQ(a, 6378137.0);
  EXPECT_EQ(f, 1.0 / 298.257223563);
  EXPECT_EQ(WGS72_Parameters(&a, &f), 0u);
  EXPECT_EQ(a, 6378135.0);
  // Every other line is rewritten byte for byte.
  const std::string original = data_.fixture("ellips_user_defined.dat");
  // The removed entry was the first line, so the expected file is the fixture from just after its
  // first newline.
  EXPECT_EQ(Read_File(data_.file("ellips.dat")), original.substr(original.find('\n') + 1));
}

// ---- Rewrites ----

// A directory planted where a rewrite once made its temporary file blocks
// nothing: the new file gets a name of its own.
TEST(Ellipsoid_Rewrite, PlantedTemporaryDirectoryBlocksNothing) {
  Data_Dir data({{"ellips.dat", "ellips.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  std::filesystem::create_directory(data.file("ellips.dat.tmp"));
  EXPECT_EQ(Create_Ellipsoid("XY", "Saved", 6378000.0, 1.0 / 300.0), 0u);
  EXPECT_EQ(Index_Of("XY"), 6);
  EXPECT_NE(Read_File(data.file("ellips.dat")).find("*Saved"), std::string::npos);
  EXPECT_EQ(Delete_Ellipsoid("XY"), 0u);
  // Removing the added entry must bring the file back to its starting bytes, which also shows that
  // the second rewrite was not blocked.
  EXPECT_EQ(Read_File(data.file("ellips.dat")), data.fixture("ellips.dat"));
}

TEST(Ellipsoid_Rewrite, WriteFailureLeavesOldFileWhole) {
  Data_Dir data({{"ellips.dat", "ellips_user_defined.dat"}});
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  uint32_t result = 0;
  {
    // Six lines remain to be written, far more than 100 bytes, so the rewrite fails partway. The
    // block ends the limit's lifetime before the checks run.
    testing::File_Size_Limit limit(100);
    result = Delete_Ellipsoid("UA");
  }
  EXPECT_EQ(result, ELLIPSOID_FILE_OPEN_ERROR);
  // The old file still holds the removed entry, so from here on the disk and the table in memory
  // differ.
  EXPECT_EQ(Read_File(data.file("ellips.dat")), data.fixture("ellips_user_defined.dat"));
  EXPECT_FALSE(std::filesystem::exists(data.file("ellips.dat.tmp")));
  // The deletion stays in memory, and the WGS 84 position follows it.
  EXPECT_EQ(Count(), 6);
  double a = 0.0, f = 0.0;
  EXPECT_EQ(WGS84_Parameters(&a, &f), 0u);
  EXPECT_EQ(a, 6378137.0);
}

}  // namespace
}  // namespace graticule
