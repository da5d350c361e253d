// Engine binding of Ney's.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/neys.h"

namespace graticule::engine {

namespace {

// Passes the ellipsoid and the Ney's parameters from a side to the projection module, reads the
// defaults back the same way, and maps the module's bits to engine status bits. The parameters
// stay in the module between calls, so Set must come before the conversions, which go through the
// shared easting and northing templates.
uint32_t Set(Side& side) {
  const Neys_Params& p = side.params->Neys;
  return Set_Neys_Parameters(side.a, side.f, p.Origin_Latitude, p.Central_Meridian,
                             p.Std_Parallel_1, p.False_Easting, p.False_Northing);
}

void Defaults(Parameters* params) {
  double a = 0.0;
  double f = 0.0;
  Neys_Params& p = params->Neys;
  // The getter fills the record in place. Its arguments are positional, with Std_Parallel_1
  // between the central meridian and the false easting, as in Set; a and f are dropped on return.
  Get_Neys_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian, &p.Std_Parallel_1,
                      &p.False_Easting, &p.False_Northing);
}

// One standard parallel row is enough, since Std_Parallel_1 is the only parallel handed to the
// setter.
const Bit_Map SET_BITS[] = {{NEYS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {NEYS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {NEYS_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {NEYS_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
                            {NEYS_FIRST_STDP_ERROR, GRATICULE_STATUS_FIRST_STD_PARALLEL}};
const Bit_Map INVERSE_BITS[] = {{NEYS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {NEYS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{NEYS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {NEYS_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Neys_Binding = {Set,
                                     Map(SET_BITS),
                                     Easting_Northing_Inverse<&Coordinates::Neys, Convert_Neys_To_Geodetic>,
                                     Map(INVERSE_BITS),
                                     NO_BITS,
                                     Easting_Northing_Forward<&Coordinates::Neys, Convert_Geodetic_To_Neys>,
                                     Map(FORWARD_BITS),
                                     false,
                                     Height_Kind::None,
                                     Defaults};

}  // namespace graticule::engine
