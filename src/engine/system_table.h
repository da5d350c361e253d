// The list of coordinate systems: one row per Coordinate_Type, in the
// enumeration's order, saying how a side's module value is made from its
// ellipsoid and parameter record, how its coordinate record converts to and
// from a geodetic point, and how module bits become status bits. Also the
// direct pairs: conversions that replace the path through geodetic for some
// pairs of systems on one datum. A transform reads these rows when it is
// made and never names a system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "common/vector_math.h"
#include "engine/bit_map.h"
#include "engine/state.h"
#include "frames/geocentric.h"
#include "frames/local_cartesian.h"
#include "grids/british_national_grid.h"
#include "grids/mgrs.h"
#include "grids/new_zealand_map_grid.h"
#include "grids/polar_stereographic.h"
#include "grids/transverse_mercator.h"
#include "grids/ups.h"
#include "grids/utm.h"
#include "projections/albers_equal_area_conic.h"
#include "projections/azimuthal_equidistant.h"
#include "projections/bonne.h"
#include "projections/cassini.h"
#include "projections/cylindrical_equal_area.h"
#include "projections/eckert4.h"
#include "projections/eckert6.h"
#include "projections/equidistant_cylindrical.h"
#include "projections/gnomonic.h"
#include "projections/lambert_conformal_conic.h"
#include "projections/mercator.h"
#include "projections/miller_cylindrical.h"
#include "projections/mollweide.h"
#include "projections/neys.h"
#include "projections/oblique_mercator.h"
#include "projections/orthographic.h"
#include "projections/polyconic.h"
#include "projections/sinusoidal.h"
#include "projections/stereographic.h"
#include "projections/transverse_cylindrical_equal_area.h"
#include "projections/van_der_grinten.h"

namespace graticule::engine {

// The value of a side's module; empty for Geodetic and GEOREF, which have
// none.
using Module_Value =
    std::variant<std::monostate, frames::Geocentric, frames::Local_Cartesian, grids::MGRS,
                 grids::UTM, grids::UPS, grids::BNG, grids::NZMG, grids::Polar_Stereo,
                 grids::Transverse_Mercator, projections::Albers_Equal_Area_Conic,
                 projections::Azimuthal_Equidistant, projections::Bonne, projections::Cassini,
                 projections::Cylindrical_Equal_Area, projections::Eckert4, projections::Eckert6,
                 projections::Equidistant_Cylindrical, projections::Gnomonic,
                 projections::Lambert_Conformal_Conic, projections::Mercator,
                 projections::Miller_Cylindrical, projections::Mollweide, projections::Neys,
                 projections::Oblique_Mercator, projections::Orthographic, projections::Polyconic,
                 projections::Sinusoidal, projections::Stereographic,
                 projections::Transverse_Cylindrical_Equal_Area, projections::Van_der_Grinten>;

struct Geodetic_Point {
  double latitude;   // radians
  double longitude;  // radians
  double height;     // metres
};

// How a side's height is understood.
enum class Height_Kind { From_Parameters, Ellipsoidal, None };

// One side of a transform as made: its system, datum, ellipsoid, parameters
// (the module may have written derived values back into them), module and
// the vector level its block stages run at.
struct Prepared_Side {
  Coordinate_Type type;
  int32_t direction;  // Input or Output
  int32_t datum;      // index into the snapshot's datum table
  double a;           // the datum ellipsoid's semi-major axis, 0 when its lookup failed
  double f;           // its flattening
  char ellipsoid_code[8];
  int32_t precision;  // string precision, 0..5
  Parameters params;
  uint32_t make_bits;  // what making the module refused; 0 when it is ready
  Module_Value value;
  // Scalar: the module's member functions point by point, exactly as the
  // point stages run them; above it, the block stages that have kernels over
  // arrays use them.
  Vector_Level vector_level = Vector_Level::Scalar;
};

// Statuses of both sides of one point while it converts.
struct Point_Status {
  uint32_t input;
  uint32_t output;
};

// The status bits that are warnings: a point with only these converted.
constexpr uint32_t WARNING_STATUS =
    GRATICULE_STATUS_DISTORTION_WARNING | GRATICULE_STATUS_DATUM_DOMAIN_WARNING;

struct System_Row;

// The stages a transform runs, one call each per point. The input stage
// reads a record of the system into a geodetic point; the output stage
// writes a point into a record, which changes only when the point converts.
// Both put their status bits into the point's words, and a side whose module
// was refused gets its bits instead.
using Input_Stage = void (*)(const System_Row& row, const Prepared_Side& side, const void* record,
                             Geodetic_Point* point, Point_Status* status);
using Output_Stage = void (*)(const System_Row& row, const Prepared_Side& side,
                              const Geodetic_Point& point, void* record, Point_Status* status);

// The most points one block carries through the stages: its arrays live on
// the converting thread's stack.
constexpr size_t BLOCK_POINTS = 256;

// A block of points between the stages, one array per quantity: the
// geodetic points (the WGS 84 positions beside them once the datum stage
// has run), both sides' status words and the return codes so far.
struct Point_Block {
  size_t count;  // at most BLOCK_POINTS
  double latitude[BLOCK_POINTS];
  double longitude[BLOCK_POINTS];
  double height[BLOCK_POINTS];
  double wgs84_latitude[BLOCK_POINTS];
  double wgs84_longitude[BLOCK_POINTS];
  uint32_t input_status[BLOCK_POINTS];
  uint32_t output_status[BLOCK_POINTS];
  uint32_t code[BLOCK_POINTS];
};

// Whether a point of the block still converts: no stage so far failed it.
inline bool Converts(const Point_Block& block, size_t i) {
  return (block.code[i] & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR)) == 0;
}

