/*
 * Converts coordinates from free text lines or delimited records and reports the lines that failed
 * or drew warnings. Converter::Setup checks the options, prepares both sides' parameters and
 * creates the transform; it must succeed before a Block_Converter is made from the converter. A
 * block then goes through three passes: Read_Line turns lines into items and packs their points
 * into one array, Convert_Points hands the array to the engine, and Write_Line puts items and
 * results back into text in input order. The passes share the block's lists and buffers, which
 * Begin_Block resets before any line is read.
 */
#include "graticule/converter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graticule/text.h"

namespace graticule::cli {

namespace {

// The legacy state whose defaults the parameters given start from.
constexpr int32_t DEFAULTS_STATE = File;
// Records hold angles in radians while text and messages use degrees. Angles are multiplied by
// this once when read, so 180 becomes pi, and Write_Point multiplies by RAD_TO_DEG when writing.
constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;
constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;
// These masks sort a point's return code: a bit in ERRORS fails the point, while a bit in WARNINGS
// alone still lets its result be written. On a failed point, bits outside both masks are explained
// from the return code itself.
constexpr uint32_t ERRORS = GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR;
constexpr uint32_t WARNINGS = GRATICULE_RC_INPUT_WARNING | GRATICULE_RC_OUTPUT_WARNING;
// Capacity of the token arrays in Read_Line and Read_Record. The longest numeric form takes five
// tokens (zone, hemisphere, easting, northing, height); the rest leaves room for a grid string
// typed with spaces.
constexpr size_t MAX_TOKENS = 8;
// The longest MGRS, GEOREF or BNG string read.
constexpr size_t MAX_STRING = GRATICULE_STRING_SIZE - 1;
// The precision of string outputs when the output is no string (the engine's
// default; it changes nothing then).
constexpr int32_t DEFAULT_PRECISION = 5;

// Setup_Side copies sizeof(graticule_parameters) bytes out of a Param_Record, so a smaller record
// would make that memcpy read past its end.
static_assert(sizeof(Param_Record) >= sizeof(graticule_parameters),
              "a parameter record holds any system's parameters");

// A field is described by its byte offset in the record, and the cast presumes a double lives
// there. Set_Param_Field uses this for the Angle, Length and Ratio kinds.
double* Field_Double(Param_Record& record, const Param_Field& field) {
  return reinterpret_cast<double*>(record.bytes + field.offset);
}
// The same for fields stored as int32_t: the Integer and Height kinds. Using the accessor of the
// wrong kind would overwrite a neighbouring field or half of a double.
int32_t* Field_Integer(Param_Record& record, const Param_Field& field) {
  return reinterpret_cast<int32_t*>(record.bytes + field.offset);
}

// One side of the transform: its datum checked and its parameters (when any
// are given) set on the engine's defaults for the system.
struct Side_Setup {
  // Points at the datum and parameters members below, so a Side_Setup has to stay in place until
  // the transform has been created; a copy's pointers would still lead into the original.
  graticule_side side{};
  // Meaningful only once side.parameters points here; until then it is zeroed storage, and
  // Converter::Setup tests the pointer before it looks inside.
  graticule_parameters parameters{};
  char datum[GRATICULE_DATUM_CODE_SIZE] = "";
};

// Fills one side in stages: system and datum in every case, parameters only when some were given.
// On false, *error says why and the setup is partly filled, so it must not be used. direction is
// Input or Output and selects which half of the engine state supplies the defaults.
bool Setup_Side(int32_t direction, const Side_Options& options, Side_Setup* setup,
                std::string* error) {
  const System_Info& system = *options.system;
  setup->side.type = system.type;
  int32_t datum = 0;
  if (Get_Datum_Index(options.datum.c_str(), &datum) != 0) {
    *error = "unknown datum \"" + options.datum + "\" (see: graticule list datums)";
    return false;
  }
  // The code is fetched back by index rather than copied from the option, so the side carries the
  // engine's own form of it.
  Get_Datum_Code(datum, setup->datum);
  setup->side.datum = setup->datum;
  // Leaving side.parameters null records that none were given; Converter::Setup relies on that
  // null when it decides whether geodetic heights count.
  if (options.params.empty()) return true;
  if (system.param_count == 0) {
    *error = System_Name(system) + " takes no parameters";
    return false;
  }
  // get_params below reads from the same state and direction, so the system has to be selected
  // there first.
  if (Set_Coordinate_System(DEFAULTS_STATE, direction, system.type) != 0) {
    *error = "cannot select " + System_Name(system);
    return false;
  }
  Param_Record record{};
  system.get_params(DEFAULTS_STATE, direction, &record);
  // Pairs are applied in the order given, each overwriting one default, so a parameter named twice
  // keeps its last value. "height" and "height_type" reach the same field.
  for (const auto& [name, value] : options.params) {
    const Param_Field* field = nullptr;
    // "height" is short for the geodetic height type.
    const std::string wanted = To_Lower(name) == "height" ? "height_type" : To_Lower(name);
    for (size_t i = 0; i < system.param_count; ++i) {
      if (To_Lower(system.params[i].name) == wanted) field = &system.params[i];
    }
    if (!field) {
      *error = System_Name(system) + " has no parameter \"" + name + "\"; it takes:";
      for (size_t i = 0; i < system.param_count; ++i) *error += " " + To_Lower(system.params[i].name);
      return false;
    }
    if (!Set_Param_Field(record, *field, value)) {
      *error = "cannot read " + To_Lower(field->name) + "=" + value;
      return false;
    }
  }
  // Done after the loop, so the side is pointed at parameters only when every pair has been
  // accepted.
  std::memcpy(&setup->parameters, record.bytes, sizeof setup->parameters);
  setup->side.parameters = &setup->parameters;
  return true;
}

// Accepts a zone from 0 to 60 and one letter N or S in either case: "31" and "n" give 31 and 'N',
// "61" is refused. The outputs are written only when both are good, which lets the UTM reader try
// a second spelling with the same variables.
bool Read_Zone_And_Hemisphere(std::string_view zone_text, std::string_view hemisphere_text,
                              int32_t* zone, char* hemisphere) {
  long value = 0;
  if (!Parse_Integer(zone_text, &value) || value < 0 || value > 60) return false;
  if (hemisphere_text.size() != 1) return false;
  // toupper is defined for unsigned char values, so a byte above 0x7F, negative where char is
  // signed, has to be cast before the call.
  const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(hemisphere_text[0])));
  if (h != 'N' && h != 'S') return false;
  *zone = static_cast<int32_t>(value);
  *hemisphere = h;
  return true;
}

