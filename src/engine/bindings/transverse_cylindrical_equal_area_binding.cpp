// Engine binding of Transverse Cylindrical Equal Area; its defaults come from
// the module. The record holds the scale factor between the central meridian
// and the false easting; the module takes it last.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/transverse_cylindrical_equal_area.h"

namespace graticule::engine {

namespace {

// Moves the ellipsoid and the projection parameters from a side into the Transverse Cylindrical
// Equal Area module, and fetches the defaults through the matching getter. The module keeps what
// Set gives it, so setting comes before the conversions. Its bits are translated by separate
// tables for setting, inverse and forward.
uint32_t Set(Side& side) {
  const Transverse_Cylindrical_Equal_Area_Params& p =
      side.params->Transverse_Cylindrical_Equal_Area;
  // The false easting and northing go ahead of the scale factor here. Following the record's order
  // instead would put the scale factor where the module expects the false easting.
  return Set_Transverse_Cylindrical_Equal_Area_Parameters(side.a, side.f, p.Origin_Latitude,
                                                          p.Central_Meridian, p.False_Easting,
                                                          p.False_Northing, p.Scale_Factor);
}

void Defaults(Parameters* params) {
  Transverse_Cylindrical_Equal_Area_Params& p = params->Transverse_Cylindrical_Equal_Area;
  // Only places for the getter to write to; neither value is read afterwards.
  double a, f;
  Get_Transverse_Cylindrical_Equal_Area_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian,
                                                   &p.False_Easting, &p.False_Northing,
                                                   &p.Scale_Factor);
}

// The scale factor is an input of this setter, so it can be refused and has a row of its own.
const Bit_Map SET_BITS[] = {{TCEA_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {TCEA_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {TCEA_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {TCEA_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
                            {TCEA_SCALE_FACTOR_ERROR, GRATICULE_STATUS_SCALE_FACTOR}};
const Bit_Map INVERSE_BITS[] = {{TCEA_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {TCEA_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// The last row is a warning about the longitude, kept apart from the error row for the same
// coordinate by a status bit of its own.
const Bit_Map FORWARD_BITS[] = {{TCEA_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {TCEA_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                {TCEA_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

}  // namespace

const System_Binding Transverse_Cylindrical_Equal_Area_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<&Coordinates::Transverse_Cylindrical_Equal_Area,
                             Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<&Coordinates::Transverse_Cylindrical_Equal_Area,
                             Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
