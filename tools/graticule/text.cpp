#include "graticule/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace graticule::cli {

namespace {

// Space, tab, comma, carriage return and line feed, by a table of all bytes.
struct Separator_Table {
  bool is_separator[256];
  constexpr Separator_Table() : is_separator() {
    for (const char c : {' ', '\t', ',', '\r', '\n'}) {
      is_separator[static_cast<unsigned char>(c)] = true;
    }
  }
};
constexpr Separator_Table SEPARATORS;

bool Is_Separator(char c) { return SEPARATORS.is_separator[static_cast<unsigned char>(c)]; }

bool Is_Digit(char c) { return '0' <= c && c <= '9'; }

// Hemisphere letter to its axis and sign; false for any other character.
bool Hemisphere_Letter(char c, Axis* axis, int* sign) {
  switch (c) {
    case 'N': case 'n': *axis = Axis::Latitude; *sign = 1; return true;
    case 'S': case 's': *axis = Axis::Latitude; *sign = -1; return true;
    case 'E': case 'e': *axis = Axis::Longitude; *sign = 1; return true;
    case 'W': case 'w': *axis = Axis::Longitude; *sign = -1; return true;
  }
  return false;
}

// Takes an unsigned decimal number ("12", "12.5", ".5", "5.") off the front
// of text.
bool Take_Unsigned(std::string_view& text, double* value) {
  if (text.empty() || !(Is_Digit(text[0]) || text[0] == '.')) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), *value,
                                      std::chars_format::fixed);
  if (result.ec != std::errc()) return false;
  text.remove_prefix(static_cast<size_t>(result.ptr - text.data()));
  return std::isfinite(*value);
}

// Takes a degree, minute or second mark off the front of text; returns the
// unit it marks (0 degrees, 1 minutes, 2 seconds), -2 for ':', or -1.
int Take_Mark(std::string_view& text) {
  // Longest first where one mark begins another ("''" before "'").
  static const struct {
    std::string_view mark;
    int unit;
  } marks[] = {{"\xC2\xB0", 0}, {"d", 0}, {"D", 0}, {"\xE2\x80\xB2", 1}, {"''", 2},
               {"'", 1},        {"m", 1}, {"M", 1}, {"\xE2\x80\xB3", 2}, {"\"", 2},
               {"s", 2},        {"S", 2}, {":", -2}};
  for (const auto& m : marks) {
    if (text.substr(0, m.mark.size()) == m.mark) {
      text.remove_prefix(m.mark.size());
      return m.unit;
    }
  }
  return -1;
}

// "00" to "99", for writing two digits at a time.
struct Digit_Pairs {
  char text[200];
  constexpr Digit_Pairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr Digit_Pairs DIGIT_PAIRS;

// Write_Fixed for a magnitude below 2^53 whose fraction has no bits beyond
// 2^-60, which is every coordinate from 2^-8 up: the whole part as an
// integer, the fraction F / 2^60 with F exact in 64 bits; each decimal is
// the carry out of F * 10 (below 2^64), and what is left of F then rounds
// the last one, ties to even, as printf rounds the binary value. Null
// (nothing written) for any other value.
char* Write_Fixed_Short(char* out, double value, int decimals) {
  constexpr int FRACTION_BITS = 60;
  constexpr uint64_t ONE = uint64_t{1} << FRACTION_BITS;
  const double magnitude = std::fabs(value);
  if (!(magnitude < 0x1p53)) return nullptr;
  // Both parts fit a signed integer, whose conversions are single steps.
  const int64_t whole_part = static_cast<int64_t>(magnitude);
  const double scaled_fraction = (magnitude - static_cast<double>(whole_part)) * 0x1p60;
  const int64_t fraction_part = static_cast<int64_t>(scaled_fraction);
  if (static_cast<double>(fraction_part) != scaled_fraction) return nullptr;

  uint64_t whole = static_cast<uint64_t>(whole_part);
  uint64_t fraction = static_cast<uint64_t>(fraction_part);  // times ten stays below 2^64
  uint64_t decimal_digits = 0;  // the decimals as one integer, below 10^12
  uint64_t unit = 1;            // 10^decimals
  for (int i = 0; i < decimals; ++i) {
    fraction *= 10;
    decimal_digits = decimal_digits * 10 + (fraction >> FRACTION_BITS);
    fraction &= ONE - 1;
    unit *= 10;
  }
  const uint64_t last = decimals > 0 ? decimal_digits : whole;
  if (fraction > ONE / 2 || (fraction == ONE / 2 && last % 2 != 0)) {
    if (++decimal_digits == unit) {
      decimal_digits = 0;
      ++whole;
    }
  }
  // A value that rounds to zero is written without its sign.
  const bool minus = value < 0.0 && (whole != 0 || decimal_digits != 0);

  // Written from the last digit back, two at a time; a sign, 16 digits, the
  // point and the decimals fit.
  char text[32];
  char* const end = text + sizeof text;
  char* at = end;
  int left = decimals;
  for (; left >= 2; left -= 2, decimal_digits /= 100) {
    at -= 2;
    std::memcpy(at, DIGIT_PAIRS.text + 2 * (decimal_digits % 100), 2);
  }
  if (left == 1) *--at = static_cast<char>('0' + decimal_digits);
  if (decimals > 0) *--at = '.';
  for (; whole >= 100; whole /= 100) {
    at -= 2;
    std::memcpy(at, DIGIT_PAIRS.text + 2 * (whole % 100), 2);
  }
  if (whole >= 10) {
    at -= 2;
    std::memcpy(at, DIGIT_PAIRS.text + 2 * whole, 2);
  } else {
    *--at = static_cast<char>('0' + whole);
  }
  if (minus) *--at = '-';
  std::memcpy(out, at, static_cast<size_t>(end - at));
  return out + (end - at);
}

}  // namespace