void Append_Lines_Joined(std::string& out, std::string_view text) {
  // "Heading\n\nmessage\nmessage\n" becomes "Heading message; message".
  bool first_message = true;
  size_t line_number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The first line is the heading, even if empty. Later empty lines are dropped, which removes
    // the blank line under the heading.
    if (line_number == 0) {
      out.append(line.data(), line.size());
    } else if (!line.empty()) {
      out += first_message ? " " : "; ";
      out.append(line.data(), line.size());
      first_message = false;
    }
    ++line_number;
    // Needed before the step below: npos + 1 wraps to 0, so an unterminated last line would be
    // removed by nothing and the loop would not end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// The engine's status texts for one side, on one line:
// "Input UTM Coordinates: Invalid Zone; Northing/Y out of range".
void Append_Status_Text(std::string& out, Coordinate_Type type, int32_t direction,
                        uint32_t status) {
  char text[GRATICULE_STATUS_STRING_SIZE(1)];
  const size_t length = graticule_status_text(type, direction, status, "\n", text, sizeof text);
  // The reported length is capped at the buffer less its terminator, so a text longer than the
  // buffer is cut rather than read past its end.
  Append_Lines_Joined(out, std::string_view(text, std::min(length, sizeof text - 1)));
}

// The texts of a return code, separated by "; ".
void Append_Return_Code_Text(std::string& out, uint32_t return_code) {
  char text[GRATICULE_RETURN_CODE_STRING_SIZE(2)];
  size_t length = graticule_return_code_text(return_code, "; ", text, sizeof text);
  length = std::min(length, sizeof text - 1);
  // Drops the separator that closes the list: "A; B; " is appended as "A; B". Anything shorter
  // than two characters goes out as it is.
  out.append(text, length >= 2 ? length - 2 : length);
}

// Systems of plane coordinates with numbers alone: their records hold no
// height, and one may follow their coordinates.
bool Is_Projected(Coordinate_Shape shape) {
  // Setup asks this of both sides to decide whether heights are read beside the input and written
  // beside the output. Geodetic and Cartesian records carry a third value themselves, and a text
  // reference has no place for one.
  return shape == Coordinate_Shape::Grid || shape == Coordinate_Shape::UTM ||
         shape == Coordinate_Shape::UPS;
}

// The fields a record's point takes when --columns names none: as many of
// the first as the system's shortest form has.
std::vector<size_t> Leading_Columns(Coordinate_Shape shape) {
  // The length of the list matters as much as its contents: Setup_Table takes more columns than
  // this as a sign that a height is among them. UTM has three, as in "31N 448251 5411932".
  switch (shape) {
    case Coordinate_Shape::Geodetic: return {0, 1};
    case Coordinate_Shape::Grid: return {0, 1};
    case Coordinate_Shape::Text: return {0};
    case Coordinate_Shape::Cartesian:
    case Coordinate_Shape::UTM:
    case Coordinate_Shape::UPS: return {0, 1, 2};
  }
  return {0};
}

// columns must not be empty, as the smallest element is dereferenced. first_column is the leftmost
// field, not the first listed: columns {4, 2} give 2, because Write_Record meets the fields from
// left to right while the point is still read in the order 4, 2.
Table_Layout Layout_Of(std::vector<size_t> columns) {
  Table_Layout layout;
  // Worked out before the move below takes the elements away.
  layout.first_column = *std::min_element(columns.begin(), columns.end());
  layout.columns = std::move(columns);
  return layout;
}

// The names of the values Write_Point writes for a system, with the height
// after projected coordinates when the results have one.
std::vector<std::string> Result_Names(const System_Info& system, bool lon_first,
                                      bool height) {
  // Count and order must match the values Write_Point produces, since Write_Record pairs name i
  // with value end i. For UTM, zone and hemisphere form a single value such as "31N", named
  // "zone".
  switch (system.shape) {
    case Coordinate_Shape::Geodetic:
      if (lon_first) return {"lon", "lat", "height"};
      return {"lat", "lon", "height"};
    case Coordinate_Shape::Cartesian: return {"x", "y", "z"};
    case Coordinate_Shape::Grid:
      if (height) return {"easting", "northing", "height"};
      return {"easting", "northing"};
    case Coordinate_Shape::UTM:
      if (height) return {"zone", "easting", "northing", "height"};
      return {"zone", "easting", "northing"};
    case Coordinate_Shape::UPS:
      if (height) return {"hemisphere", "easting", "northing", "height"};
      return {"hemisphere", "easting", "northing"};
    case Coordinate_Shape::Text: return {system.friendly};
  }
  return {};
}

constexpr std::string_view CARRIAGE_RETURN_HINT =
    "a file whose lines end in a carriage return alone (not CR LF) reads as one line; "
    "turn them into line feeds first, for example with tr '\\r' '\\n'";

}  // namespace

std::string Overlong_Line_Message(bool carriage_returns) {
  std::string message =
      "line longer than " + std::to_string(MAX_LINE_BYTES) + " bytes, not read";
  if (carriage_returns) {
    message += "; it holds carriage returns: ";
    message += CARRIAGE_RETURN_HINT;
  }
  return message;
}

// Keeps a quoted line on one line of the message: control bytes become \xHH, and a backslash is
// doubled so that typed text cannot be mistaken for an escape. A tab shows as \x09. At most 100
// bytes are shown, with dots after the quote when more follow; bytes from 0x80 up pass unchanged.
std::string Quoted_Line(std::string_view line) {
  constexpr size_t SHOWN = 100;
  std::string quoted = "\"";
  for (const char c : line.substr(0, SHOWN)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static const char HEX[] = "0123456789ABCDEF";
      quoted += "\\x";
      // High half first: byte 0x1B gives 1 and then B.
      quoted += HEX[byte >> 4];
      quoted += HEX[byte & 0xF];
    } else {
      if (c == '\\') quoted += '\\';
      quoted += c;
    }
  }
  quoted += '"';
  if (line.size() > SHOWN) quoted += "...";
  return quoted;
}

