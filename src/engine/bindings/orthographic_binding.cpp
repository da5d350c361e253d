// Engine binding of Orthographic; defaults from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/orthographic.h"

namespace graticule::engine {

namespace {

// Binds Orthographic by pairing the shared origin and easting/northing templates with the module's
// functions, leaving only the bit tables and member pointers to state. The set table covers the
// ellipsoid, the origin latitude and the central meridian.
const Bit_Map SET_BITS[] = {{ORTH_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {ORTH_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {ORTH_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {ORTH_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
// The radius row is for an easting and northing refused together, which neither of the other two
// rows could express.
const Bit_Map INVERSE_BITS[] = {{ORTH_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {ORTH_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                {ORTH_RADIUS_ERROR, GRATICULE_STATUS_RADIUS}};
const Bit_Map FORWARD_BITS[] = {{ORTH_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {ORTH_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// Kept as constants so that the set and defaults templates share one parameter field, and the two
// conversions one coordinate field.
constexpr auto PARAMS = &Parameters::Orthographic;
constexpr auto COORDS = &Coordinates::Orthographic;

}  // namespace

const System_Binding Orthographic_Binding = {
    Origin_Set<PARAMS, Set_Orthographic_Parameters>,
    Map(SET_BITS),
    Easting_Northing_Inverse<COORDS, Convert_Orthographic_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Orthographic>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Origin_Defaults<PARAMS, Get_Orthographic_Parameters>};

}  // namespace graticule::engine
