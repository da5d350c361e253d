// Append_Fixed writes most values by integer arithmetic rather than through
// to_chars; the text must be the same, character for character, including
// the halfway cases, the signs of values that round to zero, and the values
// the integer path leaves to to_chars.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "graticule/text.h"

namespace {

// Fixed-point text by to_chars alone, with no sign on a zero.
std::string Reference(double value, int decimals) {
  char buffer[400];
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

// The writer against glibc's printf, whose formatting is correctly rounded:
// values of every finite size (subnormals to the largest), ties at the last
// decimal, values about the bounds of the writer's integer arithmetic, and
// both zeros; printf's sign on a value that rounds to zero is dropped.
std::string Printf_Text(double value, int decimals) {
  std::string text(400, '\0');
  const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<size_t>(length));
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

TEST(Append_Fixed, MatchesPrintf) {
  std::mt19937_64 random(23);
  std::uniform_int_distribution<int> any_exponent(-1074, 1023);
  std::uniform_int_distribution<int> near_exponent(-70, 60);
  std::uniform_int_distribution<int> decimals(0, graticule::cli::FIXED_DECIMALS_MAX);
  std::uniform_int_distribution<uint64_t> mantissa(0, (uint64_t{1} << 53) - 1);
  const auto check = [](double value, int d) {
    ASSERT_EQ(Written(value, d), Printf_Text(value, d)) << value << " with " << d << " decimals";
  };
  for (int i = 0; i < 200000; ++i) {
    const int d = decimals(random);
    const double sign = (random() & 1) ? -1.0 : 1.0;
    const uint64_t m = mantissa(random);
    // A random double of any size, and one of the sizes coordinates have.
    check(sign * std::ldexp(static_cast<double>(m), any_exponent(random) - 52), d);
    check(sign * std::ldexp(static_cast<double>(m), near_exponent(random) - 52), d);
    // An odd multiple of 2^-(d+1) times 10^d ends in exactly half a unit of
    // the last decimal.
    check(sign * std::ldexp(static_cast<double>(m | 1), -(d + 1)), d);
    check(sign * std::ldexp(static_cast<double>((m >> 20) | 1), -(d + 1)), d);
  }
  const double edges[] = {0.0,
                          -0.0,
                          0x1p53,
                          std::nextafter(0x1p53, 0.0),
                          std::nextafter(0x1p53, 1e300),
                          0x1p-8,
                          std::nextafter(0x1p-8, 0.0),
                          1.0 + 0x1p-52,
                          0.5,
                          1.5,
                          2.5,
                          9.9999999999995,
                          999999.9995,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          1e61,
                          1e200};
  for (const double value : edges) {
    for (int d = 0; d <= graticule::cli::FIXED_DECIMALS_MAX; ++d) {
      check(value, d);
      check(-value, d);
    }
  }
}

}  // namespace
