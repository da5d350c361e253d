#include "graticule/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace graticule::cli {

namespace {

bool Is_Separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// Hemisphere letter to its axis and sign; false for any other character.
bool Hemisphere_Letter(char c, Axis* axis, int* sign) {
  // The upper case of the C locale, which the tool runs in, without a call.
  if ('a' <= c && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  switch (c) {
    case 'N': *axis = Axis::Latitude; *sign = 1; return true;
    case 'S': *axis = Axis::Latitude; *sign = -1; return true;
    case 'E': *axis = Axis::Longitude; *sign = 1; return true;
    case 'W': *axis = Axis::Longitude; *sign = -1; return true;
  }
  return false;
}

bool Is_Digit(char c) { return '0' <= c && c <= '9'; }

// The common case of Take_Unsigned: digits, optionally a point and more
// digits, 15 digits at most. The digits as an integer and the power of ten
// are both exact doubles, so their quotient is the correctly rounded value,
// the one from_chars gives. False (nothing taken) for any other text.
bool Take_Short_Decimal(std::string_view& text, double* value) {
  static constexpr double POWERS_OF_TEN[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr size_t MAX_DIGITS = 15;
  uint64_t digits = 0;
  size_t i = 0;
  while (i < text.size() && i <= MAX_DIGITS && Is_Digit(text[i])) {
    digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
    ++i;
  }
  const size_t whole_count = i;
  if (whole_count == 0 || whole_count > MAX_DIGITS) return false;
  size_t fraction_count = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && whole_count + fraction_count <= MAX_DIGITS && Is_Digit(text[i])) {
      digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
      ++fraction_count;
      ++i;
    }
    // "5." and more digits than the limit go to from_chars.
    if (fraction_count == 0 || whole_count + fraction_count > MAX_DIGITS) return false;
  }
  if (i < text.size() && Is_Digit(text[i])) return false;
  *value = static_cast<double>(digits) / POWERS_OF_TEN[fraction_count];
  text.remove_prefix(i);
  return true;
}

// Takes an unsigned decimal number off the front of text.
bool Take_Unsigned(std::string_view& text, double* value) {
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
    return false;
  }
  if (Take_Short_Decimal(text, value)) return true;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), *value,
                                      std::chars_format::fixed);
  if (result.ec != std::errc()) return false;
  text.remove_prefix(static_cast<size_t>(result.ptr - text.data()));
  return std::isfinite(*value);
}

// Takes a degree, minute or second mark off the front of text; returns the
// unit it marks (0 degrees, 1 minutes, 2 seconds), or -1.
int Take_Mark(std::string_view& text) {
  static const struct {
    const char* mark;
    int unit;
  } marks[] = {{"\xC2\xB0", 0}, {"d", 0},  {"D", 0},  {"\xE2\x80\xB2", 1}, {"'", 1},
               {"m", 1},        {"M", 1},  {"\xE2\x80\xB3", 2}, {"\"", 2}, {"''", 2},
               {"s", 2},        {"S", 2},  {":", -2}};
  // Longest marks first where one is a prefix of another ("''" before "'").
  if (text.size() >= 2 && text[0] == '\'' && text[1] == '\'') {
    text.remove_prefix(2);
    return 2;
  }
  for (const auto& m : marks) {
    const size_t length = std::strlen(m.mark);
    if (text.size() >= length && text.compare(0, length, m.mark) == 0) {
      text.remove_prefix(length);
      return m.unit;
    }
  }
  return -1;
}

