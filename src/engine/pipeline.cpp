// Convert: one point of one state from the input side's system and datum to
// the output side's. The general path runs the input stage to geodetic, the
// height and datum stage through WGS 84, the accuracy estimate and the output
// stage; for some pairs of systems on one datum a direct conversion replaces
// it. Every system enters through its binding; nothing here names a system.
#include <cstring>

#include "common/checks.h"
#include "common/fast_path.h"
#include "engine/binding.h"
#include "reference/datum_table.h"
#include "reference/datum_transformation.h"
#include "reference/ellipsoid_table.h"
#include "reference/geoid_grid.h"

namespace graticule::engine {

namespace {

constexpr uint32_t WARNING_STATUS =
    GRATICULE_STATUS_DISTORTION_WARNING | GRATICULE_STATUS_DATUM_DOMAIN_WARNING;

void Set_Unknown_Accuracy() { Engine().Accuracy = {-1.0, -1.0, -1.0}; }

// The ellipsoid of a datum, found through the datum's ellipsoid code; a, f
// and the code stay 0 and empty when a lookup fails, so that every module's
// setter refuses them.
struct Datum_Ellipsoid {
  double a = 0.0;
  double f = 0.0;
  char code[sizeof Side::ellipsoid_code] = {};
};

Datum_Ellipsoid Look_Up_Ellipsoid(int32_t datum) {
  Datum_Ellipsoid found;
  char code[sizeof found.code] = {};
  int32_t index = 0;
  double a = 0.0;
  double f = 0.0;
  if (Datum_Ellipsoid_Code(datum, code) == 0 && Ellipsoid_Index(code, &index) == 0 &&
      Ellipsoid_Parameters(index, &a, &f) == 0) {
    found.a = a;
    found.f = f;
    std::memcpy(found.code, code, sizeof code);
    found.code[sizeof found.code - 1] = '\0';
  }
  return found;
}

// The generations of both tables: a lookup made under them holds until
// either changes.
struct Table_Generations {
  uint32_t datums;
  uint32_t ellipsoids;
  bool operator==(const Table_Generations& other) const {
    return datums == other.datums && ellipsoids == other.ellipsoids;
  }
};

Table_Generations Current_Generations() {
  return {Datum_Table_Generation(), Ellipsoid_Table_Generation()};
}

// The last lookup of each side of each state, for as long as the tables stay
// as they were.
struct Kept_Ellipsoid {
  bool kept = false;
  int32_t datum = 0;
  Table_Generations generations = {0, 0};
  Datum_Ellipsoid ellipsoid;
};

Kept_Ellipsoid kept_ellipsoids[STATE_COUNT][DIRECTION_COUNT];

const Datum_Ellipsoid& Ellipsoid_Of(int32_t datum, Kept_Ellipsoid& kept,
                                    const Table_Generations& generations) {
  if (!(Fast_Paths_Enabled() && kept.kept && kept.datum == datum &&
        kept.generations == generations)) {
    kept.ellipsoid = Look_Up_Ellipsoid(datum);
    kept.datum = datum;
    kept.generations = generations;
    kept.kept = true;
  }
  return kept.ellipsoid;
}

Side Make_Side(Coordinate_System_State& record, int32_t precision, int32_t direction,
               const Datum_Ellipsoid& ellipsoid) {
  Side side{};
  side.direction = direction;
  side.params = &record.Params;
  side.coords = &record.Coords;
  side.status = &record.Status;
  side.precision = precision;
  side.a = ellipsoid.a;
  side.f = ellipsoid.f;
  std::memcpy(side.ellipsoid_code, ellipsoid.code, sizeof side.ellipsoid_code);
  return side;
}

// Both sides of a state as last made, for as long as the datums, the
// precision and the tables stay as they were.
struct Kept_Sides {
  bool kept = false;
  int32_t input_datum = 0;
  int32_t output_datum = 0;
  int32_t precision = 0;
  Table_Generations generations = {0, 0};
  Side in{};
  Side out{};
};

Kept_Sides kept_sides[STATE_COUNT];

const Kept_Sides& Sides_Of(int32_t state, Coordinate_System_State& in,
                           Coordinate_System_State& out, int32_t precision) {
  const Table_Generations generations = Current_Generations();
  Kept_Sides& kept = kept_sides[state];
  if (!(Fast_Paths_Enabled() && kept.kept && kept.input_datum == in.Datum &&
        kept.output_datum == out.Datum && kept.precision == precision &&
        kept.generations == generations)) {
    kept.in = Make_Side(in, precision, Input,
                        Ellipsoid_Of(in.Datum, kept_ellipsoids[state][Input], generations));
    kept.out = Make_Side(out, precision, Output,
                         Ellipsoid_Of(out.Datum, kept_ellipsoids[state][Output], generations));
    kept.input_datum = in.Datum;
    kept.output_datum = out.Datum;
    kept.precision = precision;
    kept.generations = generations;
    kept.kept = true;
  }
  return kept;
}

// The index of WGS 84, kept while the datum table stays as it was.
int32_t WGS84_Index(uint32_t datum_generation) {
  static bool kept = false;
  static uint32_t kept_generation = 0;
  static int32_t index = 0;
  if (!(Fast_Paths_Enabled() && kept && kept_generation == datum_generation)) {
    index = 0;
    Datum_Index("WGE", &index);
    kept_generation = datum_generation;
    kept = true;
  }
  return index;
}

int32_t Height_Of(const System_Binding& binding, const Coordinate_System_State& record) {
  switch (binding.height) {
    case Height_Kind::From_Parameters:
      return Height_Type_Of(record.Params.Geodetic);
    case Height_Kind::Ellipsoidal:
      return Ellipsoid_Height;
    case Height_Kind::None:
      break;
  }
  return No_Height;
}

bool Valid_Datum_Index(int32_t index, int32_t count) { return index >= 1 && index <= count; }

// One bit per input system that some direct pair starts from.
uint32_t Direct_Pair_Inputs() {
  uint32_t inputs = 0;
  for (size_t i = 0; i < DIRECT_PAIR_COUNT; ++i) inputs |= 1u << DIRECT_PAIRS[i]->input;
  return inputs;
}

// The first direct pair whose systems and condition match; nullptr if none.
const Direct_Pair* Find_Direct_Pair(Coordinate_Type input, Coordinate_Type output,
                                    const Side& in, const Side& out) {
  // Most conversions start from a system no direct pair starts from.
  static const uint32_t inputs = Direct_Pair_Inputs();
  if (!(inputs & (1u << input))) return nullptr;
  for (size_t i = 0; i < DIRECT_PAIR_COUNT; ++i) {
    const Direct_Pair& pair = *DIRECT_PAIRS[i];
    if (pair.input != input || pair.output != output || pair.convert == nullptr) continue;
    if (pair.applies == nullptr || pair.applies(in, out)) return &pair;
  }
  return nullptr;
}

// Input stage: the side's coordinates to a geodetic point. The inverse's
// distortion warnings go on the output side.
void Run_Input_Stage(const System_Binding& binding, Side& in, Side& out, Geodetic_Point* point) {
  if (binding.set) {
    const uint32_t bits = binding.set(in);
    if (bits) {
      *in.status |= Translate(bits, binding.set_bits);
      return;
    }
  }
  const uint32_t bits = binding.inverse(in, point);
  *in.status |= Translate(bits, binding.inverse_bits);
  *out.status |= Translate(bits, binding.inverse_output_bits);
  // A non-finite point never travels on as a valid one.
  if (*in.status == 0) {
    if (!Is_Finite(point->latitude) || !Is_Finite(point->height)) {
      *in.status |= GRATICULE_STATUS_LATITUDE;
    }
    if (!Is_Finite(point->longitude)) *in.status |= GRATICULE_STATUS_LONGITUDE;
  }
}

// Every numeric coordinate record starts with its doubles: three for the
// systems with a height, two for the grids and projections. A non-finite
// value there (from a NaN or infinite parameter, say) is never a result.
bool Finite_Coordinates(const System_Binding& binding, const Coordinates& coords) {
  const size_t count = binding.height != Height_Kind::None ? 3 : (binding.writes_directly ? 0 : 2);
  double values[3] = {0.0, 0.0, 0.0};
  std::memcpy(values, &coords, count * sizeof(double));
  for (size_t i = 0; i < count; ++i) {
    if (!Is_Finite(values[i])) return false;
  }
  return true;
}

// Output stage: a geodetic point into the side's coordinates, which change
// only when the forward reported no error (warnings aside).
void Run_Output_Stage(const System_Binding& binding, Side& out, const Geodetic_Point& point) {
  if (binding.set) {
    const uint32_t bits = binding.set(out);
    if (bits) {
      *out.status |= Translate(bits, binding.set_bits);
      return;
    }
  }
  // Direct writers and the rest alike convert into a working copy: the record
  // then changes only with a valid result.
  Coordinates working = *out.coords;
  uint32_t status = Translate(binding.forward(out, point, &working), binding.forward_bits);
  if ((status & ~WARNING_STATUS) == 0 && !Finite_Coordinates(binding, working)) {
    status |= GRATICULE_STATUS_EASTING | GRATICULE_STATUS_NORTHING;
  }
  *out.status |= status;
  if ((status & ~WARNING_STATUS) == 0) *out.coords = working;
}

}  // namespace

}  // namespace graticule::engine

