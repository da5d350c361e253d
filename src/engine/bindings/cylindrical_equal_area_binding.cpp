// Engine binding of Cylindrical Equal Area; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/cylindrical_equal_area.h"

namespace graticule::engine {

namespace {

// Makes the Cylindrical Equal Area module usable by the engine through the shared origin and
// easting/northing templates. Parameters flow from the side to the module's setter, and later
// conversions pass coordinates in and out, with each returned bit set translated by the map for
// that stage.
const Bit_Map SET_BITS[] = {{CYEQ_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {CYEQ_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {CYEQ_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {CYEQ_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{CYEQ_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {CYEQ_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{CYEQ_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {CYEQ_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// These pointers are template arguments, so they must be constant expressions. They fix the union
// member at compile time, and the parameter and coordinate pointers must name the same system.
constexpr auto PARAMS = &Parameters::Cylindrical_Equal_Area;
constexpr auto COORDS = &Coordinates::Cylindrical_Equal_Area;

}  // namespace

const System_Binding Cylindrical_Equal_Area_Binding = {
    Origin_Set<PARAMS, Set_Cylindrical_Equal_Area_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Cylindrical_Equal_Area_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Cylindrical_Equal_Area>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Origin_Defaults<PARAMS, Get_Cylindrical_Equal_Area_Parameters>};

}  // namespace graticule::engine
