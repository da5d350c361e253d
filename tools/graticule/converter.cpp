#include "graticule/converter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graticule/line_blocks.h"
#include "graticule/text.h"

namespace graticule::cli {

namespace {

constexpr int32_t STATE = File;
constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;
constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;
constexpr uint32_t ERRORS = GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR;
constexpr uint32_t WARNINGS = GRATICULE_RC_INPUT_WARNING | GRATICULE_RC_OUTPUT_WARNING;
constexpr size_t MAX_TOKENS = 8;

double* Field_Double(Param_Record& record, const Param_Field& field) {
  return reinterpret_cast<double*>(record.bytes + field.offset);
}
int32_t* Field_Integer(Param_Record& record, const Param_Field& field) {
  return reinterpret_cast<int32_t*>(record.bytes + field.offset);
}

bool Setup_Side(int32_t direction, const Side_Options& side, std::string* error) {
  const System_Info& system = *side.system;
  if (Set_Coordinate_System(STATE, direction, system.type) != 0) {
    *error = "cannot select " + System_Name(system);
    return false;
  }
  int32_t datum = 0;
  if (Get_Datum_Index(side.datum.c_str(), &datum) != 0) {
    *error = "unknown datum \"" + side.datum + "\" (see: graticule list datums)";
    return false;
  }
  Set_Datum(STATE, direction, datum);
  if (side.params.empty()) return true;
  if (system.param_count == 0) {
    *error = System_Name(system) + " takes no parameters";
    return false;
  }
  Param_Record record{};
  system.get_params(STATE, direction, &record);
  for (const auto& [name, value] : side.params) {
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
  system.set_params(STATE, direction, &record);
  return true;
}

bool Read_Zone_And_Hemisphere(std::string_view zone_text, std::string_view hemisphere_text,
                              int32_t* zone, char* hemisphere) {
  long value = 0;
  if (!Parse_Integer(zone_text, &value) || value < 0 || value > 60) return false;
  if (hemisphere_text.size() != 1) return false;
  const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(hemisphere_text[0])));
  if (h != 'N' && h != 'S') return false;
  *zone = static_cast<int32_t>(value);
  *hemisphere = h;
  return true;
}

void Append_Lines_Joined(std::string& out, const char* text) {
  // "Heading\n\nmessage\nmessage\n" becomes "Heading message; message".
  std::string_view rest(text);
  bool first_message = true;
  size_t line_number = 0;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (line_number == 0) {
      out.append(line.data(), line.size());
    } else if (!line.empty()) {
      out += first_message ? " " : "; ";
      out.append(line.data(), line.size());
      first_message = false;
    }
    ++line_number;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

// The fields a record's point takes when --columns names none: as many of
// the first as the system's shortest form has.
std::vector<size_t> Leading_Columns(Coordinate_Shape shape) {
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

// The names of the values Write_Point writes for a system.
std::vector<std::string> Result_Names(const System_Info& system, bool lon_first) {
  switch (system.shape) {
    case Coordinate_Shape::Geodetic:
      if (lon_first) return {"lon", "lat", "height"};
      return {"lat", "lon", "height"};
    case Coordinate_Shape::Cartesian: return {"x", "y", "z"};
    case Coordinate_Shape::Grid: return {"easting", "northing"};
    case Coordinate_Shape::UTM: return {"zone", "easting", "northing"};
    case Coordinate_Shape::UPS: return {"hemisphere", "easting", "northing"};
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

std::string Quoted_Line(std::string_view line) {
  constexpr size_t SHOWN = 100;
  std::string quoted = "\"";
  for (const char c : line.substr(0, SHOWN)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static const char HEX[] = "0123456789ABCDEF";
      quoted += "\\x";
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

bool Set_Param_Field(Param_Record& record, const Param_Field& field, const std::string& value) {
  switch (field.kind) {
    case Param_Kind::Angle: {
      double degrees = 0.0;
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
      if (!Parse_Integer(value, &number) || number < -1000000 || number > 1000000) return false;
      *Field_Integer(record, field) = static_cast<int32_t>(number);
      return true;
    }
    case Param_Kind::Height: {
      const std::string lower = To_Lower(value);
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

std::string Status_Text(int32_t direction) {
  char text[GRATICULE_STATUS_STRING_SIZE(1)];
  std::string out;
  if (Get_Conversion_Status_String(STATE, direction, "\n", text) == 0) {
    Append_Lines_Joined(out, text);
  }
  return out;
}

std::string Return_Code_Text(uint32_t return_code) {
  char text[GRATICULE_RETURN_CODE_STRING_SIZE(2)];
  Get_Return_Code_String(return_code, "; ", text);
  std::string out(text);
  if (out.size() >= 2) out.resize(out.size() - 2);
  return out;
}

bool Converter::Setup(const Convert_Options& options, std::string* error) {
  options_ = options;
  if (!Setup_Side(Input, options.from, error) || !Setup_Side(Output, options.to, error)) {
    return false;
  }
  const Coordinate_Shape output = options.to.system->shape;
  if (output == Coordinate_Shape::Text) {
    const int precision = options.precision < 0 ? 5 : options.precision;
    if (precision > 5) {
      *error = "--precision for " + System_Name(*options.to.system) + " is 0 to 5";
      return false;
    }
    Set_Precision(precision);
  } else if (options.precision >= 0) {
    if (options.precision > 12) {
      *error = "--precision is at most 12 decimals";
      return false;
    }
    decimals_ = options.precision;
    angle_decimals_ = options.precision;
  } else if (options.dms) {
    angle_decimals_ = 4;
  }
  return Setup_Table(error);
}

bool Converter::Setup_Table(std::string* error) {
  const Table_Options& table = options_.table;
  if (!table.enabled) return true;
  splitter_ = Field_Splitter(table.delimiter);
  result_names_ = Result_Names(*options_.to.system, options_.lon_first);
  if (options_.show_accuracy) result_names_.insert(result_names_.end(), {"ce90", "le90", "se90"});
  if (table.columns.size() > 4) {
    *error = "--columns takes at most 4 fields";
    return false;
  }
  columns_ = Leading_Columns(options_.from.system->shape);
  if (table.columns.empty()) return true;
  columns_.clear();
  for (const std::string& column : table.columns) {
    long number = 0;
    if (Parse_Integer(column, &number)) {
      if (number < 1 || number > 1000000) {
        *error = "--columns numbers fields from 1";
        return false;
      }
      columns_.push_back(static_cast<size_t>(number - 1));
    } else if (!table.header) {
      *error = "--columns names fields of a header: add --header, or give field numbers";
      return false;
    }
  }
  return true;
}

bool Converter::Read_Point(const std::string_view* tokens, size_t count, bool allow_rest,
                           size_t* used, std::string& message) {
  const System_Info& system = *options_.from.system;
  // The form fits `wanted` tokens when there are that many (or more, where
  // text may follow the point).
  auto fits = [&](size_t wanted) { return allow_rest ? count >= wanted : count == wanted; };
  double numbers[3] = {0.0, 0.0, 0.0};
  auto numbers_from = [&](size_t first, size_t how_many) {
    for (size_t i = 0; i < how_many; ++i) {
      if (!Parse_Number(tokens[first + i], &numbers[i])) return false;
    }
    *used = first + how_many;
    return true;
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
      bool lon_first = options_.lon_first;
      if (first_axis == Axis::Longitude || second_axis == Axis::Latitude) lon_first = true;
      if (first_axis == Axis::Latitude || second_axis == Axis::Longitude) lon_first = false;
      if (first_axis != Axis::Any && first_axis == second_axis) break;
      const double latitude = lon_first ? second : first;
      const double longitude = lon_first ? first : second;
      // A geodetic input side has no range check of its own (geodetic to
      // geodetic on one datum passes the point through), so the reader
      // refuses what no conversion accepts, in the engine's words.
      const bool bad_latitude = !(latitude >= -90.0 && latitude <= 90.0);
      const bool bad_longitude = !(longitude >= -180.0 && longitude <= 360.0);
      if (bad_latitude || bad_longitude) {
        std::string status = "Input Geodetic Coordinates:\n\n";
        if (bad_latitude) status += "Latitude out of range\n";
        if (bad_longitude) status += "Longitude out of range\n";
        message.clear();
        Append_Lines_Joined(message, status.c_str());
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
      input_.values[0] = longitude * DEG_TO_RAD;
      input_.values[1] = latitude * DEG_TO_RAD;
      input_.values[2] = *used == 3 ? height : 0.0;
      return true;
    }
    case Coordinate_Shape::Cartesian:
      if (!fits(3) || !numbers_from(0, 3)) break;
      std::memcpy(input_.values, numbers, sizeof numbers);
      return true;
    case Coordinate_Shape::Grid:
      if (!fits(2) || !numbers_from(0, 2)) break;
      input_.values[0] = numbers[0];
      input_.values[1] = numbers[1];
      return true;
    case Coordinate_Shape::UTM: {
      UTM_Coordinates utm{};
      size_t first_number = 0;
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
      if (!numbers_from(first_number, 2)) break;
      utm.Easting = numbers[0];
      utm.Northing = numbers[1];
      std::memcpy(input_.bytes, &utm, sizeof utm);
      return true;
    }
    case Coordinate_Shape::UPS: {
      if (!fits(3) || tokens[0].size() != 1 || !numbers_from(1, 2)) break;
      const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(tokens[0][0])));
      if (h != 'N' && h != 'S') break;
      UPS_Coordinates ups{numbers[0], numbers[1], h};
      std::memcpy(input_.bytes, &ups, sizeof ups);
      return true;
    }
    case Coordinate_Shape::Text: {
      // MGRS and GEOREF strings are read without their spaces; a British
      // National Grid reference keeps its one space between letters and
      // digits. All tokens belong to the string.
      std::string text;
      for (size_t i = 0; i < count && i < MAX_TOKENS; ++i) {
        if (i > 0 && system.type == BNG) text += ' ';
        text.append(tokens[i].data(), tokens[i].size());
      }
      if (count == 0 || count > MAX_TOKENS || text.size() > 20) break;
      std::memset(input_.bytes, 0, sizeof input_.bytes);
      std::memcpy(input_.bytes, text.data(), text.size());
      *used = count;
      return true;
    }
  }
  message.clear();  // not a point at all: the caller says so, with the line
  return false;
}

void Converter::Write_Point(std::string& out) {
  Coordinate_Record record{};
  const System_Info& system = *options_.to.system;
  system.get_coordinates(STATE, Output, &record);
  // The line is written into a buffer with room for its longest form (two
  // angles, a height and three accuracies) and appended once.
  char text[2 * DMS_TEXT_MAX + 4 * (FIXED_TEXT_MAX + 1) + GRATICULE_STRING_SIZE + 8];
  char* at = text;
  value_count_ = 0;
  // Ends a value; values are separated by one space.
  auto next_value = [&] {
    value_ends_[value_count_++] = static_cast<size_t>(at - text);
    *at++ = ' ';
  };
  auto number = [&](double value) { at = Write_Fixed(at, value, decimals_); };
  switch (system.shape) {
    case Coordinate_Shape::Geodetic: {
      const double longitude = record.values[0] * RAD_TO_DEG;
      const double latitude = record.values[1] * RAD_TO_DEG;
      auto angle = [&](double degrees, bool is_latitude) {
        if (options_.dms) {
          at = Write_DMS(at, degrees, is_latitude, angle_decimals_);
        } else {
          at = Write_Fixed(at, degrees, angle_decimals_);
        }
      };
      if (options_.lon_first) {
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
      const size_t length = strnlen(record.bytes, GRATICULE_STRING_SIZE - 1);
      std::memcpy(at, record.bytes, length);
      at += length;
      break;
    }
  }
  if (options_.show_accuracy) {
    double ce = -1, le = -1, se = -1;
    Get_Conversion_Errors(STATE, &ce, &le, &se);
    for (double value : {ce, le, se}) {
      next_value();
      at = Write_Fixed(at, value, 2);
    }
  }
  value_ends_[value_count_++] = static_cast<size_t>(at - text);
  out.append(text, static_cast<size_t>(at - text));
}

Line_Result Converter::Convert_Line(std::string_view line, std::string& out,
                                    std::string& message) {
  const size_t carriage_return = line.find('\r');
  if (carriage_return != std::string_view::npos &&
      line.find_first_not_of(" \t\r", carriage_return) != std::string_view::npos) {
    out += FAILED_MARK;
    message = "a carriage return inside the line: ";
    message += CARRIAGE_RETURN_HINT;
    return Line_Result::Failed;
  }
  size_t first = 0;
  while (first < line.size() && (line[first] == ' ' || line[first] == '\t' || line[first] == '\r')) {
    ++first;
  }
  if (first == line.size() || line[first] == '#') {
    out.append(line.data(), line.size());
    return Line_Result::Passed;
  }
  if (options_.table.enabled) return Convert_Record(line, out, message);

  std::string_view tokens[MAX_TOKENS];
  const size_t count = Split_Tokens(line, tokens, MAX_TOKENS);
  size_t used = 0;
  if (!Read_Point(tokens, count, true, &used, message)) {
    if (message.empty()) message = Unreadable_Point_Message(line);
    out += FAILED_MARK;
    return Line_Result::Failed;
  }
  const Line_Result result = Convert_Point(out, message);
  // What follows the point goes through as it was, from the separator on.
  const std::string_view last = tokens[used - 1];
  const std::string_view rest =
      line.substr(static_cast<size_t>(last.data() + last.size() - line.data()));
  if (result != Line_Result::Failed &&
      rest.find_first_not_of(" \t,\r") != std::string_view::npos) {
    out.append(rest.data(), rest.size());
  }
  return result;
}

std::string Converter::Unreadable_Point_Message(std::string_view line) const {
  return "cannot read a point of " + System_Name(*options_.from.system) + " from " +
         Quoted_Line(line);
}

Line_Result Converter::Convert_Point(std::string& out, std::string& message) {
  const System_Info& from = *options_.from.system;
  from.set_coordinates(STATE, Input, &input_);
  // Convert replaces the accuracy record with the output's: give every point
  // its own input accuracy.
  Set_Conversion_Errors(STATE, options_.ce90, options_.le90, options_.se90);
  const uint32_t rc = Convert(STATE);
  if (rc & ERRORS) {
    out += FAILED_MARK;
    message = (rc & GRATICULE_RC_INPUT_ERROR) ? Status_Text(Input) : Status_Text(Output);
    // Errors of the datum or geoid module come with the return code alone.
    const uint32_t module_bits = rc & ~(ERRORS | WARNINGS);
    if (module_bits) message += (message.empty() ? "" : "; ") + Return_Code_Text(module_bits);
    return Line_Result::Failed;
  }
  Write_Point(out);
  if (rc & WARNINGS) {
    if (rc & GRATICULE_RC_INPUT_WARNING) message = Status_Text(Input);
    if (rc & GRATICULE_RC_OUTPUT_WARNING) {
      message += (message.empty() ? "" : "; ") + Status_Text(Output);
    }
    return Line_Result::Warned;
  }
  return Line_Result::Converted;
}

Line_Result Converter::Convert_Record(std::string_view line, std::string& out,
                                      std::string& message) {
  std::string error;
  if (!splitter_.Split(line, &fields_, &error)) {
    out += FAILED_MARK;
    message = error + ": " + Quoted_Line(line);
    return Line_Result::Failed;
  }
  // The point's fields, each split as a line is, in reading order.
  std::string_view tokens[MAX_TOKENS];
  size_t count = 0;
  for (const size_t column : columns_) {
    if (column >= fields_.size()) {
      message = "no field " + std::to_string(column + 1) + " in " + Quoted_Line(line);
      Write_Record(out, {}, true);
      return Line_Result::Failed;
    }
    // More tokens than any point has fail it below.
    count = count < MAX_TOKENS
                ? count + Split_Tokens(fields_[column].value, tokens + count, MAX_TOKENS - count)
                : MAX_TOKENS + 1;
  }
  size_t used = 0;
  if (!Read_Point(tokens, count, false, &used, message)) {
    if (message.empty()) message = Unreadable_Point_Message(line);
    Write_Record(out, {}, true);
    return Line_Result::Failed;
  }
  values_.clear();
  const Line_Result result = Convert_Point(values_, message);
  Write_Record(out, values_, result == Line_Result::Failed);
  return result;
}

void Converter::Write_Record(std::string& out, std::string_view values, bool failed) {
  const Delimiter delimiter = options_.table.delimiter;
  const char separator = Delimiter_Char(delimiter);
  bool first = true;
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
    for (size_t i = 0; i < result_names_.size(); ++i) {
      if (failed) {
        field(FAILED_MARK, true);
        continue;
      }
      field(values.substr(start, value_ends_[i] - start), false);
      start = value_ends_[i] + 1;
    }
  };
  const size_t first_column = *std::min_element(columns_.begin(), columns_.end());
  for (size_t i = 0; i < fields_.size(); ++i) {
    const bool of_point = std::find(columns_.begin(), columns_.end(), i) != columns_.end();
    if (!options_.table.append && of_point) {
      if (i == first_column) results();
      continue;
    }
    field(fields_[i].raw, true);
  }
  if (options_.table.append || first_column >= fields_.size()) results();
}

bool Converter::Read_Header(std::string_view line, std::string* out, std::string* error) {
  if (!splitter_.Split(line, &fields_, error)) {
    *error = "the header: " + *error;
    return false;
  }
  columns_.clear();
  for (const std::string& name : options_.table.columns) {
    long number = 0;
    if (Parse_Integer(name, &number)) {
      columns_.push_back(static_cast<size_t>(number - 1));  // at least 1, as Setup checked
      continue;
    }
    size_t found = fields_.size();
    for (size_t i = 0; i < fields_.size() && found == fields_.size(); ++i) {
      if (To_Lower(fields_[i].value) == To_Lower(name)) found = i;
    }
    if (found == fields_.size()) {
      *error = "the header has no field \"" + name + "\"";
      return false;
    }
    columns_.push_back(found);
  }
  if (columns_.empty()) columns_ = Leading_Columns(options_.from.system->shape);
  if (!out) return true;
  // The results' names stand in the header as the results in the records.
  values_.clear();
  for (size_t i = 0; i < result_names_.size(); ++i) {
    if (i > 0) values_ += ' ';
    values_ += result_names_[i];
    value_ends_[i] = values_.size();
  }
  Write_Record(*out, values_, false);
  return true;
}

}  // namespace graticule::cli
