// Engine binding of Polar Stereographic; its defaults come from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "grids/polar_stereographic.h"

namespace graticule::engine {

namespace {

// Hands a side's ellipsoid and Polar Stereographic record to the module, and maps the bits that
// come back to engine status bits. The module holds the parameters between calls, so Set has to
// precede the conversions, which use the shared easting and northing templates.
uint32_t Set(Side& side) {
  const Polar_Stereo_Params& p = side.params->Polar_Stereo;
  return Set_Polar_Stereo_Parameters(side.a, side.f, p.Latitude_Of_True_Scale,
                                     p.Longitude_Down_From_Pole, p.False_Easting,
                                     p.False_Northing);
}

void Defaults(Parameters* params) {
  double a = 0.0;
  double f = 0.0;
  Polar_Stereo_Params& p = params->Polar_Stereo;
  Get_Polar_Stereo_Parameters(&a, &f, &p.Latitude_Of_True_Scale, &p.Longitude_Down_From_Pole,
                              &p.False_Easting, &p.False_Northing);
}

// The record has no fields called origin: the origin latitude status stands for
// Latitude_Of_True_Scale and the origin longitude status for Longitude_Down_From_Pole.
const Bit_Map SET_BITS[] = {{POLAR_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {POLAR_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {POLAR_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {POLAR_ORIGIN_LON_ERROR, GRATICULE_STATUS_ORIGIN_LONGITUDE}};
// Besides the separate easting and northing rows, the radius has its own status, so a caller can
// tell the three refusals apart.
const Bit_Map INVERSE_BITS[] = {{POLAR_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {POLAR_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                {POLAR_RADIUS_ERROR, GRATICULE_STATUS_RADIUS}};
const Bit_Map FORWARD_BITS[] = {{POLAR_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {POLAR_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

// The inverse has NO_BITS as its second table, having no warning for the output side.
const System_Binding Polar_Stereo_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<&Coordinates::Polar_Stereo, Convert_Polar_Stereo_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<&Coordinates::Polar_Stereo, Convert_Geodetic_To_Polar_Stereo>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
