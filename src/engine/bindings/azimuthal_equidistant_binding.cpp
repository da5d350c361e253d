// Engine binding of Azimuthal Equidistant; defaults from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/azimuthal_equidistant.h"

namespace graticule::engine {

namespace {

// Ties the Azimuthal Equidistant module to the engine through one constant record of functions and
// status maps. The shared templates pick this system's parameters and coordinates out of the
// unions by member pointer and pass plain numbers to the module. The error bits that come back
// from the setter, the inverse or the forward are read against that stage's own map.
const Bit_Map SET_BITS[] = {{AZEQ_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {AZEQ_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {AZEQ_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {AZEQ_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{AZEQ_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {AZEQ_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// The third bit covers the antipode of the origin, which has no single image: at that distance
// each direction is equally valid, so the point spreads over a circle.
const Bit_Map FORWARD_BITS[] = {{AZEQ_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {AZEQ_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                {AZEQ_PROJECTION_ERROR, GRATICULE_STATUS_PROJECTS_TO_CIRCLE}};

constexpr auto PARAMS = &Parameters::Azimuthal_Equidistant;
constexpr auto COORDS = &Coordinates::Azimuthal_Equidistant;

}  // namespace

const System_Binding Azimuthal_Equidistant_Binding = {
    Origin_Set<PARAMS, Set_Azimuthal_Equidistant_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Azimuthal_Equidistant_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Azimuthal_Equidistant>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Origin_Defaults<PARAMS, Get_Azimuthal_Equidistant_Parameters>};

}  // namespace graticule::engine
