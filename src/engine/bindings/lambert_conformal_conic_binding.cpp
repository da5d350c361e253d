// Engine binding of Lambert Conformal Conic.
#include "engine/bindings/bindings.h"
#include "engine/bindings/easting_northing_binding.h"
#include "projections/lambert_conformal_conic.h"

namespace graticule::engine {

namespace {

// Connects the Lambert Conformal Conic module to the engine. Its two standard parallels do not fit
// the shared origin templates, so the setter and defaults are written out here, while the
// conversions reuse the easting and northing templates. The side supplies the ellipsoid, and the
// parameter union supplies the other six values.
uint32_t Set(Side& side) {
  const Lambert_Conformal_Conic_Params& p = side.params->Lambert_Conformal_Conic;
  return Set_Lambert_Conformal_Conic_Parameters(side.a, side.f, p.Origin_Latitude,
                                                p.Central_Meridian, p.Std_Parallel_1,
                                                p.Std_Parallel_2, p.False_Easting,
                                                p.False_Northing);
}

// Writes the module's six projection values into the union in the order Set passes them. The
// ellipsoid values land in locals and are discarded, so the defaults never alter the side's
// ellipsoid.
void Defaults(Parameters* params) {
  double a = 0.0;
  double f = 0.0;
  Lambert_Conformal_Conic_Params& p = params->Lambert_Conformal_Conic;
  Get_Lambert_Conformal_Conic_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian,
                                         &p.Std_Parallel_1, &p.Std_Parallel_2, &p.False_Easting,
                                         &p.False_Northing);
}

// Each parallel has its own status for a bad value, and two more cover faults beyond a single
// parallel. Two parallels of zero are thus reported as a bad combination, even though zero may be
// acceptable for one of them.
const Bit_Map SET_BITS[] = {{LAMBERT_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {LAMBERT_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {LAMBERT_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {LAMBERT_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
                            {LAMBERT_FIRST_STDP_ERROR, GRATICULE_STATUS_FIRST_STD_PARALLEL},
                            {LAMBERT_SECOND_STDP_ERROR, GRATICULE_STATUS_SECOND_STD_PARALLEL},
                            {LAMBERT_FIRST_SECOND_ERROR, GRATICULE_STATUS_STD_PARALLELS_ZERO},
                            {LAMBERT_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE}};
const Bit_Map INVERSE_BITS[] = {{LAMBERT_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {LAMBERT_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{LAMBERT_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {LAMBERT_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

// The functions and maps are matched by position, so a map must stay directly after the function
// whose bits it translates.
const System_Binding Lambert_Conformal_Conic_Binding = {
    Set,
    Map(SET_BITS),
    Easting_Northing_Inverse<&Coordinates::Lambert_Conformal_Conic, Convert_Lambert_Conformal_Conic_To_Geodetic>,
    Map(INVERSE_BITS),
    NO_BITS,
    Easting_Northing_Forward<&Coordinates::Lambert_Conformal_Conic, Convert_Geodetic_To_Lambert_Conformal_Conic>,
    Map(FORWARD_BITS),
    false,
    Height_Kind::None,
    Defaults};

}  // namespace graticule::engine
