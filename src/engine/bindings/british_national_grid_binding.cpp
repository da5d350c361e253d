// Engine binding of British National Grid: the module takes the side's
// ellipsoid code and drives Transverse Mercator; the forward writes straight
// into the output record. Also the direct pairs between Transverse Mercator
// coordinates on the grid's own parameters and grid references.
#include <cstdint>
#include <cstring>

#include "engine/bindings/bindings.h"
#include "grids/british_national_grid.h"

namespace graticule::engine {

namespace {

// Converts between British National Grid references and geodetic points, and offers a shorter
// route to and from Transverse Mercator. In the general route the setter passes the ellipsoid code
// to the module, and the inverse or forward then handles the string. The direct pairs first test
// whether the Transverse Mercator parameters are the grid's own, then call the same setter
// themselves before converting. In both directions their errors are added to the status of the
// side that holds the grid reference.
uint32_t Set(Side& side) { return Set_BNG_Parameters(side.ellipsoid_code); }

// A grid reference carries no height and the module returns none, so the height is set to zero
// here. Without this the point would keep whatever value it held before.
uint32_t Inverse(const Side& side, Geodetic_Point* point) {
  point->height = 0.0;
  return Convert_BNG_To_Geodetic(side.coords->BNG.String, &point->latitude, &point->longitude);
}

// Precision comes from the output side and goes to the module with the point; the inverse needs
// none because it works from the string alone.
uint32_t Forward(const Side& side, const Geodetic_Point& point, Coordinates* coords) {
  return Convert_Geodetic_To_BNG(point.latitude, point.longitude, side.precision,
                                 coords->BNG.String);
}

const Bit_Map SET_BITS[] = {{BNG_ELLIPSOID_ERROR, GRATICULE_STATUS_ELLIPSOID_REQUIRED}};
// Latitude and longitude bits appear beside those for the string because the module computes a
// geodetic result from the reference and can reject it at either end.
const Bit_Map INVERSE_BITS[] = {{BNG_STRING_ERROR, GRATICULE_STATUS_STRING},
                                {BNG_INVALID_AREA_ERROR, GRATICULE_STATUS_OUTSIDE_AREA},
                                {BNG_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {BNG_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                {BNG_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {BNG_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};
const Bit_Map FORWARD_BITS[] = {{BNG_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                {BNG_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                {BNG_INVALID_AREA_ERROR, GRATICULE_STATUS_OUTSIDE_AREA},
                                {BNG_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                {BNG_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// No latitude or longitude entries are needed here, since the direct conversion never forms a
// geodetic point.
const Bit_Map TM_TO_BNG_BITS[] = {{BNG_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                  {BNG_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                  {BNG_INVALID_AREA_ERROR, GRATICULE_STATUS_OUTSIDE_AREA}};
const Bit_Map BNG_TO_TM_BITS[] = {{BNG_INVALID_AREA_ERROR, GRATICULE_STATUS_OUTSIDE_AREA},
                                  {BNG_STRING_ERROR, GRATICULE_STATUS_STRING}};

// Compares representations, not numeric values: 0.0 and -0.0 are equal under == but differ here,
// and two NaNs with identical bits match.
bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The direct pairs apply only to Transverse Mercator parameters that are
// the grid's to the last bit; anything else, however close, takes the
// general path through geodetic coordinates.
bool Grid_Parameters(const Transverse_Mercator_Params& params) {
  // All five values must match. A change in the false easting alone, for example, is enough to
  // send the conversion through geodetic coordinates.
  return Same_Bits(params.Origin_Latitude, BNG_ORIGIN_LATITUDE) &&
         Same_Bits(params.Central_Meridian, BNG_CENTRAL_MERIDIAN) &&
         Same_Bits(params.Scale_Factor, BNG_SCALE_FACTOR) &&
         Same_Bits(params.False_Easting, BNG_FALSE_EASTING) &&
         Same_Bits(params.False_Northing, BNG_FALSE_NORTHING);
}

// This and Output_On_Grid have the same signature so that either fits a Direct_Pair; they differ
// in which side holds the Transverse Mercator parameters.
bool Input_On_Grid(const Side& in, const Side&) {
  return Grid_Parameters(in.params->Transverse_Mercator);
}

bool Output_On_Grid(const Side&, const Side& out) {
  return Grid_Parameters(out.params->Transverse_Mercator);
}

void Transverse_Mercator_To_BNG(Side& in, Side& out) {
  // The pair runs its own setter, and it uses the output side because that side's ellipsoid code
  // belongs to the grid reference.
  const uint32_t set = Set(out);
  if (set) {
    *out.status |= Translate(set, Map(SET_BITS));
    // Leaving here keeps the output string untouched when the ellipsoid is refused.
    return;
  }
  const Transverse_Mercator_Coordinates& c = in.coords->Transverse_Mercator;
  const uint32_t bits = Convert_Transverse_Mercator_To_BNG(c.Easting, c.Northing, out.precision,
                                                           out.coords->BNG.String);
  *out.status |= Translate(bits, Map(TM_TO_BNG_BITS));
}

void BNG_To_Transverse_Mercator(Side& in, Side& out) {
  // The grid reference is now the input, so the ellipsoid code and any setter error belong to that
  // side.
  const uint32_t set = Set(in);
  if (set) {
    *in.status |= Translate(set, Map(SET_BITS));
    return;
  }
  // A reference into the output record, so the module writes the easting and northing in place.
  Transverse_Mercator_Coordinates& c = out.coords->Transverse_Mercator;
  const uint32_t bits =
      Convert_BNG_To_Transverse_Mercator(in.coords->BNG.String, &c.Easting, &c.Northing);
  *in.status |= Translate(bits, Map(BNG_TO_TM_BITS));
}

}  // namespace

// The final null means there are no defaults to fill in: the setter reads the ellipsoid code and
// nothing from the parameter union.
const System_Binding BNG_Binding = {
    Set,     Map(SET_BITS),     Inverse, Map(INVERSE_BITS), NO_BITS,
    Forward, Map(FORWARD_BITS), true,    Height_Kind::None, nullptr};

const Direct_Pair Transverse_Mercator_To_BNG_Pair = {Transverse_Mercator, BNG, Input_On_Grid,
                                                     Transverse_Mercator_To_BNG};
const Direct_Pair BNG_To_Transverse_Mercator_Pair = {BNG, Transverse_Mercator, Output_On_Grid,
                                                     BNG_To_Transverse_Mercator};

}  // namespace graticule::engine
