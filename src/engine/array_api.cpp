// The array interface (graticule/transform.h).
//
// First form: each call runs the points through Convert on a private state
// under one lock, so the interface and its callers can be built and tested
// while the prepared transforms replace the stages underneath.
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "engine/messages.h"
#include "engine/state.h"
#include "graticule/transform.h"

struct graticule_context {
  int unused = 0;
};

struct graticule_transform {
  Coordinate_Type types[2];
  graticule::engine::Parameters parameters[2];
  int32_t datums[2];
  int32_t precision;
};

namespace graticule::engine {

namespace {

#define GRATICULE_SYSTEMS(X)                                                                     \
  X(Geodetic) X(GEOREF) X(Geocentric) X(Local_Cartesian) X(MGRS) X(UTM) X(UPS)                   \
  X(Albers_Equal_Area_Conic) X(Azimuthal_Equidistant) X(BNG) X(Bonne) X(Cassini)                 \
  X(Cylindrical_Equal_Area) X(Eckert4) X(Eckert6) X(Equidistant_Cylindrical) X(Gnomonic)         \
  X(Lambert_Conformal_Conic) X(Mercator) X(Miller_Cylindrical) X(Mollweide) X(Neys) X(NZMG)      \
  X(Oblique_Mercator) X(Orthographic) X(Polar_Stereo) X(Polyconic) X(Sinusoidal)                 \
  X(Stereographic) X(Transverse_Cylindrical_Equal_Area) X(Transverse_Mercator) X(Van_der_Grinten)
#define GRATICULE_RECORD_SIZE(X) sizeof(X##_Coordinates),
constexpr size_t RECORD_SIZES[SYSTEM_COUNT] = {GRATICULE_SYSTEMS(GRATICULE_RECORD_SIZE)};
#undef GRATICULE_RECORD_SIZE

std::mutex& Engine_Lock() {
  static std::mutex lock;
  return lock;
}

bool Valid_Type(Coordinate_Type type) {
  const int32_t number = static_cast<int32_t>(type);
  return number >= 0 && number < SYSTEM_COUNT;
}

uint32_t Copy_Text(const std::string& text, char* buffer, size_t size) {
  if (size == 0) return 0;
  const size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 0;
}

}  // namespace

}  // namespace graticule::engine

using namespace graticule::engine;

extern "C" {

uint32_t graticule_context_open(const char* data_directory, graticule_context** context) {
  *context = nullptr;
  (void)data_directory;
  std::lock_guard<std::mutex> hold(Engine_Lock());
  const uint32_t error = Initialize_Engine();
  if (error) return error;
  *context = new (std::nothrow) graticule_context;
  return 0;
}

void graticule_context_close(graticule_context* context) { delete context; }

size_t graticule_record_size(Coordinate_Type type) {
  return Valid_Type(type) ? RECORD_SIZES[type] : 0;
}

uint32_t graticule_transform_create(const graticule_context* context, const graticule_side* source,
                                    const graticule_side* target, int32_t precision,
                                    uint32_t status[2], graticule_transform** transform) {
  *transform = nullptr;
  if (status) status[0] = status[1] = 0;
  if (!context) return GRATICULE_RC_NOT_INITIALIZED;
  uint32_t error = 0;
  const graticule_side* sides[2] = {source, target};
  const uint32_t side_errors[2] = {GRATICULE_RC_INPUT_ERROR, GRATICULE_RC_OUTPUT_ERROR};
  graticule_transform made{};
  made.precision = precision;
  std::lock_guard<std::mutex> hold(Engine_Lock());
  for (int32_t direction = 0; direction < 2; ++direction) {
    const graticule_side& side = *sides[direction];
    if (!Valid_Type(side.type)) {
      error |= side_errors[direction] | GRATICULE_RC_INVALID_TYPE;
      continue;
    }
    made.types[direction] = side.type;
    made.parameters[direction] = Engine().Default_Parameters[side.type];
    if (side.parameters) {
      std::memcpy(&made.parameters[direction], side.parameters, sizeof(Parameters));
    }
    int32_t index = 0;
    if (Get_Datum_Index(side.datum ? side.datum : "WGE", &index) != 0) {
      error |= side_errors[direction] | GRATICULE_RC_INVALID_INDEX;
    }
    made.datums[direction] = index;
  }
  if (error) return error;
  *transform = new (std::nothrow) graticule_transform(made);
  return 0;
}

void graticule_transform_free(graticule_transform* transform) { delete transform; }

uint32_t graticule_convert(const graticule_transform* transform, const graticule_arrays* arrays) {
  std::lock_guard<std::mutex> hold(Engine_Lock());
  Engine_Storage& e = Engine();
  Coordinate_System_State& in = e.Records[File][Input];
  Coordinate_System_State& out = e.Records[File][Output];
  const size_t in_size = RECORD_SIZES[transform->types[Input]];
  const size_t out_size = RECORD_SIZES[transform->types[Output]];
  const auto* input = static_cast<const unsigned char*>(arrays->input);
  auto* output = static_cast<unsigned char*>(arrays->output);
  int32_t precision = 0;
  Get_Precision(&precision);
  Set_Precision(transform->precision);
  uint32_t all = 0;
  for (size_t i = 0; i < arrays->count; ++i) {
    in.Type = transform->types[Input];
    out.Type = transform->types[Output];
    in.Params = transform->parameters[Input];
    out.Params = transform->parameters[Output];
    in.Datum = transform->datums[Input];
    out.Datum = transform->datums[Output];
    std::memcpy(&in.Coords, input + i * in_size, in_size);
    std::memcpy(&out.Coords, output + i * out_size, out_size);
    const graticule_accuracy incoming =
        arrays->accuracy ? arrays->accuracy[i] : graticule_accuracy{-1.0, -1.0, -1.0};
    Set_Conversion_Errors(File, incoming.ce90, incoming.le90, incoming.se90);
    const uint32_t code = Convert(File);
    std::memcpy(output + i * out_size, &out.Coords, out_size);
    if (arrays->input_status) arrays->input_status[i] = in.Status;
    if (arrays->output_status) arrays->output_status[i] = out.Status;
    if (arrays->return_codes) arrays->return_codes[i] = code;
    if (arrays->accuracy) {
      graticule_accuracy& outgoing = arrays->accuracy[i];
      Get_Conversion_Errors(File, &outgoing.ce90, &outgoing.le90, &outgoing.se90);
    }
    all |= code;
  }
  Set_Precision(precision);
  return all;
}

uint32_t graticule_convert_parallel(const graticule_transform* transform,
                                    const graticule_arrays* arrays, int32_t threads) {
  (void)threads;
  return graticule_convert(transform, arrays);
}

size_t graticule_status_text(Coordinate_Type type, int32_t direction, uint32_t status,
                             const char* separator, char* text, size_t size) {
  if (!Valid_Type(type)) type = Geodetic;
  const std::string message = Status_Text(type, direction, status, separator);
  Copy_Text(message, text, size);
  return message.size();
}

size_t graticule_return_code_text(uint32_t return_code, const char* separator, char* text,
                                  size_t size) {
  const std::string message = Return_Code_Text(return_code, separator);
  Copy_Text(message, text, size);
  return message.size();
}

}  // extern "C"
