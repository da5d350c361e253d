// The global geoid separation grid "egm96.grd" (15-minute spacing),
// interpolated bilinearly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace graticule {

constexpr uint32_t GEOID_FILE_OPEN_ERROR = 0x0001;
constexpr uint32_t GEOID_INITIALIZE_ERROR = 0x0002;
constexpr uint32_t GEOID_NOT_INITIALIZED_ERROR = 0x0004;
constexpr uint32_t GEOID_LAT_ERROR = 0x0008;
constexpr uint32_t GEOID_LON_ERROR = 0x0010;

namespace reference {

// One loaded grid, never changed once built and shared, never copied, by
// whoever holds it. The file is mapped read-only and unmapped when the grid
// goes with its last holder; the file must then be replaced (renamed over),
// never rewritten in place. A default-made grid is the unloaded one, whose
// every query gives GEOID_NOT_INITIALIZED_ERROR.
class Geoid_Grid {
 public:
  // Reads the grid file at path: the bits of Initialize_Geoid for that file.
  // *grid is written only on 0; on failure *failure (when given) says why.
  static uint32_t Load(const std::string& path, std::shared_ptr<const Geoid_Grid>* grid,
                       std::string* failure = nullptr);

  bool Loaded() const { return loaded_; }
  // Geoid separation N (metres) at a latitude and longitude (radians).
  uint32_t Separation(double latitude, double longitude, double* separation) const;
  // h - N; the height passes unchanged when N is unknown.
  uint32_t Ellipsoid_To_Geoid_Height(double latitude, double longitude, double ellipsoid_height,
                                     double* geoid_height) const;
  // H + N; the height passes unchanged when N is unknown.
  uint32_t Geoid_To_Ellipsoid_Height(double latitude, double longitude, double geoid_height,
                                     double* ellipsoid_height) const;

  // The two height conversions on n points, structure-of-arrays: for each
  // point i the height and bits[i] the member above gives, bit for bit. The
  // results may overwrite the heights they come from (the same array).
  void Ellipsoid_To_Geoid_Height_Many(size_t n, const double* latitude, const double* longitude,
                                      const double* ellipsoid_height, double* geoid_height,
                                      uint32_t* bits) const;
  void Geoid_To_Ellipsoid_Height_Many(size_t n, const double* latitude, const double* longitude,
                                      const double* geoid_height, double* ellipsoid_height,
                                      uint32_t* bits) const;

  Geoid_Grid() = default;
  ~Geoid_Grid();
  Geoid_Grid(const Geoid_Grid&) = delete;
  Geoid_Grid& operator=(const Geoid_Grid&) = delete;

 private:
  double Value_At(size_t cell) const;
  uint32_t Separation_For_Height(double latitude, double longitude, double height,
                                 double* separation) const;
  // Separation_For_Height on n <= TILE_POINTS points.
  static constexpr size_t TILE_POINTS = 64;
  void Separation_For_Height_Tile(size_t n, const double* latitude, const double* longitude,
                                  const double* height, double* separation,
                                  uint32_t* bits) const;
  // Both height conversions over n points: the height plus the separation,
  // or minus it.
  void Heights_Many(bool add_separation, size_t n, const double* latitude,
                    const double* longitude, const double* height, double* converted,
                    uint32_t* bits) const;

  // The file's header and cells as stored, big-endian: mapped, or read into
  // read_bytes_ from a file that cannot be mapped.
  const unsigned char* bytes_ = nullptr;
  size_t mapped_length_ = 0;  // 0 when not mapped
  std::unique_ptr<unsigned char[]> read_bytes_;
  bool loaded_ = false;
};

}  // namespace reference

// The one-caller-at-a-time module interface, over the geoid grid of the
// process-wide snapshot (reference/snapshot.h).
// Loads "egm96.grd" from $GEOID_DATA (or "./") unless already loaded.
uint32_t Initialize_Geoid();
// Geoid separation N (metres) at a latitude and longitude (radians).
uint32_t Geoid_Separation(double latitude, double longitude, double* separation);
// h - N.
uint32_t Convert_Ellipsoid_To_Geoid_Height(double latitude, double longitude,
                                           double ellipsoid_height, double* geoid_height);
// H + N.
uint32_t Convert_Geoid_To_Ellipsoid_Height(double latitude, double longitude, double geoid_height,
                                           double* ellipsoid_height);

}  // namespace graticule
