// Engine binding of Bonne; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/bonne.h"

namespace graticule::engine {

namespace {

// Connects the Bonne module to the engine: the setter takes the ellipsoid from the side and the
// origin and false origin from the parameter union, and the two conversions then exchange eastings
// and northings with geodetic points. Each stage has its own map from module bits to engine
// status, so a bit is interpreted by the call that returned it.
const Bit_Map SET_BITS[] = {{BONN_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {BONN_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {BONN_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {BONN_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{BONN_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {BONN_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{BONN_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {BONN_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

constexpr auto PARAMS = &Parameters::Bonne;
constexpr auto COORDS = &Coordinates::Bonne;

}  // namespace

// The setter and the defaults go through the same parameter member, so values filled in by the
// defaults can be passed back unchanged. Origin_Defaults drops the module's a and f because
// Origin_Set takes both from the side.
const System_Binding Bonne_Binding = {Origin_Set<PARAMS, Set_Bonne_Parameters>,
                                      Map(SET_BITS),
                                      Easting_Northing_Inverse<COORDS, Convert_Bonne_To_Geodetic>,
                                      Map(INVERSE_BITS),
                                      NO_BITS,
                                      Easting_Northing_Forward<COORDS, Convert_Geodetic_To_Bonne>,
                                      Map(FORWARD_BITS),
                                      false,
                                      Height_Kind::None,
                                      Origin_Defaults<PARAMS, Get_Bonne_Parameters>};

}  // namespace graticule::engine
