// Engine binding of Geocentric: the module takes only the side's ellipsoid;
// the forward writes straight into the output record.
#include "engine/bindings/bindings.h"
#include "frames/geocentric.h"

namespace graticule::engine {

namespace {

// Converts between Earth-centred X, Y, Z and geodetic points, using a module set up from the
// side's ellipsoid axis and flattening. Height is a real part of the conversion in both
// directions.
uint32_t Set(Side& side) { return Set_Geocentric_Parameters(side.a, side.f); }

uint32_t Inverse(const Side& side, Geodetic_Point* point) {
  const Geocentric_Coordinates& c = side.coords->Geocentric;
  Convert_Geocentric_To_Geodetic(c.X, c.Y, c.Z, &point->latitude, &point->longitude,
                                 &point->height);
  // The inverse reports no errors, which is why the binding gives it NO_BITS.
  return 0;
}

// Height must be passed along with the angles, since it moves the point in all three axes.
uint32_t Forward(const Side&, const Geodetic_Point& point, Coordinates* coords) {
  Geocentric_Coordinates& c = coords->Geocentric;
  return Convert_Geodetic_To_Geocentric(point.latitude, point.longitude, point.height, &c.X,
                                        &c.Y, &c.Z);
}

const Bit_Map SET_BITS[] = {{GEOCENT_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {GEOCENT_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING}};
const Bit_Map FORWARD_BITS[] = {{GEOCENT_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {GEOCENT_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

}  // namespace

// The null last entry means no parameter defaults, as Set reads none from the union.
const System_Binding Geocentric_Binding = {
    Set,     Map(SET_BITS),          Inverse, NO_BITS, NO_BITS,
    Forward, Map(FORWARD_BITS),      true,    Height_Kind::Ellipsoidal,
    nullptr};

}  // namespace graticule::engine
