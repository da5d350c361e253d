/*
 * Turns the name of a delimiter into its enum value, cuts a line into fields at that delimiter,
 * and quotes values again for output. Split hands out views rather than copies: they point into
 * the caller's line, except values with doubled quotes, which point into a buffer the splitter
 * owns. Both the line and the splitter must therefore outlive the fields.
 */
#include "graticule/table.h"

namespace graticule::cli {

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool Parse_Delimiter(std::string_view name, Delimiter* delimiter) {
  static const struct {
    std::string_view name;
    Delimiter delimiter;
  } names[] = {{"comma", Delimiter::Comma},         {",", Delimiter::Comma},
               {"tab", Delimiter::Tab},             {"\t", Delimiter::Tab},
               {"semicolon", Delimiter::Semicolon}, {";", Delimiter::Semicolon},
               {"whitespace", Delimiter::Whitespace}, {"space", Delimiter::Whitespace}};
  // The match is exact and case-sensitive; an unknown name leaves *delimiter untouched.
  for (const auto& entry : names) {
    if (entry.name == name) {
      *delimiter = entry.delimiter;
      return true;
    }
  }
  return false;
}

char Delimiter_Char(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::Comma: return ',';
    case Delimiter::Tab: return '\t';
    case Delimiter::Semicolon: return ';';
    case Delimiter::Whitespace: return ' ';
  }
  return ' ';
}

bool Field_Splitter::Split(std::string_view line, std::vector<Field>* fields,
                           std::string* error) {
  // After a failure this still holds the fields before the error, their doubled quotes not yet
  // reduced.
  fields->clear();
  if (delimiter_ == Delimiter::Whitespace) {
    size_t at = 0;
    for (;;) {
      while (at < line.size() && Is_Blank(line[at])) ++at;
      // Blanks at either end make no field, so a blank line has none; with the other delimiters an
      // empty line has one empty field.
      if (at == line.size()) return true;
      const size_t start = at;
      while (at < line.size() && !Is_Blank(line[at])) ++at;
      const std::string_view field = line.substr(start, at - start);
      fields->push_back({field, field});
    }
  }
  // The values of quoted fields with "" in them are gathered first and
  // pointed at afterwards, once the buffer has stopped growing.
  unquoted_.clear();
  unquoted_fields_.clear();
  const char delimiter = Delimiter_Char(delimiter_);
  size_t at = 0;
  for (;;) {
    const size_t start = at;
    // A quote opens a quoted field only as its first character; in a"b it is plain text.
    if (at < line.size() && line[at] == '"') {
      size_t value_start = ++at;
      bool has_doubled = false;
      for (;;) {
        const size_t quote = line.find('"', at);
        if (quote == std::string_view::npos) {
          *error = "a quoted field is not closed on its line";
          return false;
        }
        // For "a""b",c the quote at 2 is doubled, so the search resumes at 4; the one at 5 closes,
        // leaving at = 6 and inside = a""b.
        if (quote + 1 < line.size() && line[quote + 1] == '"') {
          has_doubled = true;
          at = quote + 2;
          continue;
        }
        at = quote + 1;
        break;
      }
      const std::string_view inside = line.substr(value_start, at - 1 - value_start);
      if (has_doubled) {
        unquoted_fields_.emplace_back(fields->size(), unquoted_.size());
        for (size_t i = 0; i < inside.size(); ++i) {
          unquoted_ += inside[i];
          // Quotes inside come only in pairs, so this skips the second of each.
          if (inside[i] == '"') ++i;
        }
      }
      fields->push_back({line.substr(start, at - start), inside});
      if (at < line.size() && line[at] != delimiter) {
        *error = "text after the closing quote of a field";
        return false;
      }
    } else {
      const size_t end = line.find(delimiter, at);
      at = end == std::string_view::npos ? line.size() : end;
      const std::string_view field = line.substr(start, at - start);
      fields->push_back({field, field});
    }
    // After a delimiter the loop runs once more even at the line's end, so "a," gives a second,
    // empty field.
    if (at == line.size()) break;
    ++at;  // the delimiter
  }
  for (size_t i = 0; i < unquoted_fields_.size(); ++i) {
    const auto [field, start] = unquoted_fields_[i];
    // Values lie end to end in the buffer, so each stops where the next starts.
    const size_t end =
        i + 1 < unquoted_fields_.size() ? unquoted_fields_[i + 1].second : unquoted_.size();
    (*fields)[field].value = std::string_view(unquoted_).substr(start, end - start);
  }
  return true;
}

void Append_Field(std::string& out, std::string_view value, Delimiter delimiter) {
  // The array has no terminating null, hence the explicit size below.
  const char special[] = {Delimiter_Char(delimiter), '"', '\r', '\n'};
  if (delimiter == Delimiter::Whitespace ||
      value.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
    out.append(value.data(), value.size());
    return;
  }
  out += '"';
  for (const char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace graticule::cli
