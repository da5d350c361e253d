// Making and applying a prepared conversion. The general path runs the
// input stage to geodetic, the height and datum stage through WGS 84, the
// accuracy estimate and the output stage; for some pairs of systems on one
// datum a direct conversion replaces it.
#include "engine/transform.h"

#include <cstring>
#include <new>

#include "common/checks.h"
#include "reference/datum_table.h"
#include "reference/datum_transformation_many.h"

namespace graticule::engine {

namespace {

void Set_Unknown(graticule_accuracy* accuracy) {
  if (accuracy) *accuracy = {-1.0, -1.0, -1.0};
}

int32_t Height_Of(const System_Row& row, const Parameters& params) {
  switch (row.height) {
    case Height_Kind::From_Parameters:
      return Height_Type_Of(params.Geodetic);
    case Height_Kind::Ellipsoidal:
      return Ellipsoid_Height;
    case Height_Kind::None:
      break;
  }
  return No_Height;
}

// The side's datum ellipsoid, through the datum's ellipsoid code; a, f and
// the code stay 0 and empty when a lookup fails, so that every module
// refuses them.
void Look_Up_Ellipsoid(const reference::Snapshot& snapshot, Prepared_Side* side) {
  side->a = 0.0;
  side->f = 0.0;
  std::memset(side->ellipsoid_code, 0, sizeof side->ellipsoid_code);
  char code[sizeof side->ellipsoid_code] = {};
  int32_t index = 0;
  double a = 0.0;
  double f = 0.0;
  if (snapshot.datums->Ellipsoid_Code(side->datum, code) == 0 &&
      snapshot.ellipsoids->Index(code, &index) == 0 &&
      snapshot.ellipsoids->Parameters(index, &a, &f) == 0) {
    side->a = a;
    side->f = f;
    std::memcpy(side->ellipsoid_code, code, sizeof code);
    side->ellipsoid_code[sizeof side->ellipsoid_code - 1] = '\0';
  }
}

void Prepare(const reference::Snapshot& snapshot, const Side_Description& description,
             int32_t direction, int32_t precision, bool make, Prepared_Side* side) {
  side->type = description.type;
  side->direction = direction;
  side->datum = description.datum;
  side->precision = precision < 0 ? 0 : (precision > 5 ? 5 : precision);
  side->params = description.params;
  side->make_bits = 0;
  const System_Row& row = System(description.type);
  if (!make || row.make == nullptr) return;
  Look_Up_Ellipsoid(snapshot, side);
  side->make_bits = row.make(*side);
}

// Copies one record; the sizes the records have are spelled out so that each
// copy is a few moves rather than a call.
void Copy_Record(void* to, const void* from, size_t size) {
  switch (size) {
    case 16:
      std::memcpy(to, from, 16);
      return;
    case 21:
      std::memcpy(to, from, 21);
      return;
    case 24:
      std::memcpy(to, from, 24);
      return;
    default:
      std::memcpy(to, from, size);
      return;
  }
}

// The case of the datum stage as the transform holds it, read point by
// point.
struct Datum_Case {
  bool input_is_wgs84;
  bool output_is_wgs84;
  int32_t input_height;
  int32_t output_height;
};

// A height type no case names: the stage keeps such a height as it is.
constexpr int32_t OTHER_HEIGHT = 3;

int32_t Height_Case(int32_t height) {
  return height == No_Height || height == Ellipsoid_Height || height == Geoid_Height ? height
                                                                                     : OTHER_HEIGHT;
}

// The same case fixed for a whole block: the stage's tests on it are
// decided when it is compiled. Case_Of<index> numbers them all.
template <bool input_wgs84, bool output_wgs84, int32_t input, int32_t output>
struct Fixed_Case {
  static constexpr bool input_is_wgs84 = input_wgs84;
  static constexpr bool output_is_wgs84 = output_wgs84;
  static constexpr int32_t input_height = input;
  static constexpr int32_t output_height = output;
};

constexpr size_t HEIGHT_CASES = 4;
constexpr size_t SHIFT_CASES = 2 * 2 * HEIGHT_CASES * HEIGHT_CASES;

template <size_t index>
using Case_Of =
    Fixed_Case<(index & 1) != 0, (index & 2) != 0, static_cast<int32_t>((index >> 2) % 4),
               static_cast<int32_t>((index >> 4) % 4)>;

constexpr size_t Case_Index(bool input_is_wgs84, bool output_is_wgs84, int32_t input_height,
                            int32_t output_height) {
  return (input_is_wgs84 ? 1 : 0) + (output_is_wgs84 ? 2 : 0) +
         4 * static_cast<size_t>(input_height) + 16 * static_cast<size_t>(output_height);
}

static_assert(Case_Index(true, true, OTHER_HEIGHT, OTHER_HEIGHT) == SHIFT_CASES - 1,
              "every case has an index");

// What a shift's bits and result make of a point on one side: an error for
// bits, else a height above the geoid kept as it was before the shift, and
// the warning where the WGS 84 position lies outside the datum's area.
template <int32_t direction>
uint32_t Shift_Outcome(const reference::Datum_Shift& shift, uint32_t shift_bits,
                       int32_t height_type, double height_before, const Geodetic_Point& wgs84,
                       double* height, uint32_t* status) {
  constexpr bool input = direction == Input;
  if (shift_bits != 0) {
    return (input ? GRATICULE_RC_INPUT_ERROR : GRATICULE_RC_OUTPUT_ERROR) |
           GRATICULE_RC_DATUM_ERROR;
  }
  if (height_type == Geoid_Height) *height = height_before;
  if (!shift.Contains(wgs84.latitude, wgs84.longitude)) {
    *status |= GRATICULE_STATUS_DATUM_DOMAIN_WARNING;
    return input ? GRATICULE_RC_INPUT_WARNING : GRATICULE_RC_OUTPUT_WARNING;
  }
  return 0;
}

}  // namespace

std::unique_ptr<Transform> Transform::Make(const reference::Snapshot& snapshot,
                                           const Side_Description& input,
                                           const Side_Description& output, int32_t precision) {
  std::unique_ptr<Transform> made(new (std::nothrow) Transform);
  if (!made) return made;
  Transform& t = *made;
  t.snapshot_ = snapshot;
  t.input_row_ = &System(input.type);
  t.output_row_ = &System(output.type);

  // A datum index can go stale after a datum is removed.
  int32_t count = 0;
  snapshot.datums->Count(&count);
  const auto valid = [count](int32_t index) { return index >= 1 && index <= count; };
  if (!valid(input.datum)) t.invalid_datums_ |= GRATICULE_RC_INPUT_ERROR;
  if (!valid(output.datum)) t.invalid_datums_ |= GRATICULE_RC_OUTPUT_ERROR;
  if (t.invalid_datums_) t.invalid_datums_ |= GRATICULE_RC_INVALID_INDEX;

  const bool ready = t.invalid_datums_ == 0;
  Prepare(snapshot, input, Input, precision, ready, &t.input_);
  Prepare(snapshot, output, Output, precision, ready, &t.output_);
  if (!ready) return made;
  t.derives_parameters_ =
      std::memcmp(&t.input_.params, &input.params, sizeof input.params) != 0 ||
      std::memcmp(&t.output_.params, &output.params, sizeof output.params) != 0;

  t.direct_pair_ = Find_Direct_Pair(t.input_, t.output_);
  t.input_height_ = Height_Of(*t.input_row_, t.input_.params);
  t.output_height_ = Height_Of(*t.output_row_, t.output_.params);
  t.same_datum_ = input.datum == output.datum;
  int32_t wgs84 = 0;
  snapshot.datums->Index("WGE", &wgs84);
  t.input_is_wgs84_ = input.datum == wgs84;
  t.output_is_wgs84_ = output.datum == wgs84;
  reference::Make_Datum_Shift(snapshot, input.datum, &t.input_shift_);
  reference::Make_Datum_Shift(snapshot, output.datum, &t.output_shift_);

  // Heights beside the records make a side's height ellipsoidal.
  const Datum_Block_Stage* stages = Shift_Stages(std::make_index_sequence<SHIFT_CASES>{});
  for (int beside_input = 0; beside_input < 2; ++beside_input) {
    for (int beside_output = 0; beside_output < 2; ++beside_output) {
      const int32_t hin = beside_input && t.input_row_->height == Height_Kind::None
                              ? Ellipsoid_Height
                              : t.input_height_;
      const int32_t hout = beside_output && t.output_row_->height == Height_Kind::None
                               ? Ellipsoid_Height
                               : t.output_height_;
      if (!t.Shifts(hin, hout)) continue;
      t.datum_block_stage_[beside_input][beside_output] = stages[Case_Index(
          t.input_is_wgs84_, t.output_is_wgs84_, Height_Case(hin), Height_Case(hout))];
    }
  }
  return made;
}

Vector_Level Transform::Use_Vector_Level(Vector_Level level) {
  const Vector_Level offered = Detect_Vector_Level();
  if (static_cast<int>(level) > static_cast<int>(offered)) level = offered;
  input_.vector_level = level;
  output_.vector_level = level;
  const auto shift_level = [level](const reference::Datum_Shift& shift) {
    return shift.type == DATUM_TYPE_THREE_PARAM ? level : Vector_Level::Scalar;
  };
  input_shift_level_ = shift_level(input_shift_);
  output_shift_level_ = shift_level(output_shift_);
  return level;
}

uint32_t Transform::Apply(const void* input, void* output, Point_Status* status,
                          graticule_accuracy* accuracy, const double* input_height,
                          double* output_height) const {
  *status = {0, 0};
  if (invalid_datums_) {
    Set_Unknown(accuracy);
    return invalid_datums_;
  }
  if (!direct_pair_) {
    return Apply_General(input, output, status, accuracy, input_height, output_height);
  }
  // The pairs work on whole unions; only the records' own bytes travel.
  Coordinates in;
  Coordinates out;
  Copy_Record(&in, input, input_row_->record_size);
  Copy_Record(&out, output, output_row_->record_size);
  direct_pair_->convert(input_, output_, in, &out, status);
  Copy_Record(output, &out, output_row_->record_size);
  if (status->input) return GRATICULE_RC_INPUT_ERROR;
  return status->output ? GRATICULE_RC_OUTPUT_ERROR : 0;
}

template <typename Case>
uint32_t Transform::Convert_Heights(const Case& sides, Geodetic_Point* wgs) const {
  const int32_t input_height = sides.input_height;
  const int32_t output_height = sides.output_height;
  if (input_height == No_Height) wgs->height = 0.0;
  const reference::Geoid_Grid& geoid = *snapshot_.geoid;
  if (input_height == Geoid_Height && output_height == Ellipsoid_Height) {
    if (geoid.Geoid_To_Ellipsoid_Height(wgs->latitude, wgs->longitude, wgs->height,
                                        &wgs->height) != 0) {
      return GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_GEOID_ERROR;
    }
  } else if (input_height == Ellipsoid_Height && output_height == Geoid_Height) {
    if (geoid.Ellipsoid_To_Geoid_Height(wgs->latitude, wgs->longitude, wgs->height,
                                        &wgs->height) != 0) {
      return GRATICULE_RC_OUTPUT_ERROR | GRATICULE_RC_GEOID_ERROR;
    }
  }
  return 0;
}

template <typename Case>
uint32_t Transform::Shift_Datums(const Case& sides, const Geodetic_Point& point,
                                 Geodetic_Point* wgs, Geodetic_Point* result,
                                 Point_Status* status) const {
  constexpr uint32_t failed = GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR;
  uint32_t code = 0;
  if (!sides.input_is_wgs84) {
    const uint32_t bits = input_shift_.To_WGS84(point.latitude, point.longitude, point.height,
                                                &wgs->latitude, &wgs->longitude, &wgs->height);
    // A height above the geoid is not changed by the shift.
    code = Shift_Outcome<Input>(input_shift_, bits, sides.input_height, point.height, *wgs,
                                &wgs->height, &status->input);
    if (code & failed) return code;
  }
  code |= Convert_Heights(sides, wgs);
  if (code & failed) return code;

  *result = *wgs;
  if (!sides.output_is_wgs84) {
    const uint32_t bits = output_shift_.From_WGS84(wgs->latitude, wgs->longitude, wgs->height,
                                                   &result->latitude, &result->longitude,
                                                   &result->height);
    // Tested with the WGS 84 position, not the shifted one.
    code |= Shift_Outcome<Output>(output_shift_, bits, sides.output_height, wgs->height, *wgs,
                                  &result->height, &status->output);
    if (code & failed) return code;
  }
  if (sides.output_height == No_Height) result->height = 0.0;
  return code;
}

uint32_t Transform::Apply_General(const void* input, void* output, Point_Status* status,
                                  graticule_accuracy* accuracy, const double* input_height,
                                  double* output_height) const {
  Geodetic_Point point = {0.0, 0.0, 0.0};
  input_row_->input_stage(*input_row_, input_, input, &point, status);
  // A height given beside records that hold none is an ellipsoidal one; a
  // non-finite height has no bit of its own and is reported with latitude.
  int32_t hin = input_height_;
  int32_t hout = output_height_;
  if (input_height && input_row_->height == Height_Kind::None) {
    point.height = *input_height;
    hin = Ellipsoid_Height;
    if (!Is_Finite(point.height)) status->input |= GRATICULE_STATUS_LATITUDE;
  }
  if (status->input) {
    Set_Unknown(accuracy);
    return Input_Code(status->input);
  }
  if (output_height && output_row_->height == Height_Kind::None) hout = Ellipsoid_Height;

  // Height and datum stage: on one datum with no height to convert the
  // point goes on as it is (the accuracy estimate of one datum reads it too).
  uint32_t code = 0;
  Geodetic_Point wgs = point;
  if (!Shifts(hin, hout)) {
    if (hin == No_Height || hout == No_Height) point.height = 0.0;
  } else {
    Geodetic_Point result = point;
    code = Shift_Datums(Datum_Case{input_is_wgs84_, output_is_wgs84_, hin, hout}, point, &wgs,
                        &result, status);
    if (code & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR)) {
      Set_Unknown(accuracy);
      return code;
    }
    point = result;
  }

