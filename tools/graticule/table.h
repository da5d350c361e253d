// Delimited text, one record a line: fields split at a delimiter with the
// quotes of RFC 4180 (a field in double quotes may hold the delimiter, and
// "" stands for one quote), and fields written back quoted where they need
// it. A record does not continue past its line: a quoted line break is
// refused, so that every line of input stays one line of output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace graticule::cli {

enum class Delimiter { Whitespace, Comma, Tab, Semicolon };

// "comma", "tab", "semicolon", "whitespace" (or ",", ";", "\t" themselves).
bool Parse_Delimiter(std::string_view name, Delimiter* delimiter);
// The text a delimiter writes between fields.
char Delimiter_Char(Delimiter delimiter);

struct Field {
  std::string_view raw;    // as on the line, quotes and all
  std::string_view value;  // without its quotes, "" read as one quote
};

class Field_Splitter {
 public:
  explicit Field_Splitter(Delimiter delimiter) : delimiter_(delimiter) {}
  // The fields of a line, valid until the next call; false with a reason
  // when a quoted field is not closed or has text after its closing quote.
  bool Split(std::string_view line, std::vector<Field>* fields, std::string* error);

 private:
  Delimiter delimiter_;
  std::string unquoted_;  // the values of quoted fields that held ""
  std::vector<std::pair<size_t, size_t>> unquoted_fields_;  // field, start in unquoted_
};

// Appends a field's value, in quotes when it holds the delimiter, a quote,
// a carriage return or a line feed (never for the whitespace delimiter,
// which has no quoting).
void Append_Field(std::string& out, std::string_view value, Delimiter delimiter);

}  // namespace graticule::cli