// Reads value according to the field's kind and stores it in the record. False means unreadable
// text, an unknown height word or an integer more than a million from zero; Setup_Side turns that
// into the message naming the parameter.
bool Set_Param_Field(Param_Record& record, const Param_Field& field, const std::string& value) {
  switch (field.kind) {
    case Param_Kind::Angle: {
      double degrees = 0.0;
      // Parse_Angle reports the axis a hemisphere letter names; it is not consulted here, because
      // the parameter's name already says what the angle is.
      Axis axis = Axis::Any;
      if (!Parse_Angle(value, &degrees, &axis)) return false;
      *Field_Double(record, field) = degrees * DEG_TO_RAD;
      return true;
    }
    case Param_Kind::Length:
    case Param_Kind::Ratio:
      return Parse_Number(value, Field_Double(record, field));
    case Param_Kind::Integer: {
      long number = 0;
      // The range is checked on the long, so that the cast to int32_t below cannot change the
      // value.
      if (!Parse_Integer(value, &number) || number < -1000000 || number > 1000000) return false;
      *Field_Integer(record, field) = static_cast<int32_t>(number);
      return true;
    }
    case Param_Kind::Height: {
      const std::string lower = To_Lower(value);
      // -1 means that no word matched. The digits are compared as text, so "1" is accepted and
      // "01" is refused.
      int32_t height = -1;
      if (lower == "none" || lower == "0") height = No_Height;
      if (lower == "ellipsoid" || lower == "ellipsoidal" || lower == "1") height = Ellipsoid_Height;
      if (lower == "geoid" || lower == "msl" || lower == "2") height = Geoid_Height;
      if (height < 0) return false;
      *Field_Integer(record, field) = height;
      return true;
    }
  }
  return false;
}

std::string Return_Code_Text(uint32_t return_code) {
  std::string out;
  Append_Return_Code_Text(out, return_code);
  return out;
}

// ---- the conversion ----

Converter::~Converter() { graticule_transform_free(transform_); }

// Checks options in order (sides, precision, heights, table) and creates the transform last, so
// most mistakes are reported without opening the data. A context passed in is used and left open;
// with null, one is opened for this call. Parameters the engine refuses do not make this fail:
// their status is kept for the points.
bool Converter::Setup(const Convert_Options& options, std::string* error,
                      const graticule_context* context) {
  options_ = options;
  // Indexed by direction. The array must outlive graticule_transform_create below, which is given
  // pointers into it.
  Side_Setup sides[2];
  if (!Setup_Side(Input, options.from, &sides[Input], error) ||
      !Setup_Side(Output, options.to, &sides[Output], error)) {
    return false;
  }
  int32_t precision = DEFAULT_PRECISION;
  if (options.to.system->shape == Coordinate_Shape::Text) {
    // For a text system a negative precision means none was given and becomes 5. For other outputs
    // the option sets the printed decimals instead, and the engine receives the default.
    precision = options.precision < 0 ? 5 : options.precision;
    if (precision > 5) {
      *error = "--precision for " + System_Name(*options.to.system) + " is 0 to 5";
      return false;
    }
  } else if (options.precision >= 0) {
    if (options.precision > 12) {
      *error = "--precision is at most 12 decimals";
      return false;
    }
    // A precision given applies to angles and lengths alike, in DMS too: 2 yields two decimals for
    // both.
    decimals_ = options.precision;
    angle_decimals_ = options.precision;
  } else if (options.dms) {
    // Reached only when no precision was given; lengths then keep the preset decimals_.
    angle_decimals_ = 4;
  }
  const Coordinate_Shape from = options.from.system->shape;
  const Coordinate_Shape to = options.to.system->shape;
  reads_height_ = Is_Projected(from);
  // Text input brings no height, so projected output from it has none to write.
  writes_height_ = Is_Projected(to) && from != Coordinate_Shape::Text;
  // False in one case: geodetic input, parameters given, and a height type of none. Read_Point
  // then still accepts a third number but does not mark the point as having a height.
  geodetic_heights_ = from != Coordinate_Shape::Geodetic || !sides[Input].side.parameters ||
                      sides[Input].parameters.Geodetic.Height_Type != No_Height;
  // Has to follow the height flags, because Setup_Table derives the table's height column from
  // writes_height_.
  if (!Setup_Table(error)) return false;

  // Set only when this call opens a context itself. The close below is given this pointer and not
  // context, so a caller's context stays open.
  graticule_context* own_context = nullptr;
  if (!context) {
    const uint32_t code = graticule_context_open(nullptr, &own_context);
    if (code != 0) {
      *error = "cannot load the data files (" + Return_Code_Text(code) + ")";
      return false;
    }
    context = own_context;
  }
  // Releases the transform of an earlier Setup. The pointer is cleared at once so that the
  // destructor cannot free the old one again if none is created below.
  graticule_transform_free(transform_);
  transform_ = nullptr;
  const uint32_t code = graticule_transform_create(context, &sides[Input].side,
                                                   &sides[Output].side, precision,
                                                   refused_status_, &transform_);
  // The kernels' coordinates differ from the scalar code's by nanometres:
  // a printed digit changes only for a value that close to a rounding edge.
  if (transform_) graticule_transform_set_vector_level(transform_, GRATICULE_VECTOR_BEST);
  graticule_context_close(own_context);
  // Parameters a system refuses fail each point in its turn, as they would
  // when converted one at a time; nothing else may stop the transform.
  if (code != 0 && (refused_status_[Input] | refused_status_[Output]) == 0) {
    *error = "cannot set up the conversion (" + Return_Code_Text(code) + ")";
    return false;
  }
  // Kept for Convert_Points, which gives it to every point when there is no transform; 0 when
  // creation succeeded.
  refused_code_ = code;
  // Bytes per record in the packed arrays: point i starts at i times this size.
  input_size_ = graticule_record_size(options.from.system->type);
  output_size_ = graticule_record_size(options.to.system->type);
  // Accuracies are computed when the caller supplied some or wants them shown. When this is false,
  // no accuracy array is allocated and the engine receives a null pointer.
  accuracy_ = options.has_accuracy || options.show_accuracy;
  return true;
}

// Checks --columns and builds the layout for inputs without a header. Names can be resolved only
// against a header, which Read_Header does for each input; here they are merely allowed or
// refused.
bool Converter::Setup_Table(std::string* error) {
  const Table_Options& table = options_.table;
  std::vector<size_t> columns = Leading_Columns(options_.from.system->shape);
  if (table.enabled) {
    // Whether the table has a height column is settled once for all records, so that rows have the
    // same number of results whether or not a point brings a height. For Grid input, two columns
    // mean no height and three mean one.
    const size_t point_fields = table.columns.empty() ? columns.size() : table.columns.size();
    table_height_ = writes_height_ && (options_.from.system->shape == Coordinate_Shape::Cartesian ||
                                       point_fields > columns.size());
    result_names_ = Result_Names(*options_.to.system, options_.lon_first, table_height_);
    if (options_.show_accuracy) {
      // The same order in which Write_Point appends the three accuracies.
      result_names_.insert(result_names_.end(), {"ce90", "le90", "se90"});
    }
    if (table.columns.size() > 5) {
      *error = "--columns takes at most 5 fields";
      return false;
    }
    // Collects the columns given as numbers. Without a header that is all of them, as a name has
    // been refused by then.
    std::vector<size_t> numbered;
    for (const std::string& column : table.columns) {
      long number = 0;
      if (Parse_Integer(column, &number)) {
        if (number < 1 || number > 1000000) {
          *error = "--columns numbers fields from 1";
          return false;
        }
        // Users count fields from 1 and the layout from 0, so "3" is stored as 2.
        numbered.push_back(static_cast<size_t>(number - 1));
      } else if (!table.header) {
        *error = "--columns names fields of a header: add --header, or give field numbers";
        return false;
      }
    }
    if (!numbered.empty()) columns = numbered;
  }
  default_layout_ = Layout_Of(std::move(columns));
  return true;
}

