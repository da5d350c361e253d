// The converter's number and angle reading.
#include "graticule/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace graticule::cli {
namespace {

TEST(Angles, AcceptedForms) {
  struct Case {
    const char* text;
    double degrees;
    Axis axis;
  } cases[] = {
      {"40.446", 40.446, Axis::Any},
      {"-79.982", -79.982, Axis::Any},
      {"40d26'46\"N", 40 + 26 / 60.0 + 46 / 3600.0, Axis::Latitude},
      {"40:26:46N", 40 + 26 / 60.0 + 46 / 3600.0, Axis::Latitude},
      {"79:58:56W", -(79 + 58 / 60.0 + 56 / 3600.0), Axis::Longitude},
      {"W79d58m56s", -(79 + 58 / 60.0 + 56 / 3600.0), Axis::Longitude},
      {"40\xC2\xB0" "26\xE2\x80\xB2" "46.5\xE2\x80\xB3" "S", -(40 + 26 / 60.0 + 46.5 / 3600.0), Axis::Latitude},
      {"12d30'", 12.5, Axis::Any},
      {"5.25E", 5.25, Axis::Longitude},
      {"0:30", 0.5, Axis::Any},
  };
  for (const Case& c : cases) {
    double degrees = 0;
    Axis axis = Axis::Any;
    ASSERT_TRUE(Parse_Angle(c.text, &degrees, &axis)) << c.text;
    EXPECT_NEAR(degrees, c.degrees, 1e-12) << c.text;
    EXPECT_EQ(axis, c.axis) << c.text;
  }
}

TEST(Angles, Rejections) {
  for (const char* text : {"", "N", "abc", "40d61'", "40d30'75\"", "-40N", "40.5d30'", "40d26'46\"X",
                           "1e5", "40:26:46:10", "nan", "inf", "40''d", "--5"}) {
    double degrees = 0;
    Axis axis = Axis::Any;
    EXPECT_FALSE(Parse_Angle(text, &degrees, &axis)) << text;
  }
}

TEST(Numbers, StrictWholeTokens) {
  double value = 0;
  EXPECT_TRUE(Parse_Number("583960.25", &value));
  EXPECT_EQ(value, 583960.25);
  EXPECT_TRUE(Parse_Number("+1e3", &value));
  EXPECT_EQ(value, 1000.0);
  for (const char* bad : {"", "12a", "nan", "inf", "1e999", "--1", "0x10"}) {
    EXPECT_FALSE(Parse_Number(bad, &value)) << bad;
  }
}

TEST(Formatting, FixedAndDms) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } fixed[] = {{1.5, 2, "1.50"}, {-0.0001, 3, "0.000"}, {583960.4999, 3, "583960.500"}};
  for (const Case& c : fixed) {
    std::string out;
    Append_Fixed(out, c.value, c.decimals);
    EXPECT_EQ(out, c.text);
  }
  std::string dms;
  Append_DMS(dms, -(79 + 58 / 60.0 + 59.99996 / 3600.0), false, 4);
  EXPECT_EQ(dms, "79d59'00.0000\"W");
}

TEST(Tokens, WhitespaceAndCommasSeparate) {
  std::string_view tokens[4];
  EXPECT_EQ(Split_Tokens(" 18N, 583960\t4507523 ", tokens, 4), 3u);
  EXPECT_EQ(tokens[0], "18N");
  EXPECT_EQ(tokens[2], "4507523");
  EXPECT_EQ(Split_Tokens("1 2 3 4 5", tokens, 4), 5u);
  EXPECT_EQ(Split_Tokens("  ,, ", tokens, 4), 0u);
}

}  // namespace
}  // namespace graticule::cli
