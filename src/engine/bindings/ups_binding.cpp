// Engine binding of UPS: the module takes only the side's ellipsoid.
#include "engine/bindings/bindings.h"
#include "grids/ups.h"

namespace graticule::engine {

namespace {

// Three small adapters and three bit tables let the engine drive the UPS module through one
// record. Set hands over the side's ellipsoid, Inverse turns the side's stored UPS coordinates
// into a geodetic point, and Forward writes a geodetic point into a coordinate record. Each
// returns the module's own bits, and the table beside it in UPS_Binding says which engine status
// bits they become.
uint32_t Set(Side& side) { return Set_UPS_Parameters(side.a, side.f); }

uint32_t Inverse(const Side& side, Geodetic_Point* point) {
  const UPS_Coordinates& c = side.coords->UPS;
  // The UPS call yields only latitude and longitude, so the height is set here and does not keep
  // an earlier value.
  point->height = 0.0;
  return Convert_UPS_To_Geodetic(c.Hemisphere, c.Easting, c.Northing, &point->latitude,
                                 &point->longitude);
}

uint32_t Forward(const Side&, const Geodetic_Point& point, Coordinates* coords) {
  UPS_Coordinates& c = coords->UPS;
  return Convert_Geodetic_To_UPS(point.latitude, point.longitude, &c.Hemisphere, &c.Easting,
                                 &c.Northing);
}

const Bit_Map SET_BITS[] = {{UPS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {UPS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING}};
// UPS_LAT_ERROR becomes the radius status here but the latitude status in FORWARD_BITS, because on
// this path latitude is a result, not an input.
const Bit_Map INVERSE_BITS[] = {{UPS_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                                {UPS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {UPS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                {UPS_LAT_ERROR, GRATICULE_STATUS_RADIUS}};
const Bit_Map FORWARD_BITS[] = {{UPS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {UPS_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

const System_Binding UPS_Binding = {
    Set,     Map(SET_BITS),     Inverse, Map(INVERSE_BITS), NO_BITS,
    Forward, Map(FORWARD_BITS), false,   Height_Kind::None, nullptr};

}  // namespace graticule::engine
