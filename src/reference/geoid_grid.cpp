// Geoid separation N (metres, geoid above the WGS 84 ellipsoid) from the
// global grid "egm96.grd": 721 rows from the north pole southward by a
// quarter degree, 1441 columns from 0 to 360 degrees east inclusive (the last
// repeats the first meridian), big-endian single precision after a header of
// six values. Interpolation is bilinear within the grid cell of the point,
// from the file's bytes mapped read-only, decoded cell by cell. A grid never
// changes once loaded; its holders share it.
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

// Where a position lies in the grid: the cell whose north-west corner is
// value north_west, and the offsets from that corner in cells.
struct Grid_Position {
  size_t north_west = 0;
  double dx = 0.0;
  double dy = 0.0;
};

// The bits of a position's checks, and where it lies when they pass (else
// the position stays as it was).
uint32_t Locate(double latitude, double longitude, Grid_Position* position) {
  uint32_t error = 0;
  // Both checks reject NaN, so only finite positions reach the indices.
  if (!Valid_Latitude(latitude)) error |= GEOID_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= GEOID_LON_ERROR;
  if (error) return error;

  const double latitude_degrees = latitude * 180.0 / PI;
  const double longitude_degrees = longitude * 180.0 / PI;
  const double x = (longitude_degrees < 0.0 ? longitude_degrees + 360.0 : longitude_degrees) *
                   CELLS_PER_DEGREE;
  const double y = (90.0 - latitude_degrees) * CELLS_PER_DEGREE;

  // The cell always has a right and a lower neighbour inside the grid: the
  // 360-degree meridian and the south pole use the cell before them, and a
  // position a rounding step beyond a pole or meridian stays in the grid.
  // Within the checks x >= 0 and y > -1, so truncation toward zero gives
  // the floor wherever the clamps below keep it.
  int32_t column = static_cast<int32_t>(x);
  int32_t row = static_cast<int32_t>(y);
  if (column + 1 >= COLUMNS) column = COLUMNS - 2;
  if (column < 0) column = 0;
  if (row + 1 >= ROWS) row = ROWS - 2;
  if (row < 0) row = 0;

  position->north_west = static_cast<size_t>(row) * COLUMNS + static_cast<size_t>(column);
  position->dx = x - column;
  position->dy = y - row;
  return 0;
}

// Bilinear interpolation between a cell's corner values.
double Interpolate(double north_west, double north_east, double south_west, double south_east,
                   const Grid_Position& position) {
  const double top = north_west + position.dx * (north_east - north_west);
  const double bottom = south_west + position.dx * (south_east - south_west);
  return top + position.dy * (bottom - top);
}

}  // namespace

uint32_t Geoid_Grid::Separation(double latitude, double longitude, double* separation) const {
  if (!loaded_) return GEOID_NOT_INITIALIZED_ERROR;
  Grid_Position position;
  const uint32_t error = Locate(latitude, longitude, &position);
  if (error) return error;
  const size_t cell = position.north_west;
  *separation = Interpolate(Value_At(cell), Value_At(cell + 1), Value_At(cell + COLUMNS),
                            Value_At(cell + COLUMNS + 1), position);
  return 0;
}

// The separation for a height conversion. A non-finite height has no bit of
// its own; it goes with the latitude, so that it is never converted with
// success.
uint32_t Geoid_Grid::Separation_For_Height(double latitude, double longitude, double height,
                                           double* separation) const {
  uint32_t error = Separation(latitude, longitude, separation);
  if (error != GEOID_NOT_INITIALIZED_ERROR && !Is_Finite(height)) error |= GEOID_LAT_ERROR;
  return error;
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
// neighbours' instead of following them.
void Geoid_Grid::Separation_For_Height_Tile(size_t n, const double* latitude,
                                            const double* longitude, const double* height,
                                            double* separation, uint32_t* bits) const {
  Grid_Position positions[TILE_POINTS];
  uint32_t position_bits[TILE_POINTS];
  for (size_t i = 0; i < n; ++i) {
    positions[i] = Grid_Position{};
    position_bits[i] = Locate(latitude[i], longitude[i], &positions[i]);
  }
  // A point whose position fails reads the first cell, which is never used.
  float corners[4][TILE_POINTS];
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* north_west = bytes_ + HEADER_BYTES + VALUE_BYTES * positions[i].north_west;
    const unsigned char* south_west = north_west + VALUE_BYTES * COLUMNS;
    corners[0][i] = Big_Endian_Float(north_west);
    corners[1][i] = Big_Endian_Float(north_west + VALUE_BYTES);
    corners[2][i] = Big_Endian_Float(south_west);
    corners[3][i] = Big_Endian_Float(south_west + VALUE_BYTES);
  }
  for (size_t i = 0; i < n; ++i) {
    separation[i] = position_bits[i] ? 0.0
                                     : Interpolate(corners[0][i], corners[1][i], corners[2][i],
                                                   corners[3][i], positions[i]);
    bits[i] = position_bits[i] | (Is_Finite(height[i]) ? 0 : GEOID_LAT_ERROR);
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
