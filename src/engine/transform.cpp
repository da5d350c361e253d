// Making and applying a prepared conversion. The general path runs the
// input stage to geodetic, the height and datum stage through WGS 84, the
// accuracy estimate and the output stage; for some pairs of systems on one
// datum a direct conversion replaces it.
#include "engine/transform.h"

#include <cstring>
#include <new>

#include "common/checks.h"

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
  return made;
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

uint32_t Transform::Shift_Datums(const Geodetic_Point& point, int32_t input_height,
                                 int32_t output_height, Geodetic_Point* wgs,
                                 Geodetic_Point* result, Point_Status* status) const {
  uint32_t code = 0;
  if (!input_is_wgs84_) {
    if (input_shift_.To_WGS84(point.latitude, point.longitude, point.height, &wgs->latitude,
                              &wgs->longitude, &wgs->height) != 0) {
      return GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_DATUM_ERROR;
    }
    // A height above the geoid is not changed by the shift.
    if (input_height == Geoid_Height) wgs->height = point.height;
    if (!input_shift_.Contains(wgs->latitude, wgs->longitude)) {
      status->input |= GRATICULE_STATUS_DATUM_DOMAIN_WARNING;
      code |= GRATICULE_RC_INPUT_WARNING;
    }
  }
  if (input_height == No_Height) wgs->height = 0.0;

  const reference::Geoid_Grid& geoid = *snapshot_.geoid;
  if (input_height == Geoid_Height && output_height == Ellipsoid_Height) {
    if (geoid.Geoid_To_Ellipsoid_Height(wgs->latitude, wgs->longitude, wgs->height,
                                        &wgs->height) != 0) {
      return code | GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_GEOID_ERROR;
    }
  } else if (input_height == Ellipsoid_Height && output_height == Geoid_Height) {
    if (geoid.Ellipsoid_To_Geoid_Height(wgs->latitude, wgs->longitude, wgs->height,
                                        &wgs->height) != 0) {
      return code | GRATICULE_RC_OUTPUT_ERROR | GRATICULE_RC_GEOID_ERROR;
    }
  }

  *result = *wgs;
  if (!output_is_wgs84_) {
    if (output_shift_.From_WGS84(wgs->latitude, wgs->longitude, wgs->height, &result->latitude,
                                 &result->longitude, &result->height) != 0) {
      return code | GRATICULE_RC_OUTPUT_ERROR | GRATICULE_RC_DATUM_ERROR;
    }
    if (output_height == Geoid_Height) result->height = wgs->height;
    // Tested with the WGS 84 position, not the shifted one.
    if (!output_shift_.Contains(wgs->latitude, wgs->longitude)) {
      status->output |= GRATICULE_STATUS_DATUM_DOMAIN_WARNING;
      code |= GRATICULE_RC_OUTPUT_WARNING;
    }
  }
  if (output_height == No_Height) result->height = 0.0;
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
    return GRATICULE_RC_INPUT_ERROR;
  }
  if (output_height && output_row_->height == Height_Kind::None) hout = Ellipsoid_Height;

  // Height and datum stage: on one datum with no height to convert the
  // point goes on as it is (the accuracy estimate of one datum reads it too).
  uint32_t code = 0;
  Geodetic_Point wgs = point;
  if (same_datum_ && (hin == hout || hin == No_Height || hout == No_Height)) {
    if (hin == No_Height || hout == No_Height) point.height = 0.0;
  } else {
    Geodetic_Point result = point;
    code = Shift_Datums(point, hin, hout, &wgs, &result, status);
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

  // Warnings alone, however many, are still a warning.
  if (status->output & ~WARNING_STATUS) {
    code |= GRATICULE_RC_OUTPUT_ERROR;
  } else if (status->output & GRATICULE_STATUS_DISTORTION_WARNING) {
    code |= GRATICULE_RC_OUTPUT_WARNING;
  }
  if (status->input || status->output) Set_Unknown(accuracy);
  return code;
}

}  // namespace graticule::engine
