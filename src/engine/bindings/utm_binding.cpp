// Engine binding of UTM. The input side never overrides the zone: the zone
// comes with the coordinates. The output side's override comes from its
// parameter record, and with Override set but Zone 0 it is the zone already
// in the output coordinate record (the previous result, or the caller's).
#include "engine/bindings/bindings.h"
#include "grids/utm.h"

namespace graticule::engine {

namespace {

int32_t Output_Override(const Side& side) {
  const UTM_Params& p = side.params->UTM;
  if (p.Override == 0) return 0;
  return p.Zone == 0 ? side.coords->UTM.Zone : p.Zone;
}

uint32_t Set(Side& side) {
  return Set_UTM_Parameters(side.a, side.f, side.direction == Output ? Output_Override(side) : 0);
}

uint32_t Inverse(const Side& side, Geodetic_Point* point) {
  const UTM_Coordinates& c = side.coords->UTM;
  point->height = 0.0;
  return Convert_UTM_To_Geodetic(c.Zone, c.Hemisphere, c.Easting, c.Northing, &point->latitude,
                                 &point->longitude);
}

uint32_t Forward(const Side&, const Geodetic_Point& point, Coordinates* coords) {
  UTM_Coordinates& c = coords->UTM;
  return Convert_Geodetic_To_UTM(point.latitude, point.longitude, &c.Zone, &c.Hemisphere,
                                 &c.Easting, &c.Northing);
}

const Bit_Map SET_BITS[] = {{UTM_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {UTM_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {UTM_ZONE_OVERRIDE_ERROR, GRATICULE_STATUS_ZONE_OVERRIDE}};
const Bit_Map INVERSE_BITS[] = {{UTM_ZONE_ERROR, GRATICULE_STATUS_ZONE},
                                {UTM_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                                {UTM_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {UTM_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map FORWARD_BITS[] = {{UTM_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {UTM_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                {UTM_ZONE_OVERRIDE_ERROR, GRATICULE_STATUS_ZONE},
                                {UTM_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {UTM_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};

}  // namespace

const System_Binding UTM_Binding = {
    Set,     Map(SET_BITS),     Inverse, Map(INVERSE_BITS), NO_BITS,
    Forward, Map(FORWARD_BITS), false,   Height_Kind::None, nullptr};

}  // namespace graticule::engine
