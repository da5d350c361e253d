// Engine binding of Eckert VI; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_stage.h"
#include "projections/eckert6.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) {
  const Eckert6_Params& p = side.params->Eckert6;
  return Set_Eckert6_Parameters(side.a, side.f, p.Central_Meridian, p.False_Easting,
                                p.False_Northing);
}

void Defaults(Parameters* params) {
  Eckert6_Params& p = params->Eckert6;
  double a, f;
  Get_Eckert6_Parameters(&a, &f, &p.Central_Meridian, &p.False_Easting, &p.False_Northing);
}

const Bit_Map SET_BITS[] = {{ECK6_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {ECK6_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {ECK6_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{ECK6_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {ECK6_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{ECK6_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {ECK6_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Eckert6_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<Eckert6_Coordinates, &Coordinates::Eckert6,
                             Convert_Eckert6_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<Eckert6_Coordinates, &Coordinates::Eckert6,
                             Convert_Geodetic_To_Eckert6>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
