// Engine binding of Polyconic; defaults from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/polyconic.h"

namespace graticule::engine {

namespace {

// Binds Polyconic through the shared origin and easting/northing templates, so that the bit tables
// carry what is particular to the module. The forward can report a distortion warning as well as
// errors; the inverse maps errors only.
const Bit_Map SET_BITS[] = {{POLY_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {POLY_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {POLY_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {POLY_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{POLY_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {POLY_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// The warning shares this table with the errors, so a reader of the status word must test which
// bit is set and not merely whether it is nonzero.
const Bit_Map FORWARD_BITS[] = {{POLY_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {POLY_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                {POLY_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

constexpr auto PARAMS = &Parameters::Polyconic;
constexpr auto COORDS = &Coordinates::Polyconic;

}  // namespace

// Set and defaults both take PARAMS, which keeps them on the same record.
const System_Binding Polyconic_Binding = {
    Origin_Set<PARAMS, Set_Polyconic_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Polyconic_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Polyconic>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Origin_Defaults<PARAMS, Get_Polyconic_Parameters>};

}  // namespace graticule::engine
