// The converter's number and angle reading.
#include "graticule/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace graticule::cli {
namespace {

// The same angle in several notations. N and S must report a latitude, E and W a longitude, S and
// W must also make the value negative, and a text without a letter must leave the axis at Any.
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
    // A small tolerance is allowed because the sum of degrees, minutes and seconds may be rounded
    // in another order than in the expected expression.
    EXPECT_NEAR(degrees, c.degrees, 1e-12) << c.text;
    EXPECT_EQ(axis, c.axis) << c.text;
  }
}

// Texts that must be refused as a whole, among them minutes or seconds of 60 and more, a sign
// together with a hemisphere letter, a fraction before a smaller unit, a fourth part and an
// exponent.
TEST(Angles, Rejections) {
  for (const char* text : {"", "N", "abc", "40d61'", "40d30'75\"", "-40N", "40.5d30'", "40d26'46\"X",
                           "1e5", "40:26:46:10", "nan", "inf", "40''d", "--5"}) {
    double degrees = 0;
    Axis axis = Axis::Any;
    EXPECT_FALSE(Parse_Angle(text, &degrees, &axis)) << text;
  }
}

// Short decimals are read by integer arithmetic rather than by from_chars;
// the value must have the same bits, up to the digit limit and beyond it.
TEST(Angles, DecimalsHaveTheBitsFromCharsGives) {
  // A fixed seed gives the same texts on each run with the same library, so a failure can be
  // repeated.
  std::mt19937_64 random(5);
  std::uniform_int_distribution<int> digit(0, 9);
  // With up to 9 digits before the point and 12 after it, the random texts run to 21 digits and so
  // fall on both sides of the digit limit.
  std::uniform_int_distribution<int> whole_length(1, 9);
  std::uniform_int_distribution<int> fraction_length(0, 12);
  // Picked by hand around the limit: texts of 15 and 16 digits, points at either end, and
  // 9007199254740993, which is 2^53 + 1 and has no exact double.
  std::vector<std::string> texts = {"0",  "0.0", "007.5", "5.", ".5", "123456789012345",
                                    "1234567890123456", "12345678.1234567", "12345678.12345678",
                                    "0.000000000000001", "0.0000000000000001", "359.99999999999",
                                    "9007199254740993", "89.999999999999999"};
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    const int whole = whole_length(random);
    for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + digit(random));
    const int fraction = fraction_length(random);
    // A point is added only with digits after it; the bare form "5." is in the fixed list.
    if (fraction > 0) text += '.';
    for (int k = 0; k < fraction; ++k) text += static_cast<char>('0' + digit(random));
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double expected = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), expected,
                                        std::chars_format::fixed);
    // Without a reading of the whole text by from_chars there is nothing to compare with, so such
    // a text is skipped.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) continue;
    // Starts at a value no text here can give, as they are all unsigned, so a call that returns
    // true without storing a result is noticed.
    double degrees = -1.0;
    Axis axis = Axis::Any;
    ASSERT_TRUE(Parse_Angle(text, &degrees, &axis)) << text;
    // Compares bytes rather than values, so a difference in the last bit fails, and so does 0.0
    // against -0.0, which compare equal as numbers.
    ASSERT_EQ(std::memcmp(&degrees, &expected, sizeof degrees), 0) << text;
    ASSERT_TRUE(Parse_Angle("-" + text, &degrees, &axis)) << text;
    ASSERT_EQ(degrees, -expected) << text;
  }
}

// Plain signed decimals are read at once, apart from the marks and letters;
// at the edges of that reading the value must still have from_chars' bits
// (the sign of "-0" among them), and what it does not take must still be
// read or refused by the general reader.
TEST(Angles, PlainDecimalEdges) {
  // Some cases are plain decimals, whose bits are compared as well; for those with marks or
  // letters the loop checks acceptance and axis.
  struct Case {
    const char* text;
    bool accepted;
    Axis axis;
  } cases[] = {
      {"+12.5", true, Axis::Any},
      {"-0", true, Axis::Any},
      {"-0.000", true, Axis::Any},
      {"+0", true, Axis::Any},
      {"000000000000012.5", true, Axis::Any},
      {"-00089.99999999999", true, Axis::Any},
      {"123456789012345", true, Axis::Any},
      {"-1234567890123456", true, Axis::Any},
      {"1234567.8901234567", true, Axis::Any},
      {"179.999999999999999999", true, Axis::Any},
      {"123456789012345678901234567890.5", true, Axis::Any},
      {"1.2345678", true, Axis::Any},
      {"-1.23456789", true, Axis::Any},
      {"1234567.8", true, Axis::Any},
      {"-0.0000001", true, Axis::Any},
      {"00000000.00000009", true, Axis::Any},
      {"1.234567:", true, Axis::Any},
      {"1.23456?7", false, Axis::Any},
      {"1.2345/78", false, Axis::Any},
      {"1.234567 ", false, Axis::Any},
      {".5", true, Axis::Any},
      {"-.5", true, Axis::Any},
      {"5.", true, Axis::Any},
      {"-5.", true, Axis::Any},
      {"5.25E", true, Axis::Longitude},
      {"e5.25", true, Axis::Longitude},
      {"S0.5", true, Axis::Latitude},
      {"12d30", true, Axis::Any},
      {"12:30", true, Axis::Any},
      {"1e5", false, Axis::Any},
      {"-1E5", false, Axis::Any},
      {"5.5.5", false, Axis::Any},
      {"+-5", false, Axis::Any},
      {"-+5", false, Axis::Any},
      {"-", false, Axis::Any},
      {"+", false, Axis::Any},
      {".", false, Axis::Any},
      {"-.", false, Axis::Any},
      {"1 2", false, Axis::Any},
      {"0x10", false, Axis::Any},
      {"12,5", false, Axis::Any},
      {"-N5", false, Axis::Any},
      {"-5S", false, Axis::Any},
      {"5\xC2\xB0" "5", true, Axis::Any},
  };
  for (const Case& c : cases) {
    double degrees = 0.0;
    Axis axis = Axis::Any;
    ASSERT_EQ(Parse_Angle(c.text, &degrees, &axis), c.accepted) << c.text;
    if (!c.accepted) continue;
    EXPECT_EQ(axis, c.axis) << c.text;
    // Plain decimals: the bits of from_chars, with the sign applied.
    std::string_view text = c.text;
    // The sign is taken off and applied again afterwards because from_chars does not accept a
    // leading '+'. Both signs then go the same way.
    const bool negative = text[0] == '-';
    if (negative || text[0] == '+') text.remove_prefix(1);
    double expected = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), expected,
                                        std::chars_format::fixed);
    // Leaves out forms from_chars does not read to the end, such as "5.25E", where it stops at the
    // letter, or "12:30", where it stops at the colon.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) continue;
    // Negating 0.0 gives -0.0, which is what "-0" must yield for the bytes to match.
    if (negative) expected = -expected;
    EXPECT_EQ(std::memcmp(&degrees, &expected, sizeof degrees), 0) << c.text << " " << degrees;
  }
}

