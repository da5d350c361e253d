// Engine binding of Miller Cylindrical; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/central_meridian_binding.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/miller_cylindrical.h"

namespace graticule::engine {

namespace {

// Binds the Miller Cylindrical module wholly through shared templates, so only the bit tables and
// two member pointers are spelled out. The templates supply the set, inverse, forward and defaults
// functions, and the tables turn the module's bits into engine status bits.
const Bit_Map SET_BITS[] = {{MILL_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {MILL_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {MILL_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{MILL_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {MILL_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{MILL_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {MILL_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// Used as template arguments below, which must be constant expressions; both have to name the
// record that belongs to the module functions beside them.
constexpr auto PARAMS = &Parameters::Miller_Cylindrical;
constexpr auto COORDS = &Coordinates::Miller_Cylindrical;

}  // namespace

// NO_BITS means that the inverse reports nothing on the output side.
const System_Binding Miller_Cylindrical_Binding = {
    Central_Meridian_Set<PARAMS, Set_Miller_Cylindrical_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Miller_Cylindrical_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Miller_Cylindrical>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Central_Meridian_Defaults<PARAMS, Get_Miller_Cylindrical_Parameters>};

}  // namespace graticule::engine
