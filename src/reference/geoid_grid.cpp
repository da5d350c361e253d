// Geoid separation N (metres, geoid above the WGS 84 ellipsoid) from the
// global grid "egm96.grd": 721 rows from the north pole southward by a
// quarter degree, 1441 columns from 0 to 360 degrees east inclusive (the last
// repeats the first meridian), big-endian single precision after a header of
// six values. Interpolation is bilinear within the grid cell of the point,
// from the file's bytes mapped read-only, decoded cell by cell; over arrays
// a tile of points at a time, with the same operations as for one point. A
// grid never changes once loaded; its holders share it.
#include "reference/geoid_grid.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/angles.h"
#include "common/checks.h"
#include "common/data_file.h"
#include "reference/legacy_snapshot.h"
#include "reference/snapshot.h"

namespace graticule::reference {

namespace {

constexpr int32_t ROWS = 721;
constexpr int32_t COLUMNS = 1441;
constexpr size_t GRID_VALUES = static_cast<size_t>(ROWS) * COLUMNS;
constexpr size_t HEADER_VALUES = 6;
constexpr float EXPECTED_HEADER[HEADER_VALUES] = {-90.0f, 90.0f, 0.0f, 360.0f, 0.25f, 0.25f};
constexpr size_t VALUE_BYTES = 4;
constexpr size_t HEADER_BYTES = HEADER_VALUES * VALUE_BYTES;
constexpr size_t FILE_BYTES = HEADER_BYTES + GRID_VALUES * VALUE_BYTES;  // what is read of it
constexpr double CELLS_PER_DEGREE = 4.0;

// Four bytes, most significant first, taken as an IEEE 754 single.
float Big_Endian_Float(const unsigned char* bytes) {
  const uint32_t bits = (static_cast<uint32_t>(bytes[0]) << 24) |
                        (static_cast<uint32_t>(bytes[1]) << 16) |
                        (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Eight bytes, most significant first, taken as two IEEE 754 singles side
// by side.
void Big_Endian_Float_Pair(const unsigned char* bytes, float* first, float* second) {
  uint64_t bits = 0;
  for (int k = 0; k < 8; ++k) bits = (bits << 8) | bytes[k];
  const uint32_t high = static_cast<uint32_t>(bits >> 32);
  const uint32_t low = static_cast<uint32_t>(bits);
  std::memcpy(first, &high, sizeof high);
  std::memcpy(second, &low, sizeof low);
}

bool Valid_Header(const unsigned char* bytes) {
  for (size_t i = 0; i < HEADER_VALUES; ++i) {
    if (!(Big_Endian_Float(bytes + VALUE_BYTES * i) == EXPECTED_HEADER[i])) return false;
  }
  return true;
}

void Explain(std::string* failure, const std::string& text) {
  if (failure) *failure = text;
}

std::string Too_Short(const std::string& path) {
  return path + " is shorter than a 721 by 1441 grid of four-byte values after its header";
}

// The first FILE_BYTES of a file that is not a regular one (a pipe, a
// device) or cannot be mapped, read as a stream; false when a read fails or
// the file ends before them. Takes the descriptor over.
bool Read_Bytes(int descriptor, const std::string& path, unsigned char* bytes,
                std::string* failure) {
  const long read = Read_Up_To(descriptor, bytes, FILE_BYTES);
  const int error_number = errno;
  close(descriptor);
  if (read < 0) {
    Explain(failure, File_Failure("read", path, error_number));
  } else if (static_cast<size_t>(read) < FILE_BYTES) {
    Explain(failure, Too_Short(path));
  }
  return read == static_cast<long>(FILE_BYTES);
}

}  // namespace

uint32_t Geoid_Grid::Load(const std::string& path, std::shared_ptr<const Geoid_Grid>* grid,
                          std::string* failure) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    Explain(failure, File_Failure("open", path, errno));
    return GEOID_FILE_OPEN_ERROR;
  }
  auto loaded = std::make_shared<Geoid_Grid>();
  struct stat status {};
  void* mapped = MAP_FAILED;
  // A short file is refused by its size, before anything is mapped.
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    if (static_cast<unsigned long long>(status.st_size) < FILE_BYTES) {
      close(descriptor);
      Explain(failure, Too_Short(path));
      return GEOID_INITIALIZE_ERROR;
    }
    mapped = mmap(nullptr, FILE_BYTES, PROT_READ, MAP_PRIVATE, descriptor, 0);
  }
  if (mapped != MAP_FAILED) {
    close(descriptor);
    loaded->bytes_ = static_cast<const unsigned char*>(mapped);
    loaded->mapped_length_ = FILE_BYTES;
  } else {
    loaded->read_bytes_.reset(new unsigned char[FILE_BYTES]);
    if (!Read_Bytes(descriptor, path, loaded->read_bytes_.get(), failure)) {
      return GEOID_INITIALIZE_ERROR;
    }
    loaded->bytes_ = loaded->read_bytes_.get();
  }
  if (!Valid_Header(loaded->bytes_)) {
    Explain(failure, path + " is not the global quarter-degree geoid grid (its header differs)");
    return GEOID_INITIALIZE_ERROR;
  }
  loaded->loaded_ = true;
  *grid = std::move(loaded);
  return 0;
}

