// The stage frame's view of a coordinate system: one System_Binding per
// Coordinate_Type says how to set the system's module from a side, how to
// convert to and from geodetic, and how module bits become status bits.
// The pipeline reads these records and never names a system.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/state.h"

namespace graticule::engine {

// One row of a bit mapping: a module bit and the status bit it sets.
struct Bit_Map {
  uint32_t module_bit;
  uint32_t status_bit;
};

struct Bit_Mapping {
  const Bit_Map* rows;
  size_t count;
};

template <size_t N>
constexpr Bit_Mapping Map(const Bit_Map (&rows)[N]) {
  return {rows, N};
}
constexpr Bit_Mapping NO_BITS = {nullptr, 0};

// The status bits a mapping gives for a module result; unlisted bits give none.
// Inline, with the common case of no bits first: every stage translates.
inline uint32_t Translate(uint32_t module_bits, Bit_Mapping mapping) {
  if (module_bits == 0) return 0;
  uint32_t status = 0;
  for (size_t i = 0; i < mapping.count; ++i) {
    if (module_bits & mapping.rows[i].module_bit) status |= mapping.rows[i].status_bit;
  }
  return status;
}

// What a module is handed for one side of a conversion.
struct Side {
  double a;                   // semi-major axis of the side's datum ellipsoid
  double f;                   // its flattening
  char ellipsoid_code[8];     // its code
  Parameters* params;         // the side's parameter record
  Coordinates* coords;        // the side's coordinate record
  uint32_t* status;           // the side's status word
  int32_t precision;          // string precision, clamped to 0..5
  int32_t direction;          // Input or Output
};

struct Geodetic_Point {
  double latitude;   // radians
  double longitude;  // radians
  double height;     // metres
};

// How the pipeline understands a side's height.
enum class Height_Kind { From_Parameters, Ellipsoidal, None };

struct System_Binding {
  // Sets the module from the side's ellipsoid and parameters and returns the
  // module bits; nullptr for systems without a setter.
  uint32_t (*set)(Side& side);
  Bit_Mapping set_bits;
  // Converts the side's coordinates to a geodetic point (height 0 where the
  // system has none).
  uint32_t (*inverse)(const Side& side, Geodetic_Point* point);
  Bit_Mapping inverse_bits;         // into the input side's status word
  Bit_Mapping inverse_output_bits;  // warnings that go on the output side's
  // Converts a geodetic point into a coordinate record.
  uint32_t (*forward)(const Side& side, const Geodetic_Point& point, Coordinates* coords);
  Bit_Mapping forward_bits;
  // The forward writes straight into the output record rather than into
  // working values copied afterwards.
  bool writes_directly;
  Height_Kind height;
  // Writes the module's current parameters into a parameter record, for the
  // systems whose defaults come from their module; nullptr otherwise.
  void (*defaults)(Parameters* params);
};

// A conversion that replaces the general path for one pair of systems on
// one datum.
struct Direct_Pair {
  Coordinate_Type input;
  Coordinate_Type output;
  // The pair's condition; nullptr when it always holds.
  bool (*applies)(const Side& in, const Side& out);
  // Sets the module, converts and maps bits into both sides' status words.
  void (*convert)(Side& in, Side& out);
};


const System_Binding& Binding(Coordinate_Type type);

// The direct pairs, in the order they are tried.
extern const Direct_Pair* const DIRECT_PAIRS[];
extern const size_t DIRECT_PAIR_COUNT;

}  // namespace graticule::engine
