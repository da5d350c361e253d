// Engine binding of Sinusoidal; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_stage.h"
#include "projections/sinusoidal.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) {
  const Sinusoidal_Params& p = side.params->Sinusoidal;
  return Set_Sinusoidal_Parameters(side.a, side.f, p.Central_Meridian, p.False_Easting,
                                   p.False_Northing);
}

void Defaults(Parameters* params) {
  Sinusoidal_Params& p = params->Sinusoidal;
  double a, f;
  Get_Sinusoidal_Parameters(&a, &f, &p.Central_Meridian, &p.False_Easting, &p.False_Northing);
}

const Bit_Map SET_BITS[] = {{SINU_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {SINU_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {SINU_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{SINU_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {SINU_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{SINU_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {SINU_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Sinusoidal_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<Sinusoidal_Coordinates, &Coordinates::Sinusoidal,
                             Convert_Sinusoidal_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<Sinusoidal_Coordinates, &Coordinates::Sinusoidal,
                             Convert_Geodetic_To_Sinusoidal>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
