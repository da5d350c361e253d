// Engine binding of Albers Equal Area Conic; defaults from the module.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/albers_equal_area_conic.h"

namespace graticule::engine {

namespace {

// Returns the module's own error bits untranslated; SET_BITS below turns them into status bits.
uint32_t Set(Side& side) {
  const Albers_Equal_Area_Conic_Params& p = side.params->Albers_Equal_Area_Conic;
  return Set_Albers_Equal_Area_Conic_Parameters(
      side.a, side.f, p.Origin_Latitude, p.Central_Meridian, p.Std_Parallel_1, p.Std_Parallel_2,
      p.False_Easting, p.False_Northing);
}

// Reads back whatever the module holds at the time of the call. The getter also reports the
// ellipsoid, which is received in two locals and dropped, because only the projection's parameters
// are kept here.
void Defaults(Parameters* params) {
  Albers_Equal_Area_Conic_Params& p = params->Albers_Equal_Area_Conic;
  double a = 0.0;
  double f = 0.0;
  Get_Albers_Equal_Area_Conic_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian,
                                         &p.Std_Parallel_1, &p.Std_Parallel_2, &p.False_Easting,
                                         &p.False_Northing);
}

// Several rows can apply to one result: a refused origin latitude together with a refused central
// meridian sets both status bits.
const Bit_Map SET_BITS[] = {{ALBERS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {ALBERS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {ALBERS_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {ALBERS_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
                            {ALBERS_FIRST_STDP_ERROR, GRATICULE_STATUS_FIRST_STD_PARALLEL},
                            {ALBERS_SECOND_STDP_ERROR, GRATICULE_STATUS_SECOND_STD_PARALLEL},
                            {ALBERS_FIRST_SECOND_ERROR, GRATICULE_STATUS_STD_PARALLELS_ZERO},
                            {ALBERS_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE}};
// The inverse takes easting and northing as input, so its errors name those; the forward takes a
// geodetic point, so its errors name latitude and longitude.
const Bit_Map INVERSE_BITS[] = {{ALBERS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {ALBERS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{ALBERS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {ALBERS_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// A constant expression, because it is passed as a template argument below.
constexpr auto MEMBER = &Coordinates::Albers_Equal_Area_Conic;

}  // namespace

// Filled by position, so the order must follow System_Binding's fields. NO_BITS means the inverse
// puts no warnings on the output side, and false means the forward fills working values that are
// copied to the output record afterwards.
const System_Binding Albers_Equal_Area_Conic_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<MEMBER, Convert_Albers_Equal_Area_Conic_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<MEMBER, Convert_Geodetic_To_Albers_Equal_Area_Conic>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
