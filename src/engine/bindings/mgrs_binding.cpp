// Engine binding of MGRS and its direct pairs with UTM and UPS. The module
// takes the side's ellipsoid with its code, which chooses the row lettering;
// the forward writes the string straight into the output record. A string
// whose band letter disagrees with its decoded point is reported as an
// invalid string, like one that does not parse.
#include "engine/bindings/bindings.h"
#include "grids/mgrs.h"

namespace graticule::engine {

namespace {

uint32_t Set(Side& side) { return Set_MGRS_Parameters(side.a, side.f, side.ellipsoid_code); }

uint32_t Inverse(const Side& side, Geodetic_Point* point) {
  point->height = 0.0;
  return Convert_MGRS_To_Geodetic(side.coords->MGRS.String, &point->latitude,
                                  &point->longitude);
}

uint32_t Forward(const Side& side, const Geodetic_Point& point, Coordinates* coords) {
  return Convert_Geodetic_To_MGRS(point.latitude, point.longitude, side.precision,
                                  coords->MGRS.String);
}

const Bit_Map SET_BITS[] = {{MGRS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                            {MGRS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING}};
const Bit_Map STRING_BITS[] = {{MGRS_STRING_ERROR, GRATICULE_STATUS_STRING},
                               {MGRS_BAND_ERROR, GRATICULE_STATUS_STRING}};
// A point that the module's UTM or UPS stage cannot letter (possible only on
// an ellipsoid far from the earth's size) leaves the string unwritten: its
// easting and northing bits say so, as they do in the direct pairs.
const Bit_Map FORWARD_BITS[] = {{MGRS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {MGRS_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                {MGRS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {MGRS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// Errors of the UTM or UPS coordinates given to the lettering, reported on
// the input side; a UTM point beyond the bands counts as a bad northing.
const Bit_Map UTM_LETTERING_BITS[] = {{MGRS_ZONE_ERROR, GRATICULE_STATUS_ZONE},
                                      {MGRS_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                                      {MGRS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                      {MGRS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                      {MGRS_LAT_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map UPS_LETTERING_BITS[] = {{MGRS_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                                      {MGRS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                      {MGRS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};

// Sets the module from one side; a refusal goes into that side's status
// word and the pair converts nothing.
bool Set_From(Side& side) {
  const uint32_t bits = Set(side);
  *side.status |= Translate(bits, Map(SET_BITS));
  return bits == 0;
}

// The output side's zone override makes MGRS to UTM take the general path,
// where the UTM stage honours it.
bool Without_Override(const Side&, const Side& out) { return out.params->UTM.Override == 0; }

void MGRS_To_UTM(Side& in, Side& out) {
  if (!Set_From(in)) return;
  UTM_Coordinates& c = out.coords->UTM;
  const uint32_t bits =
      Convert_MGRS_To_UTM(in.coords->MGRS.String, &c.Zone, &c.Hemisphere, &c.Easting, &c.Northing);
  *in.status |= Translate(bits, Map(STRING_BITS));
}

void MGRS_To_UPS(Side& in, Side& out) {
  if (!Set_From(in)) return;
  UPS_Coordinates& c = out.coords->UPS;
  const uint32_t bits =
      Convert_MGRS_To_UPS(in.coords->MGRS.String, &c.Hemisphere, &c.Easting, &c.Northing);
  *in.status |= Translate(bits, Map(STRING_BITS));
}

void UTM_To_MGRS(Side& in, Side& out) {
  if (!Set_From(out)) return;
  const UTM_Coordinates& c = in.coords->UTM;
  const uint32_t bits = Convert_UTM_To_MGRS(c.Zone, c.Hemisphere, c.Easting, c.Northing,
                                            out.precision, out.coords->MGRS.String);
  *in.status |= Translate(bits, Map(UTM_LETTERING_BITS));
}

void UPS_To_MGRS(Side& in, Side& out) {
  if (!Set_From(out)) return;
  const UPS_Coordinates& c = in.coords->UPS;
  const uint32_t bits = Convert_UPS_To_MGRS(c.Hemisphere, c.Easting, c.Northing, out.precision,
                                            out.coords->MGRS.String);
  *in.status |= Translate(bits, Map(UPS_LETTERING_BITS));
}

}  // namespace

const System_Binding MGRS_Binding = {
    Set,     Map(SET_BITS),     Inverse, Map(STRING_BITS), NO_BITS,
    Forward, Map(FORWARD_BITS), true,    Height_Kind::None, nullptr};

const Direct_Pair MGRS_To_UTM_Pair = {MGRS, UTM, Without_Override, MGRS_To_UTM};
const Direct_Pair MGRS_To_UPS_Pair = {MGRS, UPS, nullptr, MGRS_To_UPS};
const Direct_Pair UTM_To_MGRS_Pair = {UTM, MGRS, nullptr, UTM_To_MGRS};
const Direct_Pair UPS_To_MGRS_Pair = {UPS, MGRS, nullptr, UPS_To_MGRS};

}  // namespace graticule::engine
