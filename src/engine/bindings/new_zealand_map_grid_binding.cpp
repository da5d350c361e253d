// Engine binding of New Zealand Map Grid: the module takes the side's
// ellipsoid code and no projection parameters.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "grids/new_zealand_map_grid.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) { return Set_NZMG_Parameters(side.ellipsoid_code); }

const Bit_Map SET_BITS[] = {{NZMG_ELLIPSOID_ERROR, GRATICULE_STATUS_ELLIPSOID_REQUIRED}};
const Bit_Map CONVERSION_BITS[] = {{NZMG_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                   {NZMG_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                   {NZMG_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                   {NZMG_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};

}  // namespace

const System_Binding NZMG_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<&Coordinates::NZMG, Convert_NZMG_To_Geodetic>,
    Map(CONVERSION_BITS),
    NO_BITS,
    Easting_Northing_Forward<&Coordinates::NZMG, Convert_Geodetic_To_NZMG>,
    Map(CONVERSION_BITS),
    false,
    Height_Kind::None,
    nullptr};

}  // namespace graticule::engine
