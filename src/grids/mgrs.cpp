// Military Grid Reference System strings to and from UTM, UPS and geodetic
// coordinates (radians, metres). A string is a two-digit zone (absent over
// the polar caps), a latitude band letter, a column and a row letter naming
// a 100 km square, and 0 to 5 digit pairs of easting and northing within it.
// Between 80 degrees south and 84 degrees north the squares are lettered from
// UTM coordinates, beyond from UPS coordinates. The row letters follow one
// of two schemes, chosen by the ellipsoid code; the older ellipsoids of a few
// codes use rows shifted by 500 km. Coordinates are rounded half to even to
// the precision before lettering, so a string always names the square its
// digits belong to.
#include "grids/mgrs.h"

#include <cmath>
#include <cstdint>

#include "common/angles.h"
#include "common/checks.h"
#include "common/rounding.h"

namespace graticule {

namespace {

// Letter indices into "ABCDEFGHIJKLMNOPQRSTUVWXYZ".
constexpr int32_t LETTER_A = 0;
constexpr int32_t LETTER_B = 1;
constexpr int32_t LETTER_C = 2;
constexpr int32_t LETTER_D = 3;
constexpr int32_t LETTER_E = 4;
constexpr int32_t LETTER_H = 7;
constexpr int32_t LETTER_I = 8;
constexpr int32_t LETTER_J = 9;
constexpr int32_t LETTER_L = 11;
constexpr int32_t LETTER_M = 12;
constexpr int32_t LETTER_N = 13;
constexpr int32_t LETTER_O = 14;
constexpr int32_t LETTER_P = 15;
constexpr int32_t LETTER_R = 17;
constexpr int32_t LETTER_S = 18;
constexpr int32_t LETTER_U = 20;
constexpr int32_t LETTER_V = 21;
constexpr int32_t LETTER_W = 22;
constexpr int32_t LETTER_X = 23;
constexpr int32_t LETTER_Y = 24;
constexpr int32_t LETTER_Z = 25;

constexpr double SQUARE_SIZE = 100000.0;
constexpr double ROW_CYCLE = 2000000.0;  // the row letters repeat every 2,000 km
constexpr double MIN_UTM_EASTING = 100000.0;
constexpr double MAX_UTM_EASTING = 900000.0;
constexpr double MAX_UTM_NORTHING = 10000000.0;
constexpr double MAX_UPS_GRID = 4000000.0;
constexpr double UPS_ORIGIN = 2000000.0;
constexpr int32_t MAX_PRECISION = 5;
constexpr double POWERS_OF_TEN[MAX_PRECISION + 1] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};

constexpr double RADIANS_TO_DEGREES = 57.29577951308232;
constexpr double MIN_UTM_LAT = -1.3962634015954636;  // -80 degrees; also the first band's origin
constexpr double MAX_UTM_LAT = 1.4660765716752369;   // 84 degrees
constexpr double BAND_HEIGHT = 0.13962634015954636;  // 8 degrees
// Band V in zone 31, where the zone-32 exception starts: 56 to 64 degrees.
constexpr double MIN_ZONE_32_LAT = 0.9773843811168246;
constexpr double MAX_ZONE_32_LAT = 1.117010721276371;

// One latitude band: its letter, the smallest UTM northing of the band in its
// hemisphere, and its limits in degrees.
struct Band_Row {
  int32_t letter;
  double min_northing;
  double north_degrees;
  double south_degrees;
};

constexpr Band_Row BANDS[20] = {
    {'C' - 'A', 1100000.0, -72.0, -80.5},
    {'D' - 'A', 2000000.0, -64.0, -72.0},
    {'E' - 'A', 2800000.0, -56.0, -64.0},
    {'F' - 'A', 3700000.0, -48.0, -56.0},
    {'G' - 'A', 4600000.0, -40.0, -48.0},
    {'H' - 'A', 5500000.0, -32.0, -40.0},
    {'J' - 'A', 6400000.0, -24.0, -32.0},
    {'K' - 'A', 7300000.0, -16.0, -24.0},
    {'L' - 'A', 8200000.0, -8.0, -16.0},
    {'M' - 'A', 9100000.0, 0.0, -8.0},
    {'N' - 'A', 0.0, 8.0, 0.0},
    {'P' - 'A', 800000.0, 16.0, 8.0},
    {'Q' - 'A', 1700000.0, 24.0, 16.0},
    {'R' - 'A', 2600000.0, 32.0, 24.0},
    {'S' - 'A', 3500000.0, 40.0, 32.0},
    {'T' - 'A', 4400000.0, 48.0, 40.0},
    {'U' - 'A', 5300000.0, 56.0, 48.0},
    {'V' - 'A', 6200000.0, 64.0, 56.0},
    {'W' - 'A', 7000000.0, 72.0, 64.0},
    {'X' - 'A', 7900000.0, 84.5, 72.0},
};
constexpr int32_t BAND_M_ROW = 9;
constexpr int32_t BAND_N_ROW = 10;
constexpr int32_t BAND_V_ROW = 17;
constexpr int32_t BAND_X_ROW = 19;

// One polar band: its letter, its column letters, its last row letter and
// the UPS coordinates of the south-west corner of its first square.
struct Polar_Row {
  int32_t band;
  int32_t first_column;
  int32_t last_column;
  int32_t last_row;
  double false_easting;
  double false_northing;
};

constexpr Polar_Row POLAR_BANDS[4] = {
    {LETTER_A, LETTER_J, LETTER_Z, LETTER_Z, 800000.0, 800000.0},
    {LETTER_B, LETTER_A, LETTER_R, LETTER_Z, 2000000.0, 800000.0},
    {LETTER_Y, LETTER_J, LETTER_Z, LETTER_P, 800000.0, 1300000.0},
    {LETTER_Z, LETTER_A, LETTER_J, LETTER_P, 2000000.0, 1300000.0},
};

// The column range and row offset of a zone's set (zone mod 6).
struct Zone_Set {
  int32_t first_column;
  int32_t last_column;
  double row_offset;
};

// A string taken apart; letters are indices, easting and northing the
// metres within the square.
struct MGRS_Parts {
  int32_t zone = 0;
  int32_t letters[3] = {0, 0, 0};
  double easting = 0.0;
  double northing = 0.0;
  int32_t precision = 0;
};

bool Is_Shifted_Scheme(const char* code) {
  static const char* const SHIFTED_CODES[] = {"CC", "CD", "BR", "BN"};
  for (const char* shifted : SHIFTED_CODES) {
    if (code[0] == shifted[0] && code[1] == shifted[1] && code[2] == '\0') return true;
  }
  return false;
}

Zone_Set Zone_Set_Values(int32_t zone, bool shifted_rows) {
  int32_t set = zone % 6;
  if (set == 0) set = 6;
  Zone_Set values{};
  switch (set % 3) {
    case 1:
      values.first_column = LETTER_A;
      values.last_column = LETTER_H;
      break;
    case 2:
      values.first_column = LETTER_J;
      values.last_column = LETTER_R;
      break;
    default:
      values.first_column = LETTER_S;
      values.last_column = LETTER_Z;
      break;
  }
  const bool even = set % 2 == 0;
  if (shifted_rows) {
    values.row_offset = even ? 500000.0 : 1000000.0;
  } else {
    values.row_offset = even ? 1500000.0 : 0.0;
  }
  return values;
}

// Band table row of a band letter; -1 for A, B, Y, Z and anything else.
int32_t Band_Row_Of_Letter(int32_t letter) {
  if (LETTER_C <= letter && letter <= LETTER_H) return letter - 2;
  if (LETTER_J <= letter && letter <= LETTER_N) return letter - 3;
  if (LETTER_P <= letter && letter <= LETTER_X) return letter - 4;
  return -1;
}

// Band table row of a latitude; -1 outside the bands (and for NaN).
int32_t Band_Row_Of_Latitude(double latitude) {
  const double degrees = latitude * RADIANS_TO_DEGREES;
  if (72.0 <= degrees && degrees < 84.5) return BAND_X_ROW;
  if (-80.5 < degrees && degrees < 72.0) {
    return static_cast<int32_t>((latitude - MIN_UTM_LAT) / BAND_HEIGHT + 1e-12);
  }
  return -1;
}

// Polar table row of a band letter; -1 for the other letters.
int32_t Polar_Row_Of_Letter(int32_t letter) {
  if (letter == LETTER_A || letter == LETTER_B) return letter;
  if (letter == LETTER_Y || letter == LETTER_Z) return letter - 22;
  return -1;
}

bool Polar_Column_Valid(const Polar_Row& row, int32_t column) {
  if (column < row.first_column || column > row.last_column) return false;
  return column != LETTER_D && column != LETTER_E && column != LETTER_I && column != LETTER_M &&
         column != LETTER_N && column != LETTER_O && column != LETTER_V && column != LETTER_W;
}

bool Polar_Row_Letter_Valid(const Polar_Row& row, int32_t letter) {
  return 0 <= letter && letter <= row.last_row && letter != LETTER_I && letter != LETTER_O;
}

// Row letter of a UPS northing in a polar band. Squares are counted with
// floor, so that a point south of the band's first square does not truncate
// into it.
int32_t Polar_Row_Letter_Of(const Polar_Row& polar, double northing) {
  int32_t row = static_cast<int32_t>(std::floor((northing - polar.false_northing) / SQUARE_SIZE));
  if (row > LETTER_H) ++row;
  if (row > LETTER_N) ++row;
  return row;
}

// Column letter of a UPS easting in a polar band, counted like the rows.
int32_t Polar_Column_Letter_Of(const Polar_Row& polar, double easting) {
  int32_t column = polar.first_column +
                   static_cast<int32_t>(std::floor((easting - polar.false_easting) / SQUARE_SIZE));
  if (polar.false_easting < UPS_ORIGIN) {
    if (column > LETTER_L) column += 3;
    if (column > LETTER_U) column += 2;
  } else {
    if (column > LETTER_C) column += 2;
    if (column > LETTER_H) column += 1;
    if (column > LETTER_L) column += 3;
  }
  return column;
}

// Rounds half to even to the precision's unit, 10^(5 - precision) metres.
double Round_To_Precision(double value, int32_t precision) {
  const double unit = POWERS_OF_TEN[MAX_PRECISION - precision];
  return Round_Half_Even(value / unit) * unit;
}

// std::fmod(x, y), which for the whole metres of a rounded grid coordinate
// and a square or row cycle is the integer remainder, exact either way; the
// integer one is many times cheaper. Zero, fractions, NaN and the rest take
// std::fmod.
double Remainder(double x, double y) {
  constexpr double WHOLE_LIMIT = 9007199254740992.0;  // 2^53
  if (x > 0.0 && x < WHOLE_LIMIT && y > 0.0 && y < WHOLE_LIMIT) {
    const int64_t whole_x = static_cast<int64_t>(x);
    const int64_t whole_y = static_cast<int64_t>(y);
    if (static_cast<double>(whole_x) == x && static_cast<double>(whole_y) == y) {
      return static_cast<double>(whole_x % whole_y);
    }
  }
  return std::fmod(x, y);
}

// The character at a position of a string buffer; the end of the buffer
// reads as a terminator.
char At(const char* text, int32_t position) {
  return position < MGRS_STRING_SIZE ? text[position] : '\0';
}

bool Is_Digit(char c) { return '0' <= c && c <= '9'; }
bool Is_Letter(char c) { return ('A' <= c && c <= 'Z') || ('a' <= c && c <= 'z'); }

int32_t Skip_Spaces(const char* text) {
  int32_t position = 0;
  while (At(text, position) == ' ') ++position;
  return position;
}

// Length of the run of characters of one kind starting at a position.
int32_t Run_Length(const char* text, int32_t start, bool (*kind)(char)) {
  int32_t position = start;
  while (kind(At(text, position))) ++position;
  return position - start;
}

int32_t Decimal_Value(const char* text, int32_t start, int32_t count) {
  int32_t value = 0;
  for (int32_t i = 0; i < count; ++i) value = value * 10 + (text[start + i] - '0');
  return value;
}

// Reads blanks, 0 to 2 zone digits, 3 letters and an even number of up to
// 10 digits; anything after the digits is ignored. Every failure is
// MGRS_STRING_ERROR; parsing goes on past a failed group.
uint32_t Parse_MGRS_String(const char* text, MGRS_Parts* parts) {
  uint32_t error = 0;
  int32_t position = Skip_Spaces(text);

  const int32_t zone_digits = Run_Length(text, position, Is_Digit);
  if (zone_digits > 2) {
    error |= MGRS_STRING_ERROR;
  } else if (zone_digits > 0) {
    parts->zone = Decimal_Value(text, position, zone_digits);
    if (parts->zone < 1 || parts->zone > 60) error |= MGRS_STRING_ERROR;
  }
  position += zone_digits;

  const int32_t letter_count = Run_Length(text, position, Is_Letter);
  if (letter_count == 3) {
    for (int32_t i = 0; i < 3; ++i) {
      char c = text[position + i];
      if (c >= 'a') c = static_cast<char>(c - 'a' + 'A');
      parts->letters[i] = c - 'A';
      if (parts->letters[i] == LETTER_I || parts->letters[i] == LETTER_O) {
        error |= MGRS_STRING_ERROR;
      }
    }
  } else {
    error |= MGRS_STRING_ERROR;
  }
  position += letter_count;

  const int32_t digit_count = Run_Length(text, position, Is_Digit);
  if (digit_count % 2 != 0 || digit_count > 2 * MAX_PRECISION) return error | MGRS_STRING_ERROR;
  const int32_t precision = digit_count / 2;
  const double unit = POWERS_OF_TEN[MAX_PRECISION - precision];
  parts->precision = precision;
  parts->easting = Decimal_Value(text, position, precision) * unit;
  parts->northing = Decimal_Value(text, position + precision, precision) * unit;
  return error;
}

// Writes the zone (none when 0), the three letters and the digits of the
// easting and northing within their square, truncated to the precision.
void Format_MGRS_String(int32_t zone, const int32_t letters[3], double easting, double northing,
                        int32_t precision, char* text) {
  int32_t position = 0;
  if (zone != 0) {
    text[position++] = static_cast<char>('0' + zone / 10);
    text[position++] = static_cast<char>('0' + zone % 10);
  }
  for (int32_t i = 0; i < 3; ++i) text[position++] = static_cast<char>('A' + letters[i]);
  const double unit = POWERS_OF_TEN[MAX_PRECISION - precision];
  const double coordinates[2] = {easting, northing};
  for (const double coordinate : coordinates) {
    int32_t digits = static_cast<int32_t>(Remainder(coordinate, SQUARE_SIZE) / unit);
    for (int32_t i = precision - 1; i >= 0; --i) {
      text[position + i] = static_cast<char>('0' + digits % 10);
      digits /= 10;
    }
    position += precision;
  }
  text[position] = '\0';
}

// Letters a UTM point whose latitude is known. The precision must be valid.
uint32_t Build_MGRS_From_UTM(bool shifted_rows, int32_t zone, double latitude, double easting,
                             double northing, int32_t precision, char* text) {
  // The callers pass checked coordinates; no other value may become a letter.
  uint32_t error = 0;
  if (!In_Range(easting, MIN_UTM_EASTING, MAX_UTM_EASTING)) error |= MGRS_EASTING_ERROR;
  if (!In_Range(northing, 0.0, MAX_UTM_NORTHING)) error |= MGRS_NORTHING_ERROR;
  if (error) return error;

  double e = Round_To_Precision(easting, precision);
  double n = Round_To_Precision(northing, precision);
  const Zone_Set set = Zone_Set_Values(zone, shifted_rows);
  int32_t band = Band_Row_Of_Latitude(latitude);
  if (band < 0) return MGRS_LAT_ERROR;

  // The top of the easting and northing windows and the zone-32 edge of
  // band V in zone 31 have no square of their own: they are lettered and
  // written as the last metre of the square below or to the west.
  if (e >= MAX_UTM_EASTING) e = MAX_UTM_EASTING - 1.0;
  if (band == BAND_V_ROW && zone == 31 && e == 500000.0) e = 499999.0;
  if (n >= MAX_UTM_NORTHING) {
    n = MAX_UTM_NORTHING - 1.0;
    // That metre lies south of the equator, in band M, even when the point
    // came from the equator itself.
    if (band == BAND_N_ROW) band = BAND_M_ROW;
  }

  double g_row = Remainder(n, ROW_CYCLE) - set.row_offset;
  if (g_row < 0.0) g_row += ROW_CYCLE;
  int32_t row = static_cast<int32_t>(g_row / SQUARE_SIZE);
  if (row > LETTER_H) ++row;
  if (row > LETTER_N) ++row;

  int32_t column = set.first_column + static_cast<int32_t>(e / SQUARE_SIZE) - 1;
  if (set.first_column == LETTER_J && column > LETTER_N) ++column;

  const int32_t letters[3] = {BANDS[band].letter, column, row};
  Format_MGRS_String(zone, letters, e, n, precision, text);
  return 0;
}

// The UTM inverse that decoding a string runs to check the band: whether it
// ran and succeeded, and the latitude and longitude it gave.
struct Band_Check {
  bool succeeded = false;
  double latitude = 0.0;
  double longitude = 0.0;
};

// MGRS::To_UTM, recording its UTM inverse in `check`.
uint32_t Decode_MGRS_To_UTM(const grids::UTM& utm, bool shifted_rows, const char* mgrs,
                            int32_t* zone, char* hemisphere, double* easting, double* northing,
                            Band_Check* check) {
  MGRS_Parts parts;
  if ((Parse_MGRS_String(mgrs, &parts) & MGRS_STRING_ERROR) || parts.zone == 0) {
    return MGRS_STRING_ERROR;
  }
  const int32_t band_letter = parts.letters[0];
  const int32_t column = parts.letters[1];
  const int32_t row = parts.letters[2];
  const int32_t band = Band_Row_Of_Letter(band_letter);
  if (band < 0) return MGRS_STRING_ERROR;
  if (band == BAND_X_ROW && (parts.zone == 32 || parts.zone == 34 || parts.zone == 36)) {
    return MGRS_STRING_ERROR;
  }
  const char hemi = band_letter < LETTER_N ? 'S' : 'N';
  const Zone_Set set = Zone_Set_Values(parts.zone, shifted_rows);
  if (column < set.first_column || column > set.last_column || row > LETTER_V) {
    return MGRS_STRING_ERROR;
  }

  // South-west corner of the square: the row letter gives the northing
  // within the 2,000 km cycle, the band's minimum northing the cycle.
  double row_northing = row * SQUARE_SIZE + set.row_offset;
  double column_easting = (column - set.first_column + 1) * SQUARE_SIZE;
  if (set.first_column == LETTER_J && column > LETTER_O) column_easting -= SQUARE_SIZE;
  if (row > LETTER_O) row_northing -= SQUARE_SIZE;
  if (row > LETTER_I) row_northing -= SQUARE_SIZE;
  if (row_northing >= ROW_CYCLE) row_northing -= ROW_CYCLE;
  const double min_northing = BANDS[band].min_northing;
  row_northing -= Remainder(min_northing, ROW_CYCLE);
  if (row_northing < 0.0) row_northing += ROW_CYCLE;
  row_northing += min_northing;

  const double e = column_easting + parts.easting;
  const double n = row_northing + parts.northing;
  *zone = parts.zone;
  *hemisphere = hemi;
  *easting = e;
  *northing = n;

  // A row letter that does not occur in the band can put the point beyond
  // the hemisphere's northings, where the band certainly is not.
  if (!In_Range(n, 0.0, MAX_UTM_NORTHING)) return MGRS_BAND_ERROR;

  double latitude = 0.0;
  double longitude = 0.0;
  const uint32_t error = utm.Inverse(parts.zone, hemi, e, n, &latitude, &longitude);
  if (error) return error;
  *check = {true, latitude, longitude};

  // The point of a coarse string may lie a little beyond its band.
  const double tolerance = ONE_DEGREE / POWERS_OF_TEN[parts.precision];
  const double south = BANDS[band].south_degrees * DEG_TO_RAD - tolerance;
  const double north = BANDS[band].north_degrees * DEG_TO_RAD + tolerance;
  if (!In_Range(latitude, south, north)) return MGRS_BAND_ERROR;
  return 0;
}

// The result of the UTM or UPS inverse under a decoded string. Either one
// refuses a point outside its window without writing it, which on an
// ellipsoid far from the earth's size can happen to any square: such a
// string names no point, and is reported as invalid.
uint32_t Grid_To_Geodetic(uint32_t bits, double lat, double lon, double* latitude,
                          double* longitude) {
  if (std::isnan(lat) || std::isnan(lon)) return bits | MGRS_STRING_ERROR;
  *latitude = lat;
  *longitude = lon;
  return bits;
}

}  // namespace

