// The rows of the system list and the direct pairs. Systems that differ
// only in names share the templates at the top; a row names its module's
// make function, its records' members and its bit mappings.
#include "engine/system_table.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "common/checks.h"
#include "frames/geocentric_many.h"
#include "grids/georef.h"
#include "grids/transverse_mercator_many.h"
#include "grids/utm_many.h"
#include "projections/lambert_conformal_conic_many.h"
#include "projections/mercator_many.h"

namespace graticule::engine {

namespace {

// The module value that a row's make function emplaced in the side's variant. Value has to be the
// very type that function emplaced: std::get_if gives null for another alternative, and it is
// dereferenced here without a test. A refused make has emplaced its value too, so holding the type
// does not mean the module is ready; make_bits tells that.
template <typename Value>
const Value& Module(const Prepared_Side& side) {
  return *std::get_if<Value>(&side.value);
}

// ---- The stages, made for each row from its record and functions ----

// Whether every value is finite, with one test: x - x is 0 for a finite x
// and NaN otherwise, and a sum with a NaN is NaN.
inline bool All_Finite(double a, double b, double c = 0.0) {
  // For 52.0, -1.5 and 0.0 the sum is 0 and the test holds; with an infinite b the middle term is
  // infinity minus infinity, a NaN, and a NaN compares unequal to 0. This needs strict IEEE
  // arithmetic: a build that lets the compiler fold x - x to 0 would make the test hold for every
  // value.
  return (a - a) + (b - b) + (c - c) == 0.0;
}

// Looks at the leading Count doubles of the union's bytes without knowing which member is active,
// so a row's finite_doubles is right only if its record begins with that many doubles. The string
// systems pass 0, and the test then holds whatever the record contains.
template <size_t Count>
inline bool Finite_Doubles(const Coordinates& record) {
  // Zeros stand in for the doubles that are not copied, so a count below three leaves finite
  // values in the sum.
  double values[3] = {0.0, 0.0, 0.0};
  static_assert(Count <= 3, "records start with at most three doubles");
  std::memcpy(values, &record, Count * sizeof(double));
  return All_Finite(values[0], values[1], values[2]);
}

// An inverse's bits into both status words of its point.
inline void Take_Inverse_Bits(const System_Row& row, uint32_t bits, const Geodetic_Point& point,
                              Point_Status* status) {
  // One set of module bits is read through two maps, because an inverse can fail on the input side
  // and warn on the output side. A Transverse Mercator longitude warning, for example, is listed
  // in the output map and not in the input map, so the point keeps its input status and the output
  // word carries the distortion warning.
  status->input |= Translate(bits, row.inverse_bits);
  status->output |= Translate(bits, row.inverse_output_bits);
  // A non-finite point never travels on as a valid one.
  if (status->input == 0 && !All_Finite(point.latitude, point.longitude, point.height)) {
    // Reached only while the input word is still 0: a point that the inverse refused already has
    // its reason. Height shares the latitude bit, as it does for geodetic records.
    if (!Is_Finite(point.latitude) || !Is_Finite(point.height)) {
      status->input |= GRATICULE_STATUS_LATITUDE;
    }
    // Tested apart from latitude and height, so a point that is bad in both ways gets both bits.
    if (!Is_Finite(point.longitude)) status->input |= GRATICULE_STATUS_LONGITUDE;
  }
}

// One point through a side whose module is ready: the record to a geodetic
// point, the inverse's bits into both status words.
template <auto coords, auto inverse>
inline void Input_Point(const System_Row& row, const Prepared_Side& side, const void* record,
                        Geodetic_Point* point, Point_Status* status) {
  // A whole union is declared but just the row's member is filled, from bytes, so the caller's
  // record needs no particular alignment. The inverse may read that member and no other part of
  // the union.
  Coordinates c;
  std::memcpy(&(c.*coords), record, sizeof(c.*coords));
  Take_Inverse_Bits(row, inverse(side, c, point), *point, status);
}

// The point stage of the input side. The status words are ORed into, not assigned, so the caller
// has to start them at 0; the point too keeps what the caller put in it wherever the inverse
// writes nothing.
template <auto coords, auto inverse>
void Run_Input_Stage(const System_Row& row, const Prepared_Side& side, const void* record,
                     Geodetic_Point* point, Point_Status* status) {
  // A module that was refused must not be asked to convert. Its bits go through the row's make map
  // into the input word, and the point is left as it came.
  if (side.make_bits) {
    status->input |= Translate(side.make_bits, row.make_bits);
    return;
  }
  Input_Point<coords, inverse>(row, side, record, point, status);
}

// Point i of a block as the input stage leaves it.
inline void Store_Input(const Geodetic_Point& point, const Point_Status& status, size_t i,
                        Point_Block* block) {
  // Assigns every array of the block at i, the output status included, so it has to run before the
  // output stages, which OR into output_status and code. What the inverse put in the output word,
  // such as a distortion warning, is carried to them this way.
  block->latitude[i] = point.latitude;
  block->longitude[i] = point.longitude;
  block->height[i] = point.height;
  block->input_status[i] = status.input;
  block->output_status[i] = status.output;
  block->code[i] = Input_Code(status.input);
}

// At the scalar level, or with the side's module refused, an input stage
// over a block runs point by point, as Run_Input_Block.
inline bool Input_Point_By_Point(const Prepared_Side& side) {
  // A refused module takes this path at any level: Run_Input_Block gives each point the translated
  // make bits and leaves it at the origin, whereas a kernel would compute with a module that was
  // not made ready.
  return side.vector_level == Vector_Level::Scalar || side.make_bits != 0;
}

// Members of a block's input records as arrays for a kernel.
template <auto coords, auto... members, typename... Column>
inline void Read_Columns(const unsigned char* records, size_t count, Column*... columns) {
  using Record = std::remove_reference_t<decltype(Coordinates{}.*coords)>;
  // Turns packed records into separate arrays. The members and the column pointers are two packs
  // expanded together, so the first member goes to the first column and so on; their order and
  // number have to agree at the call.
  for (size_t i = 0; i < count; ++i) {
    Record c;
    // The records are a plain byte buffer laid end to end, so record i starts at i times the
    // record's size, and copying it out avoids reading a double at an unaligned address.
    std::memcpy(&c, records + i * sizeof c, sizeof c);
    ((columns[i] = c.*members), ...);
  }
}

// The points an inverse kernel left in the block's arrays, with its bits
// (none for an inverse that has none), through the checks of the stage
// point by point. Heights are the block's where the kernel wrote them,
// otherwise 0.
inline void Store_Kernel_Inputs(const System_Row& row, const uint32_t* bits, bool with_heights,
                                Point_Block* block) {
  // Reads the block's arrays and writes them back at the same index, which works in place because
  // point i is copied out first. Heights need the write even when the kernel has none: Store_Input
  // then puts the 0 there in place of whatever the array held.
  for (size_t i = 0; i < block->count; ++i) {
    const Geodetic_Point point = {block->latitude[i], block->longitude[i],
                                  with_heights ? block->height[i] : 0.0};
    // Both words can start at 0 because a refused module does not come this way:
    // Input_Point_By_Point has already sent it to Run_Input_Block.
    Point_Status status = {0, 0};
    // Kernels skip the per-point inverse but not its checks, so a block reports the same bits at
    // every level, and a NaN from a kernel without bits of its own is still refused here.
    Take_Inverse_Bits(row, bits ? bits[i] : 0, point, &status);
    Store_Input(point, status, i, block);
  }
}

// The generic input stage over a block, and the fallback of the stages that have kernels. It gives
// each point the treatment of Run_Input_Stage, with the refused case worked out once ahead of the
// loop.
template <auto coords, auto inverse>
void Run_Input_Block(const System_Row& row, const Prepared_Side& side, const unsigned char* records,
                     Point_Block* block) {
  const size_t count = block->count;
  const bool ready = side.make_bits == 0;
  // Every point of the block shares the module, so its refusal is translated once. When the module
  // was refused, the loop reads none of the records and stores this status with a point at the
  // origin.
  const uint32_t refused = Translate(side.make_bits, row.make_bits);
  for (size_t i = 0; i < count; ++i) {
    // An inverse may fail without writing its point; starting at the origin gives the block
    // defined values for it.
    Geodetic_Point point = {0.0, 0.0, 0.0};
    Point_Status status = {refused, 0};
    if (ready) {
      // The stride is the size of the row's own member, not of the union, since a caller's array
      // holds records of one system packed together.
      Input_Point<coords, inverse>(row, side, records + i * sizeof(Coordinates{}.*coords), &point,
                                   &status);
    }
    Store_Input(point, status, i, block);
  }
}

// The bits of a forward's result: its module bits mapped, and a result
// that is not finite refused as an easting and northing out of range.
template <size_t finite_doubles>
inline uint32_t Result_Bits(const System_Row& row, uint32_t module_bits,
                            const Coordinates& result) {
  // Module bits come first. The finite test is worth making only on a result the module accepted,
  // because a refused forward may have left the copy with what the record held before. A result
  // with a warning alone is still tested: if its easting is infinite, the easting and northing
  // bits join the warning and the record is not written.
  uint32_t bits = Translate(module_bits, row.forward_bits);
  if ((bits & ~WARNING_STATUS) == 0 && !Finite_Doubles<finite_doubles>(result)) {
    bits |= GRATICULE_STATUS_EASTING | GRATICULE_STATUS_NORTHING;
  }
  // The caller decides from these bits whether to store the result: anything left after masking
  // off WARNING_STATUS keeps it out of the record.
  return bits;
}

// What refuses a point before its forward runs: the side's module, or a
// zone override the output record gives; 0 when the forward may run.
template <auto output_make_bits>
inline uint32_t Output_Make_Bits(const Prepared_Side& side, const Coordinates& record) {
  // Decided at compile time, so a row without such a function pays for no call. Of the rows below,
  // UTM is the one that names it.
  if constexpr (std::is_same_v<decltype(output_make_bits), std::nullptr_t>) {
    return side.make_bits;
  } else {
    return output_make_bits(side, record);
  }
}

// One point into its record: the forward works on a copy of the record,
// which changes only with a valid result (warnings aside).
template <auto coords, auto forward, size_t finite_doubles, auto output_make_bits>
inline void Output_Point(const System_Row& row, const Prepared_Side& side,
                         const Geodetic_Point& point, void* record, uint32_t* status) {
  // The copy starts from the caller's record rather than from nothing. UTM may take its zone from
  // it, and any byte a forward leaves unwritten goes back unchanged.
  Coordinates working;
  std::memcpy(&(working.*coords), record, sizeof(working.*coords));
  // Asked with the record as the caller left it, before the forward overwrites the fields, since
  // UTM judges the zone found there.
  const uint32_t make_bits = Output_Make_Bits<output_make_bits>(side, working);
  if (make_bits) {
    *status |= Translate(make_bits, row.make_bits);
    return;
  }
  // The copy is passed to Result_Bits by reference, so the finite test sees what the forward has
  // just written, whatever order the arguments are evaluated in.
  const uint32_t bits = Result_Bits<finite_doubles>(row, forward(side, point, &working), working);
  *status |= bits;
  // Only the member's own size is written back; copying the union would run past the caller's
  // record and, in an array, over the next one.
  if ((bits & ~WARNING_STATUS) == 0) std::memcpy(record, &(working.*coords), sizeof(working.*coords));
}

// The point stage of the output side. It converts whatever point it is given and does not look at
// the input status, unlike the block stages, which ask Converts first; the caller has to stop a
// point that failed on the input side.
template <auto coords, auto forward, size_t finite_doubles, auto output_make_bits>
void Run_Output_Stage(const System_Row& row, const Prepared_Side& side, const Geodetic_Point& point,
                      void* record, Point_Status* status) {
  Output_Point<coords, forward, finite_doubles, output_make_bits>(row, side, point, record,
                                                                  &status->output);
}

// The output stage over a block whose forward runs point by point: each
// point that converts as the point stage converts it.
template <auto coords, auto forward, size_t finite_doubles, auto output_make_bits>
void Run_Output_Each(const System_Row& row, const Prepared_Side& side, Point_Block* block,
                     unsigned char* records) {
  const size_t count = block->count;
  for (size_t i = 0; i < count; ++i) {
    // A skipped point keeps its output record, its status and its code exactly as the input stage
    // left them.
    if (!Converts(*block, i)) continue;
    const Geodetic_Point point = {block->latitude[i], block->longitude[i], block->height[i]};
    // The block's own status word is handed over, so the forward's bits are added to what the
    // inverse put there.
    Output_Point<coords, forward, finite_doubles, output_make_bits>(
        row, side, point, records + i * sizeof(Coordinates{}.*coords), &block->output_status[i]);
    // Computed from the accumulated word, so a warning that came from the inverse counts as well
    // as the bits of this stage.
    block->code[i] |= Output_Code(block->output_status[i]);
  }
}

// The forward point by point over the block's points that convert.
template <auto forward>
inline void Forward_Each(const Prepared_Side& side, const Point_Block& block, const bool* convert,
                         Coordinates* results, uint32_t* bits) {
  const size_t count = block.count;
  for (size_t i = 0; i < count; ++i) {
    if (!convert[i]) continue;
    const Geodetic_Point point = {block.latitude[i], block.longitude[i], block.height[i]};
    bits[i] = forward(side, point, &results[i]);
  }
}

// Members of the block's result records as arrays for a kernel: taken from
// the records of the points that convert and put back into them, so that
// what a kernel leaves unwritten stays as the record held it.
template <auto coords, auto... members, typename... Column>
inline void Take_Columns(const bool* convert, const Coordinates* results, size_t count,
                         Column*... columns) {
  // Results are filled just for the flagged points, so reading the others would read uninitialised
  // memory. Their columns stay unset as well, and whatever a kernel computes for them is dropped
  // by Put_Columns.
  for (size_t i = 0; i < count; ++i) {
    if (convert[i]) ((columns[i] = results[i].*coords.*members), ...);
  }
}

// The way back from a kernel's arrays, to be called with the same members in the same order as
// Take_Columns. If a kernel refuses point 3 and leaves its easting alone, easting[3] still holds
// the record's old value, so putting it back changes nothing.
template <auto coords, auto... members, typename... Column>
inline void Put_Columns(const bool* convert, Coordinates* results, size_t count,
                        const Column*... columns) {
  for (size_t i = 0; i < count; ++i) {
    if (convert[i]) ((results[i].*coords.*members = columns[i]), ...);
  }
}

// As the output stage point by point, but with the forward over the whole
// block between reading the records and writing them.
template <auto coords, auto forward_block, size_t finite_doubles, auto output_make_bits>
void Run_Output_Block(const System_Row& row, const Prepared_Side& side, Point_Block* block,
                      unsigned char* records) {
  constexpr size_t size = sizeof(Coordinates{}.*coords);
  const size_t count = block->count;
  // The three arrays have room for BLOCK_POINTS entries and nothing here checks the count, so a
  // block must not hold more points than that.
  Coordinates results[BLOCK_POINTS];
  bool forward[BLOCK_POINTS];
  uint32_t bits[BLOCK_POINTS];
  for (size_t i = 0; i < count; ++i) {
    // Cleared before the Converts test, so that a skipped point has a defined flag for the kernel
    // wrapper and for the last pass.
    forward[i] = false;
    if (!Converts(*block, i)) continue;
    std::memcpy(&(results[i].*coords), records + i * size, size);
    // Asked for each record, not once for the block: with a zone taken from the output record, one
    // point can be refused while its neighbour converts.
    const uint32_t make_bits = Output_Make_Bits<output_make_bits>(side, results[i]);
    block->output_status[i] |= Translate(make_bits, row.make_bits);
    // From here on the flag means that the point has a filled result and may be converted; a
    // refusal has already been noted in its status.
    forward[i] = make_bits == 0;
  }
  // One call for the whole block. It is made even when no flag is set, and the pass below then
  // reads none of its bits or results.
  forward_block(side, *block, forward, results, bits);
  for (size_t i = 0; i < count; ++i) {
    if (!Converts(*block, i)) continue;
    // Both the bits and the result exist only for flagged points. A point that converts but was
    // refused in the first pass skips this part and still reaches the code line below, so its
    // refusal shows in its code.
    if (forward[i]) {
      const uint32_t status = Result_Bits<finite_doubles>(row, bits[i], results[i]);
      block->output_status[i] |= status;
      // The same rule as Output_Point: an error keeps the caller's record as it was, a warning
      // does not.
      if ((status & ~WARNING_STATUS) == 0) {
        std::memcpy(records + i * size, &(results[i].*coords), size);
      }
    }
    block->code[i] |= Output_Code(block->output_status[i]);
  }
}

// A row's output stage over a block at the side's level: at the scalar
// level point by point in one pass, which costs fewer instructions than
// three; above it the three passes, the kernel in the middle one.
template <auto coords, auto forward, size_t finite_doubles, auto output_make_bits,
          auto forward_block>
void Run_Output_At_Level(const System_Row& row, const Prepared_Side& side, Point_Block* block,
                         unsigned char* records) {
  // The choice is made at run time from the side, so one row serves every level. Both branches
  // must give the same bits and leave the same records untouched; a change to Output_Point
  // therefore has to be matched in Run_Output_Block.
  if (side.vector_level == Vector_Level::Scalar) {
    Run_Output_Each<coords, forward, finite_doubles, output_make_bits>(row, side, block, records);
  } else {
    Run_Output_Block<coords, forward_block, finite_doubles, output_make_bits>(row, side, block,
                                                                              records);
  }
}

// The output block stage of a row: point by point, or for a row that names
// a forward over blocks, that forward at a vector level.
template <auto coords, auto forward, size_t finite_doubles, auto output_make_bits,
          auto forward_block>
constexpr Output_Block_Stage Output_Block_Stage_Of() {
  // A row without a kernel gets the point-by-point stage itself, with no level test on each block.
  // The test on the type is needed because Run_Output_At_Level would have to call the null
  // pointer.
  if constexpr (std::is_same_v<decltype(forward_block), std::nullptr_t>) {
    return Run_Output_Each<coords, forward, finite_doubles, output_make_bits>;
  } else {
    return Run_Output_At_Level<coords, forward, finite_doubles, output_make_bits, forward_block>;
  }
}

// A row: the system's module and its bits, the stages on its member of the
// coordinate union, how many doubles of a result must be finite, its height
// kind and its defaults. A system whose module bits depend on the output
// record names the function that gives them as output_make_bits; one with
// a forward over whole blocks names it as forward_block (the others run
// their forward point by point).
template <auto coords, auto inverse, auto forward, size_t finite_doubles,
          auto output_make_bits = nullptr, auto forward_block = nullptr>
constexpr System_Row Row(Coordinate_Type type, uint32_t (*make)(Prepared_Side&),
                         Bit_Mapping make_bits, Bit_Mapping inverse_bits,
                         Bit_Mapping inverse_output_bits, Bit_Mapping forward_bits,
                         Height_Kind height, void (*defaults)(Parameters*)) {
  // The values fill System_Row by position, so their order has to follow its member declarations.
  // The module functions are stored beside the stages built from them, and the record size comes
  // from the same coords member that the stages use, so the stride and the copies cannot disagree.
  return {type,
          make,
          make_bits,
          output_make_bits,
          inverse,
          inverse_bits,
          inverse_output_bits,
          forward,
          forward_bits,
          finite_doubles,
          height,
          defaults,
          sizeof(Coordinates{}.*coords),
          Run_Input_Stage<coords, inverse>,
          Run_Output_Stage<coords, forward, finite_doubles, output_make_bits>,
          Run_Input_Block<coords, inverse>,
          Output_Block_Stage_Of<coords, forward, finite_doubles, output_make_bits,
                                forward_block>()};
}

// A row whose system has stages of its own over whole blocks.
constexpr System_Row With_Block_Stages(System_Row row, Input_Block_Stage input,
                                       Output_Block_Stage output) {
  // Works on a copy of the row and returns it, which keeps the table a constant expression. The
  // replacements take over everything the generic stages did, including the status words and the
  // codes.
  row.input_block_stage = input;
  row.output_block_stage = output;
  return row;
}
// For a system whose inverse has a kernel of its own. The output stage stays the one Row chose, so
// a row can pair this with a forward_block; the stage given here has to handle the scalar level
// and a refused module itself.
constexpr System_Row With_Input_Block_Stage(System_Row row, Input_Block_Stage input) {
  row.input_block_stage = input;
  return row;
}

// ---- Shapes shared by many systems ----

// Records of an easting and a northing.
template <typename Value, auto coords>
inline uint32_t Easting_Northing_Inverse(const Prepared_Side& side, const Coordinates& record,
                                         Geodetic_Point* point) {
  // The height is set before the module is called, so it is 0 on a failure too: an easting and a
  // northing say nothing about height. The module's bits are returned untranslated, for the row's
  // inverse maps.
  const auto& c = record.*coords;
  point->height = 0.0;
  return Module<Value>(side).Inverse(c.Easting, c.Northing, &point->latitude, &point->longitude);
}

// The point's height is dropped, since the record has no place for it. The module writes straight
// into the record passed in, which the output stages make a working copy, so a half-written
// failure does not reach the caller.
template <typename Value, auto coords>
inline uint32_t Easting_Northing_Forward(const Prepared_Side& side, const Geodetic_Point& point,
                                         Coordinates* record) {
  auto& c = record->*coords;
  return Module<Value>(side).Forward(point.latitude, point.longitude, &c.Easting, &c.Northing);
}

// A module's forward over arrays of points, as its *_many.h declares it.
template <typename Value>
using Easting_Northing_Many = void (*)(const Value& value, Vector_Level level, size_t n,
                                       const double* latitude, const double* longitude,
                                       double* easting, double* northing, uint32_t* bits);

// The forward over a block at a vector level: the module's kernel over the
// block's arrays.
template <typename Value, auto coords, Easting_Northing_Many<Value> many>
void Easting_Northing_Forward_Block(const Prepared_Side& side, const Point_Block& block,
                                    const bool* convert, Coordinates* results, uint32_t* bits) {
  using Record = std::remove_reference_t<decltype(Coordinates{}.*coords)>;
  // The bound BLOCK_POINTS on the local arrays is the one Run_Output_Block relies on, and the
  // count comes from the same block.
  const size_t count = block.count;
  double easting[BLOCK_POINTS];
  double northing[BLOCK_POINTS];
  // The old eastings and northings are loaded first although they are outputs, so that a point the
  // kernel does not write gets its own values back.
  Take_Columns<coords, &Record::Easting, &Record::Northing>(convert, results, count, easting,
                                                            northing);
  // The kernel is not told which points convert: it runs over all count entries, and its results
  // for the rest are discarded. The latitude and longitude arrays are passed in place, with no
  // copy.
  many(Module<Value>(side), side.vector_level, count, block.latitude, block.longitude, easting,
       northing, bits);
  // Has to follow the kernel, because the last pass of Run_Output_Block tests and copies the
  // records, not these arrays.
  Put_Columns<coords, &Record::Easting, &Record::Northing>(convert, results, count, easting,
                                                           northing);
}

// A module's inverse over arrays of points, as its *_many.h declares it.
template <typename Value>
using Easting_Northing_Inverse_Many = void (*)(const Value& value, Vector_Level level, size_t n,
                                               const double* easting, const double* northing,
                                               double* latitude, double* longitude,
                                               uint32_t* bits);

// The input stage over a block: at a vector level the module's kernel over
// the block's arrays replaces its inverse point by point.
template <typename Value, auto coords, Easting_Northing_Inverse_Many<Value> many>
void Easting_Northing_Input_Block(const System_Row& row, const Prepared_Side& side,
                                  const unsigned char* records, Point_Block* block) {
  // The fallback is built from the same Value and coords as the kernel path, so both read the same
  // record member and reach the same module.
  if (Input_Point_By_Point(side)) {
    Run_Input_Block<coords, Easting_Northing_Inverse<Value, coords>>(row, side, records, block);
    return;
  }
  using Record = std::remove_reference_t<decltype(Coordinates{}.*coords)>;
  const size_t count = block->count;
  // Filled to count below; initialised so that no compiler doubts it.
  double easting[BLOCK_POINTS] = {};
  double northing[BLOCK_POINTS] = {};
  uint32_t bits[BLOCK_POINTS];
  // Eastings and northings are separated from the packed records because the kernel takes one
  // array for each quantity.
  Read_Columns<coords, &Record::Easting, &Record::Northing>(records, count, easting, northing);
  // The kernel writes a point only where the module's inverse writes it:
  // the others stay at the origin, as the stage point by point leaves them.
  std::fill_n(block->latitude, count, 0.0);
  // Filled before the kernel runs, since the kernel writes into these same arrays; doing it
  // afterwards would wipe out the results.
  std::fill_n(block->longitude, count, 0.0);
  many(Module<Value>(side), side.vector_level, count, easting, northing, block->latitude,
       block->longitude, bits);
  // No heights came from the kernel, so false makes each one 0, matching the point-by-point
  // inverse. The bits go through the row's maps there.
  Store_Kernel_Inputs(row, bits, false, block);
}

// Make_<X>(a, f, Origin_Latitude, Central_Meridian, False_Easting,
// False_Northing, value).
template <typename Value, auto params, auto make>
uint32_t Origin_Make(Prepared_Side& side) {
  // The emplace destroys whatever value the side held and gives make a fresh one to fill. The bits
  // returned are in the module's own numbering and have meaning only through the row's make map.
  const auto& p = side.params.*params;
  return make(side.a, side.f, p.Origin_Latitude, p.Central_Meridian, p.False_Easting,
              p.False_Northing, &side.value.template emplace<Value>());
}

// Make_<X>(a, f, Central_Meridian, False_Easting, False_Northing, value).
template <typename Value, auto params, auto make>
uint32_t Central_Meridian_Make(Prepared_Side& side) {
  // For projections without an origin latitude. Apart from that argument it follows Origin_Make,
  // and a module whose make function orders its arguments differently needs a function of its own,
  // like those further down.
  const auto& p = side.params.*params;
  return make(side.a, side.f, p.Central_Meridian, p.False_Easting, p.False_Northing,
              &side.value.template emplace<Value>());
}

// Defaults from Get_<X>_Parameters(a, f, Origin_Latitude, Central_Meridian,
// False_Easting, False_Northing), without a and f.
template <auto params, auto get>
void Origin_Defaults(Parameters* record) {
  // The getter insists on reporting an ellipsoid, but a parameter record has no field for one: a
  // side brings its own a and f when the module is made. The two locals exist to receive the
  // values and are dropped.
  auto& p = record->*params;
  double a = 0.0;
  double f = 0.0;
  get(&a, &f, &p.Origin_Latitude, &p.Central_Meridian, &p.False_Easting, &p.False_Northing);
}

// Fills the same record members that Central_Meridian_Make later reads, both through the one
// params pointer given in the row, so a defaults record can be handed to the make function as it
// is.
template <auto params, auto get>
void Central_Meridian_Defaults(Parameters* record) {
  auto& p = record->*params;
  double a = 0.0;
  double f = 0.0;
  get(&a, &f, &p.Central_Meridian, &p.False_Easting, &p.False_Northing);
}

// ---- Geodetic, which has no module: the point is copied, its height
// forced to 0 when the side's height type is No_Height. A non-finite value is
// refused with the range bits, so that no NaN or infinity travels through a
// conversion reported as a success. ----

constexpr uint32_t GEODETIC_LATITUDE_ERROR = 0x1;
constexpr uint32_t GEODETIC_LONGITUDE_ERROR = 0x2;
constexpr uint32_t GEODETIC_HEIGHT_ERROR = 0x4;

// The common case costs one test; the separate ones run only to find out which values are at
// fault. A NaN latitude with an infinite height gives 0x1 | 0x4, or 0x5, and GEODETIC_BITS then
// reports both as latitude.
inline uint32_t Check_Finite(double latitude, double longitude, double height) {
  if (All_Finite(latitude, longitude, height)) return 0;
  uint32_t error = 0;
  if (!Is_Finite(latitude)) error |= GEODETIC_LATITUDE_ERROR;
  if (!Is_Finite(longitude)) error |= GEODETIC_LONGITUDE_ERROR;
  if (!Is_Finite(height)) error |= GEODETIC_HEIGHT_ERROR;
  return error;
}

// Any stored value other than No_Height keeps the height, a number outside the enumeration
// included. That is why the field is read through Height_Type_Of, as an integer.
inline bool Keeps_Height(const Prepared_Side& side) {
  return Height_Type_Of(side.params.Geodetic) != No_Height;
}

// A point from a record's values, or their error bits (the point unchanged).
inline uint32_t From_Geodetic_Record(bool keeps_height, const Geodetic_Coordinates& c,
                                     Geodetic_Point* point) {
  // The height is replaced before the check, not after it. On a side without heights a NaN in the
  // caller's Height field is therefore ignored instead of refusing the point.
  const double height = keeps_height ? c.Height : 0.0;
  const uint32_t error = Check_Finite(c.Latitude, c.Longitude, height);
  // All three values are accepted together or not at all, so a bad longitude does not leave a
  // point with a new latitude.
  if (error == 0) *point = {c.Latitude, c.Longitude, height};
  return error;
}

// A record from a point, or the point's error bits (the record unchanged).
inline uint32_t To_Geodetic_Record(bool keeps_height, const Geodetic_Point& point,
                                   Geodetic_Coordinates* c) {
  // The output side applies its own height type: a height that came through from the input is
  // dropped here if this side has none, and then it is not checked either.
  const double height = keeps_height ? point.height : 0.0;
  const uint32_t error = Check_Finite(point.latitude, point.longitude, height);
  // The record begins with the longitude while Geodetic_Point begins with the latitude, so the
  // first two values change places here. Both are doubles, and the compiler would not notice an
  // order copied from the line for the other direction.
  if (error == 0) *c = {point.longitude, point.latitude, height};
  return error;
}

// The form of From_Geodetic_Record that the row's point stage calls. It reads the height type for
// every point, which the block stage below does once.
inline uint32_t Geodetic_Inverse(const Prepared_Side& side, const Coordinates& record,
                                 Geodetic_Point* point) {
  return From_Geodetic_Record(Keeps_Height(side), record.Geodetic, point);
}

// The form of To_Geodetic_Record for the point stage, reading the height type of the output side.
// It writes to the working copy of Output_Point.
inline uint32_t Geodetic_Forward(const Prepared_Side& side, const Geodetic_Point& point,
                                 Coordinates* record) {
  return To_Geodetic_Record(Keeps_Height(side), point, &record->Geodetic);
}

// The stages over a block, with the side's height type read once. A
// finite point needs none of the checks the general stages add, and a
// record of three doubles has no bytes the result does not write.
void Geodetic_Input_Block(const System_Row& row, const Prepared_Side& side,
                          const unsigned char* records, Point_Block* block) {
  // All points of a block belong to one side, so its height type cannot differ between them.
  const bool keeps_height = Keeps_Height(side);
  const size_t count = block->count;
  for (size_t i = 0; i < count; ++i) {
    Geodetic_Coordinates c;
    std::memcpy(&c, records + i * sizeof c, sizeof c);
    // From_Geodetic_Record leaves the point alone on an error, so a refused record is stored as
    // the origin, as the generic stage does.
    Geodetic_Point point = {0.0, 0.0, 0.0};
    const uint32_t error = From_Geodetic_Record(keeps_height, c, &point);
    block->latitude[i] = point.latitude;
    block->longitude[i] = point.longitude;
    block->height[i] = point.height;
    // The status words are assigned here, not ORed, because this stage is the first to write them.
    // The non-finite check of Take_Inverse_Bits would add nothing: the record's values are copied
    // unchanged and have just been tested.
    block->input_status[i] = Translate(error, row.inverse_bits);
    block->output_status[i] = Translate(error, row.inverse_output_bits);
    block->code[i] = Input_Code(block->input_status[i]);
  }
}

// One pass even at a vector level, with no kernel and no result array. There is no module that
// could be refused, so make bits are not asked for.
void Geodetic_Output_Block(const System_Row& row, const Prepared_Side& side, Point_Block* block,
                           unsigned char* records) {
  const bool keeps_height = Keeps_Height(side);
  const size_t count = block->count;
  for (size_t i = 0; i < count; ++i) {
    // A point refused on the input side sits at the origin in the block, and without this test it
    // would be written out as a valid position.
    if (!Converts(*block, i)) continue;
    const Geodetic_Point point = {block->latitude[i], block->longitude[i], block->height[i]};
    Geodetic_Coordinates c;
    // The local record is filled only when the error is 0, and it is copied out only in that case.
    // On an error the caller's record is not touched and the bits are added to the output word.
    const uint32_t error = To_Geodetic_Record(keeps_height, point, &c);
    if (error == 0) {
      std::memcpy(records + i * sizeof c, &c, sizeof c);
    } else {
      block->output_status[i] |= Translate(error, row.forward_bits);
    }
    // Stands outside the error branch, so a point that was written with a warning from its input
    // side still has that warning in its code.
    block->code[i] |= Output_Code(block->output_status[i]);
  }
}

// A non-finite height has no bit of its own; it is reported with latitude.
const Bit_Map GEODETIC_BITS[] = {
    {GEODETIC_LATITUDE_ERROR | GEODETIC_HEIGHT_ERROR, GRATICULE_STATUS_LATITUDE},
    {GEODETIC_LONGITUDE_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- GEOREF: no parameters and no module; the string is written with the
// side's precision. ----

uint32_t GEOREF_Inverse(const Prepared_Side&, const Coordinates& record, Geodetic_Point* point) {
  // A grid string carries no height, so the point gets 0 whether or not the string parses. The
  // side is unnamed because the conversion is a plain function that needs neither an ellipsoid nor
  // parameters.
  point->height = 0.0;
  return Convert_GEOREF_To_Geodetic(record.GEOREF.String, &point->latitude, &point->longitude);
}

// The string goes into the working copy's buffer and reaches the caller only if no error bit comes
// back. The row asks for no finite doubles, since its record holds text.
uint32_t GEOREF_Forward(const Prepared_Side& side, const Geodetic_Point& point,
                        Coordinates* record) {
  return Convert_Geodetic_To_GEOREF(point.latitude, point.longitude, side.precision,
                                    record->GEOREF.String);
}

// Three different module errors become the one string status, so a caller cannot tell a malformed
// string from one whose latitude or longitude letters are bad. Errors in the minutes keep statuses
// of their own.
const Bit_Map GEOREF_INVERSE_BITS[] = {
    {GEOREF_STR_ERROR, GRATICULE_STATUS_STRING},
    {GEOREF_STR_LAT_ERROR, GRATICULE_STATUS_STRING},
    {GEOREF_STR_LON_ERROR, GRATICULE_STATUS_STRING},
    {GEOREF_STR_LON_MIN_ERROR, GRATICULE_STATUS_GEOREF_LON_MINUTES},
    {GEOREF_STR_LAT_MIN_ERROR, GRATICULE_STATUS_GEOREF_LAT_MINUTES}};
// The same two statuses the geodetic checks use, so a point out of range reads alike whichever
// system it was bound for.
const Bit_Map GEOREF_FORWARD_BITS[] = {{GEOREF_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                       {GEOREF_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Geocentric: the module takes the side's ellipsoid only. ----

uint32_t Geocentric_Make(Prepared_Side& side) {
  // The module is built from a and f alone, so this side's parameter record is not read.
  return frames::Make_Geocentric(side.a, side.f, &side.value.emplace<frames::Geocentric>());
}

// The module's inverse reports no errors, hence the constant 0 and the empty inverse map in the
// row. Bad input is still caught: a NaN in X that reaches the latitude or longitude is found by
// the finite test in Take_Inverse_Bits.
uint32_t Geocentric_Inverse(const Prepared_Side& side, const Coordinates& record,
                            Geodetic_Point* point) {
  const Geocentric_Coordinates& c = record.Geocentric;
  Module<frames::Geocentric>(side).Inverse(c.X, c.Y, c.Z, &point->latitude, &point->longitude,
                                           &point->height);
  return 0;
}

// The input stage over a block: at a vector level the kernel over the
// block's arrays replaces the module's inverse point by point.
void Geocentric_Input_Block(const System_Row& row, const Prepared_Side& side,
                            const unsigned char* records, Point_Block* block) {
  // Below this point the module is known to be ready and the level to be above scalar, which the
  // kernel call relies on.
  if (Input_Point_By_Point(side)) {
    Run_Input_Block<&Coordinates::Geocentric, Geocentric_Inverse>(row, side, records, block);
    return;
  }
  const size_t count = block->count;
  // Filled to count below; initialised so that no compiler doubts it.
  double x[BLOCK_POINTS] = {};
  double y[BLOCK_POINTS] = {};
  double z[BLOCK_POINTS] = {};
  // The order X, Y, Z is given twice, once as members and once as arrays, and the two have to
  // match; swapped arrays of the same type would compile.
  Read_Columns<&Coordinates::Geocentric, &Geocentric_Coordinates::X, &Geocentric_Coordinates::Y,
               &Geocentric_Coordinates::Z>(records, count, x, y, z);
  // Unlike the grid kernels this one also writes heights, and it returns no bits.
  frames::Inverse_Many(Module<frames::Geocentric>(side), side.vector_level, count, x, y, z,
                       block->latitude, block->longitude, block->height);
  // The null pointer counts as no bits for any point, and true keeps the heights that the kernel
  // wrote instead of replacing them with 0.
  Store_Kernel_Inputs(row, nullptr, true, block);
}

// The height takes part here, so the point passes on whatever the input side supplied: 0 from a
// grid, or the real height from a geodetic side that keeps one.
inline uint32_t Geocentric_Forward(const Prepared_Side& side, const Geodetic_Point& point,
                                   Coordinates* record) {
  Geocentric_Coordinates& c = record->Geocentric;
  return Module<frames::Geocentric>(side).Forward(point.latitude, point.longitude, point.height,
                                                  &c.X, &c.Y, &c.Z);
}

// The forward over a block at a vector level: the kernel over the block's
// arrays.
void Geocentric_Forward_Block(const Prepared_Side& side, const Point_Block& block,
                              const bool* convert, Coordinates* results, uint32_t* bits) {
  // Given as a constant so that the same member pointer can serve as a template argument for both
  // Take_Columns and Put_Columns.
  constexpr auto record = &Coordinates::Geocentric;
  const size_t count = block.count;
  double x[BLOCK_POINTS];
  double y[BLOCK_POINTS];
  double z[BLOCK_POINTS];
  // X, Y and Z are loaded from the records first, so a point that the kernel refuses gets back the
  // triple it had.
  Take_Columns<record, &Geocentric_Coordinates::X, &Geocentric_Coordinates::Y,
               &Geocentric_Coordinates::Z>(convert, results, count, x, y, z);
  // Reads the block's heights as well as its latitudes and longitudes. The bits it fills are
  // judged later, in the last pass of Run_Output_Block, together with the finite test on the three
  // results.
  frames::Forward_Many(Module<frames::Geocentric>(side), side.vector_level, count, block.latitude,
                       block.longitude, block.height, x, y, z, bits);
  Put_Columns<record, &Geocentric_Coordinates::X, &Geocentric_Coordinates::Y,
              &Geocentric_Coordinates::Z>(convert, results, count, x, y, z);
}

// These concern the ellipsoid, not a point. The stages put them in the word of the side being
// made, so the same fault appears as an input or an output status depending on where the system is
// used.
const Bit_Map GEOCENTRIC_MAKE_BITS[] = {{GEOCENT_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                        {GEOCENT_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING}};
const Bit_Map GEOCENTRIC_FORWARD_BITS[] = {{GEOCENT_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                           {GEOCENT_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Local Cartesian: the side's ellipsoid, origin and orientation. ----

uint32_t Local_Cartesian_Make(Prepared_Side& side) {
  // The origin's height is part of the frame here, unlike in the projections. The arguments go
  // latitude, longitude, height, orientation, and Local_Cartesian_Defaults asks its getter for
  // them in the same order.
  const Local_Cartesian_Params& p = side.params.Local_Cartesian;
  return frames::Make_Local_Cartesian(side.a, side.f, p.Origin_Latitude, p.Origin_Longitude,
                                      p.Origin_Height, p.Orientation,
                                      &side.value.emplace<frames::Local_Cartesian>());
}

// Like the geocentric inverse it has no bits to return, and it depends on the stage's finite test
// to refuse a bad triple.
uint32_t Local_Cartesian_Inverse(const Prepared_Side& side, const Coordinates& record,
                                 Geodetic_Point* point) {
  const Local_Cartesian_Coordinates& c = record.Local_Cartesian;
  Module<frames::Local_Cartesian>(side).Inverse(c.X, c.Y, c.Z, &point->latitude,
                                                &point->longitude, &point->height);
  return 0;
}

// Uses the point's height and writes three doubles, which is why the row has 3 as its count of
// finite values: an infinite Z alone is enough to refuse the result.
uint32_t Local_Cartesian_Forward(const Prepared_Side& side, const Geodetic_Point& point,
                                 Coordinates* record) {
  Local_Cartesian_Coordinates& c = record->Local_Cartesian;
  return Module<frames::Local_Cartesian>(side).Forward(point.latitude, point.longitude,
                                                       point.height, &c.X, &c.Y, &c.Z);
}

// The ellipsoid that the getter reports is discarded; the record keeps the origin and the
// orientation.
void Local_Cartesian_Defaults(Parameters* record) {
  double a = 0.0;
  double f = 0.0;
  Local_Cartesian_Params& p = record->Local_Cartesian;
  Get_Local_Cartesian_Parameters(&a, &f, &p.Origin_Latitude, &p.Origin_Longitude,
                                 &p.Origin_Height, &p.Orientation);
}

// Used twice: by the row, and by the direct pairs with geocentric coordinates, which check the
// local side's module through Ready. There is no entry for the origin's height, so a refusal
// cannot name it.
const Bit_Map LOCAL_CARTESIAN_MAKE_BITS[] = {
    {LOCCART_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
    {LOCCART_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
    {LOCCART_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
    {LOCCART_ORIGIN_LON_ERROR, GRATICULE_STATUS_ORIGIN_LONGITUDE},
    {LOCCART_ORIENTATION_ERROR, GRATICULE_STATUS_ORIENTATION}};
const Bit_Map LOCAL_CARTESIAN_FORWARD_BITS[] = {{LOCCART_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                                {LOCCART_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- MGRS: the side's ellipsoid with its code, which chooses the row
// lettering. A string whose band letter disagrees with its decoded point is
// reported as an invalid string, like one that does not parse. ----

uint32_t MGRS_Make(Prepared_Side& side) {
  // The ellipsoid code goes in beside a and f because the numbers alone do not settle the
  // lettering; two sides with equal axes and different codes can letter their rows differently.
  return grids::Make_MGRS(side.a, side.f, side.ellipsoid_code,
                          &side.value.emplace<grids::MGRS>());
}

uint32_t MGRS_Inverse(const Prepared_Side& side, const Coordinates& record,
                      Geodetic_Point* point) {
  point->height = 0.0;
  return Module<grids::MGRS>(side).Inverse(record.MGRS.String, &point->latitude,
                                           &point->longitude);
}

// The side's precision sets how the string is written. It is given at each call and is not stored
// in the module, so making the module does not depend on it.
uint32_t MGRS_Forward(const Prepared_Side& side, const Geodetic_Point& point,
                      Coordinates* record) {
  return Module<grids::MGRS>(side).Forward(point.latitude, point.longitude, side.precision,
                                           record->MGRS.String);
}

// Also used by the four direct pairs between MGRS and UTM or UPS, which translate the MGRS side's
// refusal without going through the row.
const Bit_Map MGRS_MAKE_BITS[] = {{MGRS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {MGRS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING}};
// Both module errors end as one status, in the row's inverse and in the direct pairs that decode a
// string.
const Bit_Map MGRS_STRING_BITS[] = {{MGRS_STRING_ERROR, GRATICULE_STATUS_STRING},
                                    {MGRS_BAND_ERROR, GRATICULE_STATUS_STRING}};
// A point that the module's UTM or UPS stage cannot letter (possible only on
// an ellipsoid far from the earth's size) leaves the string unwritten: its
// easting and northing bits say so, as they do in the direct pairs.
const Bit_Map MGRS_FORWARD_BITS[] = {{MGRS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {MGRS_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                     {MGRS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {MGRS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};

// ---- UTM: the input side never overrides the zone: the zone comes with the
// coordinates. The output side's override comes from its parameter record,
// and with Override set but Zone 0 it is the zone already in the output
// record (the previous result, or the caller's). ----

bool Zone_From_Record(const Prepared_Side& side) {
  // Separates the two kinds of override. With Override 1 and Zone 31 the answer is false, because
  // UTM_Make has already built 31 into the module; with Override 1 and Zone 0 it is true, and each
  // output record is read for its zone. An input side gets false whatever its parameters say.
  const UTM_Params& p = side.params.UTM;
  return side.direction == Output && p.Override != 0 && p.Zone == 0;
}

uint32_t UTM_Make(Prepared_Side& side) {
  const UTM_Params& p = side.params.UTM;
  // Zone 0 tells the module that no override is fixed. It is passed for an input side, for an
  // output side without Override, and for one whose zones come from the records; Zone_From_Record
  // tells the last two apart later.
  const int32_t zone = side.direction == Output && p.Override != 0 ? p.Zone : 0;
  return grids::Make_UTM(side.a, side.f, zone, &side.value.emplace<grids::UTM>());
}

// The bounds are inclusive and 0 passes, so a record whose zone is still 0 is not refused here,
// while -1 and 61 are.
bool Valid_Override(int32_t zone) { return zone >= 0 && zone <= 60; }

inline uint32_t UTM_Output_Make_Bits(const Prepared_Side& side, const Coordinates& record) {
  uint32_t bits = side.make_bits;
  // Adds to the module's own bits, so a refused ellipsoid and a bad record zone are reported
  // together. A record holding zone 75 is stopped here, before the forward could be asked for it,
  // and the row's make map reports it as a zone override error.
  if (Zone_From_Record(side) && !Valid_Override(record.UTM.Zone)) bits |= UTM_ZONE_OVERRIDE_ERROR;
  return bits;
}

// Zone and hemisphere come from the record itself, so points in different zones can share one
// module. The module was made with zone 0 on an input side, whatever override the parameters hold.
uint32_t UTM_Inverse(const Prepared_Side& side, const Coordinates& record,
                     Geodetic_Point* point) {
  const UTM_Coordinates& c = record.UTM;
  point->height = 0.0;
  return Module<grids::UTM>(side).Inverse(c.Zone, c.Hemisphere, c.Easting, c.Northing,
                                          &point->latitude, &point->longitude);
}

// The input stage over a block: at a vector level the kernel over the
// block's arrays replaces the module's inverse point by point.
void UTM_Input_Block(const System_Row& row, const Prepared_Side& side,
                     const unsigned char* records, Point_Block* block) {
  // Also guards the kernel against a refused module, whose points are then given the make bits one
  // by one.
  if (Input_Point_By_Point(side)) {
    Run_Input_Block<&Coordinates::UTM, UTM_Inverse>(row, side, records, block);
    return;
  }
  const size_t count = block->count;
  // Filled to count below; initialised so that no compiler doubts it.
  int32_t zone[BLOCK_POINTS] = {};
  char hemisphere[BLOCK_POINTS] = {};
  double easting[BLOCK_POINTS] = {};
  double northing[BLOCK_POINTS] = {};
  uint32_t bits[BLOCK_POINTS];
  // Four arrays of three different types, matched to their members by position. Easting and
  // northing are both doubles, and a swap of those two would compile.
  Read_Columns<&Coordinates::UTM, &UTM_Coordinates::Zone, &UTM_Coordinates::Hemisphere,
               &UTM_Coordinates::Easting, &UTM_Coordinates::Northing>(records, count, zone,
                                                                      hemisphere, easting,
                                                                      northing);
  // Writes straight into the block's latitudes and longitudes, including positions for records it
  // refuses; the loop that follows cleans those up.
  grids::Inverse_Many(Module<grids::UTM>(side), side.vector_level, count, zone, hemisphere,
                      easting, northing, block->latitude, block->longitude, bits);
  // The kernel leaves the point of a failed record unspecified; the stage
  // point by point leaves it at the origin.
  for (size_t i = 0; i < count; ++i) {
    // Has to come before Store_Kernel_Inputs, which copies the values on as they are. Without it a
    // refused record would leave a different point in the block at a vector level than at the
    // scalar level.
    if (bits[i] != 0) block->latitude[i] = block->longitude[i] = 0.0;
  }
  Store_Kernel_Inputs(row, bits, false, block);
}

// Two ways into one module: with the zone that the output record asks for, or by the module's own
// setting, which is a fixed override or none. The output stages have already run
// UTM_Output_Make_Bits on this record.
inline uint32_t UTM_Forward(const Prepared_Side& side, const Geodetic_Point& point,
                            Coordinates* record) {
  UTM_Coordinates& c = record->UTM;
  const grids::UTM& utm = Module<grids::UTM>(side);
  if (Zone_From_Record(side)) {
    // The record's zone is both the request and the place for the answer. This works only because
    // the stages load the caller's record into the working copy before the forward runs.
    return utm.Forward_In_Zone(c.Zone, point.latitude, point.longitude, &c.Zone, &c.Hemisphere,
                               &c.Easting, &c.Northing);
  }
  return utm.Forward(point.latitude, point.longitude, &c.Zone, &c.Hemisphere, &c.Easting,
                     &c.Northing);
}

// The forward over a block at a vector level. Its points may take their
// zones from their output records, point by point; otherwise all of them
// go through the kernel over the block's arrays.
void UTM_Forward_Block(const Prepared_Side& side, const Point_Block& block, const bool* convert,
                       Coordinates* results, uint32_t* bits) {
  // A property of the side, so the whole block goes one way. Records with a bad zone are already
  // out: the first pass of Run_Output_Block cleared their flags, and Forward_Each skips them.
  if (Zone_From_Record(side)) {
    Forward_Each<UTM_Forward>(side, block, convert, results, bits);
    return;
  }
  constexpr auto record = &Coordinates::UTM;
  const size_t count = block.count;
  int32_t zone[BLOCK_POINTS];
  char hemisphere[BLOCK_POINTS];
  double easting[BLOCK_POINTS];
  double northing[BLOCK_POINTS];
  // All four fields are loaded, zone and hemisphere included, so a point that the kernel refuses
  // does not end up with the new zone of one result and the easting of another.
  Take_Columns<record, &UTM_Coordinates::Zone, &UTM_Coordinates::Hemisphere,
               &UTM_Coordinates::Easting, &UTM_Coordinates::Northing>(
      convert, results, count, zone, hemisphere, easting, northing);
  grids::Forward_Many(Module<grids::UTM>(side), side.vector_level, count, block.latitude,
                      block.longitude, zone, hemisphere, easting, northing, bits);
  // Mirrors the call above field by field. Fields are put back for refused points as well, but the
  // last pass of Run_Output_Block does not copy those records to the caller.
  Put_Columns<record, &UTM_Coordinates::Zone, &UTM_Coordinates::Hemisphere,
              &UTM_Coordinates::Easting, &UTM_Coordinates::Northing>(
      convert, results, count, zone, hemisphere, easting, northing);
}

// The override entry serves two sources: a fixed zone that Make_UTM rejects, and a zone in an
// output record that UTM_Output_Make_Bits rejects.
const Bit_Map UTM_MAKE_BITS[] = {{UTM_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                 {UTM_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                 {UTM_ZONE_OVERRIDE_ERROR, GRATICULE_STATUS_ZONE_OVERRIDE}};
// Refusals of what the caller's record holds, so they name its four fields and go to the input
// word.
const Bit_Map UTM_INVERSE_BITS[] = {{UTM_ZONE_ERROR, GRATICULE_STATUS_ZONE},
                                    {UTM_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                                    {UTM_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                    {UTM_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// The override bit maps to the plain zone status here, and to the zone override status in the make
// map. From a forward it concerns one point and the zone asked for, not the parameters.
const Bit_Map UTM_FORWARD_BITS[] = {{UTM_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                    {UTM_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                    {UTM_ZONE_OVERRIDE_ERROR, GRATICULE_STATUS_ZONE},
                                    {UTM_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                    {UTM_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};

// ---- UPS: the side's ellipsoid only. ----

uint32_t UPS_Make(Prepared_Side& side) {
  // Needs no zone and no parameters: the hemisphere comes with each record on the input side, and
  // with the result on the output side.
  return grids::Make_UPS(side.a, side.f, &side.value.emplace<grids::UPS>());
}

uint32_t UPS_Inverse(const Prepared_Side& side, const Coordinates& record,
                     Geodetic_Point* point) {
  const UPS_Coordinates& c = record.UPS;
  point->height = 0.0;
  // The hemisphere is passed first because easting and northing alone fit a point near either
  // pole.
  return Module<grids::UPS>(side).Inverse(c.Hemisphere, c.Easting, c.Northing, &point->latitude,
                                          &point->longitude);
}

// Fills the hemisphere letter along with the two doubles. The finite test in Result_Bits covers
// the doubles, and a refused point leaves all three fields of the caller's record as they were.
uint32_t UPS_Forward(const Prepared_Side& side, const Geodetic_Point& point,
                     Coordinates* record) {
  UPS_Coordinates& c = record->UPS;
  return Module<grids::UPS>(side).Forward(point.latitude, point.longitude, &c.Hemisphere,
                                          &c.Easting, &c.Northing);
}

const Bit_Map UPS_MAKE_BITS[] = {{UPS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                 {UPS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING}};
// The latitude error becomes a radius status here. The caller gave no latitude, so the fault is
// reported as a distance from the pole; the same bit from a forward is a plain latitude error, in
// the map below.
const Bit_Map UPS_INVERSE_BITS[] = {{UPS_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                                    {UPS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                    {UPS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                    {UPS_LAT_ERROR, GRATICULE_STATUS_RADIUS}};
const Bit_Map UPS_FORWARD_BITS[] = {{UPS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                    {UPS_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- British National Grid: the side's ellipsoid code; the module drives
// its own Transverse Mercator value. ----

uint32_t BNG_Make(Prepared_Side& side) {
  // Passes the code and neither a nor f, so what matters is which ellipsoid the datum names, not
  // how close its axes are. A code that the module does not accept makes it refuse, and every
  // point then gets the ellipsoid status.
  return grids::Make_BNG(side.ellipsoid_code, &side.value.emplace<grids::BNG>());
}

// Decodes text, so there is nothing in the record to test for finiteness; the latitude and
// longitude that come out are tested like those of any inverse.
uint32_t BNG_Inverse(const Prepared_Side& side, const Coordinates& record,
                     Geodetic_Point* point) {
  point->height = 0.0;
  return Module<grids::BNG>(side).Inverse(record.BNG.String, &point->latitude,
                                          &point->longitude);
}

// The precision comes from the side at each call, as for MGRS and GEOREF, and the string stays in
// the working copy until the bits are known to hold no error.
uint32_t BNG_Forward(const Prepared_Side& side, const Geodetic_Point& point,
                     Coordinates* record) {
  return Module<grids::BNG>(side).Forward(point.latitude, point.longitude, side.precision,
                                          record->BNG.String);
}

const Bit_Map BNG_MAKE_BITS[] = {{BNG_ELLIPSOID_ERROR, GRATICULE_STATUS_ELLIPSOID_REQUIRED}};
// Wider than the maps of the other string systems: a string can parse and still lead to a square
// outside the grid's area, or to coordinates or a position that the module rejects.
const Bit_Map BNG_INVERSE_BITS[] = {{BNG_STRING_ERROR, GRATICULE_STATUS_STRING},
                                    {BNG_INVALID_AREA_ERROR, GRATICULE_STATUS_OUTSIDE_AREA},
                                    {BNG_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                    {BNG_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                    {BNG_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                    {BNG_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};
// The area status appears in both directions, since a valid latitude and longitude can lie outside
// what the grid covers.
const Bit_Map BNG_FORWARD_BITS[] = {{BNG_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                    {BNG_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                    {BNG_INVALID_AREA_ERROR, GRATICULE_STATUS_OUTSIDE_AREA},
                                    {BNG_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                    {BNG_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};

// ---- New Zealand Map Grid: the side's ellipsoid code, no parameters. ----

uint32_t NZMG_Make(Prepared_Side& side) {
  // Chosen by the ellipsoid code, like the British grid. Its row can still use the shared easting
  // and northing stages; it has no defaults function because there are no parameters to fill.
  return grids::Make_NZMG(side.ellipsoid_code, &side.value.emplace<grids::NZMG>());
}

const Bit_Map NZMG_MAKE_BITS[] = {{NZMG_ELLIPSOID_ERROR, GRATICULE_STATUS_ELLIPSOID_REQUIRED}};
// One map for both directions, as the row passes it twice. An inverse can therefore report a
// latitude or longitude error, and a forward an easting or northing error.
const Bit_Map NZMG_BITS[] = {{NZMG_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                             {NZMG_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                             {NZMG_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                             {NZMG_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};

// ---- Polar Stereographic ----

uint32_t Polar_Stereo_Make(Prepared_Side& side) {
  const Polar_Stereo_Params& p = side.params.Polar_Stereo;
  // The latitude of true scale and the longitude down from the pole take the places that the
  // origin has in other modules, under other field names, so Origin_Make cannot be used for this
  // record.
  return grids::Make_Polar_Stereo(side.a, side.f, p.Latitude_Of_True_Scale,
                                  p.Longitude_Down_From_Pole, p.False_Easting, p.False_Northing,
                                  &side.value.emplace<grids::Polar_Stereo>());
}

void Polar_Stereo_Defaults(Parameters* record) {
  double a = 0.0;
  double f = 0.0;
  Polar_Stereo_Params& p = record->Polar_Stereo;
  // Reads the fields in the order that Polar_Stereo_Make passes them. All four are doubles, so a
  // wrong order in either place would show only in the results.
  Get_Polar_Stereo_Parameters(&a, &f, &p.Latitude_Of_True_Scale, &p.Longitude_Down_From_Pole,
                              &p.False_Easting, &p.False_Northing);
}

// The module calls its two angles an origin, and the statuses follow the module: a bad latitude of
// true scale is reported as an origin latitude, and a bad longitude down from the pole as an
// origin longitude.
const Bit_Map POLAR_MAKE_BITS[] = {{POLAR_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                   {POLAR_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                   {POLAR_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                   {POLAR_ORIGIN_LON_ERROR, GRATICULE_STATUS_ORIGIN_LONGITUDE}};
// The radius entry is for an easting and northing that are acceptable one by one but together lie
// too far from the pole.
const Bit_Map POLAR_INVERSE_BITS[] = {{POLAR_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                      {POLAR_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                      {POLAR_RADIUS_ERROR, GRATICULE_STATUS_RADIUS}};
const Bit_Map POLAR_FORWARD_BITS[] = {{POLAR_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                      {POLAR_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Transverse Mercator: the record holds the scale factor before the
// false origin; the module takes it last. ----

uint32_t Transverse_Mercator_Make(Prepared_Side& side) {
  const Transverse_Mercator_Params& p = side.params.Transverse_Mercator;
  // The arguments follow the module's order, not the record's. Passing the fields in the order
  // they are declared would put the scale factor where the false easting belongs, and both are
  // doubles.
  return grids::Make_Transverse_Mercator(side.a, side.f, p.Origin_Latitude, p.Central_Meridian,
                                         p.False_Easting, p.False_Northing, p.Scale_Factor,
                                         &side.value.emplace<grids::Transverse_Mercator>());
}

void Transverse_Mercator_Defaults(Parameters* record) {
  double a = 0.0;
  double f = 0.0;
  Transverse_Mercator_Params& p = record->Transverse_Mercator;
  // The scale factor comes last from the getter too, and the named fields put each value in its
  // place whatever the layout of the record.
  Get_Transverse_Mercator_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian,
                                     &p.False_Easting, &p.False_Northing, &p.Scale_Factor);
}

const Bit_Map TRANMERC_MAKE_BITS[] = {
    {TRANMERC_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
    {TRANMERC_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
    {TRANMERC_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
    {TRANMERC_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
    {TRANMERC_SCALE_FACTOR_ERROR, GRATICULE_STATUS_SCALE_FACTOR}};
// The module's longitude warning is left out on purpose of this map's job: an entry here would set
// the input word, and a point with an input status is no longer treated as a valid one.
const Bit_Map TRANMERC_INVERSE_BITS[] = {{TRANMERC_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                         {TRANMERC_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// Read for the output word by Take_Inverse_Bits, so a point far from the central meridian converts
// and the caller still learns that it is distorted.
const Bit_Map TRANMERC_INVERSE_OUTPUT_BITS[] = {
    {TRANMERC_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};
// The warning stands beside the two errors, but Result_Bits and the output stages mask
// WARNING_STATUS before they decide whether to write the record.
const Bit_Map TRANMERC_FORWARD_BITS[] = {
    {TRANMERC_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
    {TRANMERC_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
    {TRANMERC_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

// ---- Albers Equal Area Conic ----

uint32_t Albers_Make(Prepared_Side& side) {
  const Albers_Equal_Area_Conic_Params& p = side.params.Albers_Equal_Area_Conic;
  // Two standard parallels go between the central meridian and the false origin, which is why the
  // shared make templates do not fit. Lambert_Make has the same shape.
  return projections::Make_Albers_Equal_Area_Conic(
      side.a, side.f, p.Origin_Latitude, p.Central_Meridian, p.Std_Parallel_1, p.Std_Parallel_2,
      p.False_Easting, p.False_Northing,
      &side.value.emplace<projections::Albers_Equal_Area_Conic>());
}

void Albers_Defaults(Parameters* record) {
  Albers_Equal_Area_Conic_Params& p = record->Albers_Equal_Area_Conic;
  double a = 0.0;
  double f = 0.0;
  // Both parallels are filled in the order that Albers_Make passes them, and the ellipsoid values
  // are dropped.
  Get_Albers_Equal_Area_Conic_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian,
                                         &p.Std_Parallel_1, &p.Std_Parallel_2, &p.False_Easting,
                                         &p.False_Northing);
}

// The last two entries judge the parallels as a pair, after each has its own entry. The hemisphere
// status comes from the parameters here, whereas for UTM and UPS it comes from a coordinate
// record.
const Bit_Map ALBERS_MAKE_BITS[] = {{ALBERS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                    {ALBERS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                    {ALBERS_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                    {ALBERS_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
                                    {ALBERS_FIRST_STDP_ERROR, GRATICULE_STATUS_FIRST_STD_PARALLEL},
                                    {ALBERS_SECOND_STDP_ERROR, GRATICULE_STATUS_SECOND_STD_PARALLEL},
                                    {ALBERS_FIRST_SECOND_ERROR, GRATICULE_STATUS_STD_PARALLELS_ZERO},
                                    {ALBERS_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE}};
const Bit_Map ALBERS_INVERSE_BITS[] = {{ALBERS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                       {ALBERS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map ALBERS_FORWARD_BITS[] = {{ALBERS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                       {ALBERS_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Azimuthal Equidistant ----

const Bit_Map AZEQ_MAKE_BITS[] = {{AZEQ_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {AZEQ_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {AZEQ_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {AZEQ_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map AZEQ_INVERSE_BITS[] = {{AZEQ_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {AZEQ_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// The projection error is a true refusal, not a warning: the point opposite the centre has no
// single place in this projection but a whole circle, so there is no easting and northing to
// write.
const Bit_Map AZEQ_FORWARD_BITS[] = {{AZEQ_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {AZEQ_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                     {AZEQ_PROJECTION_ERROR, GRATICULE_STATUS_PROJECTS_TO_CIRCLE}};

// ---- Bonne ----

const Bit_Map BONN_MAKE_BITS[] = {{BONN_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {BONN_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {BONN_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {BONN_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map BONN_INVERSE_BITS[] = {{BONN_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {BONN_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map BONN_FORWARD_BITS[] = {{BONN_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {BONN_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Cassini: the inverse's distortion warning goes on the output side. ----

const Bit_Map CASS_MAKE_BITS[] = {{CASS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {CASS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {CASS_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {CASS_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map CASS_INVERSE_BITS[] = {{CASS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {CASS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// Cassini uses the shared rows, so this map is handed to its row macro, where the other
// projections of that shape pass NO_BITS.
const Bit_Map CASS_INVERSE_OUTPUT_BITS[] = {
    {CASS_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};
const Bit_Map CASS_FORWARD_BITS[] = {{CASS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {CASS_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                     {CASS_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

// ---- Cylindrical Equal Area ----

const Bit_Map CYEQ_MAKE_BITS[] = {{CYEQ_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {CYEQ_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {CYEQ_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {CYEQ_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map CYEQ_INVERSE_BITS[] = {{CYEQ_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {CYEQ_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map CYEQ_FORWARD_BITS[] = {{CYEQ_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {CYEQ_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Eckert IV and VI ----

const Bit_Map ECK4_MAKE_BITS[] = {{ECK4_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {ECK4_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {ECK4_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map ECK4_INVERSE_BITS[] = {{ECK4_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {ECK4_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map ECK4_FORWARD_BITS[] = {{ECK4_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {ECK4_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};
const Bit_Map ECK6_MAKE_BITS[] = {{ECK6_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {ECK6_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {ECK6_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map ECK6_INVERSE_BITS[] = {{ECK6_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {ECK6_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map ECK6_FORWARD_BITS[] = {{ECK6_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {ECK6_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Equidistant Cylindrical ----

uint32_t Equidistant_Cylindrical_Make(Prepared_Side& side) {
  const Equidistant_Cylindrical_Params& p = side.params.Equidistant_Cylindrical;
  // The standard parallel takes the place that an origin latitude has in Origin_Make. The module's
  // argument order would fit, but the record's field has another name, so the shared template
  // cannot read it.
  return projections::Make_Equidistant_Cylindrical(
      side.a, side.f, p.Std_Parallel, p.Central_Meridian, p.False_Easting, p.False_Northing,
      &side.value.emplace<projections::Equidistant_Cylindrical>());
}

void Equidistant_Cylindrical_Defaults(Parameters* record) {
  Equidistant_Cylindrical_Params& p = record->Equidistant_Cylindrical;
  double a = 0.0;
  double f = 0.0;
  // Fills the same four fields in the order the make function passes them; the reported ellipsoid
  // is not kept.
  Get_Equidistant_Cylindrical_Parameters(&a, &f, &p.Std_Parallel, &p.Central_Meridian,
                                         &p.False_Easting, &p.False_Northing);
}

const Bit_Map EQCY_MAKE_BITS[] = {{EQCY_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {EQCY_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {EQCY_STDP_ERROR, GRATICULE_STATUS_STD_PARALLEL},
                                  {EQCY_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map EQCY_INVERSE_BITS[] = {{EQCY_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {EQCY_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map EQCY_FORWARD_BITS[] = {{EQCY_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {EQCY_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Gnomonic ----

const Bit_Map GNOM_MAKE_BITS[] = {{GNOM_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {GNOM_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {GNOM_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {GNOM_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map GNOM_INVERSE_BITS[] = {{GNOM_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {GNOM_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map GNOM_FORWARD_BITS[] = {{GNOM_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {GNOM_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Lambert Conformal Conic ----

uint32_t Lambert_Make(Prepared_Side& side) {
  const Lambert_Conformal_Conic_Params& p = side.params.Lambert_Conformal_Conic;
  // Takes the parallels before the false origin, like Albers. The value it fills serves the
  // point-by-point functions and both kernels, so a vector level needs nothing further to be made.
  return projections::Make_Lambert_Conformal_Conic(
      side.a, side.f, p.Origin_Latitude, p.Central_Meridian, p.Std_Parallel_1, p.Std_Parallel_2,
      p.False_Easting, p.False_Northing,
      &side.value.emplace<projections::Lambert_Conformal_Conic>());
}

void Lambert_Defaults(Parameters* record) {
  double a = 0.0;
  double f = 0.0;
  Lambert_Conformal_Conic_Params& p = record->Lambert_Conformal_Conic;
  // The record filled here can go to Lambert_Make as it stands: the fields and their order are the
  // same.
  Get_Lambert_Conformal_Conic_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian,
                                         &p.Std_Parallel_1, &p.Std_Parallel_2, &p.False_Easting,
                                         &p.False_Northing);
}

// As for Albers, each parallel has its own status and two more describe the pair, so one bad pair
// of parameters can set several bits at once.
const Bit_Map LAMBERT_MAKE_BITS[] = {
    {LAMBERT_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
    {LAMBERT_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
    {LAMBERT_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
    {LAMBERT_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
    {LAMBERT_FIRST_STDP_ERROR, GRATICULE_STATUS_FIRST_STD_PARALLEL},
    {LAMBERT_SECOND_STDP_ERROR, GRATICULE_STATUS_SECOND_STD_PARALLEL},
    {LAMBERT_FIRST_SECOND_ERROR, GRATICULE_STATUS_STD_PARALLELS_ZERO},
    {LAMBERT_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE}};
const Bit_Map LAMBERT_INVERSE_BITS[] = {{LAMBERT_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                        {LAMBERT_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map LAMBERT_FORWARD_BITS[] = {{LAMBERT_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                        {LAMBERT_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Mercator: making the module derives the scale factor from the
// latitude of true scale and writes it into the side's record. ----

uint32_t Mercator_Make(Prepared_Side& side) {
  // The one make function here that takes its record by a non-const reference, because the module
  // writes to it. Whoever compares or copies this side's parameters afterwards sees the derived
  // scale factor, not the number that was there before.
  Mercator_Params& p = side.params.Mercator;
  // The scale factor is passed by address as a result. A value the caller stored in that field has
  // no influence on the conversion; the origin latitude sets the scale.
  return projections::Make_Mercator(side.a, side.f, p.Origin_Latitude, p.Central_Meridian,
                                    p.False_Easting, p.False_Northing, &p.Scale_Factor,
                                    &side.value.emplace<projections::Mercator>());
}

void Mercator_Defaults(Parameters* record) {
  double a = 0.0;
  double f = 0.0;
  Mercator_Params& p = record->Mercator;
  // The getter supplies a scale factor as well, so the field is defined in the defaults even
  // before a module has been made from them.
  Get_Mercator_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian, &p.False_Easting,
                          &p.False_Northing, &p.Scale_Factor);
}

// No entry for the scale factor, unlike Transverse Mercator: it is a result here and cannot be
// refused.
const Bit_Map MERC_MAKE_BITS[] = {{MERC_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {MERC_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {MERC_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {MERC_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map MERC_INVERSE_BITS[] = {{MERC_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {MERC_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map MERC_FORWARD_BITS[] = {{MERC_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {MERC_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Miller Cylindrical and Mollweide ----

const Bit_Map MILL_MAKE_BITS[] = {{MILL_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {MILL_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {MILL_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map MILL_INVERSE_BITS[] = {{MILL_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {MILL_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map MILL_FORWARD_BITS[] = {{MILL_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {MILL_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};
const Bit_Map MOLL_MAKE_BITS[] = {{MOLL_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {MOLL_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {MOLL_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map MOLL_INVERSE_BITS[] = {{MOLL_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {MOLL_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map MOLL_FORWARD_BITS[] = {{MOLL_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {MOLL_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Ney's ----

uint32_t Neys_Make(Prepared_Side& side) {
  const Neys_Params& p = side.params.Neys;
  // A single standard parallel goes to the module, after the central meridian. This is why the
  // make map has an entry for the first parallel and none for a second or for a pair.
  return projections::Make_Neys(side.a, side.f, p.Origin_Latitude, p.Central_Meridian,
                                p.Std_Parallel_1, p.False_Easting, p.False_Northing,
                                &side.value.emplace<projections::Neys>());
}

void Neys_Defaults(Parameters* record) {
  double a = 0.0;
  double f = 0.0;
  Neys_Params& p = record->Neys;
  Get_Neys_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian, &p.Std_Parallel_1,
                      &p.False_Easting, &p.False_Northing);
}

const Bit_Map NEYS_MAKE_BITS[] = {{NEYS_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {NEYS_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {NEYS_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {NEYS_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
                                  {NEYS_FIRST_STDP_ERROR, GRATICULE_STATUS_FIRST_STD_PARALLEL}};
const Bit_Map NEYS_INVERSE_BITS[] = {{NEYS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {NEYS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map NEYS_FORWARD_BITS[] = {{NEYS_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {NEYS_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Oblique Mercator: the record holds the scale factor between
// Longitude_2 and False_Easting; the module takes it last. The inverse's
// distortion warning goes on the output side. ----

uint32_t Oblique_Mercator_Make(Prepared_Side& side) {
  const Oblique_Mercator_Params& p = side.params.Oblique_Mercator;
  // The central line is given by two points, passed as latitude then longitude for each; the scale
  // factor is moved to the end by name.
  return projections::Make_Oblique_Mercator(
      side.a, side.f, p.Origin_Latitude, p.Latitude_1, p.Longitude_1, p.Latitude_2, p.Longitude_2,
      p.False_Easting, p.False_Northing, p.Scale_Factor,
      &side.value.emplace<projections::Oblique_Mercator>());
}

void Oblique_Mercator_Defaults(Parameters* record) {
  Oblique_Mercator_Params& p = record->Oblique_Mercator;
  double a = 0.0;
  double f = 0.0;
  // Asks for the two points in the order of the make function, and for the scale factor last, so
  // the two calls can be compared line by line.
  Get_Oblique_Mercator_Parameters(&a, &f, &p.Origin_Latitude, &p.Latitude_1, &p.Longitude_1,
                                  &p.Latitude_2, &p.Longitude_2, &p.False_Easting,
                                  &p.False_Northing, &p.Scale_Factor);
}

// Besides the fields taken singly, the two points are judged together: equal latitudes, or points
// in different hemispheres, refuse the module even though each point is valid alone.
const Bit_Map OMERC_MAKE_BITS[] = {{OMERC_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                   {OMERC_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                   {OMERC_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                   {OMERC_LAT1_ERROR, GRATICULE_STATUS_LATITUDE_1},
                                   {OMERC_LON1_ERROR, GRATICULE_STATUS_LONGITUDE_1},
                                   {OMERC_LAT2_ERROR, GRATICULE_STATUS_LATITUDE_2},
                                   {OMERC_LON2_ERROR, GRATICULE_STATUS_LONGITUDE_2},
                                   {OMERC_LAT1_LAT2_ERROR, GRATICULE_STATUS_LATITUDES_EQUAL},
                                   {OMERC_DIFF_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                                   {OMERC_SCALE_FACTOR_ERROR, GRATICULE_STATUS_SCALE_FACTOR}};
const Bit_Map OMERC_INVERSE_BITS[] = {{OMERC_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                      {OMERC_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// Kept apart from the inverse errors, so a warning about a distant point does not mark the input
// coordinates as bad.
const Bit_Map OMERC_INVERSE_OUTPUT_BITS[] = {
    {OMERC_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};
const Bit_Map OMERC_FORWARD_BITS[] = {{OMERC_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                      {OMERC_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                      {OMERC_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

// ---- Orthographic and Polyconic ----

const Bit_Map ORTH_MAKE_BITS[] = {{ORTH_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {ORTH_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {ORTH_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {ORTH_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
// The radius entry covers a pair that is in range on each axis but lies outside the disc onto
// which this projection maps its hemisphere.
const Bit_Map ORTH_INVERSE_BITS[] = {{ORTH_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {ORTH_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                     {ORTH_RADIUS_ERROR, GRATICULE_STATUS_RADIUS}};
const Bit_Map ORTH_FORWARD_BITS[] = {{ORTH_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {ORTH_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};
const Bit_Map POLY_MAKE_BITS[] = {{POLY_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {POLY_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {POLY_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {POLY_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map POLY_INVERSE_BITS[] = {{POLY_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {POLY_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// The distortion warning appears in the forward alone; the row gives NO_BITS for the inverse's
// output word.
const Bit_Map POLY_FORWARD_BITS[] = {{POLY_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {POLY_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                     {POLY_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

// ---- Sinusoidal and Stereographic ----

const Bit_Map SINU_MAKE_BITS[] = {{SINU_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {SINU_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {SINU_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map SINU_INVERSE_BITS[] = {{SINU_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {SINU_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map SINU_FORWARD_BITS[] = {{SINU_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {SINU_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};
const Bit_Map STEREO_MAKE_BITS[] = {{STEREO_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                    {STEREO_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                    {STEREO_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                    {STEREO_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
const Bit_Map STEREO_INVERSE_BITS[] = {{STEREO_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                       {STEREO_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
const Bit_Map STEREO_FORWARD_BITS[] = {{STEREO_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                       {STEREO_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Transverse Cylindrical Equal Area: the record holds the scale factor
// between the central meridian and the false easting; the module takes it
// last. ----

uint32_t TCEA_Make(Prepared_Side& side) {
  const Transverse_Cylindrical_Equal_Area_Params& p = side.params.Transverse_Cylindrical_Equal_Area;
  // Moves the scale factor to the end by naming the fields, as the Transverse Mercator make
  // function does; the record's own order would shift the false origin by one place.
  return projections::Make_Transverse_Cylindrical_Equal_Area(
      side.a, side.f, p.Origin_Latitude, p.Central_Meridian, p.False_Easting, p.False_Northing,
      p.Scale_Factor, &side.value.emplace<projections::Transverse_Cylindrical_Equal_Area>());
}

void TCEA_Defaults(Parameters* record) {
  Transverse_Cylindrical_Equal_Area_Params& p = record->Transverse_Cylindrical_Equal_Area;
  double a = 0.0;
  double f = 0.0;
  // The scale factor is asked for last, matching TCEA_Make and not the layout of the record.
  Get_Transverse_Cylindrical_Equal_Area_Parameters(&a, &f, &p.Origin_Latitude, &p.Central_Meridian,
                                                   &p.False_Easting, &p.False_Northing,
                                                   &p.Scale_Factor);
}

const Bit_Map TCEA_MAKE_BITS[] = {{TCEA_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {TCEA_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {TCEA_ORIGIN_LAT_ERROR, GRATICULE_STATUS_ORIGIN_LATITUDE},
                                  {TCEA_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN},
                                  {TCEA_SCALE_FACTOR_ERROR, GRATICULE_STATUS_SCALE_FACTOR}};
const Bit_Map TCEA_INVERSE_BITS[] = {{TCEA_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {TCEA_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};
// Warns of distortion in this direction only: the row passes NO_BITS as the map for the inverse's
// output word.
const Bit_Map TCEA_FORWARD_BITS[] = {{TCEA_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {TCEA_LON_ERROR, GRATICULE_STATUS_LONGITUDE},
                                     {TCEA_LON_WARNING, GRATICULE_STATUS_DISTORTION_WARNING}};

// ---- Van der Grinten ----

const Bit_Map GRIN_MAKE_BITS[] = {{GRIN_A_ERROR, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
                                  {GRIN_INV_F_ERROR, GRATICULE_STATUS_INV_FLATTENING},
                                  {GRIN_CENT_MER_ERROR, GRATICULE_STATUS_CENTRAL_MERIDIAN}};
// The radius entry is for coordinates that lie within both axis ranges but outside the circle that
// bounds this projection.
const Bit_Map GRIN_INVERSE_BITS[] = {{GRIN_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                     {GRIN_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                     {GRIN_RADIUS_ERROR, GRATICULE_STATUS_RADIUS}};
const Bit_Map GRIN_FORWARD_BITS[] = {{GRIN_LAT_ERROR, GRATICULE_STATUS_LATITUDE},
                                     {GRIN_LON_ERROR, GRATICULE_STATUS_LONGITUDE}};

// ---- Rows of the systems whose records are an easting and a northing ----

// A projection row: make, its bits, the easting/northing stages of its
// module on its member of the coordinate union, and its defaults; a module
// with a forward over arrays names its Easting_Northing_Forward_Block as
// forward_block.
template <typename Value, auto coords, auto forward_block = nullptr>
constexpr System_Row Projection_Row(Coordinate_Type type, uint32_t (*make)(Prepared_Side&),
                                    Bit_Mapping make_bits, Bit_Mapping inverse_bits,
                                    Bit_Mapping inverse_output_bits, Bit_Mapping forward_bits,
                                    void (*defaults)(Parameters*)) {
  // The 2 makes the easting and the northing the values that must be finite, and the nullptr after
  // it says that the module's bits do not depend on the output record. Both have to be written out
  // to reach the last template argument, the optional kernel wrapper.
  return Row<coords, Easting_Northing_Inverse<Value, coords>,
             Easting_Northing_Forward<Value, coords>, 2, nullptr, forward_block>(
      type, make, make_bits, inverse_bits, inverse_output_bits, forward_bits, Height_Kind::None,
      defaults);
}

// A projection row whose module converts arrays both ways, by the
// Forward_Many and Inverse_Many of its *_many.h.
template <typename Value, auto coords, Easting_Northing_Many<Value> forward_many,
          Easting_Northing_Inverse_Many<Value> inverse_many>
constexpr System_Row Vector_Projection_Row(Coordinate_Type type, uint32_t (*make)(Prepared_Side&),
                                           Bit_Mapping make_bits, Bit_Mapping inverse_bits,
                                           Bit_Mapping inverse_output_bits,
                                           Bit_Mapping forward_bits,
                                           void (*defaults)(Parameters*)) {
  // The kernels of several modules share the names Forward_Many and Inverse_Many. The template
  // parameter types, which mention Value, pick the right overload, so naming the wrong module
  // fails to compile. The output stage comes from Projection_Row and just the input stage is
  // replaced.
  return With_Input_Block_Stage(
      Projection_Row<Value, coords, Easting_Northing_Forward_Block<Value, coords, forward_many>>(
          type, make, make_bits, inverse_bits, inverse_output_bits, forward_bits, defaults),
      Easting_Northing_Input_Block<Value, coords, inverse_many>);
}

// X does several jobs: the enumerator, the member of both unions, and part of the getter's name;
// VALUE names the module type and its make function. For Cassini with CASS it yields Make_Cassini,
// Get_Cassini_Parameters and CASS_MAKE_BITS. A system can use it only if all these names follow
// the pattern and its parameters are the four of Origin_Make.
#define GRATICULE_ORIGIN_ROW(X, VALUE, BITS, OUTPUT_BITS)                                        \
  Projection_Row<projections::VALUE, &Coordinates::X>(                                          \
      X, Origin_Make<projections::VALUE, &Parameters::X, projections::Make_##VALUE>,            \
      Map(BITS##_MAKE_BITS), Map(BITS##_INVERSE_BITS), OUTPUT_BITS, Map(BITS##_FORWARD_BITS),   \
      Origin_Defaults<&Parameters::X, Get_##X##_Parameters>)
// The variant without an origin latitude. It fixes NO_BITS for the inverse's output word, so a
// system whose inverse can warn needs a row written out in full.
#define GRATICULE_CENTRAL_MERIDIAN_ROW(X, BITS)                                                  \
  Projection_Row<projections::X, &Coordinates::X>(                                              \
      X, Central_Meridian_Make<projections::X, &Parameters::X, projections::Make_##X>,          \
      Map(BITS##_MAKE_BITS), Map(BITS##_INVERSE_BITS), NO_BITS, Map(BITS##_FORWARD_BITS),       \
      Central_Meridian_Defaults<&Parameters::X, Get_##X##_Parameters>)

// In Coordinate_Type order; the check below holds it.
constexpr System_Row SYSTEMS[SYSTEM_COUNT] = {
    With_Block_Stages(Row<&Coordinates::Geodetic, Geodetic_Inverse, Geodetic_Forward, 3>(
                          Geodetic, nullptr, NO_BITS, Map(GEODETIC_BITS), NO_BITS,
                          Map(GEODETIC_BITS), Height_Kind::From_Parameters, nullptr),
                      Geodetic_Input_Block, Geodetic_Output_Block),
    Row<&Coordinates::GEOREF, GEOREF_Inverse, GEOREF_Forward, 0>(
        GEOREF, nullptr, NO_BITS, Map(GEOREF_INVERSE_BITS), NO_BITS, Map(GEOREF_FORWARD_BITS),
        Height_Kind::None, nullptr),
    With_Input_Block_Stage(
        Row<&Coordinates::Geocentric, Geocentric_Inverse, Geocentric_Forward, 3, nullptr,
            Geocentric_Forward_Block>(Geocentric, Geocentric_Make, Map(GEOCENTRIC_MAKE_BITS),
                                      NO_BITS, NO_BITS, Map(GEOCENTRIC_FORWARD_BITS),
                                      Height_Kind::Ellipsoidal, nullptr),
        Geocentric_Input_Block),
    Row<&Coordinates::Local_Cartesian, Local_Cartesian_Inverse, Local_Cartesian_Forward, 3>(
        Local_Cartesian, Local_Cartesian_Make, Map(LOCAL_CARTESIAN_MAKE_BITS), NO_BITS, NO_BITS,
        Map(LOCAL_CARTESIAN_FORWARD_BITS), Height_Kind::Ellipsoidal, Local_Cartesian_Defaults),
    Row<&Coordinates::MGRS, MGRS_Inverse, MGRS_Forward, 0>(
        MGRS, MGRS_Make, Map(MGRS_MAKE_BITS), Map(MGRS_STRING_BITS), NO_BITS,
        Map(MGRS_FORWARD_BITS), Height_Kind::None, nullptr),
    With_Input_Block_Stage(
        Row<&Coordinates::UTM, UTM_Inverse, UTM_Forward, 2, UTM_Output_Make_Bits,
            UTM_Forward_Block>(UTM, UTM_Make, Map(UTM_MAKE_BITS), Map(UTM_INVERSE_BITS), NO_BITS,
                               Map(UTM_FORWARD_BITS), Height_Kind::None, nullptr),
        UTM_Input_Block),
    Row<&Coordinates::UPS, UPS_Inverse, UPS_Forward, 2>(
        UPS, UPS_Make, Map(UPS_MAKE_BITS), Map(UPS_INVERSE_BITS), NO_BITS, Map(UPS_FORWARD_BITS),
        Height_Kind::None, nullptr),
    Projection_Row<projections::Albers_Equal_Area_Conic, &Coordinates::Albers_Equal_Area_Conic>(
        Albers_Equal_Area_Conic, Albers_Make, Map(ALBERS_MAKE_BITS), Map(ALBERS_INVERSE_BITS),
        NO_BITS, Map(ALBERS_FORWARD_BITS), Albers_Defaults),
    GRATICULE_ORIGIN_ROW(Azimuthal_Equidistant, Azimuthal_Equidistant, AZEQ, NO_BITS),
    Row<&Coordinates::BNG, BNG_Inverse, BNG_Forward, 0>(
        BNG, BNG_Make, Map(BNG_MAKE_BITS), Map(BNG_INVERSE_BITS), NO_BITS, Map(BNG_FORWARD_BITS),
        Height_Kind::None, nullptr),
    GRATICULE_ORIGIN_ROW(Bonne, Bonne, BONN, NO_BITS),
    GRATICULE_ORIGIN_ROW(Cassini, Cassini, CASS, Map(CASS_INVERSE_OUTPUT_BITS)),
    GRATICULE_ORIGIN_ROW(Cylindrical_Equal_Area, Cylindrical_Equal_Area, CYEQ, NO_BITS),
    GRATICULE_CENTRAL_MERIDIAN_ROW(Eckert4, ECK4),
    GRATICULE_CENTRAL_MERIDIAN_ROW(Eckert6, ECK6),
    Projection_Row<projections::Equidistant_Cylindrical, &Coordinates::Equidistant_Cylindrical>(
        Equidistant_Cylindrical, Equidistant_Cylindrical_Make, Map(EQCY_MAKE_BITS),
        Map(EQCY_INVERSE_BITS), NO_BITS, Map(EQCY_FORWARD_BITS), Equidistant_Cylindrical_Defaults),
    GRATICULE_ORIGIN_ROW(Gnomonic, Gnomonic, GNOM, NO_BITS),
    Vector_Projection_Row<projections::Lambert_Conformal_Conic,
                          &Coordinates::Lambert_Conformal_Conic, projections::Forward_Many,
                          projections::Inverse_Many>(
        Lambert_Conformal_Conic, Lambert_Make, Map(LAMBERT_MAKE_BITS), Map(LAMBERT_INVERSE_BITS),
        NO_BITS, Map(LAMBERT_FORWARD_BITS), Lambert_Defaults),
    Vector_Projection_Row<projections::Mercator, &Coordinates::Mercator,
                          projections::Forward_Many, projections::Inverse_Many>(
        Mercator, Mercator_Make, Map(MERC_MAKE_BITS), Map(MERC_INVERSE_BITS), NO_BITS,
        Map(MERC_FORWARD_BITS), Mercator_Defaults),
    GRATICULE_CENTRAL_MERIDIAN_ROW(Miller_Cylindrical, MILL),
    GRATICULE_CENTRAL_MERIDIAN_ROW(Mollweide, MOLL),
    Projection_Row<projections::Neys, &Coordinates::Neys>(Neys, Neys_Make, Map(NEYS_MAKE_BITS),
                                                          Map(NEYS_INVERSE_BITS), NO_BITS,
                                                          Map(NEYS_FORWARD_BITS), Neys_Defaults),
    Projection_Row<grids::NZMG, &Coordinates::NZMG>(
        NZMG, NZMG_Make, Map(NZMG_MAKE_BITS), Map(NZMG_BITS), NO_BITS, Map(NZMG_BITS), nullptr),
    Projection_Row<projections::Oblique_Mercator, &Coordinates::Oblique_Mercator>(
        Oblique_Mercator, Oblique_Mercator_Make, Map(OMERC_MAKE_BITS), Map(OMERC_INVERSE_BITS),
        Map(OMERC_INVERSE_OUTPUT_BITS), Map(OMERC_FORWARD_BITS), Oblique_Mercator_Defaults),
    GRATICULE_ORIGIN_ROW(Orthographic, Orthographic, ORTH, NO_BITS),
    Projection_Row<grids::Polar_Stereo, &Coordinates::Polar_Stereo>(
        Polar_Stereo, Polar_Stereo_Make, Map(POLAR_MAKE_BITS), Map(POLAR_INVERSE_BITS), NO_BITS,
        Map(POLAR_FORWARD_BITS), Polar_Stereo_Defaults),
    GRATICULE_ORIGIN_ROW(Polyconic, Polyconic, POLY, NO_BITS),
    GRATICULE_CENTRAL_MERIDIAN_ROW(Sinusoidal, SINU),
    GRATICULE_ORIGIN_ROW(Stereographic, Stereographic, STEREO, NO_BITS),
    Projection_Row<projections::Transverse_Cylindrical_Equal_Area,
                   &Coordinates::Transverse_Cylindrical_Equal_Area>(
        Transverse_Cylindrical_Equal_Area, TCEA_Make, Map(TCEA_MAKE_BITS), Map(TCEA_INVERSE_BITS),
        NO_BITS, Map(TCEA_FORWARD_BITS), TCEA_Defaults),
    Vector_Projection_Row<grids::Transverse_Mercator, &Coordinates::Transverse_Mercator,
                          grids::Forward_Many, grids::Inverse_Many>(
        Transverse_Mercator, Transverse_Mercator_Make, Map(TRANMERC_MAKE_BITS),
        Map(TRANMERC_INVERSE_BITS), Map(TRANMERC_INVERSE_OUTPUT_BITS), Map(TRANMERC_FORWARD_BITS),
        Transverse_Mercator_Defaults),
    GRATICULE_CENTRAL_MERIDIAN_ROW(Van_der_Grinten, GRIN),
};

#undef GRATICULE_ORIGIN_ROW
#undef GRATICULE_CENTRAL_MERIDIAN_ROW

constexpr bool Rows_In_Enumeration_Order() {
  for (int32_t type = 0; type < SYSTEM_COUNT; ++type) {
    // System() indexes the table by type, so a row in the wrong place would convert with another
    // system's module and copy records of another size. A row left out at the end is caught too:
    // the last entry would hold type 0, not 31.
    if (SYSTEMS[type].type != type) return false;
  }
  return true;
}

// ---- Direct pairs ----

// Applies one side's refused module to its status word; true when the side
// is ready.
bool Ready(const Prepared_Side& side, Bit_Mapping make_bits, uint32_t* status) {
  *status |= Translate(side.make_bits, make_bits);
  // Judged by the module's bits, not by the translated status, so a refusal stops the pair even if
  // its map gave no status for it.
  return side.make_bits == 0;
}

// Geocentric and Local Cartesian: one Cartesian triple into another. A
// non-finite input, or a result that overflows, is refused on the input
// side with the range bits, and the output record keeps its contents.
template <typename Conversion>
void Convert_Cartesian(Conversion conversion, const double (&from)[3], Point_Status* status,
                       double (&to)[3]) {
  // Results are collected here first, because the third axis can fail after the first two have
  // been found good.
  double working[3] = {0.0, 0.0, 0.0};
  conversion(from[0], from[1], from[2], &working[0], &working[1], &working[2]);
  for (int i = 0; i < 3; ++i) {
    // Input and result are tested in one pass, axis by axis. Finite input can still overflow in
    // the rotation and the sums, so testing the input alone would let an infinity through. A
    // Cartesian triple has no latitude to blame; the two range bits stand for the triple as a
    // whole.
    if (!Is_Finite(from[i]) || !Is_Finite(working[i])) {
      status->input |= GRATICULE_STATUS_LATITUDE | GRATICULE_STATUS_LONGITUDE;
      return;
    }
  }
  // A loop of its own, reached once all three axes have passed, so the target is replaced whole or
  // not at all.
  for (int i = 0; i < 3; ++i) to[i] = working[i];
}

void Geocentric_To_Local(const Prepared_Side&, const Prepared_Side& out, const Coordinates& input,
                         Coordinates* output, Point_Status* status) {
  // The local side holds the module that does the work, and it is the output here, so a refusal
  // goes to the output word. The geocentric side is unnamed because its module is not used.
  if (!Ready(out, Map(LOCAL_CARTESIAN_MAKE_BITS), &status->output)) return;
  const frames::Local_Cartesian& local = Module<frames::Local_Cartesian>(out);
  const Geocentric_Coordinates& g = input.Geocentric;
  Local_Cartesian_Coordinates& l = output->Local_Cartesian;
  // Starts from the record's present values. Convert_Cartesian leaves the array alone when it
  // refuses, so the assignment at the end then writes the old triple back and the record is
  // unchanged.
  double to[3] = {l.X, l.Y, l.Z};
  Convert_Cartesian([&](double x, double y, double z, double* lx, double* ly,
                        double* lz) { local.From_Geocentric(x, y, z, lx, ly, lz); },
                    {g.X, g.Y, g.Z}, status, to);
  // Runs after a refusal too, which is harmless only because of how the array was started.
  l = {to[0], to[1], to[2]};
}

void Local_To_Geocentric(const Prepared_Side& in, const Prepared_Side&, const Coordinates& input,
                         Coordinates* output, Point_Status* status) {
  // The same module as in the other direction, but on the input side now, so its refusal belongs
  // in the input word.
  if (!Ready(in, Map(LOCAL_CARTESIAN_MAKE_BITS), &status->input)) return;
  const frames::Local_Cartesian& local = Module<frames::Local_Cartesian>(in);
  const Local_Cartesian_Coordinates& l = input.Local_Cartesian;
  Geocentric_Coordinates& g = output->Geocentric;
  // Holds the output record's own values for the case that the conversion is refused, as in
  // Geocentric_To_Local.
  double to[3] = {g.X, g.Y, g.Z};
  Convert_Cartesian([&](double x, double y, double z, double* gx, double* gy,
                        double* gz) { local.To_Geocentric(x, y, z, gx, gy, gz); },
                    {l.X, l.Y, l.Z}, status, to);
  g = {to[0], to[1], to[2]};
}

// Errors of the UTM or UPS coordinates given to the lettering, reported on
// the input side; a UTM point beyond the bands counts as a bad northing.
const Bit_Map UTM_LETTERING_BITS[] = {{MGRS_ZONE_ERROR, GRATICULE_STATUS_ZONE},
                                      {MGRS_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                                      {MGRS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                      {MGRS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                      {MGRS_LAT_ERROR, GRATICULE_STATUS_NORTHING}};
// Without the zone and band entries of the UTM map, since UPS coordinates carry no zone and have
// no bands to fall outside of.
const Bit_Map UPS_LETTERING_BITS[] = {{MGRS_HEMISPHERE_ERROR, GRATICULE_STATUS_HEMISPHERE},
                                      {MGRS_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                      {MGRS_NORTHING_ERROR, GRATICULE_STATUS_NORTHING}};

// The output side's zone override makes MGRS to UTM take the general path,
// where the UTM stage honours it.
bool Without_Override(const Prepared_Side&, const Prepared_Side& out) {
  // Looks at Override alone. A set Override with Zone 0 is turned away as well, because the zone
  // then comes from the output record, and this shortcut would replace it with the zone in the
  // string.
  return out.params.UTM.Override == 0;
}

void MGRS_To_UTM(const Prepared_Side& in, const Prepared_Side&, const Coordinates& input,
                 Coordinates* output, Point_Status* status) {
  // The MGRS side's module decodes the string by itself, so the UTM side is not consulted.
  if (!Ready(in, Map(MGRS_MAKE_BITS), &status->input)) return;
  // Decoded into a copy: a string that decodes but is then refused (a band
  // that disagrees with the point) leaves the output record as it was.
  UTM_Coordinates c = output->UTM;
  // The zone, hemisphere, easting and northing are read from the string itself, with no trip
  // through latitude and longitude and its rounding.
  const uint32_t bits = Module<grids::MGRS>(in).To_UTM(input.MGRS.String, &c.Zone, &c.Hemisphere,
                                                       &c.Easting, &c.Northing);
  // Goes to the input word, since a string that cannot be decoded is the caller's input at fault.
  status->input |= Translate(bits, Map(MGRS_STRING_BITS));
  // Any bit at all keeps the result back. The record is replaced as a whole, so it cannot end with
  // the zone of one point and the easting of another.
  if (bits == 0) output->UTM = c;
}

void MGRS_To_UPS(const Prepared_Side& in, const Prepared_Side&, const Coordinates& input,
                 Coordinates* output, Point_Status* status) {
  if (!Ready(in, Map(MGRS_MAKE_BITS), &status->input)) return;
  // Starts from the output record and is copied back only on success, for the reason given in
  // MGRS_To_UTM.
  UPS_Coordinates c = output->UPS;
  const uint32_t bits =
      Module<grids::MGRS>(in).To_UPS(input.MGRS.String, &c.Hemisphere, &c.Easting, &c.Northing);
  status->input |= Translate(bits, Map(MGRS_STRING_BITS));
  if (bits == 0) output->UPS = c;
}

void UTM_To_MGRS(const Prepared_Side&, const Prepared_Side& out, const Coordinates& input,
                 Coordinates* output, Point_Status* status) {
  // MGRS is the output here, so a refused module is an output error, while bad coordinates are
  // reported on the input side further down. One conversion can therefore fail in either word, but
  // not in both, because of this early return.
  if (!Ready(out, Map(MGRS_MAKE_BITS), &status->output)) return;
  const UTM_Coordinates& c = input.UTM;
  // The precision is that of the output side, which owns the string.
  const uint32_t bits = Module<grids::MGRS>(out).From_UTM(
      c.Zone, c.Hemisphere, c.Easting, c.Northing, out.precision, output->MGRS.String);
  // The lettering's bits describe the zone, hemisphere, easting or northing it was given, hence
  // the input word and a map other than the row's forward map, which would report them as output
  // errors.
  status->input |= Translate(bits, Map(UTM_LETTERING_BITS));
}

void UPS_To_MGRS(const Prepared_Side&, const Prepared_Side& out, const Coordinates& input,
                 Coordinates* output, Point_Status* status) {
  if (!Ready(out, Map(MGRS_MAKE_BITS), &status->output)) return;
  const UPS_Coordinates& c = input.UPS;
  // The counterpart for the polar areas: the hemisphere takes the place of the zone, and the map
  // has no zone entry.
  const uint32_t bits = Module<grids::MGRS>(out).From_UPS(c.Hemisphere, c.Easting, c.Northing,
                                                          out.precision, output->MGRS.String);
  status->input |= Translate(bits, Map(UPS_LETTERING_BITS));
}

// Smaller than the row's forward map: no latitude or longitude is computed on this path, so those
// errors cannot be reported.
const Bit_Map TM_TO_BNG_BITS[] = {{BNG_EASTING_ERROR, GRATICULE_STATUS_EASTING},
                                  {BNG_NORTHING_ERROR, GRATICULE_STATUS_NORTHING},
                                  {BNG_INVALID_AREA_ERROR, GRATICULE_STATUS_OUTSIDE_AREA}};
// A string fails here either as text or by its area. The row's inverse map has more entries
// because there the point goes on to a latitude and longitude.
const Bit_Map BNG_TO_TM_BITS[] = {{BNG_INVALID_AREA_ERROR, GRATICULE_STATUS_OUTSIDE_AREA},
                                  {BNG_STRING_ERROR, GRATICULE_STATUS_STRING}};

// Compares bytes, not values, and so is stricter than ==: 0.0 and -0.0 are equal as numbers but
// differ here.
bool Same_Bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The grid pairs apply only to Transverse Mercator parameters that are the
// grid's to the last bit; anything else, however close, takes the general
// path through geodetic coordinates.
bool Grid_Parameters(const Transverse_Mercator_Params& params) {
  // All five have to match. A scale factor that differs in its last bit gives slightly different
  // coordinates, and treating it as the grid would return the string or the easting of another
  // projection. The result is then false and no direct pair is found.
  return Same_Bits(params.Origin_Latitude, BNG_ORIGIN_LATITUDE) &&
         Same_Bits(params.Central_Meridian, BNG_CENTRAL_MERIDIAN) &&
         Same_Bits(params.Scale_Factor, BNG_SCALE_FACTOR) &&
         Same_Bits(params.False_Easting, BNG_FALSE_EASTING) &&
         Same_Bits(params.False_Northing, BNG_FALSE_NORTHING);
}

// Reads the Transverse Mercator member of the input side's parameters, which is the right one
// because Find_Direct_Pair compares the types before it calls this.
bool Input_On_Grid(const Prepared_Side& in, const Prepared_Side&) {
  return Grid_Parameters(in.params.Transverse_Mercator);
}

// The same test with the roles exchanged; the parameters on the British grid side do not come into
// it.
bool Output_On_Grid(const Prepared_Side&, const Prepared_Side& out) {
  return Grid_Parameters(out.params.Transverse_Mercator);
}

void Transverse_Mercator_To_BNG(const Prepared_Side&, const Prepared_Side& out,
                                const Coordinates& input, Coordinates* output,
                                Point_Status* status) {
  // The grid's module does the work and sits on the output side, so its refusal over the ellipsoid
  // is an output status. The Transverse Mercator side's own module is not used.
  if (!Ready(out, Map(BNG_MAKE_BITS), &status->output)) return;
  const Transverse_Mercator_Coordinates& c = input.Transverse_Mercator;
  // The easting and northing are already those of the grid, as Input_On_Grid has established, so
  // they are turned into letters and digits directly.
  const uint32_t bits = Module<grids::BNG>(out).From_Transverse_Mercator(
      c.Easting, c.Northing, out.precision, output->BNG.String);
  // Coordinates outside the grid are reported on the output side here, unlike in UTM_To_MGRS: they
  // may be valid Transverse Mercator input that this grid cannot express.
  status->output |= Translate(bits, Map(TM_TO_BNG_BITS));
}

void BNG_To_Transverse_Mercator(const Prepared_Side& in, const Prepared_Side&,
                                const Coordinates& input, Coordinates* output,
                                Point_Status* status) {
  if (!Ready(in, Map(BNG_MAKE_BITS), &status->input)) return;
  // Takes the output record's values and returns to it only without errors, so a bad string leaves
  // the previous easting and northing in place.
  Transverse_Mercator_Coordinates c = output->Transverse_Mercator;
  const uint32_t bits =
      Module<grids::BNG>(in).To_Transverse_Mercator(input.BNG.String, &c.Easting, &c.Northing);
  // A fault of the string, and so of the input. The bits are translated before the success test,
  // which looks at the module's own bits and not at the status.
  status->input |= Translate(bits, Map(BNG_TO_TM_BITS));
  if (bits == 0) output->Transverse_Mercator = c;
}


}  // namespace

// In the order they are tried.
const Direct_Pair DIRECT_PAIRS[] = {
    {Geocentric, Local_Cartesian, nullptr, Geocentric_To_Local},
    {Local_Cartesian, Geocentric, nullptr, Local_To_Geocentric},
    {MGRS, UTM, Without_Override, MGRS_To_UTM},
    {MGRS, UPS, nullptr, MGRS_To_UPS},
    {UTM, MGRS, nullptr, UTM_To_MGRS},
    {UPS, MGRS, nullptr, UPS_To_MGRS},
    {Transverse_Mercator, BNG, Input_On_Grid, Transverse_Mercator_To_BNG},
    {BNG, Transverse_Mercator, Output_On_Grid, BNG_To_Transverse_Mercator},
};
// Derived from the array, so adding a pair needs no second change.
const size_t DIRECT_PAIR_COUNT = sizeof DIRECT_PAIRS / sizeof DIRECT_PAIRS[0];

// Checked while compiling, so a system added to the enumeration without a row in the right place
// stops the build.
static_assert(Rows_In_Enumeration_Order(), "one row per Coordinate_Type, in its order");

// No range check: the type must lie in 0 to 31, the range Valid_Type_Number tests. A number taken
// from a caller has to pass that test before it comes here.
const System_Row& System(Coordinate_Type type) { return SYSTEMS[type]; }

// Finds the shortcut for two sides, or null when the conversion has to take the general path
// through geodetic coordinates. Both sides need their type, datum and parameters set, since the
// conditions read all of them.
const Direct_Pair* Find_Direct_Pair(const Prepared_Side& in, const Prepared_Side& out) {
  // The pairs rewrite coordinates on one ellipsoid and shift no datum, so sides on different
  // datums cannot use them, whatever their types.
  if (in.datum != out.datum) return nullptr;
  for (const Direct_Pair& pair : DIRECT_PAIRS) {
    // Compared before the condition is asked, because a condition reads the parameters as those of
    // its own system.
    if (pair.input != in.type || pair.output != out.type) continue;
    // A null condition means the pair applies at once. MGRS to UTM with Override set matches the
    // types of the third row, fails Without_Override, finds no later row and ends as null.
    if (pair.applies == nullptr || pair.applies(in, out)) return &pair;
  }
  return nullptr;
}

}  // namespace graticule::engine