// Resolves --columns against one input's header line: numbers are taken less one, names are
// matched without regard to case. *layout is written only on success, and with no columns given it
// falls back to the system's leading fields.
bool Converter::Read_Header(std::string_view line, Table_Layout* layout,
                            std::string* error) const {
  Field_Splitter splitter(options_.table.delimiter);
  std::vector<Field> fields;
  if (!splitter.Split(line, &fields, error)) {
    *error = "the header: " + *error;
    return false;
  }
  std::vector<size_t> columns;
  for (const std::string& name : options_.table.columns) {
    long number = 0;
    if (Parse_Integer(name, &number)) {
      columns.push_back(static_cast<size_t>(number - 1));  // at least 1, as Setup checked
      continue;
    }
    // The field count stands for "not found". The loop also tests it, so the first of several
    // fields with the same name wins.
    size_t found = fields.size();
    for (size_t i = 0; i < fields.size() && found == fields.size(); ++i) {
      if (To_Lower(fields[i].value) == To_Lower(name)) found = i;
    }
    if (found == fields.size()) {
      *error = "the header has no field \"" + name + "\"";
      return false;
    }
    columns.push_back(found);
  }
  if (columns.empty()) columns = Leading_Columns(options_.from.system->shape);
  *layout = Layout_Of(std::move(columns));
  return true;
}

// ---- converting blocks of lines ----

void Block_Messages::Clear() {
  entries.clear();
  text.clear();
}

// Messages share one string and each entry keeps offsets into it, because the string may move as
// it grows. The offsets are taken before the text is appended.
void Block_Messages::Add(size_t line, bool failed, std::string_view message) {
  entries.push_back({line, failed, text.size(), text.size() + message.size()});
  text.append(message.data(), message.size());
}

void Block_Messages::Append_To(std::string& out, std::string_view name, size_t first_line) const {
  for (const Entry& entry : entries) {
    out.append(name.data(), name.size());
    out += ':';
    // Room for the 20 digits of the largest 64-bit size_t and the terminator.
    char number[24];
    const int length = std::snprintf(number, sizeof number, "%zu", first_line + entry.line);
    out.append(number, static_cast<size_t>(length));
    out += entry.failed ? ": error: " : ": warning: ";
    out.append(text, entry.begin, entry.end - entry.begin);
    out += '\n';
  }
}

// The splitter takes its delimiter here, so the converter must have been set up before this object
// is constructed.
Block_Converter::Block_Converter(const Converter& converter)
    : converter_(converter), splitter_(converter.options_.table.delimiter) {}

// Empties the per-block lists. The point arrays are left at their size and simply overwritten from
// index 0, which spares later blocks the allocation.
void Block_Converter::Begin_Block() {
  points_ = 0;
  items_.clear();
  read_messages_.clear();
  fields_of_block_.clear();
}

// Appends one output line per input line, so line numbers agree between the two, and returns the
// number of lines for the caller's count. Messages carry the line's index within the block, from
// 0.
size_t Block_Converter::Convert_Block(const Input_Block& block, const Table_Layout& layout,
                                      bool input_begins, std::string& out,
                                      Block_Messages& messages, Run_Counts& counts) {
  // Such a block stands for a single line whose text is not converted: it yields one mark, counts
  // as one failed point and returns 1.
  if (block.overlong) {
    out += FAILED_MARK;
    out += '\n';
    ++counts.points;
    ++counts.failed;
    messages.Add(0, true, Overlong_Line_Message(block.carriage_returns));
    return 1;
  }
  Begin_Block();
  const std::string_view lines = block.lines;
  // A final newline does not produce an extra empty line: for "a\nb\n" start goes 0, 2, 4 and
  // stops at the size. Without the final newline it ends one past the size, which stops the loop
  // as well.
  for (size_t start = 0; start < lines.size();) {
    size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) end = lines.size();
    std::string_view line = lines.substr(start, end - start);
    // Takes off the carriage return of a CR LF ending; output lines end in a line feed alone.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A header can only be the first line of an input's first block; the first line of a later
    // block is data.
    const bool header = input_begins && start == 0 && converter_.Reads_Header();
    Read_Line(line, header, layout);
    start = end + 1;
  }
  // Runs after all lines are read, so the engine gets the block's points in as few calls as
  // possible. The items keep their line order, which the next loop relies on.
  Convert_Points();
  for (size_t line = 0; line < items_.size(); ++line) {
    const Line_Item& item = items_[line];
    message_.clear();
    const Line_Result result = Write_Line(item, layout, out, message_);
    out += '\n';
    if (item.kind == Line_Kind::Header) {
      // Checked before the input's first block was converted.
      if (!message_.empty()) messages.Add(line, true, message_);
    } else if (result != Line_Result::Passed) {
      // Counts lines that held or should have held a point; blank lines, comments and the header
      // are left out. A warned point is counted here but not as failed.
      ++counts.points;
      if (result == Line_Result::Failed) ++counts.failed;
      if (result != Line_Result::Converted) {
        messages.Add(line, result == Line_Result::Failed, message_);
      }
    }
  }
  return items_.size();
}

// Takes a single line through the same three passes, so it converts as it would in a block. The
// result gets no line feed, the line is not treated as a header, and both out and message are
// appended to, not cleared.
Line_Result Block_Converter::Convert_Line(std::string_view line, const Table_Layout& layout,
                                          std::string& out, std::string& message) {
  Begin_Block();
  Read_Line(line, false, layout);
  Convert_Points();
  return Write_Line(items_.front(), layout, out, message);
}

