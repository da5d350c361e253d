// Engine binding of GEOREF: no parameters and no setter; the forward writes
// straight into the output record with the engine's clamped precision.
#include "engine/bindings/bindings.h"
#include "grids/georef.h"

namespace graticule::engine {

namespace {

// Converts GEOREF strings to geodetic points and back without any setup call, so each conversion
// depends on its arguments alone. The inverse sets the height to zero, as the string holds none,
// and the forward hands the output string to the module to fill.
uint32_t Inverse(const Side& side, Geodetic_Point* point) {
  point->height = 0.0;
  return Convert_GEOREF_To_Geodetic(side.coords->GEOREF.String, &point->latitude,
                                    &point->longitude);
}

uint32_t Forward(const Side& side, const Geodetic_Point& point, Coordinates* coords) {
  return Convert_Geodetic_To_GEOREF(point.latitude, point.longitude, side.precision,
                                    coords->GEOREF.String);
}

// Three module bits share the string status, so a caller cannot tell a bad latitude part from a
// bad longitude part, while the minutes keep a separate status for each axis.
const Bit_Map INVERSE_BITS[] = {{GEOREF_STR_ERROR, GRATICULE_STATUS_STRING},
                                {GEOREF_STR_LAT_ERROR, GRATICULE_STATUS_STRING},
                                {GEOREF_STR_LON_ERROR, GRATICULE_STATUS_STRING},
                                {GEOREF_STR_LON_MIN_ERROR, GRATICULE_STATUS_GEOREF_LON_MINUTES},
                                {GEOREF_STR_LAT_MIN_ERROR, GRATICULE_STATUS_GEOREF_LAT_MINUTES}};
const Bit_Map FORWARD_BITS[] = {{GEOREF_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {GEOREF_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

// The null setter is paired with NO_BITS, as there is no setup result to translate.
const System_Binding GEOREF_Binding = {
    nullptr, NO_BITS,           Inverse, Map(INVERSE_BITS), NO_BITS,
    Forward, Map(FORWARD_BITS), true,    Height_Kind::None, nullptr};

}  // namespace graticule::engine
