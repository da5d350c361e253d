// The datum and ellipsoid functions of the interface and their translation
// of module bits into return codes.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <string>

#include "graticule/engine.h"
#include "support/test_support.h"

namespace {

// Checks the exact return codes of the datum and ellipsoid functions, first with the engine not
// initialised, then through a fixture on a fresh Data_Copy for each test. Codes are bit masks
// compared whole, so a missing or extra bit fails. Tests that change the tables probe the outcome
// with Set_Datum, whose index limit has to move with the datum count.
constexpr double PI = 3.14159265358979323846;

TEST(ReferenceFunctionsBeforeInitialisation, EveryFunctionRefuses) {
  int32_t count = 0, index = 0, flag = 0;
  char text[64];
  double a = 0, f = 0;
  Datum_Type type = Three_Param;
  // The calls run in the order written while the array is filled. NEW is never defined, yet
  // removing it answers 0x10 alone.
  const uint32_t results[] = {
      Get_Datum_Count(&count),
      Get_Datum_Index("WGE", &index),
      Get_Datum_Name(1, text),
      Get_Datum_Type(1, &type),
      Check_Valid_Datum(1, 0, 0, &flag),
      Define_Datum("NEW", "New", "WE", 0, 0, 0, 1, 1, 1, -1, 1, -1, 1),
      Remove_Datum("NEW"),
      Get_Ellipsoid_Count(&count),
      Get_Ellipsoid_Parameters(1, &a, &f),
      Define_Ellipsoid("ZZ", "Zed", 6378000, 1 / 300.0),
      Remove_Ellipsoid("ZZ"),
  };
  for (uint32_t r : results) EXPECT_EQ(r, 0x10u);
}

class ReferenceFunctions : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Initialize_Engine(), 0u); }
  // Built before SetUp runs and kept until the test ends.
  graticule::testing::Data_Copy data_;
};

TEST_F(ReferenceFunctions, QueriesTranslateModuleBits) {
  int32_t index = 0, flag = 0, count = 0;
  char name[GRATICULE_DATUM_NAME_SIZE];
  ASSERT_EQ(Get_Datum_Count(&count), 0u);
  EXPECT_EQ(Get_Datum_Index("NOSUCH", &index), 0x2000u);
  EXPECT_EQ(Get_Datum_Name(0, name), 0x1000u);
  // Indexes run from 1 to count, so 0 and count + 1 are the nearest refused ones.
  EXPECT_EQ(Get_Datum_Name(count + 1, name), 0x1000u);
  EXPECT_EQ(Get_Ellipsoid_Index("Q?", &index), 0x2000u);
  char code[GRATICULE_ELLIPSOID_CODE_SIZE];
  int32_t ellipsoids = 0;
  ASSERT_EQ(Get_Ellipsoid_Count(&ellipsoids), 0u);
  EXPECT_EQ(Get_Ellipsoid_Code(ellipsoids + 1, code), 0x1000u);
  EXPECT_EQ(Check_Valid_Datum(1, 2.0, 0.0, &flag), 0x40u);
  Datum_Type type = Three_Param;
  EXPECT_EQ(Get_Datum_Type(1, &type), 0u);
  EXPECT_EQ(type, WGS84_Datum);
  EXPECT_EQ(Get_Datum_Type(2, &type), 0u);
  EXPECT_EQ(type, WGS72_Datum);
}

TEST_F(ReferenceFunctions, DefinitionsReportEveryProblemAtOnce) {
  struct Case {
    const char* name;
    uint32_t result;
  };
  const Case datum_case = {"existing code and south above north",
                           Define_Datum("WGE", "Again", "WE", 0, 0, 0, 1, 1, 1, 0.5, 0.1, -1, 1)};
  // 0x22000 joins 0x20000 and 0x2000, for the code already taken and for the south limit 0.5 above
  // the north limit 0.1.
  EXPECT_EQ(datum_case.result, 0x22000u) << datum_case.name;
  EXPECT_EQ(Define_Datum("TST-E", "Bad sigma", "WE", 0, 0, 0, 0, 1, 1, -1, 1, -1, 1), 0x10000u);
  // -2 lies below -pi/2 but still south of 1, so the range bit comes without the order bit.
  EXPECT_EQ(Define_Datum("TST-F", "Bad lat", "WE", 0, 0, 0, 1, 1, 1, -2, 1, -1, 1), 0x10000000u);
  // An unknown ellipsoid answers 0x20 here, while looking up the same code directly answers
  // 0x2000.
  EXPECT_EQ(Define_Datum("TST-G", "No ellipsoid", "Q?", 0, 0, 0, 1, 1, 1, -1, 1, -1, 1), 0x20u);
  EXPECT_EQ(Define_Ellipsoid("ZZ", "Zero axis", 0.0, 1.0 / 200.0), 0xC0000000u);
  EXPECT_EQ(Remove_Ellipsoid("WE"), 0x80000u);
}

