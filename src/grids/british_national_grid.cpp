// British National Grid references over Transverse Mercator on the Airy
// ellipsoid. A reference is two letters naming a 500 km and a 100 km square,
// a blank, then 0 to 5 digits of easting and as many of northing within the
// 100 km square (metres, rounded to the precision's unit but never carried
// into the next square). The valid area is the box of grid coordinates, the
// list of letter pairs that lie over the islands, and a window of latitude
// 49.5 to 61.5 degrees and longitude -10 to 3.5 degrees. Strings are read
// from and written into 21-character records.
#include "grids/british_national_grid.h"

#include <cstddef>
#include <cstring>

#include "common/checks.h"
#include "common/reference_strings.h"
#include "common/rounding.h"
#include "grids/transverse_mercator.h"

namespace graticule {

namespace {

constexpr double MIN_LAT = 0.8639379797371932;    // 49.5 degrees
constexpr double MAX_LAT = 1.0733774899765127;    // 61.5 degrees
constexpr double MIN_LON = -0.17453292519943295;  // -10 degrees
constexpr double MAX_LON = 0.061086523819801536;  // 3.5 degrees
constexpr double MIN_EASTING = -133134.0;
constexpr double MAX_EASTING = 759961.0;
constexpr double MIN_NORTHING = -14829.0;
constexpr double MAX_NORTHING = 1257875.0;

constexpr int MAX_PRECISION = 5;
constexpr long POWERS_OF_TEN[MAX_PRECISION + 1] = {1, 10, 100, 1000, 10000, 100000};

// The 100 km squares, five rows of five from the south-west.
constexpr char LETTER_GRID[] = "VWXYZQRSTULMNOPFGHJKABCDE";
constexpr int LETTER_GRID_SIZE = 25;
// The 500 km squares, two columns from the grid's false origin northward.
constexpr char FIRST_LETTERS[] = "STNOHJ";
constexpr int FIRST_LETTER_COUNT = 6;

// A grid reference with its letters made upper-case.
struct Parsed_Reference {
  char first;
  char second;
  long easting;   // metres within the 100 km square
  long northing;  // metres within the 100 km square
};

// For each 500 km square that the area touches, the 100 km squares that lie
// outside it.
struct Area_Row {
  char first;
  const char* outside;
};
constexpr Area_Row AREA_ROWS[] = {
    {'H', "ABCDEFGHIJK"},
    {'J', "ABCDEFGHIJKNOPSTUXYZ"},
    {'N', "V"},
    {'O', "CDEJKOPTUYZ"},
    {'S', "AFL"},
    {'T', "DEJKOPTUXYZ"},
};

int Position(const char* letters, int count, char c) {
  for (int i = 0; i < count; ++i) {
    if (letters[i] == c) return i;
  }
  return -1;
}

// second is an upper-case letter, never the terminator that strchr would find.
bool In_Area(char first, char second) {
  for (const Area_Row& row : AREA_ROWS) {
    if (row.first == first) return std::strchr(row.outside, second) == nullptr;
  }
  return false;
}

bool In_Box(double easting, double northing) {
  return In_Range(easting, MIN_EASTING, MAX_EASTING) &&
         In_Range(northing, MIN_NORTHING, MAX_NORTHING);
}

// Precisions other than 0 to 5 count as the nearest of them, so that a
// reference never outgrows its record.
int Clamp_Precision(int32_t precision) {
  if (precision < 0) return 0;
  return precision > MAX_PRECISION ? MAX_PRECISION : precision;
}

// Round half to even to a whole metre, symmetric about zero: grid
// coordinates west and south of the false origin are negative.
long Round_Metre(double value) {
  return static_cast<long>(value < 0.0 ? -Round_Half_Even(-value) : Round_Half_Even(value));
}

bool Is_Blank(char c) { return c == ' '; }

uint32_t Parse_BNG_String(const char* text, Parsed_Reference* reference) {
  const size_t length = Bounded_String_Length(text);
  size_t i = 0;
  while (i < length && Is_Blank(text[i])) ++i;
  const size_t letters_start = i;
  while (i < length && Upper_Letter(text[i]) != '\0') ++i;
  if (i - letters_start != 2) return BNG_STRING_ERROR;
  reference->first = Upper_Letter(text[letters_start]);
  reference->second = Upper_Letter(text[letters_start + 1]);
  uint32_t error = In_Area(reference->first, reference->second) ? 0 : BNG_INVALID_AREA_ERROR;

  while (i < length && Is_Blank(text[i])) ++i;
  // One trailing blank is tolerated.
  const size_t end = length > 0 && Is_Blank(text[length - 1]) ? length - 1 : length;
  const size_t digits_start = i;
  long ignored = 0;
  if (i < end && !Read_Digits(text + i, static_cast<int>(end - i), &ignored)) {
    error |= BNG_STRING_ERROR;
  }
  if (error) return error;

  const size_t count = end > digits_start ? end - digits_start : 0;
  if (count % 2 != 0 || count > 2 * MAX_PRECISION) return BNG_STRING_ERROR;
  const int precision = static_cast<int>(count / 2);
  long easting = 0;
  long northing = 0;
  Read_Digits(text + digits_start, precision, &easting);
  Read_Digits(text + digits_start + precision, precision, &northing);
  reference->easting = easting * POWERS_OF_TEN[MAX_PRECISION - precision];
  reference->northing = northing * POWERS_OF_TEN[MAX_PRECISION - precision];
  return 0;
}

// One coordinate within the square as precision digits. It is rounded to the
// precision's unit but never carried into the next square.
void Format_Coordinate(long metres, int precision, char* out) {
  const long unit = POWERS_OF_TEN[precision];
  const double divisor = static_cast<double>(POWERS_OF_TEN[MAX_PRECISION - precision]);
  long value = static_cast<long>(Round_Half_Even(static_cast<double>(metres) / divisor));
  if (value >= unit) value = unit - 1;
  Write_Digits(out, value, precision);
}

// Letters, a blank and the digits: at most 13 characters and a terminator.
void Format_BNG_String(char first, char second, long easting, long northing, int32_t precision,
                       char* string) {
  const int digits = Clamp_Precision(precision);
  string[0] = first;
  string[1] = second;
  string[2] = ' ';
  Format_Coordinate(easting, digits, string + 3);
  Format_Coordinate(northing, digits, string + 3 + digits);
  string[3 + 2 * digits] = '\0';
}

// Grid coordinates of the south-west corner of the reference's cell.
uint32_t Grid_Coordinates(const Parsed_Reference& reference, double* easting, double* northing) {
  const int q = Position(FIRST_LETTERS, FIRST_LETTER_COUNT, reference.first);
  if (q < 0) return BNG_STRING_ERROR;
  const int p = Position(LETTER_GRID, LETTER_GRID_SIZE, reference.second);
  if (p < 0) return BNG_STRING_ERROR;
  *easting = (q % 2) * 500000.0 + (p % 5) * 100000.0 + static_cast<double>(reference.easting);
  *northing = (q / 2) * 500000.0 + (p / 5) * 100000.0 + static_cast<double>(reference.northing);
  return 0;
}

}  // namespace

namespace grids {

uint32_t Make_BNG(const char* ellipsoid_code, BNG* value) {
  BNG made;
  if (std::strncmp(ellipsoid_code, "AA", sizeof made.ellipsoid_code) != 0) {
    return BNG_ELLIPSOID_ERROR;
  }
  std::memcpy(made.ellipsoid_code, "AA", sizeof made.ellipsoid_code);
  // The grid's values pass every check of the projection.
  Make_Transverse_Mercator(BNG_SEMI_MAJOR_AXIS, BNG_FLATTENING, BNG_ORIGIN_LATITUDE,
                           BNG_CENTRAL_MERIDIAN, BNG_FALSE_EASTING, BNG_FALSE_NORTHING,
                           BNG_SCALE_FACTOR, &made.transverse_mercator);
  *value = made;
  return 0;
}

uint32_t BNG::Forward(double latitude, double longitude, int32_t precision, char* string) const {
  uint32_t error = 0;
  if (!In_Range(latitude, MIN_LAT, MAX_LAT)) error |= BNG_LAT_ERROR;
  if (!In_Range(longitude, MIN_LON, MAX_LON)) error |= BNG_LON_ERROR;
  if (error) return error;

  double easting = 0.0;
  double northing = 0.0;
  const uint32_t projection =
      transverse_mercator.Forward(latitude, longitude, &easting, &northing);
  if (projection & TRANMERC_LAT_ERROR) error |= BNG_LAT_ERROR;
  if (projection & TRANMERC_LON_ERROR) error |= BNG_LON_ERROR;
  if (error) return error;

  // Round-off just west or south of the false origin stays in the first square.
  if (-2.0 < easting && easting < 0.0) easting = 0.0;
  if (-2.0 < northing && northing < 0.0) northing = 0.0;
  if (!In_Box(easting, northing)) return BNG_INVALID_AREA_ERROR;
  return From_Transverse_Mercator(easting, northing, precision, string);
}

uint32_t BNG::Inverse(const char* string, double* latitude, double* longitude) const {
  Parsed_Reference reference{};
  uint32_t error = Parse_BNG_String(string, &reference);
  if (error) return error;
  double easting = 0.0;
  double northing = 0.0;
  error = Grid_Coordinates(reference, &easting, &northing);
  if (error) return error;
  if (!In_Box(easting, northing)) return BNG_INVALID_AREA_ERROR;

  double lat = 0.0;
  double lon = 0.0;
  // The distortion warning cannot concern a point inside the box and is ignored.
  const uint32_t projection = transverse_mercator.Inverse(easting, northing, &lat, &lon);
  if (projection & TRANMERC_EASTING_ERROR) error |= BNG_EASTING_ERROR;
  if (projection & TRANMERC_NORTHING_ERROR) error |= BNG_NORTHING_ERROR;
  if (error) return error;
  // Seven to eight degrees west of the central meridian the inverse series
  // leaves up to 2.4 mm, where the forward keeps to a tenth of one: one
  // step moves the point by what the inverse makes of the forward's miss.
  double e = 0.0;
  double n = 0.0;
  if ((transverse_mercator.Forward(lat, lon, &e, &n) & ~TRANMERC_LON_WARNING) == 0) {
    double lat_back = 0.0;
    double lon_back = 0.0;
    transverse_mercator.Inverse(e, n, &lat_back, &lon_back);
    lat += lat - lat_back;
    lon += lon - lon_back;
  }
  *latitude = lat;
  *longitude = lon;
  if (!In_Range(lat, MIN_LAT, MAX_LAT) || !In_Range(lon, MIN_LON, MAX_LON)) {
    error |= BNG_INVALID_AREA_ERROR;
  }
  return error;
}

uint32_t BNG::From_Transverse_Mercator(double easting, double northing, int32_t precision,
                                       char* string) const {
  uint32_t error = 0;
  if (!In_Range(easting, MIN_EASTING, MAX_EASTING)) error |= BNG_EASTING_ERROR;
  if (!In_Range(northing, MIN_NORTHING, MAX_NORTHING)) error |= BNG_NORTHING_ERROR;
  if (error) return error;

  // Inside the box both shifted coordinates are positive and every position
  // below lies within the letter grid.
  const long east = Round_Metre(easting) + 1000000;
  const long north = Round_Metre(northing) + 500000;
  const char first = LETTER_GRID[5 * (north / 500000) + east / 500000];
  const long east_in_square = east % 500000;
  const long north_in_square = north % 500000;
  const char second = LETTER_GRID[5 * (north_in_square / 100000) + east_in_square / 100000];
  if (!In_Area(first, second)) return BNG_INVALID_AREA_ERROR;
  Format_BNG_String(first, second, east_in_square % 100000, north_in_square % 100000, precision,
                    string);
  return 0;
}

uint32_t BNG::To_Transverse_Mercator(const char* string, double* easting,
                                     double* northing) const {
  Parsed_Reference reference{};
  const uint32_t error = Parse_BNG_String(string, &reference);
  if (error) return error;
  return Grid_Coordinates(reference, easting, northing);
}

}  // namespace grids

// The legacy wrappers below serve the one-caller-at-a-time module interface.

namespace {

grids::BNG legacy;

}  // namespace

uint32_t Set_BNG_Parameters(const char* ellipsoid_code) {
  const uint32_t error = grids::Make_BNG(ellipsoid_code, &legacy);
  if (error) return error;
  // Callers of this interface have found the grid's projection in the
  // Transverse Mercator module after setting the grid.
  Set_Transverse_Mercator_Parameters(BNG_SEMI_MAJOR_AXIS, BNG_FLATTENING, BNG_ORIGIN_LATITUDE,
                                     BNG_CENTRAL_MERIDIAN, BNG_FALSE_EASTING,
                                     BNG_FALSE_NORTHING, BNG_SCALE_FACTOR);
  return 0;
}

uint32_t Convert_Geodetic_To_BNG(double latitude, double longitude, int32_t precision,
                                 char* string) {
  return legacy.Forward(latitude, longitude, precision, string);
}

uint32_t Convert_BNG_To_Geodetic(const char* string, double* latitude, double* longitude) {
  return legacy.Inverse(string, latitude, longitude);
}

uint32_t Convert_Transverse_Mercator_To_BNG(double easting, double northing,
                                            int32_t precision, char* string) {
  return legacy.From_Transverse_Mercator(easting, northing, precision, string);
}

uint32_t Convert_BNG_To_Transverse_Mercator(const char* string, double* easting,
                                            double* northing) {
  return legacy.To_Transverse_Mercator(string, easting, northing);
}

}  // namespace graticule