// The return codes of a point's status words after the input stage and
// after the output stage: warnings alone, however many, are still a warning.
inline uint32_t Input_Code(uint32_t input_status) {
  return input_status ? GRATICULE_RC_INPUT_ERROR : 0;
}
inline uint32_t Output_Code(uint32_t output_status) {
  if (output_status & ~WARNING_STATUS) return GRATICULE_RC_OUTPUT_ERROR;
  return output_status & GRATICULE_STATUS_DISTORTION_WARNING ? GRATICULE_RC_OUTPUT_WARNING : 0;
}

// The stages over a block: one call each per block, the same bits and
// values as the point stages give point by point. The input block stage
// reads block->count packed records into the points and sets both status
// words and the return code of every point; the output block stage writes
// the records of the points that still convert, each only when its point
// converts, and adds their output return codes.
using Input_Block_Stage = void (*)(const System_Row& row, const Prepared_Side& side,
                                   const unsigned char* records, Point_Block* block);
using Output_Block_Stage = void (*)(const System_Row& row, const Prepared_Side& side,
                                    Point_Block* block, unsigned char* records);

// A module's forward over a whole block, which the output block stage runs
// at a vector level (at the scalar one it converts point by point): for
// each point i with forward[i] set, its module bits into bits[i] and its
// result into results[i], which holds a copy of the point's output record.
// A kernel over arrays may convert every point instead; results and bits of
// the others are not read.
using Forward_Block = void (*)(const Prepared_Side& side, const Point_Block& block,
                               const bool* forward, Coordinates* results, uint32_t* bits);

struct System_Row {
  Coordinate_Type type;
  // Makes the side's module from its ellipsoid and parameters and returns
  // the module bits; nullptr for systems without a module.
  uint32_t (*make)(Prepared_Side& side);
  Bit_Mapping make_bits;
  // Module bits that depend on the output record a point will be written
  // into (a zone override taken from it); nullptr for every other system.
  uint32_t (*output_make_bits)(const Prepared_Side& side, const Coordinates& record);
  // The side's coordinates to a geodetic point (height 0 where the system
  // has none).
  uint32_t (*inverse)(const Prepared_Side& side, const Coordinates& coords,
                      Geodetic_Point* point);
  Bit_Mapping inverse_bits;         // into the input side's status word
  Bit_Mapping inverse_output_bits;  // warnings that go on the output side's
  // A geodetic point into a coordinate record, which already holds what the
  // output record holds.
  uint32_t (*forward)(const Prepared_Side& side, const Geodetic_Point& point,
                      Coordinates* coords);
  Bit_Mapping forward_bits;
  // How many doubles the record starts with that must be finite in a result.
  size_t finite_doubles;
  Height_Kind height;
  // The engine's defaults of the system's parameters, from its module;
  // nullptr where the engine sets them alone.
  void (*defaults)(Parameters* params);
  size_t record_size;
  Input_Stage input_stage;
  Output_Stage output_stage;
  Input_Block_Stage input_block_stage;
  Output_Block_Stage output_block_stage;
};

const System_Row& System(Coordinate_Type type);

// A conversion that replaces the general path for one pair of systems on
// one datum.
struct Direct_Pair {
  Coordinate_Type input;
  Coordinate_Type output;
  // The pair's condition on the sides' parameters; nullptr when it always
  // holds.
  bool (*applies)(const Prepared_Side& in, const Prepared_Side& out);
  // Converts and maps bits into both sides' status words; a side whose
  // module was refused gets its bits instead.
  void (*convert)(const Prepared_Side& in, const Prepared_Side& out, const Coordinates& input,
                  Coordinates* output, Point_Status* status);
};

// The direct pairs, in the order they are tried.
extern const Direct_Pair DIRECT_PAIRS[];
extern const size_t DIRECT_PAIR_COUNT;

// The first direct pair for the sides, nullptr when none applies.
const Direct_Pair* Find_Direct_Pair(const Prepared_Side& in, const Prepared_Side& out);

}  // namespace graticule::engine