size_t Split_Tokens(std::string_view line, std::string_view* tokens, size_t capacity) {
  size_t count = 0;
  size_t at = 0;
  for (;;) {
    while (at < line.size() && Is_Separator(line[at])) ++at;
    if (at == line.size()) return count;
    const size_t start = at;
    while (at < line.size() && !Is_Separator(line[at])) ++at;
    if (count == capacity) return capacity + 1;
    tokens[count++] = line.substr(start, at - start);
  }
}

bool Parse_Number(std::string_view token, double* value) {
  if (token.empty()) return false;
  const char* begin = token.data();
  const char* end = begin + token.size();
  if (*begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, *value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(*value);
}

bool Parse_Integer(std::string_view token, long* value) {
  if (token.empty()) return false;
  const char* begin = token.data();
  const char* end = begin + token.size();
  if (*begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, *value);
  return result.ec == std::errc() && result.ptr == end;
}

bool Parse_Angle(std::string_view token, double* degrees, Axis* axis) {
  *axis = Axis::Any;
  // A plain signed decimal ("-73.7307908"), the common case, in one call:
  // the reading below gives it the same value, sign times magnitude.
  if (!token.empty() && Is_Digit(token.back())) {
    const bool plus = token[0] == '+';
    const char* const begin = token.data() + (plus ? 1 : 0);
    const char* const end = token.data() + token.size();
    if (begin != end && (Is_Digit(*begin) || *begin == '.' || (*begin == '-' && !plus))) {
      const auto result = std::from_chars(begin, end, *degrees, std::chars_format::fixed);
      if (result.ec == std::errc() && result.ptr == end) return std::isfinite(*degrees);
    }
  }
  int sign = 1;
  int letter_sign = 1;
  bool has_letter = false;
  if (!token.empty() && Hemisphere_Letter(token.front(), axis, &letter_sign) &&
      token.size() > 1 && !std::isalpha(static_cast<unsigned char>(token[1]))) {
    has_letter = true;
    token.remove_prefix(1);
  } else if (!token.empty() && Hemisphere_Letter(token.back(), axis, &letter_sign)) {
    has_letter = true;
    token.remove_suffix(1);
  } else {
    *axis = Axis::Any;
  }
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
    sign = token[0] == '-' ? -1 : 1;
    token.remove_prefix(1);
  }
  // A signed value with a hemisphere letter is ambiguous.
  if (has_letter && sign < 0) return false;

  double parts[3] = {0.0, 0.0, 0.0};
  int next_unit = 0;
  while (!token.empty()) {
    if (next_unit > 2) return false;
    double value = 0.0;
    if (!Take_Unsigned(token, &value)) return false;
    int unit = token.empty() ? next_unit : Take_Mark(token);
    if (unit == -2) unit = next_unit;  // ':' separates in order
    if (unit < next_unit) return false;
    // Only the last part may have a fraction.
    if (unit > 0 && std::floor(parts[unit - 1]) != parts[unit - 1]) return false;
    parts[unit] = value;
    next_unit = unit + 1;
  }
  if (next_unit == 0) return false;
  if (!(parts[1] < 60.0) || !(parts[2] < 60.0)) return false;
  *degrees = sign * letter_sign * (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0);
  return std::isfinite(*degrees);
}

char* Write_Fixed(char* out, double value, int decimals) {
  decimals = std::clamp(decimals, 0, FIXED_DECIMALS_MAX);
  if (char* end = Write_Fixed_Short(out, value, decimals)) return end;
  // Any other value, however large or small, by the library's exact
  // formatting; FIXED_TEXT_MAX holds the longest.
  if (value == 0.0) value = 0.0;  // no "-0.000"
  char* const end = std::to_chars(out, out + FIXED_TEXT_MAX, value, std::chars_format::fixed,
                                  decimals).ptr;
  if (out[0] == '-' && std::all_of(out + 1, end, [](char c) { return c == '0' || c == '.'; })) {
    std::memmove(out, out + 1, static_cast<size_t>(end - out - 1));
    return end - 1;
  }
  return end;
}

void Append_Fixed(std::string& out, double value, int decimals) {
  char text[FIXED_TEXT_MAX];
  out.append(text, static_cast<size_t>(Write_Fixed(text, value, decimals) - text));
}

char* Write_DMS(char* out, double degrees, bool latitude, int decimals) {
  const char hemisphere = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
  double value = std::fabs(degrees);
  // Only angles of a few turns have degrees, minutes and seconds to write.
  if (!(value <= 1.0e6)) return Write_Fixed(out, degrees, decimals);
  decimals = std::clamp(decimals, 0, FIXED_DECIMALS_MAX);
  // Round once at the seconds' precision so that 59.9999" carries over.
  const double scale = std::pow(10.0, decimals);
  double total = std::round(value * 3600.0 * scale) / scale;
  const long whole_degrees = static_cast<long>(total / 3600.0);
  total -= whole_degrees * 3600.0;
  const long minutes = static_cast<long>(total / 60.0);
  const double seconds = total - minutes * 60.0;
  // Each to_chars of a long takes at most 20 characters.
  out = std::to_chars(out, out + 20, whole_degrees).ptr;
  *out++ = 'd';
  if (minutes < 10) *out++ = '0';
  out = std::to_chars(out, out + 20, minutes).ptr;
  *out++ = '\'';
  if (seconds < 10.0) *out++ = '0';
  out = Write_Fixed(out, seconds, decimals);
  *out++ = '"';
  *out++ = hemisphere;
  return out;
}

std::string To_Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace graticule::cli
