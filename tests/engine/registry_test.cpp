// Initialisation, the registry, the state records, datum choice and precision.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graticule/engine.h"
#include "support/test_support.h"

namespace {

using graticule::testing::Initialize_Engine_On_Data_Copy;

// Pins down the coordinate system registry and the records held for each state and direction:
// type, parameters, coordinates and datum index, along with the precision. The first test needs an
// engine that nothing has initialised yet; the fixture initialises it before each of the others.
// Many output variables start from values the calls must replace, so a getter that writes nothing
// fails. States outlive a second Initialize_Engine, so the test of the initial states needs them
// untouched by earlier settings.
TEST(EngineBeforeInitialisation, AnswersOnlyWhatItMay) {
  int32_t count = 0;
  EXPECT_EQ(Get_Coordinate_System_Count(&count), 0x10u);
  EXPECT_EQ(count, 32);
  // 0x610 is 0x10 for the engine not being initialised, 0x400 for the state and 0x200 for the
  // direction, both of which must be 0 or 1.
  EXPECT_EQ(Set_Coordinate_System(2, 2, UTM), 0x610u);
  EXPECT_EQ(Convert(0), 0x10u);
  int32_t index = 7;
  EXPECT_EQ(Get_Coordinate_System_Index("UT", &index), 0x10u);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Set_Datum(0, 0, 1), 0x10u | 0x1000u);
  Set_Precision(3);
  int32_t precision = 0;
  Get_Precision(&precision);
  EXPECT_EQ(precision, 3);
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Initialize_Engine_On_Data_Copy(), 0u); }
};

TEST_F(Registry, IndexLookupUsesTheFirstTwoCharactersInAnyCase) {
  struct Case {
    const char* code;
    uint32_t result;
    int32_t index;
  } cases[] = {{"UT", 0, 6},         {"ut", 0, 6},       {"uTm", 0, 6}, {"Ut-zone", 0, 6},
               {"U", 0x2000, 0},     {"", 0x2000, 0},    {"ZZ", 0x2000, 0},
               {"gd", 0, 1},         {"va", 0, 32}};
  for (const Case& c : cases) {
    // -1 is never an expected index: a failed lookup has to write 0, as for "U", which is one
    // character short.
    int32_t index = -1;
    EXPECT_EQ(Get_Coordinate_System_Index(c.code, &index), c.result) << c.code;
    EXPECT_EQ(index, c.index) << c.code;
  }
}

TEST_F(Registry, NamesCodesAndTypesByIndex) {
  char name[GRATICULE_SYSTEM_NAME_SIZE] = "junk";
  EXPECT_EQ(Get_Coordinate_System_Name(0, name), 0x1000u);
  EXPECT_STREQ(name, "");
  std::strcpy(name, "junk");
  // 33 is one past the last of the 32 systems. Like 0 it must empty the buffer, hence the junk put
  // back first.
  EXPECT_EQ(Get_Coordinate_System_Name(33, name), 0x1000u);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(Get_Coordinate_System_Name(22, name), 0u);
  EXPECT_STREQ(name, "Ney's (Modified Lambert Conformal Conic)");
  char code[GRATICULE_SYSTEM_CODE_SIZE];
  EXPECT_EQ(Get_Coordinate_System_Code(5, code), 0u);
  EXPECT_STREQ(code, "MG");
  Coordinate_Type type = Geodetic;
  EXPECT_EQ(Get_Coordinate_System_Type(31, &type), 0u);
  EXPECT_EQ(type, Transverse_Mercator);
  EXPECT_EQ(Get_Coordinate_System_Type(0, &type), 0x1000u);
}

