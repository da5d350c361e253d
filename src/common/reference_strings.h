// Bounded reading and writing of the letters and digit fields of the
// reference strings (GEOREF, British National Grid, MGRS), which callers
// exchange in records of STRING_RECORD_SIZE characters.
#pragma once

#include <cstddef>

namespace graticule {

constexpr size_t STRING_RECORD_SIZE = 21;

// Length of a string held in a string record, reading no byte past its
// twentieth character: a record without a terminator reads as if its last
// byte were one.
size_t Bounded_String_Length(const char* text);

// The upper-case form of an ASCII letter, or '\0' for any other character.
char Upper_Letter(char c);

// Writes value as exactly count decimal digits with leading zeros and no
// terminator. The caller keeps value within 0 to 10^count - 1; a negative
// value writes zeros and a larger one its low count digits, so exactly count
// characters are written whatever the value.
void Write_Digits(char* out, long value, int count);

// Reads count characters as a non-negative decimal number; false, with value
// untouched, when any of them is not a digit.
bool Read_Digits(const char* text, int count, long* value);

}  // namespace graticule
