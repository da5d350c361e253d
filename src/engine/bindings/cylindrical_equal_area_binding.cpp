// Engine binding of Cylindrical Equal Area; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_stage.h"
#include "projections/cylindrical_equal_area.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) {
  const Cylindrical_Equal_Area_Params& p = side.params->Cylindrical_Equal_Area;
  return Set_Cylindrical_Equal_Area_Parameters(side.a, side.f, p.Origin_Latitude,
                                               p.Central_Meridian, p.False_Easting,
                                               p.False_Northing);
}

void Defaults(Parameters* params) {
  Cylindrical_Equal_Area_Params& p = params->Cylindrical_Equal_Area;
  double a, f;
  Get_Cylindrical_Equal_Area_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian,
                                        &p.False_Easting, &p.False_Northing);
}

const Bit_Map SET_BITS[] = {{CYEQ_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {CYEQ_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {CYEQ_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {CYEQ_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{CYEQ_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {CYEQ_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{CYEQ_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {CYEQ_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Cylindrical_Equal_Area_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<Cylindrical_Equal_Area_Coordinates,
                             &Coordinates::Cylindrical_Equal_Area,
                             Convert_Cylindrical_Equal_Area_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<Cylindrical_Equal_Area_Coordinates,
                             &Coordinates::Cylindrical_Equal_Area,
                             Convert_Geodetic_To_Cylindrical_Equal_Area>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
