// The extension module behind the graticule Python package: parameter
// records, contexts and transforms of the array interface, and the packing
// of numpy columns into the engine's coordinate records and back. One conversion call packs, converts and unpacks with the
// GIL released; the Python layer only checks and shapes the arrays.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "graticule/transform.h"
#include "systems.h"

namespace py = pybind11;

namespace {

using namespace graticule::python;

constexpr double PI = 3.14159265358979323846;
// The Python side speaks degrees and the engine's records hold radians. Pack and Parameter_Record
// multiply by this factor, while Unpack, Parameter_Values and Datums multiply by the one below.
constexpr double DEG_TO_RAD = PI / 180.0;
constexpr double RAD_TO_DEG = 180.0 / PI;
// Marks the coordinates of a failed point in the output columns. It compares unequal to itself, so
// it cannot be mistaken for a real coordinate such as 0.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
// The return-code bits that make a point count as failed. The warning bits are left out on
// purpose, so a point that converts with a warning keeps its coordinates.
constexpr uint32_t ERRORS = GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR;
// The longest text a string record can carry, one less than its size because the last byte is the
// terminator. It is also the width of the text columns returned to Python.
constexpr size_t STRING_CHARACTERS = GRATICULE_STRING_SIZE - 1;
// Points packed, converted and unpacked at a time by one thread, and the
// blocks of them a parallel call gives each thread.
constexpr size_t BLOCK_POINTS = 4096;
// One thread's share of a parallel call is 16 blocks of 4096 points, that is 65536 points.
constexpr size_t PARALLEL_BLOCKS = 16;

// Turns a null from Find_System into a Python ValueError, so callers can use the result without a
// test. Transform keeps the returned reference for its whole life, so it must refer to an entry
// that outlives the transform.
const System& System_Of(int32_t type) {
  const System* system = Find_System(type);
  if (!system) throw py::value_error("unknown coordinate type");
  return *system;
}

// Describes each system to the Python layer as a dict. The kind given with each field tells that
// layer which unit or integer type Parameter_Record expects for it, so the two must agree on the
// kinds' meaning.
py::list Systems() {
  py::list rows;
  for (int32_t type = 0; type < SYSTEM_COUNT; ++type) {
    const System& system = Systems_Table()[type];
    py::list fields;
    for (size_t i = 0; i < system.field_count; ++i) {
      fields.append(py::make_tuple(system.fields[i].name, Kind_Name(system.fields[i].kind)));
    }
    py::dict row;
    row["type"] = static_cast<int>(system.type);
    row["friendly"] = system.friendly;
    row["aliases"] = system.aliases;
    row["shape"] = Shape_Name(system.shape);
    row["parameters"] = fields;
    rows.append(row);
  }
  return rows;
}

// ---- Parameter records ----

// A parameter record: the system's defaults with the given fields replaced.
// Values come checked from the Python layer in the converter's units
// (degrees for angles, integers for zones and height types).
py::bytes Parameter_Record(int32_t type, const std::map<std::string, double>& values) {
  // The record is built as raw bytes because the field table gives only a name, a kind and an
  // offset, which serves all systems without a branch for each one.
  const System& system = System_Of(type);
  graticule_parameters parameters;
  // The union is as large as its biggest member. Zeroing it first gives the bytes beyond a smaller
  // system's record a defined value before the whole union is copied out.
  std::memset(&parameters, 0, sizeof parameters);
  const uint32_t rc = Default_Parameters(system.type, &parameters);
  if (rc != 0) throw py::value_error("the engine has no defaults for this system");
  auto* bytes = reinterpret_cast<unsigned char*>(&parameters);
  // A name the system does not know is an error rather than being skipped, so a misspelt parameter
  // cannot silently leave the default in force.
  for (const auto& [name, value] : values) {
    const Field* field = nullptr;
    for (size_t i = 0; i < system.field_count; ++i) {
      if (name == system.fields[i].name) field = &system.fields[i];
    }
    if (!field) throw py::value_error(std::string(system.friendly) + " has no parameter " + name);
    if (field->kind == Kind::Integer || field->kind == Kind::Height) {
      // Integer and Height fields are stored as 32-bit integers although every value arrives as a
      // double. The cast drops any fraction, so 33.0 is stored as 33.
      const int32_t number = static_cast<int32_t>(value);
      std::memcpy(bytes + field->offset, &number, sizeof number);
    } else {
      // Only angles change unit: 45 is stored as about 0.785398, while lengths and scale factors
      // go in as given. The copy must be of a double, eight bytes, to match the field.
      const double stored = field->kind == Kind::Angle ? value * DEG_TO_RAD : value;
      std::memcpy(bytes + field->offset, &stored, sizeof stored);
    }
  }
  // The whole union is returned whatever the system, because Parameter_Values and create_transform
  // accept a record only at exactly this size.
  return py::bytes(reinterpret_cast<const char*>(&parameters), sizeof parameters);
}

// The record's fields in the converter's units, for showing a system's
// effective parameters.
py::dict Parameter_Values(int32_t type, const py::bytes& record) {
  // The record does not say which system it belongs to. The type passed here must be the one it
  // was made for, or the offsets pick out unrelated bytes.
  const System& system = System_Of(type);
  const std::string bytes = record;
  if (bytes.size() != sizeof(graticule_parameters)) throw py::value_error("not a parameter record");
  py::dict values;
  for (size_t i = 0; i < system.field_count; ++i) {
    const Field& field = system.fields[i];
    if (field.kind == Kind::Integer || field.kind == Kind::Height) {
      int32_t number = 0;
      // A byte string gives no promise of alignment for an int32_t or a double, so each field is
      // copied into a local instead of being read through a cast pointer.
      std::memcpy(&number, bytes.data() + field.offset, sizeof number);
      values[field.name] = number;
    } else {
      double value = 0.0;
      std::memcpy(&value, bytes.data() + field.offset, sizeof value);
      // The reverse of the step in Parameter_Record. An angle that went through radians may come
      // back differing in its last digits.
      values[field.name] = field.kind == Kind::Angle ? value * RAD_TO_DEG : value;
    }
  }
  return values;
}

// With no values to replace, the loop in Parameter_Record does nothing and the engine's defaults
// come back unchanged.
py::bytes Default_Record(int32_t type) { return Parameter_Record(type, {}); }

// ---- Messages ----

// "Heading\n\nmessage\nmessage\n" as one line: "Heading message; message".
std::string Joined(const std::string& text) {
  // Only the first line counts as the heading, even when it is empty. Later empty lines are
  // dropped, and a space goes before the first message and "; " before the others, so
  // "A\n\nb\nc\n" becomes "A b; c".
  std::string out;
  size_t start = 0;
  size_t line = 0;
  bool first_message = true;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (line == 0) {
      out.append(text, start, end - start);
    } else if (end > start) {
      out += first_message ? " " : "; ";
      out.append(text, start, end - start);
      first_message = false;
    }
    ++line;
    // Steps past the newline. When the last line has none, end is the text's size and start moves
    // beyond it, which ends the loop as well.
    start = end + 1;
  }
  return out;
}