// The common case of Append_Fixed by integer arithmetic: |value| is an
// integer M times 2^-shift, so |value| * 10^decimals is exact in 128 bits and
// rounds half to even exactly as to_chars rounds the binary value. False
// (nothing appended) for what it does not cover: NaN, infinities, magnitudes
// from 2^53 on, values below 2^-64 apart from zero, more than 9 decimals.
bool Append_Fixed_Exact(std::string& out, double value, int decimals) {
  static constexpr uint64_t POWERS_OF_TEN[10] = {1,         10,         100,      1000,
                                                 10000,     100000,     1000000,  10000000,
                                                 100000000, 1000000000};
  if (!(decimals >= 0 && decimals <= 9)) return false;
  const double magnitude = std::fabs(value);
  if (!(magnitude < 9007199254740992.0)) return false;
  // The 53-bit integer mantissa and the binary exponent, read from the bits
  // (as frexp and ldexp would give them, without the calls): a normal
  // magnitude is (2^52 + fraction) * 2^(biased exponent - 1075).
  uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased_exponent = static_cast<int>(bits >> 52);
  // Below 2^-65 (subnormals among them) is left to to_chars.
  if (magnitude != 0.0 && biased_exponent < 958) return false;
  const uint64_t integer_mantissa =
      magnitude == 0.0 ? 0 : (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int shift = magnitude == 0.0 ? 0 : 1075 - biased_exponent;  // 0 < shift <= 117
  using Wide = unsigned __int128;
  const Wide scaled = static_cast<Wide>(integer_mantissa) * POWERS_OF_TEN[decimals];
  Wide rounded = scaled;
  if (shift > 0) {
    rounded = scaled >> shift;
    const Wide remainder = scaled - (rounded << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (remainder > half || (remainder == half && (rounded & 1) != 0)) ++rounded;
  }
  // Most values fit 64 bits: their digits are written from the last one
  // back, the point among them, with no 128-bit division.
  char buffer[48];
  if (rounded >> 64 == 0) {
    uint64_t digits = static_cast<uint64_t>(rounded);
    char* const end = buffer + sizeof buffer;
    char* begin = end;
    for (int i = 0; i < decimals; ++i) {
      *--begin = static_cast<char>('0' + digits % 10);
      digits /= 10;
    }
    if (decimals > 0) *--begin = '.';
    do {
      *--begin = static_cast<char>('0' + digits % 10);
      digits /= 10;
    } while (digits != 0);
    // A value that rounds to zero is written without its sign.
    if (value < 0.0 && rounded != 0) *--begin = '-';
    out.append(begin, static_cast<size_t>(end - begin));
    return true;
  }
  const uint64_t whole = static_cast<uint64_t>(rounded / POWERS_OF_TEN[decimals]);
  uint64_t fraction = static_cast<uint64_t>(rounded % POWERS_OF_TEN[decimals]);
  char* end = buffer;
  if (value < 0.0) *end++ = '-';
  end = std::to_chars(end, buffer + 24, whole).ptr;
  if (decimals > 0) {
    *end++ = '.';
    for (int i = decimals - 1; i >= 0; --i) {
      end[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    end += decimals;
  }
  out.append(buffer, static_cast<size_t>(end - buffer));
  return true;
}

}  // namespace

size_t Split_Tokens(std::string_view line, std::string_view* tokens, size_t capacity) {
  size_t count = 0;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Is_Separator(line[i])) ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    while (i < line.size() && !Is_Separator(line[i])) ++i;
    if (count == capacity) return capacity + 1;
    tokens[count++] = line.substr(start, i - start);
  }
  return count;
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

void Append_Fixed(std::string& out, double value, int decimals) {
  if (Append_Fixed_Exact(out, value, decimals)) return;
  char buffer[64];
  if (value == 0.0) value = 0.0;  // no "-0.000"
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                              decimals);
  if (result.ec != std::errc()) {
    out += "nan";
    return;
  }
  // Rounding can leave a negative zero such as "-0.000".
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  if (text.size() > 1 && text[0] == '-' &&
      text.find_first_not_of("-0.") == std::string_view::npos) {
    text.remove_prefix(1);
  }
  out.append(text.data(), text.size());
}

void Append_DMS(std::string& out, double degrees, bool latitude, int decimals) {
  const char hemisphere = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
  double value = std::fabs(degrees);
  // Only angles of a few turns have degrees, minutes and seconds to write.
  if (!(value <= 1.0e6)) {
    Append_Fixed(out, degrees, decimals);
    return;
  }
  // Round once at the seconds' precision so that 59.9999" carries over.
  const double scale = std::pow(10.0, decimals);
  double total = std::round(value * 3600.0 * scale) / scale;
  const long whole_degrees = static_cast<long>(total / 3600.0);
  total -= whole_degrees * 3600.0;
  const long minutes = static_cast<long>(total / 60.0);
  const double seconds = total - minutes * 60.0;
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, whole_degrees).ptr;
  out.append(buffer, end);
  out += 'd';
  if (minutes < 10) out += '0';
  end = std::to_chars(buffer, buffer + sizeof buffer, minutes).ptr;
  out.append(buffer, end);
  out += '\'';
  if (seconds < 10.0) out += '0';
  Append_Fixed(out, seconds, decimals);
  out += '"';
  out += hemisphere;
}

std::string To_Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace graticule::cli