Geoid_Grid::~Geoid_Grid() {
  if (mapped_length_ != 0) munmap(const_cast<unsigned char*>(bytes_), mapped_length_);
}

double Geoid_Grid::Value_At(size_t cell) const {
  return Big_Endian_Float(bytes_ + HEADER_BYTES + VALUE_BYTES * cell);
}

namespace {

// The bits of a position's checks. Both reject NaN.
uint32_t Position_Bits(double latitude, double longitude) {
  return (Valid_Latitude(latitude) ? 0 : GEOID_LAT_ERROR) |
         (Valid_Longitude(longitude) ? 0 : GEOID_LON_ERROR);
}

// Where a position that passes its checks lies in the grid: the cell whose
// north-west corner is value north_west, and the offsets from that corner
// in cells.
struct Grid_Position {
  int32_t north_west;
  double dx;
  double dy;
};

Grid_Position Position_Of(double latitude, double longitude) {
  const double latitude_degrees = latitude * 180.0 / PI;
  const double longitude_degrees = longitude * 180.0 / PI;
  const double x = (longitude_degrees < 0.0 ? longitude_degrees + 360.0 : longitude_degrees) *
                   CELLS_PER_DEGREE;
  const double y = (90.0 - latitude_degrees) * CELLS_PER_DEGREE;

  // The cell always has a right and a lower neighbour inside the grid: the
  // 360-degree meridian and the south pole use the cell before them, and a
  // position a rounding step beyond a pole or meridian stays in the grid.
  // Within the checks x >= 0 and y > -1, so truncation toward zero gives
  // the floor wherever the clamps keep it.
  int32_t column = static_cast<int32_t>(x);
  int32_t row = static_cast<int32_t>(y);
  column = column + 1 >= COLUMNS ? COLUMNS - 2 : (column < 0 ? 0 : column);
  row = row + 1 >= ROWS ? ROWS - 2 : (row < 0 ? 0 : row);
  return {row * COLUMNS + column, x - column, y - row};
}

// Bilinear interpolation between a cell's corner values.
double Interpolate(double north_west, double north_east, double south_west, double south_east,
                   double dx, double dy) {
  const double top = north_west + dx * (north_east - north_west);
  const double bottom = south_west + dx * (south_east - south_west);
  return top + dy * (bottom - top);
}

// The bits of a height conversion from those of its position. A non-finite
// height has no bit of its own; it goes with the latitude, so that it is
// never converted with success.
uint32_t Height_Bits(uint32_t position_bits, double height) {
  if (position_bits == GEOID_NOT_INITIALIZED_ERROR || Is_Finite(height)) return position_bits;
  return position_bits | GEOID_LAT_ERROR;
}

}  // namespace

uint32_t Geoid_Grid::Separation(double latitude, double longitude, double* separation) const {
  if (!loaded_) return GEOID_NOT_INITIALIZED_ERROR;
  const uint32_t error = Position_Bits(latitude, longitude);
  if (error) return error;
  const Grid_Position position = Position_Of(latitude, longitude);
  const size_t cell = static_cast<size_t>(position.north_west);
  *separation = Interpolate(Value_At(cell), Value_At(cell + 1), Value_At(cell + COLUMNS),
                            Value_At(cell + COLUMNS + 1), position.dx, position.dy);
  return 0;
}

// The separation for a height conversion.
uint32_t Geoid_Grid::Separation_For_Height(double latitude, double longitude, double height,
                                           double* separation) const {
  return Height_Bits(Separation(latitude, longitude, separation), height);
}

// When the separation is unknown the height is passed through unchanged.
uint32_t Geoid_Grid::Ellipsoid_To_Geoid_Height(double latitude, double longitude,
                                               double ellipsoid_height,
                                               double* geoid_height) const {
  double separation = 0.0;
  const uint32_t error = Separation_For_Height(latitude, longitude, ellipsoid_height, &separation);
  *geoid_height = ellipsoid_height - separation;
  return error;
}

uint32_t Geoid_Grid::Geoid_To_Ellipsoid_Height(double latitude, double longitude,
                                               double geoid_height,
                                               double* ellipsoid_height) const {
  double separation = 0.0;
  const uint32_t error = Separation_For_Height(latitude, longitude, geoid_height, &separation);
  *ellipsoid_height = geoid_height + separation;
  return error;
}

