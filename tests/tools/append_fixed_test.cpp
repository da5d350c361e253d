// Append_Fixed writes most values by integer arithmetic rather than through
// to_chars; the text must be the same, character for character, including
// the halfway cases, the signs of values that round to zero, and the values
// the integer path leaves to to_chars.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "graticule/text.h"

namespace {

// Fixed-point text by to_chars alone, with no sign on a zero, and "nan"
// where the text would not fit 64 characters.
std::string Reference(double value, int decimals) {
  char buffer[64];
  if (value == 0.0) value = 0.0;
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "nan";
  std::string text(buffer, result.ptr);
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

std::string Written(double value, int decimals) {
  std::string out = "x";
  graticule::cli::Append_Fixed(out, value, decimals);
  return out.substr(1);
}

TEST(Append_Fixed, MatchesToCharsOnRandomValues) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> exponent(-70, 60);
  std::uniform_int_distribution<int> decimals(0, 12);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = random();
    double unit = 0.0;
    const uint64_t mantissa = (bits >> 12) | 0x3FF0000000000000ull;
    std::memcpy(&unit, &mantissa, sizeof unit);
    const double value = std::ldexp((bits & 1) ? -unit : unit, exponent(random));
    const int d = decimals(random);
    ASSERT_EQ(Written(value, d), Reference(value, d)) << value << " with " << d << " decimals";
  }
}

TEST(Append_Fixed, MatchesToCharsOnEdges) {
  struct Case {
    const char* name;
    double value;
  };
  const Case cases[] = {
      {"exact half, even below", 0.0625},     {"exact half, odd below", 0.1875},
      {"half of a unit", 2.5},                {"half of a unit, odd", 3.5},
      {"negative half", -0.0005},             {"negative rounding to zero", -0.0004},
      {"negative zero", -0.0},                {"zero", 0.0},
      {"largest integer path", 9007199254740991.0}, {"first beyond", 9007199254740992.0},
      {"tiny", 1e-300},                       {"below the integer path", 3e-20},
      {"large", 1e300},                       {"easting", 583959.99949999999},
      {"northing", 4507523.0005},             {"infinity", std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    for (int d = 0; d <= 12; ++d) {
      EXPECT_EQ(Written(c.value, d), Reference(c.value, d)) << c.name << " with " << d;
      EXPECT_EQ(Written(-c.value, d), Reference(-c.value, d)) << c.name << " negated, " << d;
    }
  }
  // NaN keeps its text from to_chars.
  EXPECT_EQ(Written(std::nan(""), 3), Reference(std::nan(""), 3));
}

}  // namespace
