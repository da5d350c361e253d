// Parameter and coordinate accessors and the defaults they start from.
#include <gtest/gtest.h>

#include <cstring>

#include "graticule/engine.h"
#include "support/test_support.h"

namespace {

// Initialises the engine on a copy of the data before each test. A failed assertion in SetUp keeps
// the test body from running, so the bodies can count on a loaded engine and its default settings.
class Accessors : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u);
  }
};

TEST_F(Accessors, WrongSystemOrArgumentsLeaveEverythingUnchanged) {
  ASSERT_EQ(Set_Coordinate_System(0, 0, UTM), 0u);
  Mercator_Params params = {1.0, 2.0, 3.0, 4.0, 5.0};
  const Mercator_Params before = params;
  // State 0, direction 0 now holds UTM, so both Mercator accessors answer 0x100; the comparison
  // after them shows that the refused read wrote nothing into params.
  EXPECT_EQ(Set_Mercator_Params(0, 0, &params), 0x100u);
  EXPECT_EQ(Get_Mercator_Params(0, 0, &params), 0x100u);
  EXPECT_EQ(std::memcmp(&params, &before, sizeof params), 0);
  // Direction and state are checked before the type.
  EXPECT_EQ(Set_Mercator_Params(0, 2, &params), 0x200u);
  // The bad state 5 is reported as 0x400 although the pointer is null too.
  EXPECT_EQ(Get_UTM_Params(5, 0, nullptr), 0x400u);
  UTM_Params utm = {};
  EXPECT_EQ(Get_UTM_Params(0, 0, &utm), 0u);
  EXPECT_EQ(utm.Zone, 30);
}

TEST_F(Accessors, DefaultsOfTheSystemsTheEngineSupplies) {
  struct Case {
    Coordinate_Type type;
    const char* string;
  } strings[] = {{MGRS, "31NEA0000000000"}, {GEOREF, "NGAA0000000000"}, {BNG, "SV 0000000000"}};
  for (const Case& c : strings) {
    ASSERT_EQ(Set_Coordinate_System(1, 1, c.type), 0u);
    // One buffer receives the text of all three systems. Reading it back through String relies on
    // the BNG and GEOREF structures keeping their text at the same place as MGRS_Coordinates.
    MGRS_Coordinates text = {};
    uint32_t r = c.type == MGRS   ? Get_MGRS_Coordinates(1, 1, &text)
                 : c.type == BNG ? Get_BNG_Coordinates(1, 1, reinterpret_cast<BNG_Coordinates*>(&text))
                                 : Get_GEOREF_Coordinates(1, 1, reinterpret_cast<GEOREF_Coordinates*>(&text));
    EXPECT_EQ(r, 0u);
    EXPECT_STREQ(text.String, c.string);
  }
  // The same side is switched from system to system below; each switch must bring in the new
  // system's own defaults, which are compared exactly.
  ASSERT_EQ(Set_Coordinate_System(0, 1, UPS), 0u);
  UPS_Coordinates ups = {};
  EXPECT_EQ(Get_UPS_Coordinates(0, 1, &ups), 0u);
  EXPECT_EQ(ups.Easting, 2000000.0);
  EXPECT_EQ(ups.Northing, 2000000.0);
  EXPECT_EQ(ups.Hemisphere, 'N');
  ASSERT_EQ(Set_Coordinate_System(0, 1, NZMG), 0u);
  NZMG_Coordinates nzmg = {};
  EXPECT_EQ(Get_NZMG_Coordinates(0, 1, &nzmg), 0u);
  EXPECT_EQ(nzmg.Easting, 2510000.0);
  EXPECT_EQ(nzmg.Northing, 6023150.0);
  ASSERT_EQ(Set_Coordinate_System(0, 1, Transverse_Cylindrical_Equal_Area), 0u);
  Transverse_Cylindrical_Equal_Area_Params tcea = {};
  EXPECT_EQ(Get_Transverse_Cylindrical_Equal_Area_Params(0, 1, &tcea), 0u);
  EXPECT_EQ(tcea.Scale_Factor, 1.0);
}

TEST_F(Accessors, ValuesAreStoredUncheckedAndPerSide) {
  // A C caller can store any integer in the field; C++ may not hold 7 in the
  // enumeration, so the value goes in and comes out as the integer it is.
  Geodetic_Params height = {};
  const int32_t seven = 7;
  std::memcpy(&height.Height_Type, &seven, sizeof seven);
  EXPECT_EQ(Set_Geodetic_Params(0, 0, &height), 0u);
  Geodetic_Params read = {};
  EXPECT_EQ(Get_Geodetic_Params(0, 0, &read), 0u);
  int32_t read_back = 0;
  std::memcpy(&read_back, &read.Height_Type, sizeof read_back);
  EXPECT_EQ(read_back, 7);
  // The value 7 went to state 0, direction 0 only, so these two sides must still show the default
  // height type.
  for (auto [state, direction] : {std::pair{0, 1}, std::pair{1, 0}}) {
    EXPECT_EQ(Get_Geodetic_Params(state, direction, &read), 0u);
    EXPECT_EQ(read.Height_Type, Ellipsoid_Height);
  }
  ASSERT_EQ(Set_Coordinate_System(0, 0, Mercator), 0u);
  // A central meridian of 10 radians lies beyond two pi, about 6.28, yet the setter takes it and
  // the getter returns it unchanged.
  Mercator_Params mercator = {0.0, 10.0, 1.0, 0.0, 0.0};
  EXPECT_EQ(Set_Mercator_Params(0, 0, &mercator), 0u);
  Mercator_Params back = {};
  EXPECT_EQ(Get_Mercator_Params(0, 0, &back), 0u);
  EXPECT_EQ(back.Central_Meridian, 10.0);
  // The module refuses it only when Convert uses it.
  EXPECT_EQ(Convert(0), 0x2u);
  uint32_t status = 0;
  // The status kept for the side repeats the bit that Convert returned.
  EXPECT_EQ(Get_Conversion_Status(0, 0, &status), 0u);
  EXPECT_EQ(status, 0x2u);
}

TEST_F(Accessors, StringsAreCopiedWholeWithWhatFollowsTheTerminator) {
  ASSERT_EQ(Set_Coordinate_System(0, 0, MGRS), 0u);
  MGRS_Coordinates in = {};
  // The literal is 20 characters with its embedded terminator, and the closing one makes 21. A
  // copy that stopped at the first terminator would leave zeros in out where the tail belongs, and
  // the comparison would fail.
  std::memcpy(in.String, "31NEA\0tail-after-nul", 21);
  EXPECT_EQ(Set_MGRS_Coordinates(0, 0, &in), 0u);
  MGRS_Coordinates out = {};
  EXPECT_EQ(Get_MGRS_Coordinates(0, 0, &out), 0u);
  EXPECT_EQ(std::memcmp(in.String, out.String, 21), 0);
}

}  // namespace
