// Convert: one point of one state from the input side's system and datum to
// the output side's, through the state's prepared transform. The transform
// is made again only when a side's system, parameters or datum, the
// precision or the reference tables changed since it was made.
#include <cstring>

#include "engine/transform.h"
#include "reference/datum_table.h"
#include "reference/ellipsoid_table.h"

namespace graticule::engine {

namespace {

bool Same_Bytes(const Parameters& a, const Parameters& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The state's transform, made again when what it was made from changed:
// the records are compared only after a setter wrote them, the tables'
// generations on every call.
const Transform* State_Transform(int32_t state) {
  Engine_Storage& e = Engine();
  Prepared_State& kept = e.Prepared[state];
  const uint32_t datum_generation = Datum_Table_Generation();
  const uint32_t ellipsoid_generation = Ellipsoid_Table_Generation();
  const bool same_tables = kept.datum_generation == datum_generation &&
                           kept.ellipsoid_generation == ellipsoid_generation;
  if (kept.transform && same_tables && !kept.maybe_changed) return kept.transform;

  const Coordinate_System_State& in = e.Records[state][Input];
  const Coordinate_System_State& out = e.Records[state][Output];
  kept.maybe_changed = false;
  if (kept.transform && same_tables && kept.types[Input] == in.Type &&
      kept.types[Output] == out.Type && kept.datums[Input] == in.Datum &&
      kept.datums[Output] == out.Datum && kept.precision == e.Precision &&
      Same_Bytes(kept.params[Input], in.Params) && Same_Bytes(kept.params[Output], out.Params)) {
    return kept.transform;
  }
  std::unique_ptr<Transform> made =
      Transform::Make(reference::Current_Snapshot(), {in.Type, in.Params, in.Datum},
                      {out.Type, out.Params, out.Datum}, e.Precision);
  if (!made) {
    kept.maybe_changed = true;
    return nullptr;
  }
  delete kept.transform;
  kept.transform = made.release();
  kept.types[Input] = in.Type;
  kept.types[Output] = out.Type;
  kept.datums[Input] = in.Datum;
  kept.datums[Output] = out.Datum;
  kept.precision = e.Precision;
  kept.datum_generation = datum_generation;
  kept.ellipsoid_generation = ellipsoid_generation;
  kept.params[Input] = in.Params;
  kept.params[Output] = out.Params;
  return kept.transform;
}

// Making a module may write derived values into a side's parameters (the
// Mercator scale factor); the state's record shows them once a conversion
// has used the module: the input side's whenever the general path or no
// pair ran, the output side's when the point reached the output stage.
void Show_Derived_Parameters(const Transform& transform, uint32_t code, int32_t state) {
  if (!transform.Derives_Parameters()) return;
  Engine_Storage& e = Engine();
  Prepared_State& kept = e.Prepared[state];
  const bool prepared = (code & GRATICULE_RC_INVALID_INDEX) == 0;
  const bool reached_output =
      prepared && !(code & GRATICULE_RC_INPUT_ERROR) &&
      !((code & GRATICULE_RC_OUTPUT_ERROR) &&
        (code & (GRATICULE_RC_DATUM_ERROR | GRATICULE_RC_GEOID_ERROR)));
  const bool direct = transform.Has_Direct_Pair();
  if (prepared && !direct) {
    e.Records[state][Input].Params = transform.Side(Input).params;
    kept.params[Input] = transform.Side(Input).params;
  }
  if (reached_output && !direct) {
    e.Records[state][Output].Params = transform.Side(Output).params;
    kept.params[Output] = transform.Side(Output).params;
  }
}

}  // namespace

}  // namespace graticule::engine

using namespace graticule;
using namespace graticule::engine;

extern "C" uint32_t Convert(int32_t state) {
  const uint32_t error = Check_State(state);
  if (error) return error;
  Engine_Storage& e = Engine();
  Coordinate_System_State& in = e.Records[state][Input];
  Coordinate_System_State& out = e.Records[state][Output];
  in.Status = 0;
  out.Status = 0;
  const Transform* transform = State_Transform(state);
  if (!transform) return GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR;
  Point_Status status = {0, 0};
  const uint32_t code = transform->Apply(&in.Coords, &out.Coords, &status, &e.Accuracy);
  in.Status = status.input;
  out.Status = status.output;
  Show_Derived_Parameters(*transform, code, state);
  return code;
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
  *ce90 = Engine().Accuracy.ce90;
  *le90 = Engine().Accuracy.le90;
  *se90 = Engine().Accuracy.se90;
  return 0;
}

uint32_t Set_Conversion_Errors(int32_t state, double ce90, double le90, double se90) {
  const uint32_t error = Check_State(state);
  if (error) return error;
  Engine().Accuracy = {ce90, le90, se90};
  return 0;
}

}  // extern "C"
