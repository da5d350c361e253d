// Engine binding of Eckert VI; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/central_meridian_binding.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/eckert6.h"

namespace graticule::engine {

namespace {

// Exposes the Eckert VI module to the engine, combining the central meridian templates for its
// parameters with the easting and northing templates for its coordinates. The setter's, inverse's
// and forward's result bits each have a separate map.
const Bit_Map SET_BITS[] = {{ECK6_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {ECK6_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {ECK6_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{ECK6_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {ECK6_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{ECK6_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {ECK6_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

constexpr auto PARAMS = &Parameters::Eckert6;
constexpr auto COORDS = &Coordinates::Eckert6;

}  // namespace

// Height_Kind::None fits a plane record without a height: the inverse template sets the point's
// height to zero, and the forward template does not read it.
const System_Binding Eckert6_Binding = {
    Central_Meridian_Set<PARAMS, Set_Eckert6_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Eckert6_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Eckert6>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Central_Meridian_Defaults<PARAMS, Get_Eckert6_Parameters>};

}  // namespace graticule::engine