// Adds exactly one item whatever the line holds, so item index and line index agree. The item
// starts as Unread, and the early returns for unreadable lines leave it so; it becomes a Point
// only after Read_Point has succeeded.
void Block_Converter::Read_Line(std::string_view line, bool header, const Table_Layout& layout) {
  Line_Item& item = items_.emplace_back();
  item.text = line;
  item.kind = Line_Kind::Unread;
  item.message_begin = item.message_end = static_cast<uint32_t>(read_messages_.size());
  if (header) {
    item.kind = Line_Kind::Header;
    if (splitter_.Split(line, &fields_, &split_error_)) {
      Keep_Fields(item);
    } else {
      read_messages_ += "the header: ";
      read_messages_ += split_error_;
      End_Message(item);
    }
    return;
  }
  // A carriage return followed only by blanks does no harm. One with text after it, as in "1 2\r3
  // 4", suggests several lines run together, and the line is refused rather than read as one
  // point.
  const size_t carriage_return = line.find('\r');
  if (carriage_return != std::string_view::npos &&
      line.find_first_not_of(" \t\r", carriage_return) != std::string_view::npos) {
    read_messages_ += "a carriage return inside the line: ";
    read_messages_ += CARRIAGE_RETURN_HINT;
    End_Message(item);
    return;
  }
  size_t first = 0;
  while (first < line.size() && (line[first] == ' ' || line[first] == '\t' || line[first] == '\r')) {
    ++first;
  }
  // Blank lines and lines starting with # are copied unchanged and are not counted as points.
  if (first == line.size() || line[first] == '#') {
    item.kind = Line_Kind::Passed;
    return;
  }
  if (converter_.options_.table.enabled) {
    Read_Record(item, layout);
    return;
  }
  std::string_view tokens[MAX_TOKENS];
  const size_t count = Split_Tokens(line, tokens, MAX_TOKENS);
  size_t used = 0;
  if (!Read_Point(tokens, count, true, &used)) {
    // Read_Point leaves a reason of its own for some failures, such as a latitude out of range.
    // The general message is added only when read_messages_ has not grown.
    if (read_messages_.size() == item.message_begin) Unreadable_Point_Message(line);
    End_Message(item);
    return;
  }
  // What follows the point goes through as it was, from the separator on.
  const std::string_view last = tokens[used - 1];
  // Tokens are views into the line, so the pointer difference is the offset just after the last
  // one used. In "48.5 2.25 Paris" two tokens are used, rest is 9, and " Paris" follows the
  // result.
  item.rest = static_cast<uint32_t>(last.data() + last.size() - line.data());
  item.kind = Line_Kind::Point;
  // Add_Point raises points_, so the index has to be noted before the call.
  item.point = static_cast<uint32_t>(points_);
  Add_Point();
}

// Stores the raw form of the fields in one list shared by the block, and the item remembers its
// range. Raw text is what lets Write_Record return untouched fields as they came, quotes included.
void Block_Converter::Keep_Fields(Line_Item& item) {
  item.fields_begin = static_cast<uint32_t>(fields_of_block_.size());
  for (const Field& field : fields_) fields_of_block_.push_back(field.raw);
  item.fields_end = static_cast<uint32_t>(fields_of_block_.size());
}

void Block_Converter::Read_Record(Line_Item& item, const Table_Layout& layout) {
  const std::string_view line = item.text;
  // A record that cannot be split stays Unread, so its output is the failure mark alone.
  if (!splitter_.Split(line, &fields_, &split_error_)) {
    read_messages_ += split_error_;
    read_messages_ += ": ";
    read_messages_ += Quoted_Line(line);
    End_Message(item);
    return;
  }
  // Kept before the point is read, so that a record with a bad point can still be written with its
  // other fields and marks in place of the results.
  Keep_Fields(item);
  item.kind = Line_Kind::Unread_Record;
  // The point's fields, each split as a line is, in reading order.
  std::string_view tokens[MAX_TOKENS];
  size_t count = 0;
  // Columns are read in the order given, not in field order: {3, 1} reads the fourth field first.
  // One field may hold several tokens, so a column with "48.5 2.25" can supply a whole point.
  for (const size_t column : layout.columns) {
    if (column >= fields_.size()) {
      read_messages_ += "no field " + std::to_string(column + 1) + " in " + Quoted_Line(line);
      End_Message(item);
      return;
    }
    // More tokens than any point has fail it below.
    count = count < MAX_TOKENS
                ? count + Split_Tokens(fields_[column].value, tokens + count, MAX_TOKENS - count)
                : MAX_TOKENS + 1;
  }
  size_t used = 0;
  // With allow_rest false, every token of the chosen fields has to belong to the point.
  if (!Read_Point(tokens, count, false, &used)) {
    if (read_messages_.size() == item.message_begin) Unreadable_Point_Message(line);
    End_Message(item);
    return;
  }
  item.kind = Line_Kind::Point;
  item.point = static_cast<uint32_t>(points_);
  Add_Point();
}

void Block_Converter::Unreadable_Point_Message(std::string_view line) {
  read_messages_ += "cannot read a point of ";
  read_messages_ += System_Name(*converter_.options_.from.system);
  read_messages_ += " from ";
  read_messages_ += Quoted_Line(line);
}