namespace grids {

uint32_t Make_MGRS(double a, double f, const char* ellipsoid_code, MGRS* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= MGRS_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= MGRS_INV_F_ERROR;
  if (error) return error;
  MGRS made;
  made.a = a;
  made.f = f;
  // Codes are two letters; a longer one is kept to its first two.
  char code[3] = {'\0', '\0', '\0'};
  for (int32_t i = 0; i < 2 && ellipsoid_code != nullptr && ellipsoid_code[i] != '\0'; ++i) {
    code[i] = ellipsoid_code[i];
  }
  for (int32_t i = 0; i < 3; ++i) made.ellipsoid_code[i] = code[i];
  made.shifted_rows = Is_Shifted_Scheme(made.ellipsoid_code);
  // Their checks of a and f are those above, so neither refuses.
  Make_UTM(a, f, 0, &made.utm);
  Make_UPS(a, f, &made.ups);
  *value = made;
  return 0;
}

uint32_t MGRS::From_UTM(int32_t zone, char hemisphere, double easting, double northing,
                        int32_t precision, char* mgrs) const {
  uint32_t error = 0;
  if (zone < 1 || zone > 60) error |= MGRS_ZONE_ERROR;
  if (hemisphere != 'N' && hemisphere != 'S') error |= MGRS_HEMISPHERE_ERROR;
  if (!In_Range(easting, MIN_UTM_EASTING, MAX_UTM_EASTING)) error |= MGRS_EASTING_ERROR;
  if (!In_Range(northing, 0.0, MAX_UTM_NORTHING)) error |= MGRS_NORTHING_ERROR;
  if (precision < 0 || precision > MAX_PRECISION) error |= MGRS_PRECISION_ERROR;
  if (error) return error;

  // The latitude chooses the band; a point the inverse cannot place keeps
  // NaN and has none.
  double latitude = NAN;
  double longitude = NAN;
  utm.Inverse(zone, hemisphere, easting, northing, &latitude, &longitude);

  // South-west Norway east of 3 degrees is lettered in zone 32.
  if (zone == 31 && MIN_ZONE_32_LAT <= latitude && latitude < MAX_ZONE_32_LAT &&
      easting >= 500000.0) {
    utm.Forward_In_Zone(32, latitude, longitude, &zone, &hemisphere, &easting, &northing);
  }
  return Build_MGRS_From_UTM(shifted_rows, zone, latitude, easting, northing, precision, mgrs);
}

uint32_t MGRS::To_UTM(const char* mgrs, int32_t* zone, char* hemisphere, double* easting,
                      double* northing) const {
  Band_Check ignored;
  return Decode_MGRS_To_UTM(utm, shifted_rows, mgrs, zone, hemisphere, easting, northing,
                            &ignored);
}

uint32_t MGRS::From_UPS(char hemisphere, double easting, double northing, int32_t precision,
                        char* mgrs) const {
  uint32_t error = 0;
  if (hemisphere != 'N' && hemisphere != 'S') error |= MGRS_HEMISPHERE_ERROR;
  if (!In_Range(easting, 0.0, MAX_UPS_GRID)) error |= MGRS_EASTING_ERROR;
  if (!In_Range(northing, 0.0, MAX_UPS_GRID)) error |= MGRS_NORTHING_ERROR;
  if (precision < 0 || precision > MAX_PRECISION) error |= MGRS_PRECISION_ERROR;
  if (error) return error;

  double e = Round_To_Precision(easting, precision);
  double n = Round_To_Precision(northing, precision);
  const bool east = e >= UPS_ORIGIN;
  const Polar_Row& polar = POLAR_BANDS[hemisphere == 'N' ? (east ? 3 : 2) : (east ? 1 : 0)];

  int32_t row = Polar_Row_Letter_Of(polar, n);
  int32_t column = Polar_Column_Letter_Of(polar, e);
  // A coarse precision can round a point of the last lettered column or row
  // onto the edge beyond it (north of 84 degrees at precision 0): like the
  // top of the UTM window, it is lettered and written as the last metre of
  // its own square.
  if (!Polar_Column_Valid(polar, column) &&
      Polar_Column_Valid(polar, Polar_Column_Letter_Of(polar, easting))) {
    e -= 1.0;
    column = Polar_Column_Letter_Of(polar, e);
  }
  if (!Polar_Row_Letter_Valid(polar, row) &&
      Polar_Row_Letter_Valid(polar, Polar_Row_Letter_Of(polar, northing))) {
    n -= 1.0;
    row = Polar_Row_Letter_Of(polar, n);
  }
  // Far from the poles the window holds points of no lettered square.
  if (!Polar_Column_Valid(polar, column)) error |= MGRS_EASTING_ERROR;
  if (!Polar_Row_Letter_Valid(polar, row)) error |= MGRS_NORTHING_ERROR;
  if (error) return error;

  const int32_t letters[3] = {polar.band, column, row};
  Format_MGRS_String(0, letters, e, n, precision, mgrs);
  return 0;
}

uint32_t MGRS::To_UPS(const char* mgrs, char* hemisphere, double* easting,
                      double* northing) const {
  MGRS_Parts parts;
  if ((Parse_MGRS_String(mgrs, &parts) & MGRS_STRING_ERROR) || parts.zone != 0) {
    return MGRS_STRING_ERROR;
  }
  const int32_t polar_row = Polar_Row_Of_Letter(parts.letters[0]);
  if (polar_row < 0) return MGRS_STRING_ERROR;
  const Polar_Row& polar = POLAR_BANDS[polar_row];
  const int32_t column = parts.letters[1];
  const int32_t row = parts.letters[2];
  if (!Polar_Column_Valid(polar, column) || !Polar_Row_Letter_Valid(polar, row)) {
    return MGRS_STRING_ERROR;
  }

  double row_northing = row * SQUARE_SIZE + polar.false_northing;
  if (row > LETTER_I) row_northing -= SQUARE_SIZE;
  if (row > LETTER_O) row_northing -= SQUARE_SIZE;
  double column_easting = (column - polar.first_column) * SQUARE_SIZE + polar.false_easting;
  if (polar.first_column != LETTER_A) {
    if (column > LETTER_L) column_easting -= 3.0 * SQUARE_SIZE;
    if (column > LETTER_U) column_easting -= 2.0 * SQUARE_SIZE;
  } else {
    if (column > LETTER_C) column_easting -= 2.0 * SQUARE_SIZE;
    if (column > LETTER_I) column_easting -= SQUARE_SIZE;
    if (column > LETTER_L) column_easting -= 3.0 * SQUARE_SIZE;
  }

  *hemisphere = parts.letters[0] >= LETTER_Y ? 'N' : 'S';
  *easting = column_easting + parts.easting;
  *northing = row_northing + parts.northing;
  return 0;
}

uint32_t MGRS::Forward(double latitude, double longitude, int32_t precision, char* mgrs) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= MGRS_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= MGRS_LON_ERROR;
  if (precision < 0 || precision > MAX_PRECISION) error |= MGRS_PRECISION_ERROR;
  if (error) return error;

