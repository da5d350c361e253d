#include "graticule/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace graticule::cli {

namespace {

constexpr uint64_t POWERS_OF_TEN_64[20] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000,
                                           10000000000000000000u};

// White space and commas; every other character sorts above ',', so most
// take one comparison.
bool Is_Separator(char c) {
  constexpr uint64_t SEPARATORS = (uint64_t{1} << ' ') | (uint64_t{1} << '\t') |
                                  (uint64_t{1} << ',') | (uint64_t{1} << '\r') |
                                  (uint64_t{1} << '\n');
  const auto code = static_cast<unsigned char>(c);
  return code <= ',' && ((SEPARATORS >> code) & 1) != 0;
}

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

// The last `count` (1 to 8) of the eight characters ending at `end` as the
// number they write, when all of them are digits; false otherwise. The
// characters before them count as zeros. The checks: each byte's high half
// is 3 and its low half at most 9 (adding 6 carries no byte over).
bool Last_Digits(const char* end, size_t count, uint64_t* value) {
  uint64_t bytes = 0;
  std::memcpy(&bytes, end - 8, sizeof bytes);  // the first character in the lowest byte
  constexpr uint64_t HIGH = 0xF0F0F0F0F0F0F0F0, ZEROS = 0x3030303030303030;
  if (count < 8) {
    const uint64_t before = (uint64_t{1} << (8 * (8 - count))) - 1;
    bytes = (bytes & ~before) | (ZEROS & before);
  }
  if ((bytes & HIGH) != ZEROS || ((bytes + 0x0606060606060606) & HIGH) != ZEROS) return false;
  // Pairs of digits, then pairs of pairs, by multiplications.
  bytes -= ZEROS;
  bytes = bytes * 10 + (bytes >> 8);
  constexpr uint64_t LOW_BYTES = 0x000000FF000000FF;
  *value = (((bytes & LOW_BYTES) * (100 + (uint64_t{1000000} << 32))) +
            (((bytes >> 16) & LOW_BYTES) * (1 + (uint64_t{10000} << 32)))) >>
           32;
  return true;
}

