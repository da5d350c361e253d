// Engine binding of Stereographic; defaults from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/stereographic.h"

namespace graticule::engine {

namespace {

// Binds Stereographic with no function body of its own: the shared templates are instantiated with
// the module's functions, and three tables translate the bits returned by setting, inverse and
// forward. Latitude and longitude errors can come only from the forward table, easting and
// northing errors only from the inverse one.
const Bit_Map SET_BITS[] = {{STEREO_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {STEREO_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {STEREO_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {STEREO_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{STEREO_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {STEREO_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{STEREO_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {STEREO_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// A change of field here reaches both templates that use the pointer, so the pairs cannot drift
// apart.
constexpr auto PARAMS = &Parameters::Stereographic;
constexpr auto COORDS = &Coordinates::Stereographic;

}  // namespace

const System_Binding Stereographic_Binding = {
    Origin_Set<PARAMS, Set_Stereographic_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Stereographic_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Stereographic>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Origin_Defaults<PARAMS, Get_Stereographic_Parameters>};

}  // namespace graticule::engine
