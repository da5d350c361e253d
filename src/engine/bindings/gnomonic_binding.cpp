// Engine binding of Gnomonic; defaults from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/gnomonic.h"

namespace graticule::engine {

namespace {

// Gives the engine access to the Gnomonic module through the shared templates: the origin and
// false origin go to the setter, then points pass between the plane and geodetic coordinates. Bits
// returned by each stage are translated by its own map.
const Bit_Map SET_BITS[] = {{GNOM_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {GNOM_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {GNOM_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {GNOM_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{GNOM_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {GNOM_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// A gnomonic map shows less than a hemisphere, but there is no separate status for a point outside
// it: a refusal by the module can appear only as latitude or longitude.
const Bit_Map FORWARD_BITS[] = {{GNOM_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {GNOM_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

constexpr auto PARAMS = &Parameters::Gnomonic;
constexpr auto COORDS = &Coordinates::Gnomonic;

}  // namespace

const System_Binding Gnomonic_Binding = {
    Origin_Set<PARAMS, Set_Gnomonic_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Gnomonic_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Gnomonic>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Origin_Defaults<PARAMS, Get_Gnomonic_Parameters>};

}  // namespace graticule::engine
