// Engine binding of Van der Grinten; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/central_meridian_binding.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/van_der_grinten.h"

namespace graticule::engine {

namespace {

// Binds Van der Grinten without any function bodies of its own. Shared templates for
// central-meridian parameters and easting/northing coordinates are instantiated with the module's
// functions, and the three tables turn its error bits into engine status bits.
const Bit_Map SET_BITS[] = {{GRIN_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {GRIN_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {GRIN_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{GRIN_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {GRIN_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                {GRIN_RADIUS_ERROR, GRATICULE_STATUS_RADIUS}};
const Bit_Map FORWARD_BITS[] = {{GRIN_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {GRIN_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// A pointer to member used as a template argument, so it must be a compile-time constant; it leads
// the shared templates to this system's record inside Parameters.
constexpr auto PARAMS = &Parameters::Van_der_Grinten;
constexpr auto COORDS = &Coordinates::Van_der_Grinten;

}  // namespace

// The entries are positional, so their order must follow System_Binding. The last one supplies the
// defaults that Default_Parameters_Of starts from; the UTM and UPS bindings have nullptr there.
const System_Binding Van_der_Grinten_Binding = {
    Central_Meridian_Set<PARAMS, Set_Van_der_Grinten_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Van_der_Grinten_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Van_der_Grinten>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Central_Meridian_Defaults<PARAMS, Get_Van_der_Grinten_Parameters>};

}  // namespace graticule::engine