// Three passes, so that the corner values of all the tile's points are
// read by loads that do not wait on each other: the grid is larger than a
// core's cache, and a point's wait for memory then overlaps its
// neighbours' instead of following them. Every point is located and read,
// one that fails its checks at a stand-in position, so that no pass waits
// on a point's checks.
void Geoid_Grid::Separation_For_Height_Tile(size_t n, const double* latitude,
                                            const double* longitude, const double* height,
                                            double* separation, uint32_t* bits) const {
  int32_t north_west[TILE_POINTS];
  double dx[TILE_POINTS];
  double dy[TILE_POINTS];
  uint32_t position_bits[TILE_POINTS];
  for (size_t i = 0; i < n; ++i) {
    position_bits[i] = Position_Bits(latitude[i], longitude[i]);
    // The stand-in, 0 degrees north and east, keeps the conversion to
    // integers defined; its separation is not used.
    const bool located = position_bits[i] == 0;
    const Grid_Position position =
        Position_Of(located ? latitude[i] : 0.0, located ? longitude[i] : 0.0);
    north_west[i] = position.north_west;
    dx[i] = position.dx;
    dy[i] = position.dy;
  }
  float corners[4][TILE_POINTS];
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* first =
        bytes_ + HEADER_BYTES + VALUE_BYTES * static_cast<size_t>(north_west[i]);
    const unsigned char* below = first + VALUE_BYTES * COLUMNS;
    Big_Endian_Float_Pair(first, &corners[0][i], &corners[1][i]);
    Big_Endian_Float_Pair(below, &corners[2][i], &corners[3][i]);
  }
  for (size_t i = 0; i < n; ++i) {
    const double interpolated =
        Interpolate(corners[0][i], corners[1][i], corners[2][i], corners[3][i], dx[i], dy[i]);
    separation[i] = position_bits[i] ? 0.0 : interpolated;
    bits[i] = Height_Bits(position_bits[i], height[i]);
  }
}

void Geoid_Grid::Heights_Many(bool add_separation, size_t n, const double* latitude,
                              const double* longitude, const double* height, double* converted,
                              uint32_t* bits) const {
  double separation[TILE_POINTS];
  for (size_t first = 0; first < n; first += TILE_POINTS) {
    const size_t count = n - first < TILE_POINTS ? n - first : TILE_POINTS;
    if (loaded_) {
      Separation_For_Height_Tile(count, latitude + first, longitude + first, height + first,
                                 separation, bits + first);
    } else {
      for (size_t i = 0; i < count; ++i) {
        separation[i] = 0.0;
        bits[first + i] = GEOID_NOT_INITIALIZED_ERROR;
      }
    }
    for (size_t i = 0; i < count; ++i) {
      converted[first + i] = add_separation ? height[first + i] + separation[i]
                                            : height[first + i] - separation[i];
    }
  }
}

void Geoid_Grid::Ellipsoid_To_Geoid_Height_Many(size_t n, const double* latitude,
                                                const double* longitude,
                                                const double* ellipsoid_height,
                                                double* geoid_height, uint32_t* bits) const {
  Heights_Many(false, n, latitude, longitude, ellipsoid_height, geoid_height, bits);
}

void Geoid_Grid::Geoid_To_Ellipsoid_Height_Many(size_t n, const double* latitude,
                                                const double* longitude,
                                                const double* geoid_height,
                                                double* ellipsoid_height, uint32_t* bits) const {
  Heights_Many(true, n, latitude, longitude, geoid_height, ellipsoid_height, bits);
}

}  // namespace graticule::reference

// The legacy wrappers serve the one-caller-at-a-time module interface, on
// the geoid grid of the process-wide snapshot.
namespace graticule {

uint32_t Initialize_Geoid() {
  return reference::legacy::Initialize(
      &reference::Snapshot::geoid, reference::legacy::GEOID_LOAD,
      [](const reference::Data_Paths& paths, std::shared_ptr<const reference::Geoid_Grid>* grid,
         std::string* failure) {
        const uint32_t error = reference::Geoid_Grid::Load(paths.geoid_file, grid, failure);
        if (error) {
          *failure = "geoid grid: " + *failure + "; " + Data_File_Origin("GEOID_DATA", "egm96.grd");
        }
        return error;
      });
}

uint32_t Geoid_Separation(double latitude, double longitude, double* separation) {
  return reference::legacy::Reader()->geoid->Separation(latitude, longitude, separation);
}

uint32_t Convert_Ellipsoid_To_Geoid_Height(double latitude, double longitude,
                                           double ellipsoid_height, double* geoid_height) {
  return reference::legacy::Reader()->geoid->Ellipsoid_To_Geoid_Height(latitude, longitude,
                                                              ellipsoid_height, geoid_height);
}

uint32_t Convert_Geoid_To_Ellipsoid_Height(double latitude, double longitude, double geoid_height,
                                           double* ellipsoid_height) {
  return reference::legacy::Reader()->geoid->Geoid_To_Ellipsoid_Height(
      latitude, longitude, geoid_height, ellipsoid_height);
}

}  // namespace graticule