  // Accuracy: every warning makes it unknown. Without incoming errors the
  // outgoing ones are unknown whatever the datums add.
  if (accuracy) {
    if (status->input || status->output ||
        reference::Datum_Shift_Error(input_shift_, output_shift_, wgs.latitude, wgs.longitude,
                                     &accuracy->ce90, &accuracy->le90, &accuracy->se90) != 0) {
      Set_Unknown(accuracy);
    }
  }

  output_row_->output_stage(*output_row_, output_, point, output, status);
  if (output_height && output_row_->height == Height_Kind::None &&
      !(status->output & ~WARNING_STATUS)) {
    *output_height = point.height;
  }

  code |= Output_Code(status->output);
  if (status->input || status->output) Set_Unknown(accuracy);
  return code;
}

// ---- The block path: the same stages, each over a whole block ----

namespace {

// Whether the heights of a case cross the geoid, so that the height changes
// by the geoid separation between the shifts.
template <typename Case>
constexpr bool Crosses_Geoid() {
  return (Case::input_height == Geoid_Height && Case::output_height == Ellipsoid_Height) ||
         (Case::input_height == Ellipsoid_Height && Case::output_height == Geoid_Height);
}

// Convert_Heights's step across the geoid for the points of a block that
// still convert, their WGS 84 heights (wgs84_height) converted in place:
// the same heights and codes, the grid read for the whole block at once.
template <typename Case>
void Cross_Geoid_Block(const Case& sides, const reference::Geoid_Grid& geoid, Point_Block* block,
                       double* wgs84_height) {
  const size_t count = block->count;
  double converted[BLOCK_POINTS];
  uint32_t bits[BLOCK_POINTS];
  const bool from_geoid = sides.input_height == Geoid_Height;
  if (from_geoid) {
    geoid.Geoid_To_Ellipsoid_Height_Many(count, block->wgs84_latitude, block->wgs84_longitude,
                                         wgs84_height, converted, bits);
  } else {
    geoid.Ellipsoid_To_Geoid_Height_Many(count, block->wgs84_latitude, block->wgs84_longitude,
                                         wgs84_height, converted, bits);
  }
  const uint32_t failure =
      (from_geoid ? GRATICULE_RC_INPUT_ERROR : GRATICULE_RC_OUTPUT_ERROR) |
      GRATICULE_RC_GEOID_ERROR;
  for (size_t i = 0; i < count; ++i) {
    if (!Converts(*block, i)) continue;
    wgs84_height[i] = converted[i];
    if (bits[i] != 0) block->code[i] |= failure;
  }
}

}  // namespace

