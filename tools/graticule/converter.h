// One conversion set-up of the engine's File state, and the reading,
// converting and writing of single lines through it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graticule/systems.h"
#include "graticule/table.h"

namespace graticule::cli {

struct Side_Options {
  const System_Info* system = nullptr;
  std::vector<std::pair<std::string, std::string>> params;  // name, value as typed
  std::string datum = "WGE";
};

// Lines read as delimited records: the point in some of the fields, every
// other field passed through as it was.
struct Table_Options {
  bool enabled = false;
  Delimiter delimiter = Delimiter::Comma;
  bool header = false;  // each input's first line names the fields
  bool append = false;  // results after the last field, the inputs kept
  // The fields that hold the point, in the order the input system reads
  // them, by header name or by number from 1; none given: the first ones.
  std::vector<std::string> columns;
};

struct Convert_Options {
  Side_Options from;
  Side_Options to;
  int precision = -1;  // -1: the default for the output system
  bool dms = false;
  bool lon_first = false;
  bool show_accuracy = false;
  bool has_accuracy = false;
  double ce90 = -1.0, le90 = -1.0, se90 = -1.0;
  Table_Options table;
};

enum class Line_Result {
  Passed,     // blank or comment, copied unchanged
  Converted,  // converted cleanly
  Warned,     // converted, with a warning in the message
  Failed,     // not read or not converted; the output marks it
};

// The text written in place of a point that failed.
constexpr std::string_view FAILED_MARK = "ERROR";

// The message for a line beyond MAX_LINE_BYTES, which is not read; one that
// holds carriage returns is most likely a file of CR-only line breaks.
std::string Overlong_Line_Message(bool carriage_returns);
// A line as messages quote it: control characters and backslashes escaped
// ("\x00", "\\"), and cut after its first 100 bytes.
std::string Quoted_Line(std::string_view line);

class Converter {
 public:
  // Sets up the engine; on failure returns false with a message.
  bool Setup(const Convert_Options& options, std::string* error);

  // Converts one input line (without its line break): appends the output
  // line (without a line break) to `out` and, for warnings and failures, a
  // message to `message`. Text after the point is passed through as it was
  // (in tables, every field but the point's). A carriage return with more
  // of the line after it fails the line: it joins lines meant to be apart.
  Line_Result Convert_Line(std::string_view line, std::string& out, std::string& message);

  // True when each input's first line is a header for Read_Header.
  bool Reads_Header() const { return options_.table.header; }
  // Finds the point's fields by the names in a header line; with `out`,
  // appends the header of the output (the results' names in place of the
  // point's or after the last). False with a reason when a name is missing.
  bool Read_Header(std::string_view line, std::string* out, std::string* error);

 private:
  bool Setup_Table(std::string* error);
  // Reads the point from the first tokens into input_, `used` of them
  // (more may follow when allow_rest); false with the engine's words for a
  // geodetic point out of range, or no message when it is no point.
  bool Read_Point(const std::string_view* tokens, size_t count, bool allow_rest, size_t* used,
                  std::string& message);
  std::string Unreadable_Point_Message(std::string_view line) const;
  void Write_Point(std::string& out);
  Line_Result Convert_Point(std::string& out, std::string& message);
  Line_Result Convert_Record(std::string_view line, std::string& out, std::string& message);
  // Appends the fields of the last record read, with `values` (joined by
  // single spaces, value_ends_ marking them) or ERROR for the point's.
  void Write_Record(std::string& out, std::string_view values, bool failed);

  Convert_Options options_;
  int decimals_ = 3;         // metres
  int angle_decimals_ = 9;   // degrees (seconds with --dms)
  Coordinate_Record input_{};
  // The ends of the values Write_Point wrote (at most three coordinates and
  // three accuracies).
  size_t value_ends_[6] = {};
  size_t value_count_ = 0;
  // Tables: the fields of the point (from 0) and the names of the results.
  std::vector<size_t> columns_;
  std::vector<std::string> result_names_;
  Field_Splitter splitter_{Delimiter::Comma};
  std::vector<Field> fields_;
  std::string values_;
};

// The engine's status texts for one side, on one line:
// "Input UTM Coordinates: Invalid Zone; Northing/Y out of range".
std::string Status_Text(int32_t direction);
// The texts of a return code, separated by "; ".
std::string Return_Code_Text(uint32_t return_code);

// Parses a parameter value of a given kind into the record at the field.
bool Set_Param_Field(Param_Record& record, const Param_Field& field, const std::string& value);

}  // namespace graticule::cli
