// Engine binding of Cassini; defaults from the module. The inverse's
// distortion warning goes on the output side.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/cassini.h"

namespace graticule::engine {

namespace {

// Links the Cassini module to the engine, with the shared templates carrying the origin
// parameters, eastings and northings between the unions and the module. Unlike a plain easting and
// northing binding, the inverse result is read through two maps, one for errors in the input and
// one for a warning about the result.
const Bit_Map SET_BITS[] = {{CASS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {CASS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {CASS_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {CASS_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{CASS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {CASS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// If the inverse returns CASS_LON_WARNING alone, INVERSE_BITS has no entry for it, so the input
// coordinates are not marked as wrong.
const Bit_Map INVERSE_OUTPUT_BITS[] = {{CASS_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};
// The forward needs no second map: its warning sits beside the errors.
const Bit_Map FORWARD_BITS[] = {{CASS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {CASS_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                {CASS_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

constexpr auto PARAMS = &Parameters::Cassini;
constexpr auto COORDS = &Coordinates::Cassini;

}  // namespace

const System_Binding Cassini_Binding = {
    Origin_Set<PARAMS, Set_Cassini_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Cassini_To_Geodetic>,
    Map(INVERSE_BITS),
    Map(INVERSE_OUTPUT_BITS),
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Cassini>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Origin_Defaults<PARAMS, Get_Cassini_Parameters>};

}  // namespace graticule::engine
