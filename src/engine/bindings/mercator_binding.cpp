// Engine binding of Mercator. The setter derives the scale factor from the
// latitude of true scale and writes it back into the side's record.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/mercator.h"

namespace graticule::engine {

namespace {

// Carries a side's ellipsoid and Mercator record into the projection module, and turns the
// module's error bits into engine status bits through three tables. The setter and getter take no
// handle, so the parameters live in the module, and Set has to run before a conversion that relies
// on them.
uint32_t Set(Side& side) {
  // Not const, because the module writes through &p.Scale_Factor; working on a copy of the record
  // would lose the derived value.
  Mercator_Params& p = side.params->Mercator;
  return Set_Mercator_Parameters(side.a, side.f, p.Origin_Latitude, p.Central_Meridian,
                                 p.False_Easting, p.False_Northing, &p.Scale_Factor);
}

void Defaults(Parameters* params) {
  double a = 0.0;
  double f = 0.0;
  Mercator_Params& p = params->Mercator;
  Get_Mercator_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian, &p.False_Easting,
                          &p.False_Northing, &p.Scale_Factor);
}

// The scale factor has no row here: the setter hands it back instead of taking it as a value to
// refuse.
const Bit_Map SET_BITS[] = {{MERC_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {MERC_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {MERC_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {MERC_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map INVERSE_BITS[] = {{MERC_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {MERC_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{MERC_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {MERC_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding Mercator_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<&Coordinates::Mercator, Convert_Mercator_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<&Coordinates::Mercator, Convert_Geodetic_To_Mercator>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