// Parses one point into record_, with its height in point_height_ for projected systems, ready for
// Add_Point. *used receives the number of tokens taken. On false, the reason is either already in
// read_messages_ or left for the caller to give. allow_rest is true for plain lines, where text
// may follow the point, and false for records.
bool Block_Converter::Read_Point(const std::string_view* tokens, size_t count, bool allow_rest,
                                 size_t* used) {
  const Convert_Options& options = converter_.options_;
  const System_Info& system = *options.from.system;
  point_has_height_ = false;
  // The form fits `wanted` tokens when there are that many (or more, where
  // text may follow the point); a projected form takes one more, its height.
  const bool height_follows = converter_.reads_height_;
  // For UTM written as "31N 448251 5411932", fits(3) accepts three or more tokens on a plain line,
  // but exactly three, or four with the height, in a record.
  auto fits = [&](size_t wanted) {
    return allow_rest ? count >= wanted
                      : count == wanted || (height_follows && count == wanted + 1);
  };
  double numbers[3] = {0.0, 0.0, 0.0};
  // Reads consecutive tokens into numbers and sets *used just past them. The callers test fits or
  // count first, which keeps the index within the tokens.
  auto numbers_from = [&](size_t first, size_t how_many) {
    for (size_t i = 0; i < how_many; ++i) {
      if (!Parse_Number(tokens[first + i], &numbers[i])) return false;
    }
    *used = first + how_many;
    return true;
  };
  // After projected coordinates, a number is the height; where text may
  // follow, anything else begins the text.
  auto height_after = [&] {
    if (height_follows && *used < count && Parse_Number(tokens[*used], &point_height_)) {
      point_has_height_ = true;
      ++*used;
    }
    // In a record a token left over here, such as a word after the northing, fails the point.
    return allow_rest || *used == count;
  };
  switch (system.shape) {
    case Coordinate_Shape::Geodetic: {
      if (count < 2 || (!allow_rest && count > 3)) break;
      double first = 0.0, second = 0.0;
      Axis first_axis = Axis::Any, second_axis = Axis::Any;
      if (!Parse_Angle(tokens[0], &first, &first_axis) ||
          !Parse_Angle(tokens[1], &second, &second_axis)) {
        break;
      }
      // Hemisphere letters, where given, say which value is which.
      bool lon_first = options.lon_first;
      if (first_axis == Axis::Longitude || second_axis == Axis::Latitude) lon_first = true;
      if (first_axis == Axis::Latitude || second_axis == Axis::Longitude) lon_first = false;
      // Two letters of the same axis, as in "48N 49N", contradict each other, so the text is no
      // point.
      if (first_axis != Axis::Any && first_axis == second_axis) break;
      const double latitude = lon_first ? second : first;
      const double longitude = lon_first ? first : second;
      // A geodetic input side has no range check of its own (geodetic to
      // geodetic on one datum passes the point through), so the reader
      // refuses what no conversion accepts, in the engine's words.
      const bool bad_latitude = !(latitude >= -90.0 && latitude <= 90.0);
      // Both tests are written as "not within range" so that NaN, which fails every comparison, is
      // refused too. The upper limit of 360 admits longitudes counted from 0 as well as from -180.
      const bool bad_longitude = !(longitude >= -180.0 && longitude <= 360.0);
      if (bad_latitude || bad_longitude) {
        read_messages_ += "Input Geodetic Coordinates:";
        if (bad_latitude) read_messages_ += " Latitude out of range";
        if (bad_latitude && bad_longitude) read_messages_ += ';';
        if (bad_longitude) read_messages_ += " Longitude out of range";
        return false;
      }
      // A third token is the height when it is a number; where text may
      // follow, anything else begins the text.
      double height = 0.0;
      *used = 2;
      if (count >= 3) {
        if (Parse_Number(tokens[2], &height)) {
          *used = 3;
        } else if (!allow_rest) {
          break;
        }
      }
      // The record holds longitude first and in radians, whatever the order of the text; 45
      // degrees becomes about 0.7854.
      record_.values[0] = longitude * DEG_TO_RAD;
      record_.values[1] = latitude * DEG_TO_RAD;
      record_.values[2] = *used == 3 ? height : 0.0;
      // The number is stored either way; this flag decides whether the point is converted and
      // written as one with a height.
      point_has_height_ = *used == 3 && converter_.geodetic_heights_;
      return true;
    }
    case Coordinate_Shape::Cartesian:
      if (!(allow_rest ? count >= 3 : count == 3) || !numbers_from(0, 3)) break;
      std::memcpy(record_.values, numbers, sizeof numbers);
      // The third coordinate fixes the height, so a projected result can be given one.
      point_has_height_ = true;
      return true;
    case Coordinate_Shape::Grid:
      // The order matters: the token count is checked before the numbers are read, and
      // height_after continues from the *used that numbers_from has set.
      if (!fits(2) || !numbers_from(0, 2) || !height_after()) break;
      record_.values[0] = numbers[0];
      record_.values[1] = numbers[1];
      return true;
    case Coordinate_Shape::UTM: {
      UTM_Coordinates utm{};
      size_t first_number = 0;
      // The spelling "31 N" is tried first. With "31N 448251 5411932 35" there are four tokens
      // too, but "31N" is no integer, so the attempt fails and the joined form below splits off
      // the last letter.
      if (fits(4) && Read_Zone_And_Hemisphere(tokens[0], tokens[1], &utm.Zone, &utm.Hemisphere)) {
        first_number = 2;
      } else if (fits(3) && tokens[0].size() >= 2 &&
                 Read_Zone_And_Hemisphere(tokens[0].substr(0, tokens[0].size() - 1),
                                          tokens[0].substr(tokens[0].size() - 1), &utm.Zone,
                                          &utm.Hemisphere)) {
        first_number = 1;
      } else {
        break;
      }
      if (!numbers_from(first_number, 2) || !height_after()) break;
      utm.Easting = numbers[0];
      utm.Northing = numbers[1];
      // record_ is plain storage for any system's record, so the struct is copied in by bytes;
      // Write_Point copies it out the same way.
      std::memcpy(record_.bytes, &utm, sizeof utm);
      return true;
    }
    case Coordinate_Shape::UPS: {
      if (!fits(3) || tokens[0].size() != 1 || !numbers_from(1, 2) || !height_after()) break;
      const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(tokens[0][0])));
      if (h != 'N' && h != 'S') break;
      UPS_Coordinates ups{numbers[0], numbers[1], h};
      std::memcpy(record_.bytes, &ups, sizeof ups);
      return true;
    }
    case Coordinate_Shape::Text: {
      // MGRS and GEOREF strings are read without their spaces; a British
      // National Grid reference keeps its one space between letters and
      // digits. All tokens belong to the string.
      if (count == 0 || count > MAX_TOKENS) break;
      const bool spaced = system.type == BNG;
      // For BNG the count - 1 joining spaces are part of the string: "TQ 30 80" needs 2 + 6 = 8
      // characters. For the others "31U DQ 48 11" closes up to the 9 characters "31UDQ4811".
      size_t length = spaced ? count - 1 : 0;
      for (size_t i = 0; i < count; ++i) length += tokens[i].size();
      if (length > MAX_STRING) break;
      // Clears the tail of a longer string read before and supplies the terminating zero, for
      // which MAX_STRING leaves room.
      std::memset(record_.bytes, 0, sizeof record_.bytes);
      char* at = record_.bytes;
      for (size_t i = 0; i < count; ++i) {
        if (i > 0 && spaced) *at++ = ' ';
        std::memcpy(at, tokens[i].data(), tokens[i].size());
        at += tokens[i].size();
      }
      *used = count;
      return true;
    }
  }
  return false;  // not a point at all: the caller says so, with the line
}