// A case that crosses the geoid takes the steps over the block at every
// level: the separations of a whole block are read from the grid at once.
template <typename Case>
void Transform::Shift_Block(const Transform& t, Point_Block* block) {
  if (Crosses_Geoid<Case>() || t.input_shift_level_ != Vector_Level::Scalar ||
      t.output_shift_level_ != Vector_Level::Scalar) {
    Shift_Block_Many<Case>(t, block);
    return;
  }
  const size_t count = block->count;
  for (size_t i = 0; i < count; ++i) {
    if (!Converts(*block, i)) continue;
    const Geodetic_Point point = {block->latitude[i], block->longitude[i], block->height[i]};
    Geodetic_Point wgs = point;
    Geodetic_Point result = point;
    Point_Status status = {block->input_status[i], block->output_status[i]};
    block->code[i] = t.Shift_Datums(Case{}, point, &wgs, &result, &status);
    block->input_status[i] = status.input;
    block->output_status[i] = status.output;
    block->wgs84_latitude[i] = wgs.latitude;
    block->wgs84_longitude[i] = wgs.longitude;
    block->latitude[i] = result.latitude;
    block->longitude[i] = result.longitude;
    block->height[i] = result.height;
  }
}

// The steps of Shift_Datums with each shift over the whole block between
// them; a point that fails a step skips the rest, as Shift_Datums returns
// there.
template <typename Case>
void Transform::Shift_Block_Many(const Transform& t, Point_Block* block) {
  constexpr uint32_t failed = GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR;
  const Case sides{};
  const size_t count = block->count;
  double wgs84_height[BLOCK_POINTS];
  uint32_t bits[BLOCK_POINTS];
  // The WGS 84 positions start as the points, and stay so where no shift
  // writes them.
  std::memcpy(block->wgs84_latitude, block->latitude, count * sizeof(double));
  std::memcpy(block->wgs84_longitude, block->longitude, count * sizeof(double));
  std::memcpy(wgs84_height, block->height, count * sizeof(double));
  if (!sides.input_is_wgs84) {
    reference::To_WGS84_Many(t.input_shift_, t.input_shift_level_, count, block->latitude,
                             block->longitude, block->height, block->wgs84_latitude,
                             block->wgs84_longitude, wgs84_height, bits);
  }
  for (size_t i = 0; i < count; ++i) {
    if (!Converts(*block, i)) continue;
    const Geodetic_Point point = {block->latitude[i], block->longitude[i], block->height[i]};
    Geodetic_Point wgs = {block->wgs84_latitude[i], block->wgs84_longitude[i], wgs84_height[i]};
    uint32_t code = 0;
    if (!sides.input_is_wgs84) {
      code = Shift_Outcome<Input>(t.input_shift_, bits[i], sides.input_height, point.height, wgs,
                                  &wgs.height, &block->input_status[i]);
    }
    if (!Crosses_Geoid<Case>() && !(code & failed)) code |= t.Convert_Heights(sides, &wgs);
    block->code[i] = code;
    wgs84_height[i] = wgs.height;
  }
  if (Crosses_Geoid<Case>()) Cross_Geoid_Block(sides, *t.snapshot_.geoid, block, wgs84_height);

  // The points are no longer read: the results replace them.
  if (!sides.output_is_wgs84) {
    reference::From_WGS84_Many(t.output_shift_, t.output_shift_level_, count,
                               block->wgs84_latitude, block->wgs84_longitude, wgs84_height,
                               block->latitude, block->longitude, block->height, bits);
  }
  for (size_t i = 0; i < count; ++i) {
    if (!Converts(*block, i)) continue;
    const Geodetic_Point wgs = {block->wgs84_latitude[i], block->wgs84_longitude[i],
                                wgs84_height[i]};
    Geodetic_Point result = wgs;
    uint32_t code = block->code[i];
    if (!sides.output_is_wgs84) {
      result = {block->latitude[i], block->longitude[i], block->height[i]};
      code |= Shift_Outcome<Output>(t.output_shift_, bits[i], sides.output_height, wgs.height,
                                    wgs, &result.height, &block->output_status[i]);
    }
    if (!(code & failed) && sides.output_height == No_Height) result.height = 0.0;
    block->code[i] = code;
    block->latitude[i] = result.latitude;
    block->longitude[i] = result.longitude;
    block->height[i] = result.height;
  }
}

