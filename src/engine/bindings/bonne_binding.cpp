// Engine binding of Bonne; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_stage.h"
#include "projections/bonne.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) {
  const Bonne_Params& p = side.params->Bonne;
  return Set_Bonne_Parameters(side.a, side.f, p.Origin_Latitude, p.Central_Meridian,
                              p.False_Easting, p.False_Northing);
}

void Defaults(Parameters* params) {
  Bonne_Params& p = params->Bonne;
  double a, f;
  Get_Bonne_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian, &p.False_Easting,
                       &p.False_Northing);
}

const Bit_Map SET_BITS[] = {{BONN_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {BONN_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {BONN_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {BONN_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{BONN_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {BONN_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{BONN_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {BONN_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Bonne_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<Bonne_Coordinates, &Coordinates::Bonne, Convert_Bonne_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<Bonne_Coordinates, &Coordinates::Bonne, Convert_Geodetic_To_Bonne>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