// A shift that is not a number is refused, never stored, and reported.
TEST_F(ReferenceFunctions, NonFiniteShiftsAreRefused) {
  int32_t before = 0;
  ASSERT_EQ(Get_Datum_Count(&before), 0u);
  EXPECT_EQ(Define_Datum("TST-N", "Not a shift", "WE", NAN, 0, 0, 1, 1, 1, -1, 1, -1, 1),
            GRATICULE_RC_DATUM_ERROR);
  EXPECT_EQ(Define_Datum("TST-I", "Endless", "WE", 0, INFINITY, 0, 1, 1, 1, -1, 1, -1, 1),
            GRATICULE_RC_DATUM_ERROR);
  int32_t after = 0;
  ASSERT_EQ(Get_Datum_Count(&after), 0u);
  // The return code alone would not prove this: a definition whose file rewrite fails reports an
  // error and still adds its datum.
  EXPECT_EQ(after, before);
}

TEST_F(ReferenceFunctions, DatumCountFollowsDefinitionsAndRemovals) {
  int32_t count = 0;
  ASSERT_EQ(Get_Datum_Count(&count), 0u);
  // count is not read again, so count + 1 is the same index throughout: refused, accepted while
  // TST-H holds it, then refused again.
  EXPECT_EQ(Set_Datum(0, 0, count + 1), 0x1000u);
  ASSERT_EQ(Define_Datum("TST-H", "Counted", "WE", 1, 2, 3, 1, 1, 1, -1, 1, -PI, PI), 0u);
  EXPECT_EQ(Set_Datum(0, 0, count + 1), 0u);
  ASSERT_EQ(Remove_Datum("TST-H"), 0u);
  EXPECT_EQ(Set_Datum(0, 0, count + 1), 0x1000u);
}

TEST_F(ReferenceFunctions, EllipsoidInUseCannotBeRemoved) {
  ASSERT_EQ(Define_Ellipsoid("ZZ", "Zed", 6378000.0, 1.0 / 300.0), 0u);
  // Lower-case zz finds ZZ. The datum's reference blocks removal of the ellipsoid, so the datum
  // has to go first.
  ASSERT_EQ(Define_Datum("TST-Z", "On zed", "zz", 0, 0, 0, 1, 1, 1, -1, 1, -1, 1), 0u);
  EXPECT_EQ(Remove_Ellipsoid("ZZ"), 0x40000u);
  ASSERT_EQ(Remove_Datum("TST-Z"), 0u);
  EXPECT_EQ(Remove_Ellipsoid("ZZ"), 0u);
}

// When the rewrite of the datum file fails the table has changed all the
// same; the cached count must follow it, or Set_Datum would refuse the new
// datum and accept indexes that name none after a removal.
TEST_F(ReferenceFunctions, CachedCountFollowsTheTableWhenTheRewriteFails) {
  // Read before the directory goes, so that count + 1 is the index the new datum takes.
  int32_t count = 0;
  ASSERT_EQ(Get_Datum_Count(&count), 0u);
  std::filesystem::remove_all(data_.path());
  EXPECT_EQ(Define_Datum("TST-R", "Unsaved", "WE", 1, 2, 3, 1, 1, 1, -1, 1, -1, 1), 0x40u);
  EXPECT_EQ(Set_Datum(0, 0, count + 1), 0u);
  EXPECT_EQ(Remove_Datum("TST-R"), 0x40u);
  EXPECT_EQ(Set_Datum(0, 0, count + 1), 0x1000u);
}

}  // namespace
