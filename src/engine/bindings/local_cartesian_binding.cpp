// Engine binding of Local Cartesian: the module takes the side's ellipsoid
// and its origin and orientation, supplies the defaults through its getter,
// and converts directly to and from Geocentric on one datum.
#include "common/checks.h"
#include "engine/bindings/bindings.h"
#include "frames/local_cartesian.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) {
  const Local_Cartesian_Params& p = side.params->Local_Cartesian;
  return Set_Local_Cartesian_Parameters(side.a, side.f, p.Origin_Latitude, p.Origin_Longitude,
                                        p.Origin_Height, p.Orientation);
}

uint32_t Inverse(const Side& side, Geodetic_Point* point) {
  const Local_Cartesian_Coordinates& c = side.coords->Local_Cartesian;
  Convert_Local_Cartesian_To_Geodetic(c.X, c.Y, c.Z, &point->latitude, &point->longitude,
                                      &point->height);
  return 0;
}

uint32_t Forward(const Side&, const Geodetic_Point& point, Coordinates* coords) {
  Local_Cartesian_Coordinates& c = coords->Local_Cartesian;
  return Convert_Geodetic_To_Local_Cartesian(point.latitude, point.longitude, point.height, &c.X,
                                             &c.Y, &c.Z);
}

void Defaults(Parameters* params) {
  double a = 0.0, f = 0.0;
  Local_Cartesian_Params& p = params->Local_Cartesian;
  Get_Local_Cartesian_Parameters(&a, &f, &p.Origin_Latitude, &p.Origin_Longitude,
                                 &p.Origin_Height, &p.Orientation);
}

const Bit_Map SET_BITS[] = {{LOCCART_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {LOCCART_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                            {LOCCART_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                            {LOCCART_ORIGIN_LON_ERROR, GRATICULE_STATUS_ORIGIN_LONGITUDE},
                            {LOCCART_ORIENTATION_ERROR, GRATICULE_STATUS_ORIENTATION}};
const Bit_Map FORWARD_BITS[] = {{LOCCART_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {LOCCART_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// Sets the module from the local side; a refusal goes into that side's
// status word and the conversion is not made.
bool Set_Side(Side& side) {
  const uint32_t error = Set(side);
  *side.status |= Translate(error, Map(SET_BITS));
  return error == 0;
}

using Cartesian_Conversion = void (*)(double, double, double, double*, double*, double*);

// Converts one Cartesian triple into another. A non-finite input, or a
// result that overflows, is refused on the input side with the range bits,
// and the output record keeps its contents.
void Convert_Cartesian(Cartesian_Conversion conversion, const double (&from)[3], Side& in,
                       double (&to)[3]) {
  double working[3] = {0.0, 0.0, 0.0};
  conversion(from[0], from[1], from[2], &working[0], &working[1], &working[2]);
  for (int i = 0; i < 3; ++i) {
    if (!Is_Finite(from[i]) || !Is_Finite(working[i])) {
      *in.status |= GRATICULE_STATUS_LATITUDE | GRATICULE_STATUS_LONGITUDE;
      return;
    }
  }
  for (int i = 0; i < 3; ++i) to[i] = working[i];
}

void Geocentric_To_Local(Side& in, Side& out) {
  if (!Set_Side(out)) return;
  const Geocentric_Coordinates& g = in.coords->Geocentric;
  Local_Cartesian_Coordinates& l = out.coords->Local_Cartesian;
  double to[3] = {l.X, l.Y, l.Z};
  Convert_Cartesian(Convert_Geocentric_To_Local_Cartesian, {g.X, g.Y, g.Z}, in, to);
  l = {to[0], to[1], to[2]};
}

void Local_To_Geocentric(Side& in, Side& out) {
  if (!Set_Side(in)) return;
  const Local_Cartesian_Coordinates& l = in.coords->Local_Cartesian;
  Geocentric_Coordinates& g = out.coords->Geocentric;
  double to[3] = {g.X, g.Y, g.Z};
  Convert_Cartesian(Convert_Local_Cartesian_To_Geocentric, {l.X, l.Y, l.Z}, in, to);
  g = {to[0], to[1], to[2]};
}

}  // namespace

const System_Binding Local_Cartesian_Binding = {
    Set,     Map(SET_BITS),     Inverse, NO_BITS, NO_BITS,
    Forward, Map(FORWARD_BITS), false,   Height_Kind::Ellipsoidal,
    Defaults};

const Direct_Pair Geocentric_To_Local_Cartesian_Pair = {Geocentric, Local_Cartesian, nullptr,
                                                        Geocentric_To_Local};
const Direct_Pair Local_Cartesian_To_Geocentric_Pair = {Local_Cartesian, Geocentric, nullptr,
                                                        Local_To_Geocentric};

}  // namespace graticule::engine