// Packs record_ and what goes with it into the arrays at the next index. The arrays grow together,
// so the size of input_ alone tells whether there is room; optional ones are resized only when the
// conversion uses them. Starting empty, the capacity goes 64, 160, 304.
void Block_Converter::Add_Point() {
  const size_t point = points_++;
  const size_t in_size = converter_.input_size_;
  if (input_.size() < points_ * in_size) {
    // Grown by half again at least, so that a block's points are placed
    // with few allocations, and none once the largest block has been seen.
    const size_t capacity = std::max<size_t>(points_, return_codes_.size() * 3 / 2 + 64);
    input_.resize(capacity * in_size);
    output_.resize(capacity * converter_.output_size_);
    input_status_.resize(capacity);
    output_status_.resize(capacity);
    return_codes_.resize(capacity);
    if (converter_.accuracy_) accuracy_.resize(capacity);
    if (converter_.Heights_Travel()) has_height_.resize(capacity);
    if (converter_.reads_height_) input_heights_.resize(capacity);
    if (converter_.writes_height_) output_heights_.resize(capacity);
  }
  std::memcpy(input_.data() + point * in_size, record_.bytes, in_size);
  if (converter_.accuracy_) {
    const Convert_Options& options = converter_.options_;
    accuracy_[point] = {options.ce90, options.le90, options.se90};
  }
  if (converter_.Heights_Travel()) has_height_[point] = point_has_height_;
  // Stored even for a point without a height, when it is a value left from an earlier one. That
  // does not reach the engine, because runs of such points are converted without height arrays.
  if (converter_.reads_height_) input_heights_[point] = point_height_;
}

void Block_Converter::Convert_Points() {
  if (points_ == 0) return;
  // No transform means that Setup kept a refusal of the parameters. Each point gets that code and
  // status, and Write_Converted reports them like any other result.
  if (!converter_.transform_) {
    std::fill_n(return_codes_.begin(), points_, converter_.refused_code_);
    std::fill_n(input_status_.begin(), points_, converter_.refused_status_[Input]);
    std::fill_n(output_status_.begin(), points_, converter_.refused_status_[Output]);
    return;
  }
  if (!converter_.Heights_Travel()) {
    Convert_Run(0, points_, false);
    return;
  }
  // A point without a height converts as it always has, with no height
  // beside its records: given one, a datum shift would take it into
  // account.
  size_t first = 0;
  // Goes one step past the last point to close the final run; the end is tested first, so
  // has_height_ is not read there. Flags 1 1 0 1 give the runs (0, 2), (2, 1) and (3, 1).
  for (size_t point = 1; point <= points_; ++point) {
    if (point == points_ || has_height_[point] != has_height_[first]) {
      Convert_Run(first, point - first, has_height_[first] != 0);
      first = point;
    }
  }
}

// Converts count neighbouring points starting at first. Record arrays are offset in bytes, by
// first times the record size, and the others by element. Height pointers not set here stay null
// from the initialiser, which is how a run goes without heights.
void Block_Converter::Convert_Run(size_t first, size_t count, bool with_heights) {
  graticule_arrays arrays{};
  arrays.count = count;
  arrays.input = input_.data() + first * converter_.input_size_;
  arrays.output = output_.data() + first * converter_.output_size_;
  arrays.input_status = input_status_.data() + first;
  arrays.output_status = output_status_.data() + first;
  arrays.return_codes = return_codes_.data() + first;
  arrays.accuracy = converter_.accuracy_ ? accuracy_.data() + first : nullptr;
  if (with_heights && converter_.reads_height_) arrays.input_heights = input_heights_.data() + first;
  if (with_heights && converter_.writes_height_) {
    arrays.output_heights = output_heights_.data() + first;
  }
  graticule_convert(converter_.transform_, &arrays);
}

Line_Result Block_Converter::Write_Line(const Line_Item& item, const Table_Layout& layout,
                                        std::string& out, std::string& message) {
  const std::string_view read_message(read_messages_.data() + item.message_begin,
                                      item.message_end - item.message_begin);
  message.append(read_message.data(), read_message.size());
  switch (item.kind) {
    case Line_Kind::Passed:
      out.append(item.text.data(), item.text.size());
      return Line_Result::Passed;
    case Line_Kind::Header: {
      // Nothing is written for a header that could not be split; the message already appended
      // tells the caller.
      if (!read_message.empty()) return Line_Result::Passed;
      // The results' names stand in the header as the results in the records.
      const std::vector<std::string>& names = converter_.result_names_;
      // Joins the names in the form Write_Point gives the values, one space apart with their ends
      // noted, so Write_Record handles both alike. It cuts at the ends and not at spaces, so a
      // name containing a space stays whole.
      values_.clear();
      for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) values_ += ' ';
        values_ += names[i];
        value_ends_[i] = values_.size();
      }
      Write_Record(item, layout, out, values_, false);
      return Line_Result::Passed;
    }
    case Line_Kind::Unread:
      out += FAILED_MARK;
      return Line_Result::Failed;
    case Line_Kind::Unread_Record:
      // With failed set, Write_Record does not look at the values, so an empty view is enough.
      Write_Record(item, layout, out, {}, true);
      return Line_Result::Failed;
    case Line_Kind::Point:
      break;
  }
  if (converter_.options_.table.enabled) {
    // The values go through a scratch string, because Write_Record has to place each of them in a
    // field of its own.
    values_.clear();
    const Line_Result result = Write_Converted(item.point, values_, message);
    Write_Record(item, layout, out, values_, result == Line_Result::Failed);
    return result;
  }
  const Line_Result result = Write_Converted(item.point, out, message);
  const std::string_view rest = item.text.substr(item.rest);
  // The rest of the line is dropped after a failure, and also when it holds nothing but
  // separators, so no trailing blanks or commas are written.
  if (result != Line_Result::Failed &&
      rest.find_first_not_of(" \t,\r") != std::string_view::npos) {
    out.append(rest.data(), rest.size());
  }
  return result;
}

// Appends either the converted values or the failure mark to out, and the explanation, if any, to
// message. Errors take precedence over warnings; a warned point still gets its values.
Line_Result Block_Converter::Write_Converted(size_t point, std::string& out,
                                             std::string& message) {
  const uint32_t code = return_codes_[point];
  const Coordinate_Type input_type = converter_.options_.from.system->type;
  const Coordinate_Type output_type = converter_.options_.to.system->type;
  if (code & ERRORS) {
    out += FAILED_MARK;
    // When the input side failed, only its status is explained; the output side's is used when the
    // error is there alone.
    if (code & GRATICULE_RC_INPUT_ERROR) {
      Append_Status_Text(message, input_type, Input, input_status_[point]);
    } else {
      Append_Status_Text(message, output_type, Output, output_status_[point]);
    }
    // Errors of the datum or geoid module come with the return code alone.
    const uint32_t module_bits = code & ~(ERRORS | WARNINGS);
    if (module_bits) {
      if (!message.empty()) message += "; ";
      Append_Return_Code_Text(message, module_bits);
    }
    return Line_Result::Failed;
  }
  Write_Point(point, out);
  if (code & WARNINGS) {
    if (code & GRATICULE_RC_INPUT_WARNING) {
      Append_Status_Text(message, input_type, Input, input_status_[point]);
    }
    if (code & GRATICULE_RC_OUTPUT_WARNING) {
      if (!message.empty()) message += "; ";
      Append_Status_Text(message, output_type, Output, output_status_[point]);
    }
    return Line_Result::Warned;
  }
  return Line_Result::Converted;
}

