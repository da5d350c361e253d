// One conversion set-up of the engine's File state, and the reading,
// converting and writing of single lines through it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graticule/systems.h"

namespace graticule::cli {

struct Side_Options {
  const System_Info* system = nullptr;
  std::vector<std::pair<std::string, std::string>> params;  // name, value as typed
  std::string datum = "WGE";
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
  // message to `message`. A carriage return with more of the line after it
  // fails the line: it joins lines that were meant to be apart.
  Line_Result Convert_Line(std::string_view line, std::string& out, std::string& message);

 private:
  bool Read_Point(std::string_view line, std::string& message);
  void Write_Point(std::string& out);

  Convert_Options options_;
  int decimals_ = 3;         // metres
  int angle_decimals_ = 9;   // degrees (seconds with --dms)
  Coordinate_Record input_{};
};

// The engine's status texts for one side, on one line:
// "Input UTM Coordinates: Invalid Zone; Northing/Y out of range".
std::string Status_Text(int32_t direction);
// The texts of a return code, separated by "; ".
std::string Return_Code_Text(uint32_t return_code);

// Parses a parameter value of a given kind into the record at the field.
bool Set_Param_Field(Param_Record& record, const Param_Field& field, const std::string& value);

}  // namespace graticule::cli