template <size_t... index>
const Transform::Datum_Block_Stage* Transform::Shift_Stages(std::index_sequence<index...>) {
  static constexpr Datum_Block_Stage stages[] = {&Shift_Block<Case_Of<index>>...};
  return stages;
}

// Stage by stage over count <= BLOCK_POINTS points from begin, in the order
// and with the tests Apply_General makes point by point.
uint32_t Transform::Apply_Block(const graticule_arrays& arrays, size_t begin, size_t count) const {
  Point_Block block;
  block.count = count;
  input_row_->input_block_stage(
      *input_row_, input_,
      static_cast<const unsigned char*>(arrays.input) + begin * input_row_->record_size, &block);

  const bool beside_input = arrays.input_heights && input_row_->height == Height_Kind::None;
  const bool beside_output = arrays.output_heights && output_row_->height == Height_Kind::None;
  if (beside_input) {
    const double* heights = arrays.input_heights + begin;
    for (size_t i = 0; i < count; ++i) {
      block.height[i] = heights[i];
      if (!Is_Finite(heights[i])) block.input_status[i] |= GRATICULE_STATUS_LATITUDE;
      block.code[i] = Input_Code(block.input_status[i]);
    }
  }

  const int32_t hin = beside_input ? Ellipsoid_Height : input_height_;
  const int32_t hout = beside_output ? Ellipsoid_Height : output_height_;
  const bool shifts = Shifts(hin, hout);
  if (shifts) {
    datum_block_stage_[beside_input][beside_output](*this, &block);
  } else if (hin == No_Height || hout == No_Height) {
    for (size_t i = 0; i < count; ++i) block.height[i] = 0.0;
  }

  graticule_accuracy* accuracy = arrays.accuracy ? arrays.accuracy + begin : nullptr;
  if (accuracy) {
    const double* latitude = shifts ? block.wgs84_latitude : block.latitude;
    const double* longitude = shifts ? block.wgs84_longitude : block.longitude;
    for (size_t i = 0; i < count; ++i) {
      if (!Converts(block, i)) continue;
      graticule_accuracy& a = accuracy[i];
      if (block.input_status[i] || block.output_status[i] ||
          reference::Datum_Shift_Error(input_shift_, output_shift_, latitude[i], longitude[i],
                                       &a.ce90, &a.le90, &a.se90) != 0) {
        Set_Unknown(&a);
      }
    }
  }

  output_row_->output_block_stage(
      *output_row_, output_, &block,
      static_cast<unsigned char*>(arrays.output) + begin * output_row_->record_size);

  uint32_t codes = 0;
  for (size_t i = 0; i < count; ++i) codes |= block.code[i];
  // Now a point converts when its record was written.
  if (beside_output) {
    for (size_t i = 0; i < count; ++i) {
      if (Converts(block, i)) arrays.output_heights[begin + i] = block.height[i];
    }
  }
  if (accuracy) {
    for (size_t i = 0; i < count; ++i) {
      if (!Converts(block, i) || block.input_status[i] || block.output_status[i]) {
        Set_Unknown(&accuracy[i]);
      }
    }
  }
  if (arrays.input_status) {
    std::memcpy(arrays.input_status + begin, block.input_status, count * sizeof(uint32_t));
  }
  if (arrays.output_status) {
    std::memcpy(arrays.output_status + begin, block.output_status, count * sizeof(uint32_t));
  }
  if (arrays.return_codes) {
    std::memcpy(arrays.return_codes + begin, block.code, count * sizeof(uint32_t));
  }
  return codes;
}

