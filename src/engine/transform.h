// A prepared conversion: made once from a source side and a target side on
// a snapshot of the reference data, it holds both sides' module values, the
// datum stage (both shifts, the geoid grid, the heights) and the direct pair
// if one applies. Applying it to a point reads only the transform and the
// point's records: no look-ups, no allocation, no global state, so any
// number of threads may apply one transform at once. A point gives exactly
// what Convert gives for the same records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "common/vector_math.h"
#include "engine/system_table.h"
#include "reference/datum_transformation.h"
#include "reference/snapshot.h"

namespace graticule::engine {

// One side as a caller describes it.
struct Side_Description {
  Coordinate_Type type;
  Parameters params;
  int32_t datum;  // index into the snapshot's datum table
};

class Transform {
 public:
  // Never fails: what a module refuses, or a datum index the table does not
  // hold, is kept and reported for every point, as Convert reports it.
  static std::unique_ptr<Transform> Make(const reference::Snapshot& snapshot,
                                         const Side_Description& input,
                                         const Side_Description& output, int32_t precision);

  // Converts one point from a record of the input system into a record of
  // the output system, which keeps its contents when the point fails.
  // Records are packed: Record_Size bytes each, at any alignment. The
  // accuracy record, when given, holds the point's incoming errors and
  // receives the outgoing ones; without it the incoming errors are unknown.
  // For a system whose records hold no height, the point's height above the
  // datum ellipsoid may travel beside them: read from input_height and
  // written to output_height when the point converts (either may be null).
  // Returns the point's return code.
  uint32_t Apply(const void* input, void* output, Point_Status* status,
                 graticule_accuracy* accuracy, const double* input_height = nullptr,
                 double* output_height = nullptr) const;

  // Converts the points begin..end of the arrays (graticule/transform.h)
  // block by block, each stage over a whole block of points; every byte it
  // writes is what Apply writes point by point. Returns the OR of the
  // points' return codes.
  uint32_t Apply_Arrays(const graticule_arrays& arrays, size_t begin, size_t end) const;

  // The level Apply_Arrays runs its kernels at: the one asked for, capped
  // at what this build and this processor offer, and returned. At the
  // scalar level (the transform's first) every byte is what Apply writes;
  // above it coordinates may differ within 1e-9 m or 1e-15 rad, and nothing
  // else does. Not while another thread applies the transform.
  Vector_Level Use_Vector_Level(Vector_Level level);
  Vector_Level Vector_Level_In_Use() const { return input_.vector_level; }

  const Prepared_Side& Side(int32_t direction) const {
    return direction == Input ? input_ : output_;
  }
  size_t Record_Size(int32_t direction) const {
    return System(Side(direction).type).record_size;
  }
  bool Has_Direct_Pair() const { return direct_pair_ != nullptr; }
  // Whether making a side's module wrote derived values into its parameters.
  bool Derives_Parameters() const { return derives_parameters_; }

 private:
  Transform() = default;

  uint32_t Apply_General(const void* input, void* output, Point_Status* status,
                         graticule_accuracy* accuracy, const double* input_height,
                         double* output_height) const;
  // The height and datum stage of one point, in a case that holds for the
  // transform (Datum_Case) or for a whole block (a case of constants).
  template <typename Case>
  uint32_t Shift_Datums(const Case& sides, const Geodetic_Point& point, Geodetic_Point* wgs84,
                        Geodetic_Point* result, Point_Status* status) const;
  // Its step between the shifts: the WGS 84 height as the output side
  // wants it (none, or across the geoid).
  template <typename Case>
  uint32_t Convert_Heights(const Case& sides, Geodetic_Point* wgs84) const;
  // The datum stage over a block, for its case: point by point, or with
  // the shifts over the block's arrays at a vector level.
  using Datum_Block_Stage = void (*)(const Transform& t, Point_Block* block);
  template <typename Case>
  static void Shift_Block(const Transform& t, Point_Block* block);
  template <typename Case>
  static void Shift_Block_Many(const Transform& t, Point_Block* block);
  template <size_t... index>
  static const Datum_Block_Stage* Shift_Stages(std::index_sequence<index...>);
  // Whether a point takes the datum stage (else it goes on as it is, its
  // height perhaps dropped), for the height types of both sides.
  bool Shifts(int32_t input_height, int32_t output_height) const {
    return !(same_datum_ && (input_height == output_height || input_height == No_Height ||
                             output_height == No_Height));
  }
  uint32_t Apply_Each(const graticule_arrays& arrays, size_t begin, size_t end) const;
  uint32_t Apply_Block(const graticule_arrays& arrays, size_t begin, size_t count) const;

  reference::Snapshot snapshot_;
  Prepared_Side input_;
  Prepared_Side output_;
  const System_Row* input_row_ = nullptr;
  const System_Row* output_row_ = nullptr;
  // 0, or the return code of a datum index the table does not hold.
  uint32_t invalid_datums_ = 0;
  const Direct_Pair* direct_pair_ = nullptr;
  bool derives_parameters_ = false;
  // Height types of both sides, as Convert understands them.
  int32_t input_height_ = No_Height;
  int32_t output_height_ = No_Height;
  bool same_datum_ = false;
  bool input_is_wgs84_ = false;
  bool output_is_wgs84_ = false;
  reference::Datum_Shift input_shift_;
  reference::Datum_Shift output_shift_;
  // The level each shift runs at over a block: above the scalar one only
  // for a three-parameter shift, whose formulas the kernels hold.
  Vector_Level input_shift_level_ = Vector_Level::Scalar;
  Vector_Level output_shift_level_ = Vector_Level::Scalar;
  // The datum stage of a block, by whether heights travel beside the input
  // and the output records.
  Datum_Block_Stage datum_block_stage_[2][2] = {};
};

}  // namespace graticule::engine