TEST_F(Registry, SetCoordinateSystemChecksAndResets) {
  EXPECT_EQ(Set_Coordinate_System(0, 2, UTM), 0x200u);
  EXPECT_EQ(Set_Coordinate_System(2, 2, UTM), 0x600u);
  // A type outside the registry is refused and changes nothing.
  for (int32_t bad : {-1, 32, 1000}) {
    // 32 is refused as a type although it is a valid index, the one "va" finds.
    EXPECT_EQ(Set_Coordinate_System(0, 0, static_cast<Coordinate_Type>(bad)), 0x100u);
    Coordinate_Type type = UTM;
    EXPECT_EQ(Get_Coordinate_System(0, 0, &type), 0u);
    EXPECT_EQ(type, Geodetic);
  }
  // Setting the type already held resets parameters, coordinates and status.
  ASSERT_EQ(Set_Coordinate_System(0, 1, UTM), 0u);
  UTM_Params params = {12, 1};
  UTM_Coordinates coordinates = {1.0, 2.0, 3, 'S'};
  ASSERT_EQ(Set_UTM_Params(0, 1, &params), 0u);
  ASSERT_EQ(Set_UTM_Coordinates(0, 1, &coordinates), 0u);
  // The type is unchanged here, so a shortcut that returned early would leave zone 12 and the
  // southern coordinates in place.
  ASSERT_EQ(Set_Coordinate_System(0, 1, UTM), 0u);
  EXPECT_EQ(Get_UTM_Params(0, 1, &params), 0u);
  EXPECT_EQ(params.Zone, 30);
  EXPECT_EQ(params.Override, 0);
  EXPECT_EQ(Get_UTM_Coordinates(0, 1, &coordinates), 0u);
  EXPECT_EQ(coordinates.Easting, 500000.0);
  // The default coordinates hold zone 31 while the default parameters hold zone 30; the two are
  // separate defaults.
  EXPECT_EQ(coordinates.Zone, 31);
  EXPECT_EQ(coordinates.Hemisphere, 'N');
}

TEST_F(Registry, SetDatumBoundsTheIndexByTheDatumCount) {
  int32_t count = 0;
  ASSERT_EQ(Get_Datum_Count(&count), 0u);
  // States start on datum 1, so a count of at least 2 lets the index read back below show that
  // Set_Datum stored it.
  ASSERT_GE(count, 2);
  EXPECT_EQ(Set_Datum(0, 0, count), 0u);
  for (int32_t bad : {0, count + 1}) EXPECT_EQ(Set_Datum(0, 0, bad), 0x1000u) << bad;
  int32_t index = 0;
  EXPECT_EQ(Get_Datum(0, 0, &index), 0u);
  EXPECT_EQ(index, count);
  EXPECT_EQ(Set_Datum(0, 3, 1), 0x200u);
}

TEST_F(Registry, PrecisionIsStoredUnclamped) {
  for (int32_t value : {9, -3, 0}) {
    Set_Precision(value);
    int32_t precision = 1;
    Get_Precision(&precision);
    EXPECT_EQ(precision, value);
  }
}

TEST_F(Registry, SecondInitialisationKeepsTheStates) {
  // UTM and datum 2 both differ from the initial Geodetic and datum 1, so a reset by the second
  // initialisation would show.
  ASSERT_EQ(Set_Coordinate_System(1, 0, UTM), 0u);
  ASSERT_EQ(Set_Datum(1, 0, 2), 0u);
  EXPECT_EQ(Initialize_Engine(), 0u);
  Coordinate_Type type = Geodetic;
  EXPECT_EQ(Get_Coordinate_System(1, 0, &type), 0u);
  EXPECT_EQ(type, UTM);
  int32_t datum = 0;
  EXPECT_EQ(Get_Datum(1, 0, &datum), 0u);
  EXPECT_EQ(datum, 2);
}

TEST_F(Registry, InitialStatesAreGeodeticOnWgs84) {
  for (int32_t state : {0, 1}) {
    for (int32_t direction : {0, 1}) {
      Coordinate_Type type = UTM;
      int32_t datum = 0;
      Geodetic_Params params = {No_Height};
      EXPECT_EQ(Get_Coordinate_System(state, direction, &type), 0u);
      EXPECT_EQ(type, Geodetic);
      EXPECT_EQ(Get_Datum(state, direction, &datum), 0u);
      EXPECT_EQ(datum, 1);
      EXPECT_EQ(Get_Geodetic_Params(state, direction, &params), 0u);
      EXPECT_EQ(params.Height_Type, Ellipsoid_Height);
    }
  }
}

}  // namespace
