/*
 * Builds a synthetic geoid grid file in memory, has the geoid module load it, and checks load
 * results, interpolated separations, range checks and height conversions against a formula known
 * at every grid position. Grid_File turns Surface values into file bytes, and the tests write them
 * as egm96.grd into a temporary directory that must be named as the data directory before
 * Initialize_Geoid runs. The loaded grid is state behind the free functions, not an object the
 * tests hold. NotLoaded therefore passes only in a process where no grid has been loaded before
 * it.
 */
#include "reference/geoid_grid.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "reference/reference_fixtures.h"

namespace graticule {
namespace {

constexpr int ROWS = 721;
constexpr int COLUMNS = 1441;
constexpr size_t GRID_VALUES = static_cast<size_t>(ROWS) * COLUMNS;
const float GOOD_HEADER[6] = {-90.0f, 90.0f, 0.0f, 360.0f, 0.25f, 0.25f};
const double NaN = std::nan("");

// The synthetic grid holds f(row, column) = 2 row + column + row column / 1024,
// exact in single precision. Bilinear interpolation reproduces f exactly
// between nodes, so the separation at grid position (x, y) is f(y, x), and
// the last column (f at 1440) differs from the first (f at 0).
double Surface(double row, double column) { return 2.0 * row + column + row * column / 1024.0; }

void Append_Big_Endian(std::string* bytes, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // Shifting the bits, rather than copying bytes from memory, gives the same file on a host of
  // either byte order: 1.0f is 0x3F800000 and is appended as 3F 80 00 00.
  for (int shift = 24; shift >= 0; shift -= 8) *bytes += static_cast<char>((bits >> shift) & 0xFF);
}

// header must hold at least header_values floats. Values run along a row first, so i = 1441 is row
// 1, column 0, with the value 2. The integer division and remainder must happen before the casts,
// or the row would become fractional.
std::string Grid_File(const float* header, size_t header_values, size_t grid_values) {
  std::string bytes;
  for (size_t i = 0; i < header_values; ++i) Append_Big_Endian(&bytes, header[i]);
  for (size_t i = 0; i < grid_values; ++i) {
    Append_Big_Endian(&bytes, static_cast<float>(Surface(static_cast<double>(i / COLUMNS),
                                                         static_cast<double>(i % COLUMNS))));
  }
  return bytes;
}

// A data directory holding the synthetic grid as "egm96.grd".
class Synthetic_Grid : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::Write_File(dir_.file("egm96.grd"), Grid_File(GOOD_HEADER, 6, GRID_VALUES));
    testing::Use_Data_Directory(dir_.path());
    ASSERT_EQ(Initialize_Geoid(), 0u);
  }
  // Inside graticule, testing:: finds the project's own helpers, so GoogleTest's names need the
  // leading colons. As a member, the directory lives as long as the test that uses it.
  testing::Temp_Dir dir_;
};

// ---- Loading ----

struct Load_Case {
  const char* name;
  int bad_header_value;  // index of a header value set to 0.5, or -1
  size_t header_values;
  size_t grid_values;
  // Expected result of Initialize_Geoid; any nonzero value also means that no separation may be
  // available afterwards.
  uint32_t bits;
};

const Load_Case LOAD_CASES[] = {
    {"WholeGrid", -1, 6, GRID_VALUES, 0},
    {"BytesAfterTheGridAreNotRead", -1, 6, GRID_VALUES + 3, 0},
    {"FifthHeaderValueHalfDegree", 4, 6, GRID_VALUES, GEOID_INITIALIZE_ERROR},
    {"FirstHeaderValueWrong", 0, 6, GRID_VALUES, GEOID_INITIALIZE_ERROR},
    {"OneValueShort", -1, 6, GRID_VALUES - 1, GEOID_INITIALIZE_ERROR},
    {"HeaderOnly", -1, 6, 0, GEOID_INITIALIZE_ERROR},
    {"ShortHeader", -1, 5, 0, GEOID_INITIALIZE_ERROR},
    {"EmptyFile", -1, 0, 0, GEOID_INITIALIZE_ERROR},
};

// A case prints as its name, in test listings and failures, not as bytes.
void PrintTo(const Load_Case& c, std::ostream* out) { *out << c.name; }

class Geoid_Load : public ::testing::TestWithParam<Load_Case> {};