// The common case of Take_Unsigned: digits, optionally a point and more
// digits, 15 digits at most. The digits as an integer and the power of ten
// are both exact doubles, so their quotient is the correctly rounded value,
// the one from_chars gives. False (nothing taken) for any other text.
bool Take_Short_Decimal(std::string_view& text, double* value) {
  static constexpr double POWERS_OF_TEN[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr size_t MAX_DIGITS = 15;
  const char* at = text.data();
  const char* const end = at + text.size();
  uint64_t digits = 0;
  const char* const whole_begin = at;
  // A longer run wraps the integer around; it is refused below by its count.
  while (at != end && Is_Digit(*at)) digits = digits * 10 + static_cast<uint64_t>(*at++ - '0');
  const size_t whole_count = static_cast<size_t>(at - whole_begin);
  size_t fraction_count = 0;
  if (at != end && *at == '.') {
    const char* const fraction_begin = ++at;
    // A fraction that ends the text, of at most 8 digits, in one step.
    const size_t left = static_cast<size_t>(end - at);
    uint64_t last = 0;
    if (left >= 1 && left <= 8 && end - text.data() >= 8 && Last_Digits(end, left, &last)) {
      digits = digits * POWERS_OF_TEN_64[left] + last;
      at = end;
    }
    while (at != end && Is_Digit(*at)) digits = digits * 10 + static_cast<uint64_t>(*at++ - '0');
    fraction_count = static_cast<size_t>(at - fraction_begin);
    // "5." goes to from_chars.
    if (fraction_count == 0) return false;
  }
  if (whole_count == 0 || whole_count + fraction_count > MAX_DIGITS) return false;
  *value = static_cast<double>(digits) / POWERS_OF_TEN[fraction_count];
  text.remove_prefix(static_cast<size_t>(at - text.data()));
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


// Decimal digits of n (1 for 0), from its bit length.
int Digit_Count(uint64_t n) {
  const int approximate = ((64 - __builtin_clzll(n | 1)) * 1233) >> 12;  // 0 to 19
  return approximate - (n < POWERS_OF_TEN_64[approximate] ? 1 : 0) + 1;
}

// The eight digits of n < 10^8, leading zeros and all, at `out`: split in
// halves, then each half in pairs, then each pair in digits, all lanes at
// once (the multiplications by 10486 / 2^20 and 103 / 2^10 are exact
// divisions by 100 and 10 in that range).
void Write_Eight_Digits(char* out, uint64_t n) {
  uint64_t lanes = (n / 10000) | ((n % 10000) << 32);
  const uint64_t hundreds = ((lanes * 10486) >> 20) & 0x0000007F0000007F;
  lanes = hundreds | ((lanes - hundreds * 100) << 16);
  const uint64_t tens = ((lanes * 103) >> 10) & 0x000F000F000F000F;
  lanes = tens | ((lanes - tens * 10) << 8);
  lanes += 0x3030303030303030;
  std::memcpy(out, &lanes, sizeof lanes);
}

// n with `decimals` digits after the point, written back from `end`; returns
// the first character written.
char* Write_Digits_Back(char* end, uint64_t n, int decimals) {
  char* at = end;
  int left = decimals;
  for (; left >= 2; left -= 2) {
    at -= 2;
    std::memcpy(at, DIGIT_PAIRS.text + 2 * (n % 100), 2);
    n /= 100;
  }
  if (left == 1) {
    *--at = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (decimals > 0) *--at = '.';
  for (; n >= 100; n /= 100) {
    at -= 2;
    std::memcpy(at, DIGIT_PAIRS.text + 2 * (n % 100), 2);
  }
  if (n >= 10) {
    at -= 2;
    std::memcpy(at, DIGIT_PAIRS.text + 2 * n, 2);
  } else {
    *--at = static_cast<char>('0' + n);
  }
  return at;
}

// The common case of Write_Fixed by integer arithmetic: |value| is an
// integer M times 2^-shift, so |value| * 10^decimals is exact in 128 bits and
// rounds half to even exactly as to_chars rounds the binary value. Null
// (nothing written) for what it does not cover: NaN, infinities, magnitudes
// from 2^53 on, values below 2^-64 apart from zero, more than 9 decimals.
char* Write_Fixed_Exact(char* out, double value, int decimals) {
  if (!(decimals >= 0 && decimals <= 9)) return nullptr;
  const double magnitude = std::fabs(value);
  if (!(magnitude < 9007199254740992.0)) return nullptr;
  // The 53-bit integer mantissa and the binary exponent, read from the bits
  // (as frexp and ldexp would give them, without the calls): a normal
  // magnitude is (2^52 + fraction) * 2^(biased exponent - 1075).
  uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased_exponent = static_cast<int>(bits >> 52);
  // Below 2^-65 (subnormals among them) is left to to_chars.
  if (magnitude != 0.0 && biased_exponent < 958) return nullptr;
  const uint64_t integer_mantissa =
      magnitude == 0.0 ? 0 : (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int shift = magnitude == 0.0 ? 0 : 1075 - biased_exponent;  // 0 < shift <= 117
  using Wide = unsigned __int128;
  const Wide scaled = static_cast<Wide>(integer_mantissa) * POWERS_OF_TEN_64[decimals];
  Wide rounded = scaled;
  if (scaled >> 64 == 0 && shift > 0 && shift < 64) {
    // The same rounding in 64 bits, where the product fits them.
    const uint64_t narrow = static_cast<uint64_t>(scaled);
    uint64_t quotient = narrow >> shift;
    const uint64_t remainder = narrow - (quotient << shift);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
    rounded = quotient;
  } else if (shift > 0) {
    rounded = scaled >> shift;
    const Wide remainder = scaled - (rounded << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (remainder > half || (remainder == half && (rounded & 1) != 0)) ++rounded;
  }
  // Most values fit 64 bits: their length is known from their digits, and
  // they are written from the last digit back, with no 128-bit division.
  if (rounded >> 64 == 0) {
    const uint64_t digits = static_cast<uint64_t>(rounded);
    // A value that rounds to zero is written without its sign.
    const bool minus = value < 0.0 && digits != 0;
    const int count = std::max(Digit_Count(digits), decimals + 1);
    if (minus) *out++ = '-';
    if (count <= 16) {
      // All 16 digits, then the whole part and the fraction copied out of
      // them in fixed-size moves (the bytes beyond each part are scratch).
      char all[32] = {};
      Write_Eight_Digits(all, digits / 100000000);
      Write_Eight_Digits(all + 8, digits % 100000000);
      std::memcpy(out, all + 16 - count, 16);
      out += count - decimals;
      if (decimals > 0) {
        *out++ = '.';
        std::memcpy(out, all + 16 - decimals, 16);
        out += decimals;
      }
      return out;
    }
    char* const end = out + count + (decimals > 0 ? 1 : 0);
    Write_Digits_Back(end, digits, decimals);
    return end;
  }
  const uint64_t whole = static_cast<uint64_t>(rounded / POWERS_OF_TEN_64[decimals]);
  uint64_t fraction = static_cast<uint64_t>(rounded % POWERS_OF_TEN_64[decimals]);
  char* end = out;
  if (value < 0.0) *end++ = '-';
  end = std::to_chars(end, out + 24, whole).ptr;
  if (decimals > 0) {
    *end++ = '.';
    for (int i = decimals - 1; i >= 0; --i) {
      end[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    end += decimals;
  }
  return end;
}

}  // namespace

size_t Split_Tokens(std::string_view line, std::string_view* tokens, size_t capacity) {
  const char* at = line.data();
  const char* const end = at + line.size();
  size_t count = 0;
  for (;;) {
    while (at != end && Is_Separator(*at)) ++at;
    if (at == end) return count;
    const char* const start = at;
    // Eight characters at a time up to the first that sorts at or below
    // ',' (the lowest flagged byte is exact), which is a separator or '+'.
    while (end - at >= 8) {
      uint64_t bytes = 0;
      std::memcpy(&bytes, at, sizeof bytes);
      const uint64_t low = (bytes - 0x2D2D2D2D2D2D2D2D) & ~bytes & 0x8080808080808080;
      if (low == 0) {
        at += 8;
        continue;
      }
      at += __builtin_ctzll(low) / 8;
      if (Is_Separator(*at)) break;
      ++at;
    }
    while (at != end && !Is_Separator(*at)) ++at;
    if (count == capacity) return capacity + 1;
    tokens[count++] = std::string_view(start, static_cast<size_t>(at - start));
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
  // A plain signed decimal ("-73.7307908"), the common case, at once: with
  // no letter and no mark the general reading below gives sign * value.
  if (!token.empty() && Is_Digit(token.back())) {
    std::string_view rest = token;
    const bool negative = rest[0] == '-';
    if (negative || rest[0] == '+') rest.remove_prefix(1);
    double value = 0.0;
    if (Take_Short_Decimal(rest, &value) && rest.empty()) {
      *degrees = negative ? -value : value;
      return true;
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
  if (char* end = Write_Fixed_Exact(out, value, decimals)) return end;
  char buffer[FIXED_TEXT_MAX];
  if (value == 0.0) value = 0.0;  // no "-0.000"
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                              decimals);
  if (result.ec != std::errc()) {
    std::memcpy(out, "nan", 3);
    return out + 3;
  }
  // Rounding can leave a negative zero such as "-0.000".
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  if (text.size() > 1 && text[0] == '-' &&
      text.find_first_not_of("-0.") == std::string_view::npos) {
    text.remove_prefix(1);
  }
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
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
