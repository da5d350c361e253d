// Engine binding of Sinusoidal; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/central_meridian_binding.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/sinusoidal.h"

namespace graticule::engine {

namespace {

// Presents the Sinusoidal module to the engine using the shared central meridian and
// easting/northing templates; the code here adds the translation of the module's bits and the
// choice of record fields.
const Bit_Map SET_BITS[] = {{SINU_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {SINU_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {SINU_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
// Easting and northing are the inputs of the inverse, so their errors are mapped here and not in
// the forward table.
const Bit_Map INVERSE_BITS[] = {{SINU_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {SINU_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{SINU_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {SINU_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// The unnamed namespace keeps these names local, which lets other bindings define their own PARAMS
// and COORDS.
constexpr auto PARAMS = &Parameters::Sinusoidal;
constexpr auto COORDS = &Coordinates::Sinusoidal;

}  // namespace

const System_Binding Sinusoidal_Binding = {
    Central_Meridian_Set<PARAMS, Set_Sinusoidal_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Sinusoidal_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Sinusoidal>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Central_Meridian_Defaults<PARAMS, Get_Sinusoidal_Parameters>};

}  // namespace graticule::engine