TEST_P(Geoid_Load, BitsAndState) {
  const Load_Case& c = GetParam();
  testing::Temp_Dir dir;
  float header[6];
  std::memcpy(header, GOOD_HEADER, sizeof header);
  // The change goes into a local copy, since GOOD_HEADER is shared by the other tests.
  if (c.bad_header_value >= 0) header[c.bad_header_value] = 0.5f;
  testing::Write_File(dir.file("egm96.grd"), Grid_File(header, c.header_values, c.grid_values));
  testing::Use_Data_Directory(dir.path());
  EXPECT_EQ(Initialize_Geoid(), c.bits);
  double n = -1.0;
  // A refused file must leave nothing usable behind, so the bits are checked and not n.
  EXPECT_EQ(Geoid_Separation(0.0, 0.0, &n), c.bits ? GEOID_NOT_INITIALIZED_ERROR : 0u);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so the load cases are named without spaces.
INSTANTIATE_TEST_SUITE_P(Files, Geoid_Load, ::testing::ValuesIn(LOAD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed open must not be remembered: once the file appears in the same directory the next call
// succeeds, and a further call after success still returns 0.
TEST(Geoid_Load, MissingFileAndRetry) {
  testing::Temp_Dir dir;
  testing::Use_Data_Directory(dir.path());
  EXPECT_EQ(Initialize_Geoid(), GEOID_FILE_OPEN_ERROR);
  testing::Write_File(dir.file("egm96.grd"), Grid_File(GOOD_HEADER, 6, GRID_VALUES));
  EXPECT_EQ(Initialize_Geoid(), 0u);
  EXPECT_EQ(Initialize_Geoid(), 0u);
}

// ---- Interpolation ----

TEST_F(Synthetic_Grid, SeparationAtGridPositions) {
  struct Case {
    const char* name;
    double latitude_degrees;
    double longitude_degrees;
    // Row is (90 - latitude) * 4 and column is longitude * 4, with 360 added first to a negative
    // longitude. Latitude 12.3 gives 77.7 * 4 = 310.8, and longitude -0.1 gives 359.9 * 4 =
    // 1439.6.
    double row;  // expected grid position
    double column;
  } cases[] = {
      {"node", 45.0, 90.0, 180.0, 360.0},
      {"node west of Greenwich", -30.25, -0.25, 481.0, 1439.0},
      {"inside a cell", 12.3, 45.67, 310.8, 182.68},
      {"360 degrees uses the last column", 10.0, 360.0, 320.0, 1440.0},
      {"-180 degrees is column 720", 10.0, -180.0, 320.0, 720.0},
      {"-0.1 degrees is column 1439.6", 10.0, -0.1, 320.0, 1439.6},
      {"south pole uses the last row", -90.0, 33.0, 720.0, 132.0},
      {"south-east corner of the grid", -90.0, 360.0, 720.0, 1440.0},
      {"north pole is row 0", 90.0, 33.0, 0.0, 132.0},
  };
  for (const Case& c : cases) {
    double n = 0.0;
    ASSERT_EQ(Geoid_Separation(c.latitude_degrees * PI / 180.0, c.longitude_degrees * PI / 180.0,
                               &n),
              0u)
        << c.name;
    // Taking column 0 for 360 degrees would show clearly: at row 320 the last column holds 640 +
    // 1440 + 450 = 2530, the first only 640.
    EXPECT_NEAR(n, Surface(c.row, c.column), 1e-9) << c.name;
  }
}

// Out-of-range and NaN positions are refused before they can become grid
// indices.
TEST_F(Synthetic_Grid, RangeChecks) {
  // Both limits are inclusive, and the accepted corners land on the last row or column, where no
  // further node exists. NaN compares false with any bound, so a check that only looks for values
  // outside the limits would let it through. Errors in both coordinates are reported together.
  struct Case {
    const char* name;
    double latitude;
    double longitude;
    uint32_t bits;
  } cases[] = {
      {"latitude beyond the north pole", PI_OVER_2 + 1e-9, 0.0, GEOID_LAT_ERROR},
      {"latitude beyond the south pole", -PI_OVER_2 - 1e-9, 0.0, GEOID_LAT_ERROR},
      {"longitude below -pi", 0.0, -PI - 1e-9, GEOID_LON_ERROR},
      {"longitude beyond 2pi", 0.0, TWO_PI + 1e-9, GEOID_LON_ERROR},
      {"NaN latitude", NaN, 0.0, GEOID_LAT_ERROR},
      {"NaN longitude", 0.0, NaN, GEOID_LON_ERROR},
      {"infinite longitude", 0.0, HUGE_VAL, GEOID_LON_ERROR},
      {"both NaN", NaN, NaN, GEOID_LAT_ERROR | GEOID_LON_ERROR},
      {"pole and 2pi accepted", -PI_OVER_2, TWO_PI, 0},
      {"pole and -pi accepted", PI_OVER_2, -PI, 0},
  };
  for (const Case& c : cases) {
    double n = 0.0;
    EXPECT_EQ(Geoid_Separation(c.latitude, c.longitude, &n), c.bits) << c.name;
  }
}

// At latitude 90, longitude 7.5 degrees the synthetic separation is 30 m.
TEST_F(Synthetic_Grid, HeightConversions) {
  const double latitude = PI_OVER_2;
  // Row 0, column 7.5 * 4 = 30, where Surface is just the column.
  const double longitude = 7.5 * PI / 180.0;
  double height = 0.0;
  EXPECT_EQ(Convert_Ellipsoid_To_Geoid_Height(latitude, longitude, 100.0, &height), 0u);
  EXPECT_NEAR(height, 70.0, 1e-12);
  EXPECT_EQ(Convert_Geoid_To_Ellipsoid_Height(latitude, longitude, 70.0, &height), 0u);
  EXPECT_NEAR(height, 100.0, 1e-12);
  // In place, as the conversion pipeline calls them.
  height = 100.0;
  EXPECT_EQ(Convert_Ellipsoid_To_Geoid_Height(latitude, longitude, height, &height), 0u);
  EXPECT_NEAR(height, 70.0, 1e-12);
  // Without a separation the height passes unchanged.
  EXPECT_EQ(Convert_Ellipsoid_To_Geoid_Height(NaN, longitude, 100.0, &height), GEOID_LAT_ERROR);
  EXPECT_EQ(height, 100.0);
  // 7.0 is in radians, beyond 2 pi (about 6.283). height still holds 100 from the call before, so
  // reading 70 proves that the input was written through.
  EXPECT_EQ(Convert_Geoid_To_Ellipsoid_Height(latitude, 7.0, 70.0, &height), GEOID_LON_ERROR);
  EXPECT_EQ(height, 70.0);
}

// A non-finite height used to be converted with success.
TEST_F(Synthetic_Grid, NonFiniteHeightsAreRefused) {
  using Height_Conversion = uint32_t (*)(double, double, double, double*);
  struct Case {
    const char* name;
    Height_Conversion convert;
    double height;
  } cases[] = {
      {"NaN ellipsoidal height", Convert_Ellipsoid_To_Geoid_Height, NaN},
      {"infinite ellipsoidal height", Convert_Ellipsoid_To_Geoid_Height, HUGE_VAL},
      {"NaN height above the geoid", Convert_Geoid_To_Ellipsoid_Height, NaN},
      {"negative infinite height above the geoid", Convert_Geoid_To_Ellipsoid_Height, -HUGE_VAL},
  };
  for (const Case& c : cases) {
    double out = 0.0;
    // The position is valid here, so the latitude bit comes from the height alone; with a NaN
    // latitude as well, the result is the same single bit.
    EXPECT_EQ(c.convert(0.3, 0.2, c.height, &out), GEOID_LAT_ERROR) << c.name;
    EXPECT_EQ(c.convert(NaN, 0.2, c.height, &out), GEOID_LAT_ERROR) << c.name;
  }
}

TEST(Geoid_Heights, NotLoaded) {
  double n = 5.0;
  EXPECT_EQ(Geoid_Separation(0.0, 0.0, &n), GEOID_NOT_INITIALIZED_ERROR);
  EXPECT_EQ(Convert_Geoid_To_Ellipsoid_Height(0.0, 0.0, 12.0, &n), GEOID_NOT_INITIALIZED_ERROR);
  // The output is written even on failure, replacing the 5 with the unconverted 12, so a caller
  // has to look at the returned bits to know whether a conversion took place.
  EXPECT_EQ(n, 12.0);
}

}  // namespace
}  // namespace graticule
