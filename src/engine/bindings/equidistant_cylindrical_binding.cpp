// Engine binding of Equidistant Cylindrical; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/equidistant_cylindrical.h"

namespace graticule::engine {

namespace {

// Connects the Equidistant Cylindrical module to the engine, with a setter and defaults of its own
// because the parameters hold a standard parallel where the shared origin templates expect an
// origin latitude. The conversions still use the shared easting and northing templates. The setter
// takes the ellipsoid from the side and the rest from the parameter union.
uint32_t Set(Side& side) {
  const Equidistant_Cylindrical_Params& p = side.params->Equidistant_Cylindrical;
  return Set_Equidistant_Cylindrical_Parameters(side.a, side.f, p.Std_Parallel, p.Central_Meridian,
                                                p.False_Easting, p.False_Northing);
}

// Fills the union member in the same order that Set reads it, so the defaults can go straight back
// to the module.
void Defaults(Parameters* params) {
  Equidistant_Cylindrical_Params& p = params->Equidistant_Cylindrical;
  // Both exist to receive the module's ellipsoid values and are dropped on return; Set uses those
  // of the side.
  double a, f;
  Get_Equidistant_Cylindrical_Parameters(&a, &f, &p.Std_Parallel, &p.Central_Meridian,
                                         &p.False_Easting, &p.False_Northing);
}

// The standard parallel has its own status, so a bad value is not reported as an origin latitude.
const Bit_Map SET_BITS[] = {{EQCY_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {EQCY_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {EQCY_STDP_ERROR, GRATICULE_STATUS_STD_PARALLEL},
                            {EQCY_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{EQCY_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {EQCY_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{EQCY_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {EQCY_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Equidistant_Cylindrical_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<&Coordinates::Equidistant_Cylindrical,
                             Convert_Equidistant_Cylindrical_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<&Coordinates::Equidistant_Cylindrical,
                             Convert_Geodetic_To_Equidistant_Cylindrical>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