// Numbers, unlike angles, may have an exponent: "1e5" is refused as an angle while "+1e3" is read
// here as 1000. The whole token must be a finite number, so "12a" and "1e999" are refused.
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

// Checks rounding at the edges of a format: -0.0001 to three decimals is written "0.000" without a
// minus, and 583960.4999 rounds up to "583960.500".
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
  char text[DMS_TEXT_MAX];
  // Write_DMS returns the number of characters it wrote, and the string is built from that length.
  // The buffer is shared between calls, so the result is copied out at once.
  const auto dms = [&text](double degrees, int decimals) {
    return std::string(text, Write_DMS(text, degrees, false, decimals));
  };
  // 59.99996 seconds round to 60.0000 at four decimals, which must carry into the minutes: 58'
  // becomes 59' and the seconds 00.0000.
  EXPECT_EQ(dms(-(79 + 58 / 60.0 + 59.99996 / 3600.0), 4), "79d59'00.0000\"W");
  // An angle of no sensible size is written as decimal degrees, not cast
  // into whole degrees it cannot be.
  EXPECT_EQ(dms(-1.0e93, 2).find('d'), std::string::npos) << dms(-1.0e93, 2);
}

// Random lines of separators, the characters next to them in code and
// others, split as a plain character-by-character reading splits them.
TEST(Tokens, SplitAsOneCharacterAtATime) {
  std::mt19937_64 random(17);
  // The literal is split after \xB0 so that the digits 09 and the letter a are not taken as more
  // of the hexadecimal escape. The zero byte is added on its own because a string built from a
  // literal ends at the first one.
  const std::string alphabet = std::string(" \t,\r\n+-.*#\x01\x7F\xC2\xB0" "09aZ") + '\0';
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  // Characters come in runs of 1 to 12, which makes both long tokens and long gaps.
  std::uniform_int_distribution<int> run(1, 12);
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    const int parts = length(random);
    for (int k = 0; k < parts; ++k) line.append(static_cast<size_t>(run(random)), alphabet[pick(random)]);
    std::vector<std::string_view> expected;
    size_t start = std::string::npos;
    // Goes one step past the last character and counts the end as a separator, so that a token
    // reaching the end of the line is closed too. The size is tested first, which keeps line[k]
    // within the line.
    for (size_t k = 0; k <= line.size(); ++k) {
      const bool separator = k == line.size() || std::string_view(" \t,\r\n").find(line[k]) != std::string_view::npos;
      if (!separator && start == std::string::npos) start = k;
      if (separator && start != std::string::npos) {
        expected.emplace_back(line.data() + start, k - start);
        start = std::string::npos;
      }
    }
    std::string_view tokens[8];
    const size_t count = Split_Tokens(line, tokens, 8);
    // With room for 8 tokens, a line that has more is reported as 9, however many there are.
    ASSERT_EQ(count, std::min<size_t>(expected.size(), 9)) << line;
    // Compares no more than the 8 views the array holds, even when the count is 9.
    for (size_t k = 0; k < count && k < 8; ++k) ASSERT_EQ(tokens[k], expected[k]) << line;
  }
}

TEST(Tokens, WhitespaceAndCommasSeparate) {
  std::string_view tokens[4];
  // The comma and the blank after "18N" make one gap and not an empty token between them, so three
  // tokens are found.
  EXPECT_EQ(Split_Tokens(" 18N, 583960\t4507523 ", tokens, 4), 3u);
  EXPECT_EQ(tokens[0], "18N");
  EXPECT_EQ(tokens[2], "4507523");
  // One more than the array holds tells the caller that there were too many tokens; the case of
  // exactly four below must not look like that.
  EXPECT_EQ(Split_Tokens("1 2 3 4 5", tokens, 4), 5u);
  EXPECT_EQ(Split_Tokens("  ,, ", tokens, 4), 0u);
  // Only space, tab, comma, carriage return and line feed separate: not the
  // other control characters, the signs next to ',' or bytes of UTF-8.
  EXPECT_EQ(Split_Tokens("a\vb+c-d\xC2\xB0" "e\f\r\n,f\x01", tokens, 4), 2u);
  EXPECT_EQ(tokens[0], "a\vb+c-d\xC2\xB0" "e\f");
  EXPECT_EQ(tokens[1], "f\x01");
  EXPECT_EQ(Split_Tokens("1 2 3 4", tokens, 4), 4u);
  EXPECT_EQ(tokens[3], "4");
}

}  // namespace
}  // namespace graticule::cli
