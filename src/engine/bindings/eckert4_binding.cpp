// Engine binding of Eckert IV; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_stage.h"
#include "projections/eckert4.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) {
  const Eckert4_Params& p = side.params->Eckert4;
  return Set_Eckert4_Parameters(side.a, side.f, p.Central_Meridian, p.False_Easting,
                                p.False_Northing);
}

void Defaults(Parameters* params) {
  Eckert4_Params& p = params->Eckert4;
  double a, f;
  Get_Eckert4_Parameters(&a, &f, &p.Central_Meridian, &p.False_Easting, &p.False_Northing);
}

const Bit_Map SET_BITS[] = {{ECK4_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {ECK4_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {ECK4_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{ECK4_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {ECK4_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{ECK4_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {ECK4_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Eckert4_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<Eckert4_Coordinates, &Coordinates::Eckert4,
                             Convert_Eckert4_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<Eckert4_Coordinates, &Coordinates::Eckert4,
                             Convert_Geodetic_To_Eckert4>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
