// Reading and writing the converter's numbers and angles: locale-free,
// exact, and strict (a token is a number only if all of it is).
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace graticule::cli {

// Splits a line at white space and commas into at most `capacity` tokens;
// returns the number found, or capacity + 1 when there are more.
size_t Split_Tokens(std::string_view line, std::string_view* tokens, size_t capacity);

// A whole token as a finite decimal number.
bool Parse_Number(std::string_view token, double* value);
// A whole token as an integer.
bool Parse_Integer(std::string_view token, long* value);

enum class Axis { Latitude, Longitude, Any };

// An angle in degrees: decimal ("-40.446"), or degrees, minutes and seconds
// ("40d26'46\"N", "40:26:46N", "40°26'46.5\"", "W79d58m56s"), with an optional
// hemisphere letter before or after. `axis` receives the axis its letter
// names (Any when none). Minutes and seconds must be below 60.
bool Parse_Angle(std::string_view token, double* degrees, Axis* axis);

// Fixed-point text with the given number of decimals (0 to
// FIXED_DECIMALS_MAX; others are taken as the nearest), as printf's "%.*f"
// writes it for every finite value, except that a value that rounds to zero
// has no sign; appended to out.
void Append_Fixed(std::string& out, double value, int decimals);

// Fixed-point text, and degrees, minutes and seconds ("40d26'46.123\"N")
// with seconds to `decimals`, written at `out`, which has room for the most
// either writes; each returns the end of its text.
constexpr int FIXED_DECIMALS_MAX = 12;
// A sign, the 309 digits of the largest double, the point and the decimals.
constexpr size_t FIXED_TEXT_MAX =
    1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + FIXED_DECIMALS_MAX;
constexpr size_t DMS_TEXT_MAX = FIXED_TEXT_MAX;
char* Write_Fixed(char* out, double value, int decimals);
char* Write_DMS(char* out, double degrees, bool latitude, int decimals);

// Lower-case copy.
std::string To_Lower(std::string_view text);

}  // namespace graticule::cli