  if (latitude < MIN_UTM_LAT || latitude > MAX_UTM_LAT) {
    char hemisphere = 'N';
    double easting = 0.0;
    double northing = 0.0;
    const uint32_t polar = ups.Forward(latitude, longitude, &hemisphere, &easting, &northing);
    if (polar) return polar;
    return From_UPS(hemisphere, easting, northing, precision, mgrs);
  }

  int32_t zone = 0;
  char hemisphere = 'N';
  double easting = NAN;
  double northing = NAN;
  error |= utm.Forward(latitude, longitude, &zone, &hemisphere, &easting, &northing);
  // Unwritten outputs stay NaN, which no square accepts.
  error |= Build_MGRS_From_UTM(shifted_rows, zone, latitude, easting, northing, precision, mgrs);
  return error;
}

uint32_t MGRS::Inverse(const char* mgrs, double* latitude, double* longitude) const {
  // Stay NaN unless the grid's inverse writes them.
  double lat = NAN;
  double lon = NAN;
  const int32_t start = Skip_Spaces(mgrs);
  const int32_t zone_digits = Run_Length(mgrs, start, Is_Digit);
  if (zone_digits > 2) return MGRS_STRING_ERROR;

  if (zone_digits == 0) {
    char hemisphere = 'N';
    double easting = 0.0;
    double northing = 0.0;
    uint32_t error = To_UPS(mgrs, &hemisphere, &easting, &northing);
    if (error & MGRS_STRING_ERROR) return error;
    const uint32_t polar = ups.Inverse(hemisphere, easting, northing, &lat, &lon);
    return error | Grid_To_Geodetic(polar, lat, lon, latitude, longitude);
  }

  int32_t zone = 0;
  char hemisphere = 'N';
  double easting = 0.0;
  double northing = 0.0;
  // A band mismatch does not stop the conversion; the point comes with it.
  Band_Check check;
  uint32_t error =
      Decode_MGRS_To_UTM(utm, shifted_rows, mgrs, &zone, &hemisphere, &easting, &northing, &check);
  if (error & MGRS_STRING_ERROR) return error;
  // The band check ran the same inverse on the same zone, hemisphere,
  // easting and northing: where it succeeded, its result is this one.
  if (check.succeeded) {
    *latitude = check.latitude;
    *longitude = check.longitude;
    return error;
  }
  const uint32_t grid = utm.Inverse(zone, hemisphere, easting, northing, &lat, &lon);
  return error | Grid_To_Geodetic(grid, lat, lon, latitude, longitude);
}

}  // namespace grids