// Point by point, for the transforms whose every point fails alike and for
// the direct pairs.
uint32_t Transform::Apply_Each(const graticule_arrays& arrays, size_t begin, size_t end) const {
  const auto* input = static_cast<const unsigned char*>(arrays.input);
  auto* output = static_cast<unsigned char*>(arrays.output);
  const size_t in_size = input_row_->record_size;
  const size_t out_size = output_row_->record_size;
  uint32_t codes = 0;
  for (size_t i = begin; i < end; ++i) {
    Point_Status status;
    const uint32_t code = Apply(input + i * in_size, output + i * out_size, &status,
                                arrays.accuracy ? &arrays.accuracy[i] : nullptr,
                                arrays.input_heights ? &arrays.input_heights[i] : nullptr,
                                arrays.output_heights ? &arrays.output_heights[i] : nullptr);
    if (arrays.input_status) arrays.input_status[i] = status.input;
    if (arrays.output_status) arrays.output_status[i] = status.output;
    if (arrays.return_codes) arrays.return_codes[i] = code;
    codes |= code;
  }
  return codes;
}

uint32_t Transform::Apply_Arrays(const graticule_arrays& arrays, size_t begin, size_t end) const {
  if (invalid_datums_ || direct_pair_) return Apply_Each(arrays, begin, end);
  uint32_t codes = 0;
  for (size_t first = begin; first < end; first += BLOCK_POINTS) {
    codes |= Apply_Block(arrays, first, end - first < BLOCK_POINTS ? end - first : BLOCK_POINTS);
  }
  return codes;
}

}  // namespace graticule::engine
