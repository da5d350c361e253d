// Engine binding of New Zealand Map Grid: the module takes the side's
// ellipsoid code and no projection parameters.
#include "engine/bindings/bindings.h"
#include "grids/new_zealand_map_grid.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) { return Set_NZMG_Parameters(side.ellipsoid_code); }

uint32_t Inverse(const Side& side, Geodetic_Point* point) {
  const NZMG_Coordinates& c = side.coords->NZMG;
  point->height = 0.0;
  return Convert_NZMG_To_Geodetic(c.Easting, c.Northing, &point->latitude, &point->longitude);
}

uint32_t Forward(const Side&, const Geodetic_Point& point, Coordinates* coords) {
  NZMG_Coordinates& c = coords->NZMG;
  return Convert_Geodetic_To_NZMG(point.latitude, point.longitude, &c.Easting, &c.Northing);
}

const Bit_Map SET_BITS[] = {{NZMG_ELLIPSOID_ERROR, GRATICULE_STATUS_ELLIPSOID_REQUIRED}};
const Bit_Map CONVERSION_BITS[] = {{NZMG_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                   {NZMG_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                   {NZMG_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                   {NZMG_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};

}  // namespace

const System_Binding NZMG_Binding = {
    Set,     Map(SET_BITS),        Inverse, Map(CONVERSION_BITS), NO_BITS,
    Forward, Map(CONVERSION_BITS), false,   Height_Kind::None,    nullptr};

}  // namespace graticule::engine
