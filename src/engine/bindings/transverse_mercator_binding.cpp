// Engine binding of Transverse Mercator. The parameter record holds the scale
// factor before the false easting and northing; the module takes it last.
// The inverse's distortion warning goes on the output side.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "grids/transverse_mercator.h"

namespace graticule::engine {

namespace {

// Connects a side's ellipsoid and Transverse Mercator record to the module, which keeps the
// parameters for later conversions, so Set has to run first. The conversions go through the shared
// easting and northing templates, and the tables decide which status bit, and for the inverse
// which side, a module bit reaches.
uint32_t Set(Side& side) {
  const Transverse_Mercator_Params& p = side.params->Transverse_Mercator;
  return Set_Transverse_Mercator_Parameters(side.a, side.f, p.Origin_Latitude, p.Central_Meridian,
                                            p.False_Easting, p.False_Northing, p.Scale_Factor);
}

void Defaults(Parameters* params) {
  double a = 0.0;
  double f = 0.0;
  Transverse_Mercator_Params& p = params->Transverse_Mercator;
  // Same argument order as in Set, by address: the scale factor comes last, and the record is
  // filled field by field.
  Get_Transverse_Mercator_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian,
                                     &p.False_Easting, &p.False_Northing, &p.Scale_Factor);
}

const Bit_Map SET_BITS[] = {{TRANMERC_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {TRANMERC_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {TRANMERC_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {TRANMERC_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
                            {TRANMERC_SCALE_FACTOR_ERROR, GRATICULE_STATUS_SCALE_FACTOR}};
const Bit_Map INVERSE_BITS[] = {{TRANMERC_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {TRANMERC_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// The inverse computes the longitude, so a warning about it describes the output. An inverse that
// returns TRANMERC_LON_WARNING with no error bit therefore adds nothing from INVERSE_BITS.
const Bit_Map INVERSE_OUTPUT_BITS[] = {{TRANMERC_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};
// In this direction the longitude is given by the caller, and one table holds both its error and
// its warning.
const Bit_Map FORWARD_BITS[] = {{TRANMERC_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {TRANMERC_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                {TRANMERC_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

}  // namespace

// The two tables after the inverse are not interchangeable: the first is for the input side, the
// second for the output side.
const System_Binding Transverse_Mercator_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<&Coordinates::Transverse_Mercator, Convert_Transverse_Mercator_To_Geodetic>,
    Map(INVERSE_BITS),
    Map(INVERSE_OUTPUT_BITS),
    Easting_Northing_Forward<&Coordinates::Transverse_Mercator, Convert_Geodetic_To_Transverse_Mercator>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