// Asks the engine twice: the first call, with size 0, writes nothing and only returns the length,
// and the second fills a buffer of that length. Joined then folds the lines into one.
std::string Status_Text(int32_t type, int32_t direction, uint32_t status) {
  // Called only for its exception, so an unknown type is refused before it is cast to the engine's
  // enumeration.
  System_Of(type);
  const size_t length = graticule_status_text(static_cast<Coordinate_Type>(type), direction, status,
                                              "\n", nullptr, 0);
  // The extra character is room for the terminator the engine writes. The resize after the call
  // takes it off again, otherwise the Python string would end in a null character.
  std::string text(length + 1, '\0');
  graticule_status_text(static_cast<Coordinate_Type>(type), direction, status, "\n", &text[0],
                        text.size());
  text.resize(length);
  return Joined(text);
}

// Uses the same two calls as Status_Text, but the messages have no heading, so the separator
// itself can be "; " and Joined is not needed. A code without messages gives an empty string.
std::string Return_Code_Text(uint32_t return_code) {
  const size_t length = graticule_return_code_text(return_code, "; ", nullptr, 0);
  std::string text(length + 1, '\0');
  graticule_return_code_text(return_code, "; ", &text[0], text.size());
  text.resize(length);
  // Every message ends with the separator; the last one is not wanted.
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

// ---- Reference tables of the one-caller engine ----

std::string Trimmed(const char* text) {
  // Removes the trailing blanks of a name. A name made only of blanks becomes empty, and blanks
  // inside it stay.
  std::string out(text);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Lists the engine's own code and name for each system, in the order of the systems table, so a
// row here matches the row of the same position from Systems.
py::list Registry() {
  py::list rows;
  for (int32_t type = 0; type < SYSTEM_COUNT; ++type) {
    const System& system = Systems_Table()[type];
    char code[GRATICULE_SYSTEM_CODE_SIZE] = "";
    char name[GRATICULE_SYSTEM_NAME_SIZE] = "";
    // The engine numbers its systems from 1 while the types start at 0, so type 0 is asked for as
    // index 1.
    Get_Coordinate_System_Code(system.type + 1, code);
    Get_Coordinate_System_Name(system.type + 1, name);
    rows.append(py::make_tuple(std::string(code), Trimmed(name)));
  }
  return rows;
}

// Reads the one-caller engine's global tables, not those of a Context, so initialize has to load
// them first. A context opened on another directory may hold different datums.
py::list Datums() {
  // Indexed by the Datum_Type value, so the order of these names must follow that enumeration. A
  // value outside 0 to 3 is shown as "?".
  static const char* const TYPES[] = {"3-param", "7-param", "WGS 84", "WGS 72"};
  py::list rows;
  int32_t count = 0;
  // A table that cannot be counted gives an empty list instead of an exception.
  if (Get_Datum_Count(&count) != 0) return rows;
  // The engine's table indices run from 1 up to and including count.
  for (int32_t index = 1; index <= count; ++index) {
    char code[GRATICULE_DATUM_CODE_SIZE] = "", name[GRATICULE_DATUM_NAME_SIZE] = "";
    char ellipsoid[GRATICULE_DATUM_ELLIPSOID_CODE_SIZE] = "";
    Datum_Type type = Three_Param;
    double dx = 0, dy = 0, dz = 0, sx = 0, sy = 0, sz = 0, s = 0, n = 0, w = 0, e = 0;
    int32_t user = 0;
    Get_Datum_Code(index, code);
    Get_Datum_Name(index, name);
    Get_Datum_Ellipsoid_Code(index, ellipsoid);
    Get_Datum_Type(index, &type);
    // Just the three shifts in metres are listed, for every type of datum. A seven-parameter datum
    // is recognised by its type entry, as its rotations and scale are not in the row.
    Get_Datum_Three_Parameters(index, &dx, &dy, &dz);
    Get_Datum_Errors(index, &sx, &sy, &sz);
    Get_Datum_Valid_Rectangle(index, &s, &n, &w, &e);
    Check_Datum_User_Defined(index, &user);
    py::dict row;
    row["code"] = std::string(code);
    row["name"] = Trimmed(name);
    row["ellipsoid"] = std::string(ellipsoid);
    row["type"] = type >= 0 && type <= 3 ? TYPES[type] : "?";
    row["dx"] = dx;
    row["dy"] = dy;
    row["dz"] = dz;
    row["sigma_x"] = sx;
    row["sigma_y"] = sy;
    row["sigma_z"] = sz;
    // The engine keeps the valid rectangle in radians. It is turned into degrees to match the
    // coordinates Convert takes.
    row["south"] = s * RAD_TO_DEG;
    row["north"] = n * RAD_TO_DEG;
    row["west"] = w * RAD_TO_DEG;
    row["east"] = e * RAD_TO_DEG;
    row["user_defined"] = user != 0;
    rows.append(row);
  }
  return rows;
}

// Like Datums, this reads the global tables that initialize loads, counts from index 1 and gives
// an empty list when the count is refused.
py::list Ellipsoids() {
  py::list rows;
  int32_t count = 0;
  if (Get_Ellipsoid_Count(&count) != 0) return rows;
  for (int32_t index = 1; index <= count; ++index) {
    char code[GRATICULE_ELLIPSOID_CODE_SIZE] = "", name[GRATICULE_ELLIPSOID_NAME_SIZE] = "";
    double a = 0, f = 0;
    int32_t user = 0;
    Get_Ellipsoid_Code(index, code);
    Get_Ellipsoid_Name(index, name);
    Get_Ellipsoid_Parameters(index, &a, &f);
    Check_Ellipsoid_User_Defined(index, &user);
    py::dict row;
    row["code"] = std::string(code);
    row["name"] = Trimmed(name);
    row["a"] = a;
    row["f"] = f;
    // A sphere has flattening 0, for which the inverse does not exist. It is reported as 0.0 so
    // that no infinity reaches Python; a flattening of 0.0033528 gives about 298.26.
    row["inverse_flattening"] = f != 0 ? 1.0 / f : 0.0;
    row["user_defined"] = user != 0;
    rows.append(row);
  }
  return rows;
}

// ---- Contexts and transforms ----

class Context {
 public:
  // Takes ownership of an opened context, which the destructor closes. Copying is deleted because
  // two owners would close the same handle twice.
  explicit Context(graticule_context* context) : context_(context) {}
  ~Context() { graticule_context_close(context_); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  const graticule_context* get() const { return context_; }

 private:
  graticule_context* context_;
};

// A column of the arrays of one call: numbers, integers, characters or
// fixed-width strings (numpy's 'U' or 'S'), all of one length.
using Doubles = py::array_t<double, py::array::c_style>;
using Integers = py::array_t<int32_t, py::array::c_style>;
using Bytes = py::array_t<uint8_t, py::array::c_style>;

// A view that owns nothing: data points into a numpy array that has to stay alive as long as the
// view is used. itemsize is in bytes, so a 'U5' column has 20 and an 'S5' column has 5.
struct Text_Column {
  const unsigned char* data = nullptr;
  size_t itemsize = 0;
  bool wide = false;  // UCS-4 code points, else bytes
};

// Copies one fixed-width string into a coordinate record; false for text
// the record cannot hold (too long, or not ASCII).
bool Read_String(const Text_Column& column, size_t index, char* record) {
  // Items lie itemsize bytes apart, which holds only for a contiguous column. Take_Columns asks
  // numpy for one.
  const unsigned char* item = column.data + index * column.itemsize;
  const size_t width = column.wide ? column.itemsize / 4 : column.itemsize;
  size_t length = 0;
  for (size_t i = 0; i < width; ++i) {
    uint32_t code = 0;
    if (column.wide) {
      // Copied rather than read through a uint32_t pointer, since numpy may hand over data that is
      // not aligned for it.
      std::memcpy(&code, item + 4 * i, sizeof code);
    } else {
      code = item[i];
    }
    // numpy pads short strings with zeros, so the first zero ends the text. It is tested before
    // the length, so a text of exactly STRING_CHARACTERS passes and one character more is refused.
    if (code == 0) break;
    if (code > 127 || length == STRING_CHARACTERS) return false;
    record[length++] = static_cast<char>(code);
  }
  // Clears the rest of the record. As length is at most GRATICULE_STRING_SIZE - 1, at least one
  // zero remains as the terminator.
  std::memset(record + length, 0, GRATICULE_STRING_SIZE - length);
  return true;
}

// Makes a numpy 'U' column whose items take four bytes per character. The memory is not cleared,
// so Write_Text has to fill each item to its full width.
py::array Text_Array(size_t count, size_t width) {
  const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(count)};
  return py::array(py::dtype("U" + std::to_string(width)), shape);
}

void Write_Text(uint32_t* item, size_t width, const char* text, size_t length) {
  for (size_t i = 0; i < width; ++i) {
    // The cast through unsigned char keeps a byte above 127 from being sign-extended: 0xE9 must
    // become code point 0xE9, not 0xFFFFFFE9. The zeros after the text are numpy's own padding.
    item[i] = i < length ? static_cast<unsigned char>(text[i]) : 0u;
  }
}

// Owns one prepared transform and the descriptions of its two sides. The source's shape decides
// how Take_Columns and Pack read the columns, and the target's shape how Make_Outputs, Raw and
// Unpack fill them. Convert is const and keeps its buffers local, so calls may overlap, but
// Set_Vector_Level must not run during one.
class Transform {
 public:
  Transform(graticule_transform* transform, int32_t source, int32_t target)
      : transform_(transform), source_(System_Of(source)), target_(System_Of(target)) {}
  ~Transform() { graticule_transform_free(transform_); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // Asks for the vector code at `level` (GRATICULE_VECTOR_*) before any
  // conversion; returns the level in use.
  int32_t Set_Vector_Level(int32_t level) {
    const int32_t in_use = graticule_transform_set_vector_level(transform_, level);
    // Asking for more than the processor offers is not an error: the engine caps the level and
    // returns the lower one. An exception is raised just for a level it does not know.
    if (in_use == GRATICULE_VECTOR_REFUSED) throw py::value_error("unknown vector level");
    return in_use;
  }

  // Converts the columns of the source's shape (geodetic: latitude,
  // longitude, height in degrees and metres, the height None for 0;
  // cartesian: x, y, z; grid: easting, northing; UTM: easting, northing,
  // zone, hemisphere; UPS: easting, northing, hemisphere; text: strings).
  // Returns the target's columns in the same order, the status words (when
  // asked for), the return codes and, when accuracy columns (CE90, LE90,
  // SE90) are given, the outgoing accuracy.
  py::tuple Convert(const py::list& columns, const py::object& accuracy, int32_t threads,
                    bool with_status) const {
    // Everything that needs Python objects, such as checking the columns and making the outputs,
    // happens before the GIL is released, so bad input raises before any point is converted.
    const Columns in = Take_Columns(columns);
    const size_t count = in.count;
    const auto length = static_cast<py::ssize_t>(count);
    // Holds the arrays themselves, not just pointers, because ensure may have made a converted
    // copy that nothing else keeps alive.
    std::vector<Doubles> errors;
    if (!accuracy.is_none()) {
      for (const py::handle column : accuracy.cast<py::list>()) {
        errors.push_back(Doubles::ensure(column));
        Check_Length(errors.back(), count);
      }
      if (errors.size() != 3) throw py::value_error("accuracy takes CE90, LE90 and SE90");
    }
    Outputs out = Make_Outputs(count);
    py::object input_status = py::none(), output_status = py::none();
    uint32_t* in_status = nullptr;
    uint32_t* out_status = nullptr;
    if (with_status) {
      Uint32s input(length), output(length);
      in_status = input.mutable_data();
      out_status = output.mutable_data();
      input_status = input;
      output_status = output;
    }
    Uint32s return_codes(length);
    uint32_t* codes = return_codes.mutable_data();
    std::vector<Doubles> outgoing;
    // These stay null without accuracy columns. The first one then serves below as the sign that
    // no accuracy is wanted.
    const double* error_in[3] = {nullptr, nullptr, nullptr};
    double* error_out[3] = {nullptr, nullptr, nullptr};
    for (size_t i = 0; i < errors.size(); ++i) {
      outgoing.emplace_back(length);
      error_in[i] = errors[i].data();
      error_out[i] = outgoing[i].mutable_data();
    }
    const Raw_Outputs raw = Raw(out);
    {
      // From here to the closing brace no Python object may be created, copied or released. The
      // GIL is taken back at that brace, also when an allocation throws, before the result lists
      // are built.
      py::gil_scoped_release released;
      // Blocks of points small enough for their records to stay in the
      // cache between packing, converting and unpacking; a parallel call
      // gets enough points for every thread.
      const size_t workers = threads > 0 ? static_cast<size_t>(threads)
                                         : std::max(1u, std::thread::hardware_concurrency());
      // One thread works through 4096 points at a time. Eight threads get 4096 * 16 * 8 = 524288
      // points per call, so that starting them pays off.
      const size_t block = threads == 1 ? BLOCK_POINTS : BLOCK_POINTS * PARALLEL_BLOCKS * workers;
      const size_t in_size = graticule_record_size(source_.type);
      const size_t out_size = graticule_record_size(target_.type);
      // A short call allocates for its own points only: 100 points need room for 100 records, not
      // for a whole block. With no points the loop does not run and the empty columns are
      // returned.
      const size_t room = std::min(block, count);
      std::vector<unsigned char> input(room * in_size);
      std::vector<unsigned char> output(room * out_size);
      std::vector<uint32_t> refused(room);
      std::vector<graticule_accuracy> accuracies(error_in[0] ? room : 0);
      for (size_t first = 0; first < count; first += block) {
        const size_t points = std::min(block, count - first);
        // The size test skips the loop when no accuracy was given, and the points test stops it in
        // a last block that is shorter than the buffer.
        for (size_t i = 0; i < accuracies.size() && i < points; ++i) {
          accuracies[i] = {error_in[0][first + i], error_in[1][first + i], error_in[2][first + i]};
        }
        // Pack only sets bits, so marks left from the previous block must go first or they would
        // refuse good points in this one.
        std::fill(refused.begin(), refused.end(), 0u);
        Pack(in, first, points, input.data(), refused.data());
        // The engine leaves the record of a failed point as it was. Without this, a record from
        // the previous block would still stand there.
        std::memset(output.data(), 0, output.size());
        // The status and code pointers advance with first, because those arrays cover the whole
        // call while the record buffers restart with each block. The two nulls at the end are the
        // heights, so points of systems whose records hold none lie on the ellipsoid.
        graticule_arrays arrays{points,
                                input.data(),
                                output.data(),
                                in_status ? in_status + first : nullptr,
                                out_status ? out_status + first : nullptr,
                                codes + first,
                                accuracies.empty() ? nullptr : accuracies.data(),
                                nullptr,
                                nullptr};
        // Both calls write the same bytes. Only the conversion is shared out among threads;
        // packing and unpacking stay on the calling thread.
        if (threads == 1) {
          graticule_convert(transform_, &arrays);
        } else {
          graticule_convert_parallel(transform_, &arrays, threads);
        }
        // Points the reading refused keep the reader's words, as the
        // converter gives them.
        for (size_t i = 0; i < points; ++i) {
          // Refused points went through the engine with the others, so that record and row numbers
          // stay in step. Their codes are replaced after the conversion, which would overwrite
          // them, and before Unpack, which reads them to decide what failed.
          if (refused[i] == 0) continue;
          if (in_status) in_status[first + i] = refused[i];
          if (out_status) out_status[first + i] = 0;
          codes[first + i] = GRATICULE_RC_INPUT_ERROR;
        }
        Unpack(output.data(), codes, first, points, raw);
        for (size_t i = 0; i < accuracies.size() && i < points; ++i) {
          // A failed point has no outgoing accuracy, so its errors become -1, the engine's mark
          // for unknown, instead of the values that came in.
          const bool failed = (codes[first + i] & ERRORS) != 0;
          error_out[0][first + i] = failed ? -1.0 : accuracies[i].ce90;
          error_out[1][first + i] = failed ? -1.0 : accuracies[i].le90;
          error_out[2][first + i] = failed ? -1.0 : accuracies[i].se90;
        }
      }
    }
    py::list coordinates;
    for (const py::array& column : out.columns) coordinates.append(column);
    py::object accuracy_out = py::none();
    if (!outgoing.empty()) accuracy_out = py::make_tuple(outgoing[0], outgoing[1], outgoing[2]);
    return py::make_tuple(coordinates, input_status, output_status, return_codes, accuracy_out);
  }

  int32_t source_type() const { return source_.type; }
  int32_t target_type() const { return target_.type; }

 private:
  using Uint32s = py::array_t<uint32_t, py::array::c_style>;

  // The checked input of one call. It holds references to the arrays, so the raw pointers taken
  // from them, including the one in strings, stay valid while it lives. Which members are filled
  // depends on the source's shape.
  struct Columns {
    size_t count = 0;
    bool has_height = false;
    std::vector<Doubles> numbers;
    Integers zones;
    Bytes hemispheres;
    py::array text;
    Text_Column strings;
  };

  struct Outputs {
    std::vector<py::array> columns;
  };

  // Pointers into the output columns, taken while the GIL is held.
  struct Raw_Outputs {
    double* numbers[3] = {nullptr, nullptr, nullptr};
    int32_t* zones = nullptr;
    uint32_t* hemispheres = nullptr;
    uint32_t* strings = nullptr;
  };

  // A column of shape (n, 1) is refused even though it has n values, since Pack steps through
  // plain consecutive elements.
  static void Check_Length(const py::array& column, size_t count) {
    if (column.ndim() != 1 || static_cast<size_t>(column.shape(0)) != count) {
      throw py::value_error("every column must be one-dimensional and of one length");
    }
  }

  // Counts only the columns of doubles. Zones, hemispheres and text are counted separately by the
  // callers, and always come after the numbers.
  size_t Number_Columns(Shape shape) const {
    switch (shape) {
      case Shape::Geodetic:
      case Shape::Cartesian:
        return 3;
      case Shape::UTM:
      case Shape::UPS:
      case Shape::Grid:
        return 2;
      case Shape::Text:
        return 0;
    }
    return 0;
  }

  Columns Take_Columns(const py::list& columns) const {
    Columns in;
    const size_t numbers = Number_Columns(source_.shape);
    // Geodetic and cartesian sides take 3 columns, grids 2, UTM 2 + 2 = 4, UPS 2 + 1 = 3 and text
    // 0 + 1 = 1.
    const size_t expected = numbers + (source_.shape == Shape::UTM   ? 2
                                       : source_.shape == Shape::UPS ? 1
                                       : source_.shape == Shape::Text ? 1
                                                                     : 0);
    if (columns.size() != expected) throw py::value_error("wrong number of coordinate columns");
    for (size_t i = 0; i < numbers; ++i) {
      // A geodetic point without a height is at height 0.
      if (i == 2 && source_.shape == Shape::Geodetic && columns[i].is_none()) {
        // The latitudes stand in for the missing heights so that the vector keeps three entries
        // and the length checks need no special case. Their values are never used as heights,
        // because has_height is false.
        in.numbers.push_back(in.numbers[0]);
        continue;
      }
      // The array type is declared without forcecast, so numpy converts only where no value can be
      // lost. Anything else gives an empty handle, which the next line turns into a TypeError.
      in.numbers.push_back(Doubles::ensure(columns[i]));
      if (!in.numbers.back()) throw py::type_error("coordinates must be float64 arrays");
    }
    // False also for shapes with two number columns, whose third column, if there is one, is a
    // zone or a hemisphere.
    in.has_height = numbers == 3 && !columns[2].is_none();
    if (source_.shape == Shape::UTM) {
      in.zones = Integers::ensure(columns[2]);
      // A hemisphere comes in as a character code, 78 for 'N', but is returned as a one-character
      // string.
      in.hemispheres = Bytes::ensure(columns[3]);
      if (!in.zones || !in.hemispheres) throw py::type_error("zones and hemispheres are integers");
    } else if (source_.shape == Shape::UPS) {
      in.hemispheres = Bytes::ensure(columns[2]);
      if (!in.hemispheres) throw py::type_error("hemispheres are integers");
    } else if (source_.shape == Shape::Text) {
      in.text = py::array::ensure(columns[0], py::array::c_style);
      // A column numpy cannot turn into an array gets kind '\0', so it fails the same test as a
      // column of numbers.
      const char kind = in.text ? in.text.dtype().kind() : '\0';
      if (kind != 'U' && kind != 'S') throw py::type_error("strings must be a str or bytes array");
      in.strings = {static_cast<const unsigned char*>(in.text.data()),
                    static_cast<size_t>(in.text.itemsize()), kind == 'U'};
    }
    const bool text = source_.shape == Shape::Text;
    // The first column sets the length, and all columns, that one included, are then checked
    // against it. Pack and Read_String index without bounds tests and rely on this.
    in.count = text ? static_cast<size_t>(in.text.size()) : static_cast<size_t>(in.numbers[0].size());
    for (const Doubles& column : in.numbers) Check_Length(column, in.count);
    if (text) Check_Length(in.text, in.count);
    if (source_.shape == Shape::UTM) Check_Length(in.zones, in.count);
    if (source_.shape == Shape::UTM || source_.shape == Shape::UPS) {
      Check_Length(in.hemispheres, in.count);
    }
    return in;
  }

  // Raw reaches these columns by position, so the order here must match its indices: for UTM the
  // two numbers, then zones at 2 and hemispheres at 3.
  Outputs Make_Outputs(size_t count) const {
    Outputs out;
    const auto n = static_cast<py::ssize_t>(count);
    for (size_t i = 0; i < Number_Columns(target_.shape); ++i) out.columns.push_back(Doubles(n));
    if (target_.shape == Shape::UTM) out.columns.push_back(Integers(n));
    if (target_.shape == Shape::UTM || target_.shape == Shape::UPS) {
      out.columns.push_back(Text_Array(count, 1));
    }
    if (target_.shape == Shape::Text) out.columns.push_back(Text_Array(count, STRING_CHARACTERS));
    return out;
  }

  // A one-character 'U' item is four bytes, as is each character of a wider one, so both kinds of
  // text column can be written as uint32_t. Pointers for columns the target lacks stay null.
  Raw_Outputs Raw(Outputs& out) const {
    Raw_Outputs raw;
    const size_t numbers = Number_Columns(target_.shape);
    for (size_t i = 0; i < numbers; ++i) {
      raw.numbers[i] = static_cast<double*>(out.columns[i].mutable_data());
    }
    if (target_.shape == Shape::UTM) {
      raw.zones = static_cast<int32_t*>(out.columns[2].mutable_data());
      raw.hemispheres = static_cast<uint32_t*>(out.columns[3].mutable_data());
    } else if (target_.shape == Shape::UPS) {
      raw.hemispheres = static_cast<uint32_t*>(out.columns[2].mutable_data());
    } else if (target_.shape == Shape::Text) {
      raw.strings = static_cast<uint32_t*>(out.columns[0].mutable_data());
    }
    return raw;
  }

  // Fills the source records; refused[i] gets the input status bits of a
  // point no conversion may take (as the converter refuses it on reading).
  void Pack(const Columns& in, size_t first, size_t points, unsigned char* records,
            uint32_t* refused) const {
    const size_t size = graticule_record_size(source_.type);
    // Offset by first, so that the loop can index the columns and the records alike from 0. c
    // stays null for geodetic points without heights.
    const double* a = in.numbers.size() > 0 ? in.numbers[0].data() + first : nullptr;
    const double* b = in.numbers.size() > 1 ? in.numbers[1].data() + first : nullptr;
    const double* c = in.numbers.size() > 2 && in.has_height ? in.numbers[2].data() + first
                                                              : nullptr;
    const int32_t* zones = source_.shape == Shape::UTM ? in.zones.data() + first : nullptr;
    const uint8_t* hemispheres = source_.shape == Shape::UTM || source_.shape == Shape::UPS
                                     ? in.hemispheres.data() + first
                                     : nullptr;
    // A refused point still gets a record, since skipping it would shift the points after it
    // against their status words and codes.
    for (size_t i = 0; i < points; ++i) {
      unsigned char* record = records + i * size;
      switch (source_.shape) {
        case Shape::Geodetic: {
          // Geodetic to geodetic passes a point through unchecked, so the
          // ranges no conversion accepts are refused here.
          if (!(a[i] >= -90.0 && a[i] <= 90.0)) refused[i] |= GRATICULE_STATUS_LATITUDE;
          // The test is negated so that NaN, which fails both comparisons, is refused too. The
          // range takes in both ways of writing western longitudes: -75 and 285 pass, 361 does
          // not.
          if (!(b[i] >= -180.0 && b[i] <= 360.0)) refused[i] |= GRATICULE_STATUS_LONGITUDE;
          // The record starts with the longitude while the columns start with the latitude, hence
          // b before a.
          const Geodetic_Coordinates point{b[i] * DEG_TO_RAD, a[i] * DEG_TO_RAD, c ? c[i] : 0.0};
          std::memcpy(record, &point, sizeof point);
          break;
        }
        case Shape::Cartesian: {
          const Geocentric_Coordinates point{a[i], b[i], c[i]};
          std::memcpy(record, &point, sizeof point);
          break;
        }
        case Shape::Grid: {
          // Every grid system's record is this one's layout.
          const Mercator_Coordinates point{a[i], b[i]};
          std::memcpy(record, &point, sizeof point);
          break;
        }
        case Shape::UTM: {
          // Starts from zeros so that the padding around the small members has a defined value
          // when the whole record is copied.
          UTM_Coordinates point{};
          point.Easting = a[i];
          point.Northing = b[i];
          point.Zone = zones[i];
          point.Hemisphere = static_cast<char>(hemispheres[i]);
          std::memcpy(record, &point, sizeof point);
          break;
        }
        case Shape::UPS: {
          UPS_Coordinates point{};
          point.Easting = a[i];
          point.Northing = b[i];
          point.Hemisphere = static_cast<char>(hemispheres[i]);
          std::memcpy(record, &point, sizeof point);
          break;
        }
        case Shape::Text: {
          char text[GRATICULE_STRING_SIZE];
          if (!Read_String(in.strings, first + i, text)) {
            // Read_String may have stored part of the text before it gave up. The buffer is
            // cleared so that the engine sees an empty string and not a shortened one that could
            // be valid.
            refused[i] |= GRATICULE_STATUS_STRING;
            std::memset(text, 0, sizeof text);
          }
          // Copies the full GRATICULE_STRING_SIZE bytes, terminator and zero padding included, so
          // a text record must be at least that large.
          std::memcpy(record, text, sizeof text);
          break;
        }
      }
    }
  }

  // Fills the target columns; a point that failed gets NaN, zone 0 and
  // empty strings.
  void Unpack(const unsigned char* records, const uint32_t* codes, size_t first, size_t points,
              const Raw_Outputs& out) const {
    const size_t size = graticule_record_size(target_.type);
    for (size_t n = 0; n < points; ++n) {
      const unsigned char* record = records + n * size;
      // Records are numbered within the block, codes and output columns over the whole call: with
      // first at 4096, record 0 belongs to row 4096.
      const size_t i = first + n;
      const bool failed = (codes[i] & ERRORS) != 0;
      // Starts as failed, and the cases below replace the values only for a converted point.
      // Entries a shape does not use stay NaN and are not written out, as their column is null.
      double values[3] = {NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER};
      switch (target_.shape) {
        case Shape::Geodetic: {
          Geodetic_Coordinates point;
          std::memcpy(&point, record, sizeof point);
          if (!failed) {
            // Puts the latitude first again, undoing the order of the record, so the columns come
            // out as Convert takes them.
            values[0] = point.Latitude * RAD_TO_DEG;
            values[1] = point.Longitude * RAD_TO_DEG;
            values[2] = point.Height;
          }
          break;
        }
        case Shape::Cartesian: {
          Geocentric_Coordinates point;
          std::memcpy(&point, record, sizeof point);
          if (!failed) {
            values[0] = point.X;
            values[1] = point.Y;
            values[2] = point.Z;
          }
          break;
        }
        case Shape::Grid: {
          Mercator_Coordinates point;
          std::memcpy(&point, record, sizeof point);
          if (!failed) {
            values[0] = point.Easting;
            values[1] = point.Northing;
          }
          break;
        }
        case Shape::UTM: {
          UTM_Coordinates point;
          std::memcpy(&point, record, sizeof point);
          if (!failed) {
            values[0] = point.Easting;
            values[1] = point.Northing;
          }
          // An integer column has no NaN, so zone 0 marks the failure. The hemisphere gets code 0,
          // which numpy shows as an empty string.
          out.zones[i] = failed ? 0 : point.Zone;
          out.hemispheres[i] = failed ? 0u : static_cast<unsigned char>(point.Hemisphere);
          break;
        }
        case Shape::UPS: {
          UPS_Coordinates point;
          std::memcpy(&point, record, sizeof point);
          if (!failed) {
            values[0] = point.Easting;
            values[1] = point.Northing;
          }
          out.hemispheres[i] = failed ? 0u : static_cast<unsigned char>(point.Hemisphere);
          break;
        }
        case Shape::Text: {
          const char* text = reinterpret_cast<const char*>(record);
          // The bound keeps the scan inside the record even when no terminator is found. Length 0
          // makes Write_Text fill the item with zeros, which is an empty string.
          const size_t length = failed ? 0 : strnlen(text, STRING_CHARACTERS);
          Write_Text(out.strings + i * STRING_CHARACTERS, STRING_CHARACTERS, text, length);
          break;
        }
      }
      for (size_t k = 0; k < 3; ++k) {
        if (out.numbers[k]) out.numbers[k][i] = values[k];
      }
    }
  }

  // Owned by this object and freed in the destructor; the two references below are not.
  graticule_transform* transform_;
  const System& source_;
  const System& target_;
};

}  // namespace

// Defines what the Python package can call. Conversion goes through open, create_transform and
// convert in that order, while datums and ellipsoids list the engine's global tables and need
// initialize first. Wrong arguments raise exceptions, but failures of the engine come back as
// return codes for the Python layer to judge.
PYBIND11_MODULE(_graticule, module) {
  module.doc() = "The array interface of the graticule engine (use the graticule package).";
  module.attr("VECTOR_BEST") = GRATICULE_VECTOR_BEST;
  module.attr("RC_INPUT_ERROR") = GRATICULE_RC_INPUT_ERROR;
  module.attr("RC_OUTPUT_ERROR") = GRATICULE_RC_OUTPUT_ERROR;
  module.attr("RC_INPUT_WARNING") = GRATICULE_RC_INPUT_WARNING;
  module.attr("RC_OUTPUT_WARNING") = GRATICULE_RC_OUTPUT_WARNING;
  module.attr("RC_INVALID_INDEX") = GRATICULE_RC_INVALID_INDEX;
  module.attr("STRING_CHARACTERS") = STRING_CHARACTERS;

  module.def("systems", &Systems, "Every system's names, shape and parameter fields.");
  // Returns the engine's code instead of raising, so the caller has to look at it before using the
  // listings.
  module.def("initialize", [] { return Initialize_Engine(); },
             "Loads the reference tables the listings read (from the data variables).");
  module.def("registry", &Registry, "The engine's (code, name) of every system.");
  module.def("datums", &Datums);
  module.def("ellipsoids", &Ellipsoids);
  module.def("parameter_record", &Parameter_Record, py::arg("type"), py::arg("values"));
  module.def("default_record", &Default_Record, py::arg("type"));
  module.def("parameter_values", &Parameter_Values, py::arg("type"), py::arg("record"));
  module.def("status_text", &Status_Text, py::arg("type"), py::arg("direction"), py::arg("status"));
  module.def("return_code_text", &Return_Code_Text, py::arg("return_code"));

  // The holder is a shared_ptr because open builds the object with make_shared; the two have to
  // agree.
  py::class_<Context, std::shared_ptr<Context>>(module, "Context")
      .def_static(
          "open",
          [](const py::object& directory) {
            graticule_context* context = nullptr;
            uint32_t rc = 0;
            if (directory.is_none()) {
              rc = graticule_context_open(nullptr, &context);
            } else {
              const std::string path = directory.cast<std::string>();
              rc = graticule_context_open(path.c_str(), &context);
            }
            py::object made = py::none();
            // A failed open leaves the handle null, and the result is then None together with the
            // code that names the files at fault.
            if (context) made = py::cast(std::make_shared<Context>(context));
            return py::make_tuple(made, rc);
          },
          py::arg("directory"));

  py::class_<Transform, std::shared_ptr<Transform>>(module, "Transform")
      .def_property_readonly("source_type", &Transform::source_type)
      .def_property_readonly("target_type", &Transform::target_type)
      .def("set_vector_level", &Transform::Set_Vector_Level, py::arg("level"))
      .def("convert", &Transform::Convert, py::arg("columns"), py::arg("accuracy"),
           py::arg("threads"), py::arg("with_status"));

  // The new transform keeps its reference data alive by itself, so Python may drop the Context
  // while transforms made on it are still in use.
  module.def(
      "create_transform",
      [](const Context& context, int32_t source_type, const py::object& source_record,
         const py::object& source_datum, int32_t target_type, const py::object& target_record,
         const py::object& target_datum, int32_t precision) {
        // Both types are checked before a transform exists. If the check first failed in
        // Transform's constructor, the destructor would not run and the handle would never be
        // freed.
        System_Of(source_type);
        System_Of(target_type);
        // The sides hold only pointers, so the records and the datum strings live in these arrays
        // until the engine has made the transform. A side left at null gets the engine's defaults
        // or WGS 84.
        graticule_parameters records[2];
        std::memset(records, 0, sizeof records);
        std::string datums[2];
        const py::object* given_records[2] = {&source_record, &target_record};
        const py::object* given_datums[2] = {&source_datum, &target_datum};
        graticule_side sides[2] = {{static_cast<Coordinate_Type>(source_type), nullptr, nullptr},
                                   {static_cast<Coordinate_Type>(target_type), nullptr, nullptr}};
        for (int i = 0; i < 2; ++i) {
          if (!given_records[i]->is_none()) {
            const std::string bytes = given_records[i]->cast<py::bytes>();
            // The size is checked before the copy because the bytes come from Python, and a
            // shorter string would be read past its end.
            if (bytes.size() != sizeof(graticule_parameters)) {
              throw py::value_error("not a parameter record");
            }
            std::memcpy(&records[i], bytes.data(), sizeof records[i]);
            sides[i].parameters = &records[i];
          }
          if (!given_datums[i]->is_none()) {
            datums[i] = given_datums[i]->cast<std::string>();
            // Points into the element of datums, not into the temporary the cast returned, which
            // is gone by the end of the previous statement.
            sides[i].datum = datums[i].c_str();
          }
        }
        uint32_t status[2] = {0, 0};
        graticule_transform* made = nullptr;
        const uint32_t rc = graticule_transform_create(context.get(), &sides[0], &sides[1],
                                                       precision, status, &made);
        py::object transform = py::none();
        if (made) transform = py::cast(std::make_shared<Transform>(made, source_type, target_type));
        // The two status words tell which parameters a side's system refused. They come back on
        // success as well, so the tuple has the same shape in either case.
        return py::make_tuple(transform, rc, status[0], status[1]);
      },
      py::arg("context"), py::arg("source_type"), py::arg("source_record"),
      py::arg("source_datum"), py::arg("target_type"), py::arg("target_record"),
      py::arg("target_datum"), py::arg("precision"));
}
