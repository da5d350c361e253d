// GEOREF strings to and from geodetic latitude and longitude (radians) on any
// ellipsoid. The letters count 15 degree zones eastward from 180 W and
// northward from 90 S, then whole degrees within the zone, skipping I and O.
// The minute fields are rounded half to even to the precision's unit and may
// read 60; the inverse accepts 60 and returns the south-west corner of the
// cell that the string names. Strings live in 21-character records.
#include "grids/georef.h"

#include <cmath>
#include <cstddef>

#include "common/angles.h"
#include "common/checks.h"
#include "common/reference_strings.h"
#include "common/rounding.h"

namespace graticule {

namespace {

// Lifts a zone or degree just below a whole number, by round-off, onto it.
constexpr double WHOLE_NUMBER_TOLERANCE = 5e-7;
// Minutes written at the edge of the world (180 E, 90 N).
constexpr double LAST_MINUTES = 59.999;

constexpr int LETTER_COUNT = 4;
constexpr int MAX_PRECISION = 5;
constexpr size_t MIN_LENGTH = 4;
constexpr size_t MAX_LENGTH = 14;
constexpr long POWERS_OF_TEN[MAX_PRECISION + 1] = {1, 10, 100, 1000, 10000, 100000};

// The letter that stands for a zone or degree number: A to Z without I and O.
char Letter(int value) {
  if (value >= 8) ++value;
  if (value >= 14) ++value;
  return static_cast<char>('A' + value);
}

// The number that a letter stands for; -1 for I, O and non-letters.
int Letter_Value(char c) {
  const char letter = Upper_Letter(c);
  if (letter == '\0' || letter == 'I' || letter == 'O') return -1;
  int value = letter - 'A';
  if (letter > 'I') --value;
  if (letter > 'O') --value;
  return value;
}

// A zone number and the degrees and minutes within the zone, for an angle in
// degrees whose zones count from -origin (180 W or 90 S).
struct Zone_Part {
  int zone;
  int degrees;
  double minutes;
};

Zone_Part Split(double degrees, double origin) {
  Zone_Part part;
  part.zone = static_cast<int>(std::trunc((degrees + origin) / 15.0 + WHOLE_NUMBER_TOLERANCE));
  const double remainder = degrees - (15.0 * part.zone - origin);
  part.degrees = static_cast<int>(std::trunc(remainder + WHOLE_NUMBER_TOLERANCE));
  part.minutes = (remainder - part.degrees) * 60.0;
  return part;
}

// A minute field: precision digits of the minutes in the precision's unit,
// with a literal 0 after the tens of minutes at precision 1. Returns the
// number of characters written.
int Format_Minutes(double minutes, int precision, char* out) {
  if (precision == 0) return 0;
  const double divisor = static_cast<double>(POWERS_OF_TEN[MAX_PRECISION - precision]);
  if (minutes == 60.0) minutes = LAST_MINUTES;
  const long value = static_cast<long>(Round_Half_Even(minutes * 1000.0 / divisor));
  Write_Digits(out, value, precision);
  if (precision != 1) return precision;
  out[1] = '0';
  return 2;
}

// Reads a minute field of count digits; false unless every character is a
// digit and the minutes do not exceed 60.
bool Read_Minutes(const char* text, int count, double* minutes) {
  long digits = 0;
  if (!Read_Digits(text, count, &digits)) return false;
  const long scale = count > 2 ? POWERS_OF_TEN[count - 2] : 1;
  if (digits > 60 * scale) return false;
  *minutes = static_cast<double>(digits) / static_cast<double>(scale);
  return true;
}

}  // namespace

uint32_t Convert_Geodetic_To_GEOREF(double latitude, double longitude, int32_t precision,
                                    char* string) {
  const double lat_degrees = latitude * RAD_TO_DEG;
  double lon_degrees = longitude * RAD_TO_DEG;
  uint32_t error = 0;
  if (!In_Range(lat_degrees, -90.0, 90.0)) error |= GEOREF_LAT_ERROR;
  if (!In_Range(lon_degrees, -180.0, 360.0)) error |= GEOREF_LON_ERROR;
  if (!(0 <= precision && precision <= MAX_PRECISION)) error |= GEOREF_PRECISION_ERROR;
  if (error) return error;
  if (lon_degrees > 180.0) lon_degrees -= 360.0;

  // Within the checked ranges the zones are 0 to 24 and 0 to 12 and the
  // degrees 0 to 14, so every letter below is one of A to Z or the one past
  // Z that the edge of the world replaces.
  Zone_Part lon = Split(lon_degrees, 180.0);
  Zone_Part lat = Split(lat_degrees, 90.0);
  char letters[LETTER_COUNT] = {Letter(lon.zone), Letter(lat.zone), Letter(lon.degrees),
                                Letter(lat.degrees)};
  if (letters[0] > 'Z') {
    letters[0] = 'Z';
    letters[2] = 'Q';
    lon.minutes = LAST_MINUTES;
  }
  if (letters[1] > 'M') {
    letters[1] = 'M';
    letters[3] = 'Q';
    lat.minutes = LAST_MINUTES;
  }

  for (int i = 0; i < LETTER_COUNT; ++i) string[i] = letters[i];
  int length = LETTER_COUNT;
  length += Format_Minutes(lon.minutes, precision, string + length);
  length += Format_Minutes(lat.minutes, precision, string + length);
  string[length] = '\0';
  return 0;
}

uint32_t Convert_GEOREF_To_Geodetic(const char* string, double* latitude, double* longitude) {
  const size_t length = Bounded_String_Length(string);
  if (length % 2 != 0 || length < MIN_LENGTH || length > MAX_LENGTH) return GEOREF_STR_ERROR;

  // Positions 1 and 3 are longitude letters, 2 and 4 latitude letters.
  const int lon_zone = Letter_Value(string[0]);
  const int lat_zone = Letter_Value(string[1]);
  const int lon_degree = Letter_Value(string[2]);
  const int lat_degree = Letter_Value(string[3]);
  uint32_t error = 0;
  if (!(0 <= lon_zone && lon_zone <= 23) || !(0 <= lon_degree && lon_degree <= 14)) {
    error |= GEOREF_STR_LON_ERROR;
  }
  if (!(0 <= lat_zone && lat_zone <= 11) || !(0 <= lat_degree && lat_degree <= 14)) {
    error |= GEOREF_STR_LAT_ERROR;
  }
  if (error) return error;

  const int digits = static_cast<int>(length - MIN_LENGTH) / 2;
  double lon_minutes = 0.0;
  double lat_minutes = 0.0;
  if (!Read_Minutes(string + MIN_LENGTH, digits, &lon_minutes)) return GEOREF_STR_LON_MIN_ERROR;
  if (!Read_Minutes(string + MIN_LENGTH + digits, digits, &lat_minutes)) {
    return GEOREF_STR_LAT_MIN_ERROR;
  }
  *latitude = (15.0 * lat_zone + lat_degree + lat_minutes / 60.0 - 90.0) * DEG_TO_RAD;
  *longitude = (15.0 * lon_zone + lon_degree + lon_minutes / 60.0 - 180.0) * DEG_TO_RAD;
  return 0;
}

}  // namespace graticule
