// Status and return-code texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/state.h"
#include "graticule/engine.h"
#include "support/test_support.h"

namespace {

using graticule::engine::Engine;

// Checks the wording, order and buffer size of the status and return-code texts. The fixture
// starts the engine, and its helper picks a system for one side of state 0, plants a status word
// in that side's record and reads the text back, so no conversion has to raise the status first.
// The return-code function gets its code as an argument, so its table test needs no fixture.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u);
  }
  // The status text of one side holding a given system and status word.
  std::string Status_Text(int32_t direction, Coordinate_Type type, uint32_t status,
                          const char* separator = "\n") {
    // The system goes in first because it picks the heading and the meaning of system-dependent
    // bits; the status is planted last, just before the text is read.
    EXPECT_EQ(Set_Coordinate_System(0, direction, type), 0u);
    Engine().Records[0][direction].Status = status;
    std::vector<char> text(GRATICULE_STATUS_STRING_SIZE(std::strlen(separator)));
    EXPECT_EQ(Get_Conversion_Status_String(0, direction, separator, text.data()), 0u);
    return text.data();
  }
};

// Bit 0x20 depends on the system: a hemisphere text on UTM, a parallels text on Albers, and on
// Mercator no text but still a separator, hence the third newline.
TEST_F(Messages, StatusTextsInTableOrderUnderTheHeading) {
  struct Case {
    const char* name;
    int32_t direction;
    Coordinate_Type type;
    uint32_t status;
    std::string text;
  } cases[] = {
      {"empty status is the heading alone", 0, Geodetic, 0, "Input Geodetic Coordinates:\n\n"},
      {"distortion warning", 1, Transverse_Mercator, 0x80,
       "Output Transverse Mercator Projection:\n\n"
       "Longitude is too far from Central Meridian, distortion may be significant\n"},
      {"order is the table's, not the bits'", 0, Lambert_Conformal_Conic, 0x10000003,
       "Input Lambert Conformal Conic Projection:\n\n"
       "Origin Latitude (or Latitude of True Scale) out of range\n"
       "Central Meridian out of range\nLatitude out of range\n"},
      {"hemisphere on UTM", 0, UTM, 0x20, "Input UTM Coordinates:\n\nInvalid Hemisphere\n"},
      {"parallels on Albers", 0, Albers_Equal_Area_Conic, 0x20,
       "Input Albers Equal Area Conic Projection:\n\n"
       "Standard Parallels cannot be equal and opposite latitudes\n"},
      {"system-dependent bit without a text", 0, Mercator, 0x20,
       "Input Mercator Projection:\n\n\n"},
      {"string bit on MGRS", 1, MGRS, 0x8000, "Output MGRS Coordinates:\n\nInvalid MGRS String\n"},
      {"ellipsoid bit on NZMG", 1, NZMG, 0x04000000,
       "Output New Zealand Map Grid Projection:\n\nEllipsoid must be International\n"},
      {"orientation bit", 0, Local_Cartesian, 0x08000000,
       "Input Local Cartesian Coordinates:\n\nOrientation out of range\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Status_Text(c.direction, c.type, c.status), c.text) << c.name;
}

TEST_F(Messages, EveryBitAtOnceFitsTheDocumentedSize) {
  const std::string separator = "<->";
  for (int32_t type = 0; type < 32; ++type) {
    const std::string text = Status_Text(0, static_cast<Coordinate_Type>(type), 0xFFFFFFFFu,
                                         separator.c_str());
    // size() leaves out the terminating zero, so one is added before comparing with the macro's
    // size.
    EXPECT_LE(text.size() + 1, static_cast<size_t>(GRATICULE_STATUS_STRING_SIZE(separator.size())));
  }
  std::vector<char> text(GRATICULE_RETURN_CODE_STRING_SIZE(separator.size()));
  Get_Return_Code_String(0xFFFFFFFFu, separator.c_str(), text.data());
  EXPECT_LE(std::strlen(text.data()) + 1, text.size());
}

TEST_F(Messages, StatusTextRefusesBadArgumentsWithoutTouchingTheBuffer) {
  char text[8] = "keep";
  // State 3 is refused with 0x400. Eight bytes could not hold a heading, so the refusal must come
  // before any write.
  EXPECT_EQ(Get_Conversion_Status_String(3, 0, "\n", text), 0x400u);
  EXPECT_STREQ(text, "keep");
}

// 0x5 is 0x1 plus 0x4 and gives two texts, the last one also followed by the separator. 0x10 has
// no text and, unlike the Mercator status bit, adds no separator.
TEST(ReturnCodeMessages, TextsInTableOrderWithoutInitialisation) {
  struct Case {
    uint32_t code;
    std::string text;
  } cases[] = {
      {0x0, ""},
      {0x10, ""},
      {0x5, "Warning returned by 1st conversion; Warning returned by 2st conversion; "},
      {0x2000, "Specified code already in use; "},
      {0x000000C0, "Error returned by Datum module; Error returned by Geoid module; "},
  };
  for (const Case& c : cases) {
    char text[GRATICULE_RETURN_CODE_STRING_SIZE(2)];
    Get_Return_Code_String(c.code, "; ", text);
    EXPECT_EQ(text, c.text) << std::hex << c.code;
  }
}

}  // namespace