// Formats one converted point and notes in value_ends_ where each value stops, which Write_Record
// needs to cut the line into fields. Only points that were converted without error may be passed,
// since the output record is read as it stands.
void Block_Converter::Write_Point(size_t point, std::string& out) {
  const Convert_Options& options = converter_.options_;
  const int decimals = converter_.decimals_;
  const int angle_decimals = converter_.angle_decimals_;
  Coordinate_Record record{};
  std::memcpy(record.bytes, output_.data() + point * converter_.output_size_,
              converter_.output_size_);
  // The line is written into a buffer with room for its longest form (two
  // angles or a zone and two numbers, a height and three accuracies) and
  // appended once.
  char text[2 * DMS_TEXT_MAX + 4 * (FIXED_TEXT_MAX + 1) + GRATICULE_STRING_SIZE + 8];
  char* at = text;
  value_count_ = 0;
  // Ends a value; values are separated by one space.
  auto next_value = [&] {
    // The end is noted before the space is written, so it excludes the separator and the next
    // value starts at end + 1.
    value_ends_[value_count_++] = static_cast<size_t>(at - text);
    *at++ = ' ';
  };
  auto number = [&](double value) { at = Write_Fixed(at, value, decimals); };
  switch (options.to.system->shape) {
    case Coordinate_Shape::Geodetic: {
      const double longitude = record.values[0] * RAD_TO_DEG;
      const double latitude = record.values[1] * RAD_TO_DEG;
      auto angle = [&](double degrees, bool is_latitude) {
        if (options.dms) {
          at = Write_DMS(at, degrees, is_latitude, angle_decimals);
        } else {
          at = Write_Fixed(at, degrees, angle_decimals);
        }
      };
      if (options.lon_first) {
        angle(longitude, false);
        next_value();
        angle(latitude, true);
      } else {
        angle(latitude, true);
        next_value();
        angle(longitude, false);
      }
      next_value();
      number(record.values[2]);
      break;
    }
    case Coordinate_Shape::Cartesian:
      number(record.values[0]);
      next_value();
      number(record.values[1]);
      next_value();
      number(record.values[2]);
      break;
    case Coordinate_Shape::Grid:
      number(record.values[0]);
      next_value();
      number(record.values[1]);
      break;
    case Coordinate_Shape::UTM: {
      UTM_Coordinates utm;
      std::memcpy(&utm, record.bytes, sizeof utm);
      // Zones below 10 get no leading zero: 5 with N is written "5N", while 31 gives '3' here and
      // '1' below. Read_Point reads both forms back.
      if (utm.Zone >= 10) *at++ = static_cast<char>('0' + utm.Zone / 10);
      *at++ = static_cast<char>('0' + utm.Zone % 10);
      *at++ = utm.Hemisphere;
      next_value();
      number(utm.Easting);
      next_value();
      number(utm.Northing);
      break;
    }
    case Coordinate_Shape::UPS: {
      UPS_Coordinates ups;
      std::memcpy(&ups, record.bytes, sizeof ups);
      *at++ = ups.Hemisphere;
      next_value();
      number(ups.Easting);
      next_value();
      number(ups.Northing);
      break;
    }
    case Coordinate_Shape::Text: {
      // Stops at the terminator, or at MAX_STRING characters if there is none before that.
      const size_t length = strnlen(record.bytes, MAX_STRING);
      std::memcpy(at, record.bytes, length);
      at += length;
      break;
    }
  }
  // A table with a height field leaves it empty for a point without one.
  const bool has_height = converter_.writes_height_ && has_height_[point];
  // In a table the column's existence decides, not the point. Without a height, two ends are noted
  // with nothing between: for "448251.000 5411932.000 " they are 10, 22 and 23, so the third value
  // runs from 23 to 23 and becomes an empty field.
  if (options.table.enabled ? converter_.table_height_ : has_height) {
    next_value();
    if (has_height) number(output_heights_[point]);
  }
  if (options.show_accuracy) {
    const graticule_accuracy& accuracy = accuracy_[point];
    // Two decimals whatever precision was asked for.
    for (double value : {accuracy.ce90, accuracy.le90, accuracy.se90}) {
      next_value();
      at = Write_Fixed(at, value, 2);
    }
  }
  // Closes the last value without next_value, so no space trails the line.
  value_ends_[value_count_++] = static_cast<size_t>(at - text);
  out.append(text, static_cast<size_t>(at - text));
}

// Rebuilds a record with the results in place. From "a,48,2,b" with columns {1, 2}, field 0 is
// copied, the results are written at field 1, field 2 is skipped and field 3 copied. With append
// set, all four are copied and the results follow.
void Block_Converter::Write_Record(const Line_Item& item, const Table_Layout& layout,
                                   std::string& out, std::string_view values, bool failed) {
  const Delimiter delimiter = converter_.options_.table.delimiter;
  const bool append = converter_.options_.table.append;
  const std::vector<std::string>& names = converter_.result_names_;
  const char separator = Delimiter_Char(delimiter);
  bool first = true;
  // Puts the separator before every field but the first. Raw text is written as it is, while other
  // text goes through Append_Field, which is told the delimiter.
  auto field = [&](std::string_view text, bool raw) {
    if (!first) out += separator;
    first = false;
    if (raw) {
      out.append(text.data(), text.size());
    } else {
      Append_Field(out, text, delimiter);
    }
  };
  auto results = [&] {
    size_t start = 0;
    // One field per result name, with marks in a failed record too, so rows keep the same number
    // of results as the header.
    for (size_t i = 0; i < names.size(); ++i) {
      if (failed) {
        field(FAILED_MARK, true);
        continue;
      }
      field(values.substr(start, value_ends_[i] - start), false);
      start = value_ends_[i] + 1;
    }
  };
  const size_t field_count = item.fields_end - item.fields_begin;
  const std::vector<size_t>& columns = layout.columns;
  for (size_t i = 0; i < field_count; ++i) {
    const bool of_point = std::find(columns.begin(), columns.end(), i) != columns.end();
    if (!append && of_point) {
      // The results go in once, at the leftmost field of the point; the point's other fields are
      // left out.
      if (i == layout.first_column) results();
      continue;
    }
    field(fields_of_block_[item.fields_begin + i], true);
  }
  // A record too short to reach first_column has not met its place for the results in the loop, so
  // they are added at the end.
  if (append || layout.first_column >= field_count) results();
}

}  // namespace graticule::cli
