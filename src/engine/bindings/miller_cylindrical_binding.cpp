// Engine binding of Miller Cylindrical; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_stage.h"
#include "projections/miller_cylindrical.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) {
  const Miller_Cylindrical_Params& p = side.params->Miller_Cylindrical;
  return Set_Miller_Cylindrical_Parameters(side.a, side.f, p.Central_Meridian, p.False_Easting,
                                           p.False_Northing);
}

void Defaults(Parameters* params) {
  Miller_Cylindrical_Params& p = params->Miller_Cylindrical;
  double a, f;
  Get_Miller_Cylindrical_Parameters(&a, &f, &p.Central_Meridian, &p.False_Easting,
                                    &p.False_Northing);
}

const Bit_Map SET_BITS[] = {{MILL_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {MILL_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {MILL_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{MILL_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {MILL_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{MILL_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {MILL_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Miller_Cylindrical_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<Miller_Cylindrical_Coordinates, &Coordinates::Miller_Cylindrical,
                             Convert_Miller_Cylindrical_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<Miller_Cylindrical_Coordinates, &Coordinates::Miller_Cylindrical,
                             Convert_Geodetic_To_Miller_Cylindrical>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
