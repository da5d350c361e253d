// Engine binding of Mollweide; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_stage.h"
#include "projections/mollweide.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) {
  const Mollweide_Params& p = side.params->Mollweide;
  return Set_Mollweide_Parameters(side.a, side.f, p.Central_Meridian, p.False_Easting,
                                  p.False_Northing);
}

void Defaults(Parameters* params) {
  Mollweide_Params& p = params->Mollweide;
  double a, f;
  Get_Mollweide_Parameters(&a, &f, &p.Central_Meridian, &p.False_Easting, &p.False_Northing);
}

const Bit_Map SET_BITS[] = {{MOLL_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {MOLL_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {MOLL_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{MOLL_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {MOLL_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{MOLL_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {MOLL_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Mollweide_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<Mollweide_Coordinates, &Coordinates::Mollweide,
                             Convert_Mollweide_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<Mollweide_Coordinates, &Coordinates::Mollweide,
                             Convert_Geodetic_To_Mollweide>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
