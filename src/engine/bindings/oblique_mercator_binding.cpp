// Engine binding of Oblique Mercator; defaults from the module, whose getter
// returns the scale factor last while the record holds it between
// Longitude_2 and False_Easting. The inverse's distortion warning goes on
// the output side.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/oblique_mercator.h"

namespace graticule::engine {

namespace {

// Feeds the Oblique Mercator module with an ellipsoid, an origin latitude, two points, false
// offsets and a scale factor, and translates what the module reports. Setting comes first, as the
// module keeps the parameters that the conversions rely on. The bits of the inverse are split over
// two tables, one for each side, while those of the forward share one.
uint32_t Set(Side& side) {
  const Oblique_Mercator_Params& p = side.params->Oblique_Mercator;
  // Fields are picked by name but received by position, so the scale factor has to stay last
  // whatever its place in the record.
  return Set_Oblique_Mercator_Parameters(side.a, side.f, p.Origin_Latitude, p.Latitude_1,
                                         p.Longitude_1, p.Latitude_2, p.Longitude_2,
                                         p.False_Easting, p.False_Northing, p.Scale_Factor);
}

void Defaults(Parameters* params) {
  Oblique_Mercator_Params& p = params->Oblique_Mercator;
  double a = 0.0;
  double f = 0.0;
  Get_Oblique_Mercator_Parameters(&a, &f, &p.Origin_Latitude, &p.Latitude_1, &p.Longitude_1,
                                  &p.Latitude_2, &p.Longitude_2, &p.False_Easting,
                                  &p.False_Northing, &p.Scale_Factor);
}

// Two rows concern the pair of points and not a single field: OMERC_LAT1_LAT2_ERROR and
// OMERC_DIFF_HEMISPHERE_ERROR, the latter reported under the general hemisphere status.
const Bit_Map SET_BITS[] = {{OMERC_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {OMERC_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {OMERC_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {OMERC_LAT1_ERROR, GRATICULE_STATUS_LATITUDE_1},
                            {OMERC_LON1_ERROR, GRATICULE_STATUS_LONGITUDE_1},
                            {OMERC_LAT2_ERROR, GRATICULE_STATUS_LATITUDE_2},
                            {OMERC_LON2_ERROR, GRATICULE_STATUS_LONGITUDE_2},
                            {OMERC_LAT1_LAT2_ERROR, GRATICULE_STATUS_LATITUDES_EQUAL},
                            {OMERC_DIFF_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                            {OMERC_SCALE_FACTOR_ERROR, GRATICULE_STATUS_SCALE_FACTOR}};
const Bit_Map INVERSE_BITS[] = {{OMERC_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {OMERC_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// Longitude is a result of the inverse, so its warning belongs to the output side. If the inverse
// returns OMERC_LON_WARNING alone, INVERSE_BITS has no row for it and only this table yields a
// status bit.
const Bit_Map INVERSE_OUTPUT_BITS[] = {{OMERC_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};
// For the forward the longitude is an input, so the warning sits beside the errors.
const Bit_Map FORWARD_BITS[] = {{OMERC_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {OMERC_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                {OMERC_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

constexpr auto MEMBER = &Coordinates::Oblique_Mercator;

}  // namespace

const System_Binding Oblique_Mercator_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<MEMBER, Convert_Oblique_Mercator_To_Geodetic>,
    Map(INVERSE_BITS),
    Map(INVERSE_OUTPUT_BITS),
    Easting_Northing_Forward<MEMBER, Convert_Geodetic_To_Oblique_Mercator>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
