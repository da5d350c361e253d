// Engine binding of Mollweide; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/central_meridian_binding.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/mollweide.h"

namespace graticule::engine {

namespace {

// Describes Mollweide to the engine as one record of functions and bit tables, with no function
// body of its own. Setting can report a refused ellipsoid value or central meridian, the inverse a
// bad easting or northing, and the forward a bad latitude or longitude.
const Bit_Map SET_BITS[] = {{MOLL_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {MOLL_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {MOLL_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{MOLL_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {MOLL_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{MOLL_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {MOLL_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// Pointers to members name a field without tying the binding to one side's record.
constexpr auto PARAMS = &Parameters::Mollweide;
constexpr auto COORDS = &Coordinates::Mollweide;

}  // namespace

// The entries are matched by position, so a table must stay right behind the function whose bits
// it translates.
const System_Binding Mollweide_Binding = {
    Central_Meridian_Set<PARAMS, Set_Mollweide_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Mollweide_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Mollweide>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Central_Meridian_Defaults<PARAMS, Get_Mollweide_Parameters>};

}  // namespace graticule::engine
