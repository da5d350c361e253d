// Engine binding of Van der Grinten; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_stage.h"
#include "projections/van_der_grinten.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) {
  const Van_der_Grinten_Params& p = side.params->Van_der_Grinten;
  return Set_Van_der_Grinten_Parameters(side.a, side.f, p.Central_Meridian, p.False_Easting,
                                        p.False_Northing);
}

void Defaults(Parameters* params) {
  Van_der_Grinten_Params& p = params->Van_der_Grinten;
  double a, f;
  Get_Van_der_Grinten_Parameters(&a, &f, &p.Central_Meridian, &p.False_Easting, &p.False_Northing);
}

const Bit_Map SET_BITS[] = {{GRIN_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {GRIN_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {GRIN_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{GRIN_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {GRIN_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                {GRIN_RADIUS_ERROR, GRATICULE_STATUS_RADIUS}};
const Bit_Map FORWARD_BITS[] = {{GRIN_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {GRIN_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Van_der_Grinten_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<Van_der_Grinten_Coordinates, &Coordinates::Van_der_Grinten,
                             Convert_Van_der_Grinten_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<Van_der_Grinten_Coordinates, &Coordinates::Van_der_Grinten,
                             Convert_Geodetic_To_Van_der_Grinten>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
