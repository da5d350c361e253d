/*
 * Handles bounded text and fixed-width digit fields without allocating memory.
 */
#include "common/reference_strings.h"

namespace graticule {

size_t Bounded_String_Length(const char* text) {
  size_t length = 0;
  while (length < STRING_RECORD_SIZE - 1 && text[length] != '\0') ++length;
  return length;
}

char Upper_Letter(char c) {
  if (c >= 'A' && c <= 'Z') return c;
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return '\0';
}

void Write_Digits(char* out, long value, int count) {
  if (value < 0) value = 0;
  // Fills from the right, so 42 in five places becomes 00042.
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

bool Read_Digits(const char* text, int count, long* value) {
  long result = 0;
  for (int i = 0; i < count; ++i) {
    // A terminator is not a digit either, so a string shorter than count stops here before
    // anything past its end is read.
    if (text[i] < '0' || text[i] > '9') return false;
    result = result * 10 + (text[i] - '0');
  }
  *value = result;
  return true;
}

}  // namespace graticule
