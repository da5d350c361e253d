// The array interface (graticule/transform.h): contexts hold a snapshot of
// the reference data, transforms are prepared conversions made on one, and
// a conversion call applies a transform to each record of the arrays. Only
// making a context or a transform allocates; applying one reads the
// transform and the caller's arrays alone.
#include <pthread.h>

#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "engine/messages.h"
#include "engine/state.h"
#include "engine/transform.h"
#include "graticule/transform.h"
#include "reference/snapshot.h"

struct graticule_context {
  graticule::reference::Snapshot snapshot;
};

struct graticule_transform {
  std::unique_ptr<graticule::engine::Transform> transform;
};

namespace graticule::engine {

namespace {

// Below this many points a thread costs more than it saves.
constexpr size_t MIN_POINTS_PER_THREAD = 4096;
// The threads of a parallel call take the points in blocks of this many, the
// next block going to whichever thread is free: a thread the system
// deschedules holds up one block, not a fixed share of the array.
constexpr size_t POINTS_PER_BLOCK = 16384;
constexpr int32_t MAX_THREADS = 256;

bool Valid_Type(const Coordinate_Type& type) { return Valid_Type_Number(Type_Number(type)); }

void Copy_Text(const std::string& text, char* buffer, size_t size) {
  if (size == 0) return;
  const size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

reference::Data_Paths Paths_In(const char* directory) {
  const std::string base = std::string(directory) + "/";
  return {base + "ellips.dat", base + "7_param.dat", base + "3_param.dat", base + "egm96.grd"};
}

// The engine's defaults of every system's parameters, made once.
const Parameters& Default_Parameters(Coordinate_Type type) {
  struct Table {
    Parameters params[SYSTEM_COUNT];
    Table() {
      for (int32_t t = 0; t < SYSTEM_COUNT; ++t) {
        params[t] = Default_Parameters_Of(static_cast<Coordinate_Type>(t));
      }
    }
  };
  static const Table table;
  return table.params[type];
}

// One run of points of the arrays, converted by one thread.
struct Run {
  const Transform* transform;
  const graticule_arrays* arrays;
  size_t begin;
  size_t end;
  uint32_t codes;
};

void Convert_Run(Run* run) {
  run->codes = run->transform->Apply_Arrays(*run->arrays, run->begin, run->end);
}

// The blocks of one parallel call, handed out in order, and what one thread
// of it converted.
struct Blocks {
  const Transform* transform;
  const graticule_arrays* arrays;
  std::atomic<size_t> next{0};
};

struct Worker {
  Blocks* blocks;
  uint32_t codes;
};

void Convert_Blocks(Worker* worker) {
  Blocks& blocks = *worker->blocks;
  const size_t count = blocks.arrays->count;
  uint32_t codes = 0;
  for (;;) {
    const size_t begin = blocks.next.fetch_add(POINTS_PER_BLOCK);
    if (begin >= count) break;
    Run run = {blocks.transform, blocks.arrays, begin,
               count - begin < POINTS_PER_BLOCK ? count : begin + POINTS_PER_BLOCK, 0};
    Convert_Run(&run);
    codes |= run.codes;
  }
  worker->codes = codes;
}

void* Convert_Blocks_Thread(void* worker) {
  Convert_Blocks(static_cast<Worker*>(worker));
  return nullptr;
}

}  // namespace

}  // namespace graticule::engine

using namespace graticule;
using namespace graticule::engine;

extern "C" {

uint32_t graticule_context_open(const char* data_directory, graticule_context** context) {
  *context = nullptr;
  const reference::Data_Paths paths =
      data_directory ? Paths_In(data_directory) : reference::Default_Data_Paths();
  reference::Snapshot snapshot;
  uint32_t ellipsoid_bits = 0;
  uint32_t datum_bits = 0;
  uint32_t geoid_bits = 0;
  reference::Load_Snapshot(paths, &snapshot, &ellipsoid_bits, &datum_bits, &geoid_bits);
  uint32_t error = 0;
  if (ellipsoid_bits) error |= GRATICULE_RC_ELLIPSOID_ERROR;
  if (datum_bits) error |= GRATICULE_RC_DATUM_ERROR;
  if (geoid_bits) error |= GRATICULE_RC_GEOID_ERROR;
  if (error) return error;
  *context = new (std::nothrow) graticule_context{snapshot};
  return *context ? 0 : GRATICULE_RC_NOT_INITIALIZED;
}

void graticule_context_close(graticule_context* context) { delete context; }

int32_t graticule_transform_set_vector_level(graticule_transform* transform, int32_t level) {
  if (!transform || level < GRATICULE_VECTOR_BEST || level > GRATICULE_VECTOR_AVX2) {
    return GRATICULE_VECTOR_REFUSED;
  }
  const Vector_Level asked =
      level == GRATICULE_VECTOR_BEST ? Vector_Level::AVX2 : static_cast<Vector_Level>(level);
  return static_cast<int32_t>(transform->transform->Use_Vector_Level(asked));
}

size_t graticule_record_size(Coordinate_Type type) {
  return Valid_Type(type) ? System(type).record_size : 0;
}

uint32_t graticule_transform_create(const graticule_context* context, const graticule_side* source,
                                    const graticule_side* target, int32_t precision,
                                    uint32_t status[2], graticule_transform** transform) {
  *transform = nullptr;
  if (status) status[Input] = status[Output] = 0;
  if (!context || !source || !target) return GRATICULE_RC_NOT_INITIALIZED;
  const graticule_side* sides[DIRECTION_COUNT] = {source, target};
  const uint32_t side_errors[DIRECTION_COUNT] = {GRATICULE_RC_INPUT_ERROR,
                                                 GRATICULE_RC_OUTPUT_ERROR};
  Side_Description described[DIRECTION_COUNT] = {};
  uint32_t error = 0;
  for (int32_t direction = Input; direction <= Output; ++direction) {
    const graticule_side& side = *sides[direction];
    if (!Valid_Type(side.type)) {
      error |= side_errors[direction] | GRATICULE_RC_INVALID_TYPE;
      continue;
    }
    described[direction].type = side.type;
    described[direction].params = side.parameters ? *side.parameters : Default_Parameters(side.type);
    int32_t index = 0;
    if (context->snapshot.datums->Index(side.datum ? side.datum : "WGE", &index) != 0 ||
        index == 0) {
      error |= side_errors[direction] | GRATICULE_RC_INVALID_INDEX;
    }
    described[direction].datum = index;
  }
  if (error) return error;
  std::unique_ptr<Transform> made =
      Transform::Make(context->snapshot, described[Input], described[Output], precision);
  if (!made) return GRATICULE_RC_NOT_INITIALIZED;
  // A side whose module refuses its parameters fails every point: refuse
  // the transform instead, with the side's status bits.
  for (int32_t direction = Input; direction <= Output; ++direction) {
    const Prepared_Side& side = made->Side(direction);
    const uint32_t bits = Translate(side.make_bits, System(side.type).make_bits);
    if (status) status[direction] = bits;
    if (side.make_bits) error |= side_errors[direction];
  }
  if (error) return error;
  *transform = new (std::nothrow) graticule_transform{std::move(made)};
  return *transform ? 0 : GRATICULE_RC_NOT_INITIALIZED;
}

void graticule_transform_free(graticule_transform* transform) { delete transform; }

uint32_t graticule_convert(const graticule_transform* transform, const graticule_arrays* arrays) {
  Run run = {transform->transform.get(), arrays, 0, arrays->count, 0};
  Convert_Run(&run);
  return run.codes;
}

uint32_t graticule_convert_parallel(const graticule_transform* transform,
                                    const graticule_arrays* arrays, int32_t threads) {
  if (threads <= 0) threads = static_cast<int32_t>(std::thread::hardware_concurrency());
  if (threads > MAX_THREADS) threads = MAX_THREADS;
  const size_t most = arrays->count / MIN_POINTS_PER_THREAD;
  if (static_cast<size_t>(threads) > most) threads = most > 1 ? static_cast<int32_t>(most) : 1;
  if (threads <= 1) return graticule_convert(transform, arrays);

  // The calling thread converts blocks too; a thread that cannot be started
  // leaves its blocks to the others.
  Blocks blocks;
  blocks.transform = transform->transform.get();
  blocks.arrays = arrays;
  Worker workers[MAX_THREADS];
  pthread_t ids[MAX_THREADS];
  bool started[MAX_THREADS] = {};
  for (int32_t i = 0; i < threads; ++i) workers[i] = {&blocks, 0};
  for (int32_t i = 1; i < threads; ++i) {
    started[i] = pthread_create(&ids[i], nullptr, Convert_Blocks_Thread, &workers[i]) == 0;
  }
  Convert_Blocks(&workers[0]);
  uint32_t codes = workers[0].codes;
  for (int32_t i = 1; i < threads; ++i) {
    if (started[i]) {
      pthread_join(ids[i], nullptr);
      codes |= workers[i].codes;
    }
  }
  return codes;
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