using namespace graticule;
using namespace graticule::engine;

extern "C" uint32_t Convert(int32_t state) {
  uint32_t r = Check_State(state);
  if (r) return r;
  Engine_Storage& e = Engine();
  Coordinate_System_State& IN = e.Records[state][Input];
  Coordinate_System_State& OUT = e.Records[state][Output];
  IN.Status = 0;
  OUT.Status = 0;

  // A datum index can go stale after a datum is removed.
  int32_t datum_count = 0;
  Datum_Count(&datum_count);
  if (!Valid_Datum_Index(IN.Datum, datum_count)) r |= GRATICULE_RC_INPUT_ERROR;
  if (!Valid_Datum_Index(OUT.Datum, datum_count)) r |= GRATICULE_RC_OUTPUT_ERROR;
  if (r) {
    Set_Unknown_Accuracy();
    return r | GRATICULE_RC_INVALID_INDEX;
  }

  const int32_t precision = e.Precision < 0 ? 0 : (e.Precision > 5 ? 5 : e.Precision);
  const Kept_Sides& sides = Sides_Of(state, IN, OUT, precision);
  Side in = sides.in;
  Side out = sides.out;

  if (IN.Datum == OUT.Datum) {
    if (const Direct_Pair* pair = Find_Direct_Pair(IN.Type, OUT.Type, in, out)) {
      pair->convert(in, out);
      if (IN.Status) return GRATICULE_RC_INPUT_ERROR;
      return OUT.Status ? GRATICULE_RC_OUTPUT_ERROR : 0;
    }
  }

  const System_Binding& input = Binding(IN.Type);
  const System_Binding& output = Binding(OUT.Type);
  Geodetic_Point point = {0.0, 0.0, 0.0};
  Run_Input_Stage(input, in, out, &point);
  if (IN.Status) {
    Set_Unknown_Accuracy();
    return r | GRATICULE_RC_INPUT_ERROR;
  }

  // Height and datum stage.
  const int32_t hin = Height_Of(input, IN);
  const int32_t hout = Height_Of(output, OUT);
  Geodetic_Point wgs = point;
  Geodetic_Point result = point;
  if (IN.Datum == OUT.Datum && (hin == hout || hin == No_Height || hout == No_Height)) {
    if (hin == No_Height || hout == No_Height) result.height = 0.0;
  } else {
    const int32_t wgs84 = WGS84_Index(sides.generations.datums);
    if (IN.Datum != wgs84) {
      if (Shift_Geodetic_To_WGS84(IN.Datum, point.latitude, point.longitude, point.height,
                                  &wgs.latitude, &wgs.longitude, &wgs.height) != 0) {
        Set_Unknown_Accuracy();
        return r | GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_DATUM_ERROR;
      }
      // A height above the geoid is not changed by the shift.
      if (hin == Geoid_Height) wgs.height = point.height;
      int32_t inside = 0;
      if (Valid_Datum(IN.Datum, wgs.latitude, wgs.longitude, &inside) != 0 || !inside) {
        IN.Status |= GRATICULE_STATUS_DATUM_DOMAIN_WARNING;
        r |= GRATICULE_RC_INPUT_WARNING;
      }
    }
    if (hin == No_Height) wgs.height = 0.0;

    if (hin == Geoid_Height && hout == Ellipsoid_Height) {
      if (Convert_Geoid_To_Ellipsoid_Height(wgs.latitude, wgs.longitude, wgs.height,
                                            &wgs.height) != 0) {
        Set_Unknown_Accuracy();
        return r | GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_GEOID_ERROR;
      }
    } else if (hin == Ellipsoid_Height && hout == Geoid_Height) {
      if (Convert_Ellipsoid_To_Geoid_Height(wgs.latitude, wgs.longitude, wgs.height,
                                            &wgs.height) != 0) {
        Set_Unknown_Accuracy();
        return r | GRATICULE_RC_OUTPUT_ERROR | GRATICULE_RC_GEOID_ERROR;
      }
    }

    result = wgs;
    if (OUT.Datum != wgs84) {
      if (Shift_Geodetic_From_WGS84(wgs.latitude, wgs.longitude, wgs.height, OUT.Datum,
                                    &result.latitude, &result.longitude, &result.height) != 0) {
        Set_Unknown_Accuracy();
        return r | GRATICULE_RC_OUTPUT_ERROR | GRATICULE_RC_DATUM_ERROR;
      }
      if (hout == Geoid_Height) result.height = wgs.height;
      // Tested with the WGS 84 position, not the shifted one.
      int32_t inside = 0;
      if (Valid_Datum(OUT.Datum, wgs.latitude, wgs.longitude, &inside) != 0 || !inside) {
        OUT.Status |= GRATICULE_STATUS_DATUM_DOMAIN_WARNING;
        r |= GRATICULE_RC_OUTPUT_WARNING;
      }
    }
    if (hout == No_Height) result.height = 0.0;
  }

  // Accuracy: every warning makes it unknown.
  if (IN.Status || OUT.Status) {
    Set_Unknown_Accuracy();
  } else if (Fast_Paths_Enabled() && IN.Datum == OUT.Datum) {
    // What the estimate does for one datum, both indices being valid here:
    // a point out of range makes the accuracy unknown, any other leaves it.
    if (!Valid_Latitude(wgs.latitude) || !Valid_Longitude(wgs.longitude)) Set_Unknown_Accuracy();
  } else if (Datum_Shift_Error(IN.Datum, OUT.Datum, wgs.latitude, wgs.longitude, &e.Accuracy.CE90,
                               &e.Accuracy.LE90, &e.Accuracy.SE90) != 0) {
    Set_Unknown_Accuracy();
  }

  Run_Output_Stage(output, out, result);

  // Warnings alone, however many, are still a warning.
  if (OUT.Status & ~WARNING_STATUS) {
    r |= GRATICULE_RC_OUTPUT_ERROR;
  } else if (OUT.Status & GRATICULE_STATUS_DISTORTION_WARNING) {
    r |= GRATICULE_RC_OUTPUT_WARNING;
  }
  if (IN.Status || OUT.Status) Set_Unknown_Accuracy();
  return r;
}

extern "C" {

uint32_t Get_Conversion_Status(int32_t state, int32_t direction, uint32_t* status) {
  const uint32_t error = Check_State_Direction(state, direction);
  if (error) return error;
  *status = Engine().Records[state][direction].Status;
  return 0;
}

// One accuracy record serves both states.
uint32_t Get_Conversion_Errors(int32_t state, double* ce90, double* le90, double* se90) {
  const uint32_t error = Check_State(state);
  if (error) return error;
  *ce90 = Engine().Accuracy.CE90;
  *le90 = Engine().Accuracy.LE90;
  *se90 = Engine().Accuracy.SE90;
  return 0;
}

uint32_t Set_Conversion_Errors(int32_t state, double ce90, double le90, double se90) {
  const uint32_t error = Check_State(state);
  if (error) return error;
  Engine().Accuracy = {ce90, le90, se90};
  return 0;
}

}  // extern "C"
