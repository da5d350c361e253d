// Engine binding of Eckert IV; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/central_meridian_binding.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/eckert4.h"

namespace graticule::engine {

namespace {

// Exposes the Eckert IV module to the engine as a setter, two conversions and a source of
// defaults. The parameters go through the central meridian templates, as this projection has no
// origin latitude to pass, while its coordinates use the same easting and northing templates as
// other projections.
const Bit_Map SET_BITS[] = {{ECK4_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {ECK4_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {ECK4_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{ECK4_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {ECK4_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{ECK4_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {ECK4_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

constexpr auto PARAMS = &Parameters::Eckert4;
constexpr auto COORDS = &Coordinates::Eckert4;

}  // namespace

// NO_BITS fills the slot for inverse warnings reported on the output side; this inverse maps only
// easting and northing errors.
const System_Binding Eckert4_Binding = {
    Central_Meridian_Set<PARAMS, Set_Eckert4_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Eckert4_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Eckert4>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Central_Meridian_Defaults<PARAMS, Get_Eckert4_Parameters>};

}  // namespace graticule::engine