// The legacy wrappers below serve the one-caller-at-a-time module interface.

namespace {

// The module at the start: on WGS 84 with the standard rows, the UTM and
// UPS stages on the same ellipsoid.
grids::MGRS Initial_Value() {
  grids::MGRS value;
  grids::Make_MGRS(WGS84_A, WGS84_F, "WE", &value);
  return value;
}

grids::MGRS legacy = Initial_Value();

}  // namespace

uint32_t Set_MGRS_Parameters(double a, double f, const char* ellipsoid_code) {
  return grids::Make_MGRS(a, f, ellipsoid_code, &legacy);
}

void Get_MGRS_Parameters(double* a, double* f, char* ellipsoid_code) {
  *a = legacy.a;
  *f = legacy.f;
  for (int32_t i = 0; i < 3; ++i) ellipsoid_code[i] = legacy.ellipsoid_code[i];
}

uint32_t Convert_UTM_To_MGRS(int32_t zone, char hemisphere, double easting, double northing,
                             int32_t precision, char* mgrs) {
  return legacy.From_UTM(zone, hemisphere, easting, northing, precision, mgrs);
}

uint32_t Convert_MGRS_To_UTM(const char* mgrs, int32_t* zone, char* hemisphere, double* easting,
                             double* northing) {
  return legacy.To_UTM(mgrs, zone, hemisphere, easting, northing);
}

uint32_t Convert_UPS_To_MGRS(char hemisphere, double easting, double northing, int32_t precision,
                             char* mgrs) {
  return legacy.From_UPS(hemisphere, easting, northing, precision, mgrs);
}

uint32_t Convert_MGRS_To_UPS(const char* mgrs, char* hemisphere, double* easting,
                             double* northing) {
  return legacy.To_UPS(mgrs, hemisphere, easting, northing);
}

uint32_t Convert_Geodetic_To_MGRS(double latitude, double longitude, int32_t precision,
                                  char* mgrs) {
  return legacy.Forward(latitude, longitude, precision, mgrs);
}

uint32_t Convert_MGRS_To_Geodetic(const char* mgrs, double* latitude, double* longitude) {
  return legacy.Inverse(mgrs, latitude, longitude);
}

}  // namespace graticule
