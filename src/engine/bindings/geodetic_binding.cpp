// Engine binding of Geodetic, which has no module: the stage copies the
// point, forcing the height to 0 when the side's height type is No_Height.
// A non-finite value is refused with the range bits, so that no NaN or
// infinity travels through a conversion reported as a success.
#include "common/checks.h"
#include "engine/bindings/bindings.h"

namespace graticule::engine {

namespace {

constexpr uint32_t LATITUDE_ERROR = 0x1;
constexpr uint32_t LONGITUDE_ERROR = 0x2;
constexpr uint32_t HEIGHT_ERROR = 0x4;

uint32_t Check_Finite(double latitude, double longitude, double height) {
  uint32_t error = 0;
  if (!Is_Finite(latitude)) error |= LATITUDE_ERROR;
  if (!Is_Finite(longitude)) error |= LONGITUDE_ERROR;
  if (!Is_Finite(height)) error |= HEIGHT_ERROR;
  return error;
}

double Side_Height(const Side& side, double height) {
  return Height_Type_Of(side.params->Geodetic) == No_Height ? 0.0 : height;
}

uint32_t Inverse(const Side& side, Geodetic_Point* point) {
  const Geodetic_Coordinates& c = side.coords->Geodetic;
  const double height = Side_Height(side, c.Height);
  const uint32_t error = Check_Finite(c.Latitude, c.Longitude, height);
  if (error) return error;
  *point = {c.Latitude, c.Longitude, height};
  return 0;
}

uint32_t Forward(const Side& side, const Geodetic_Point& point, Coordinates* coords) {
  const double height = Side_Height(side, point.height);
  const uint32_t error = Check_Finite(point.latitude, point.longitude, height);
  if (error) return error;
  coords->Geodetic = {point.longitude, point.latitude, height};
  return 0;
}

// A non-finite height has no bit of its own; it is reported with latitude.
const Bit_Map RANGE_BITS[] = {{LATITUDE_ERROR | HEIGHT_ERROR, GRATICULE_STATUS_LATITUDE},
                              {LONGITUDE_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Geodetic_Binding = {
    nullptr, NO_BITS,         Inverse, Map(RANGE_BITS), NO_BITS,
    Forward, Map(RANGE_BITS), false,   Height_Kind::From_Parameters,
    nullptr};

}  // namespace graticule::engine
