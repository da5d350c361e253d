// One conversion set up as a prepared transform of the array interface
// (graticule/transform.h), and the converting of whole lines through it: a
// block of lines is read into arrays of points, converted by one call and
// written back, line for line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graticule/line_blocks.h"
#include "graticule/systems.h"
#include "graticule/table.h"
#include "graticule/transform.h"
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

// Where the point stands in the records of one input: set by its header
// when it has one, by the options otherwise.
struct Table_Layout {
  std::vector<size_t> columns;  // the point's fields from 0, in the order they are read
  size_t first_column = 0;      // the least of them: where the results replace them
};

struct Run_Counts {
  size_t points = 0;  // lines converted or failed (not blanks and comments)
  size_t failed = 0;
};

// The warnings and failures of a block's lines, numbered within the block:
// the input's line numbers are known only once the blocks before it are
// converted.
struct Block_Messages {
  struct Entry {
    size_t line;  // from 0, within the block
    bool failed;  // an error, or else a warning
    size_t begin, end;  // the message in `text`
  };
  std::vector<Entry> entries;
  std::string text;

  void Clear();
  void Add(size_t line, bool failed, std::string_view message);
  // Appends "name:number: error: message" (or warning) and a line break
  // for each, the block's first line numbered first_line.
  void Append_To(std::string& out, std::string_view name, size_t first_line) const;
};

// The conversion, set up once and then only read: any number of
// Block_Converters on any threads convert through one Converter.
class Converter {
 public:
  Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter();

  // Makes the transform on `context` (or on a context of its own, opened on
  // the engine's data directories, when it is null); on failure returns
  // false with a message. The engine of engine.h must be started: datums
  // are looked up in its table, and parameters given start from its
  // defaults.
  bool Setup(const Convert_Options& options, std::string* error,
             const graticule_context* context = nullptr);

  // True when each input's first line is a header for Read_Header.
  bool Reads_Header() const { return options_.table.header; }
  // Whether heights may travel beside the records of a side.
  bool Heights_Travel() const { return reads_height_ || writes_height_; }
  // The layout of records when no header names the fields.
  const Table_Layout& Default_Layout() const { return default_layout_; }
  // Finds the point's fields by the names in a header line; false with a
  // reason when a name is missing.
  bool Read_Header(std::string_view line, Table_Layout* layout, std::string* error) const;

 private:
  friend class Block_Converter;
  bool Setup_Table(std::string* error);

  Convert_Options options_;
  int decimals_ = 3;        // metres
  int angle_decimals_ = 9;  // degrees (seconds with --dms)
  graticule_transform* transform_ = nullptr;
  // A transform its sides' parameters refuse fails every point with the
  // return code and status words it was refused with.
  uint32_t refused_code_ = 0;
  uint32_t refused_status_[2] = {0, 0};
  size_t input_size_ = 0;   // bytes of one coordinate record of each side
  size_t output_size_ = 0;
  bool accuracy_ = false;   // the arrays carry accuracy records
  // Heights beside the coordinates of systems whose records hold none: a
  // projected input reads an optional one after its coordinates, and a
  // projected output writes one for each point that had a height. A
  // geodetic point has one when its line gives it and its height type is
  // not none; a geocentric or local Cartesian one always has one. A
  // reference string (MGRS, GEOREF, BNG) neither reads nor writes one.
  bool reads_height_ = false;
  bool writes_height_ = false;
  bool geodetic_heights_ = true;
  // Tables: the results hold a height field (empty for a point without
  // one), when the point's fields are more than its system's shortest form.
  bool table_height_ = false;
  Table_Layout default_layout_;
  std::vector<std::string> result_names_;  // tables: the names of the results
};

// One thread's working storage for converting through a Converter: the
// arrays of a block's points and what each line needs to be written again.
// It grows to the largest block it has converted and is reused, so that
// converting allocates nothing per point.
class Block_Converter {
 public:
  explicit Block_Converter(const Converter& converter);

  // Converts a block of whole lines: appends each output line and a line
  // break to `out`, and a message for each warning or failure to
  // `messages`. The first line of an input with a header, when the block is
  // the input's first, is that header. An overlong line is one failure.
  // Returns the number of lines.
  size_t Convert_Block(const Input_Block& block, const Table_Layout& layout, bool input_begins,
                       std::string& out, Block_Messages& messages, Run_Counts& counts);

  // Converts one input line (without its line break): appends the output
  // line (without a line break) to `out` and, for warnings and failures, a
  // message to `message`. Text after the point is passed through as it was
  // (in tables, every field but the point's). A carriage return with more
  // of the line after it fails the line: it joins lines meant to be apart.
  Line_Result Convert_Line(std::string_view line, const Table_Layout& layout, std::string& out,
                           std::string& message);

 private:
  enum class Line_Kind : uint8_t {
    Passed,         // blank or comment
    Header,         // an input's first line, naming the fields
    Unread,         // not read: ERROR in place of the line
    Unread_Record,  // a record whose point is not read: ERROR in its result fields
    Point,          // read into the arrays
  };
  // What the writing of a line needs from its reading. Its numbers count
  // within one block (at most MAX_LINE_BYTES and a read), so 32 bits hold
  // them, and a block's items take less room.
  struct Line_Item {
    std::string_view text;  // the line, without its line break
    Line_Kind kind;
    uint32_t point;  // Point: its index in the arrays
    // The message of a line that failed in reading (or of a header that
    // could not be split), in read_messages_.
    uint32_t message_begin, message_end;
    uint32_t rest;  // plain lines: where the text after the point starts
    uint32_t fields_begin, fields_end;  // records and headers: their fields in fields_of_block_
  };

  void Begin_Block();
  // Reads a line into an item, and its point into the arrays.
  void Read_Line(std::string_view line, bool header, const Table_Layout& layout);
  void Read_Record(Line_Item& item, const Table_Layout& layout);
  // Keeps the fields split last as those of the item.
  void Keep_Fields(Line_Item& item);
  // Ends the message of an item that failed in reading.
  void End_Message(Line_Item& item) {
    item.message_end = static_cast<uint32_t>(read_messages_.size());
  }
  // Reads the point from the first tokens into the next input record,
  // `used` of them (more may follow when allow_rest); false with the
  // engine's words for a geodetic point out of range in read_messages_, or
  // no message when it is no point. point_has_height_ says whether the
  // point has a height (a projected point's in point_height_).
  bool Read_Point(const std::string_view* tokens, size_t count, bool allow_rest, size_t* used);
  void Add_Point();
  void Unreadable_Point_Message(std::string_view line);
  // Converts the points read: in one call, or where heights travel beside
  // the records in one call for each run of points with or without one.
  void Convert_Points();
  void Convert_Run(size_t first, size_t count, bool with_heights);
  // Writes the line of an item, its message (if any) to `message`.
  Line_Result Write_Line(const Line_Item& item, const Table_Layout& layout, std::string& out,
                         std::string& message);
  Line_Result Write_Converted(size_t point, std::string& out, std::string& message);
  void Write_Point(size_t point, std::string& out);
  // Appends the fields of a record, with `values` (joined by single spaces,
  // value_ends_ marking them) or ERROR for the point's.
  void Write_Record(const Line_Item& item, const Table_Layout& layout, std::string& out,
                    std::string_view values, bool failed);

  const Converter& converter_;
  Coordinate_Record record_{};  // the point being read
  bool point_has_height_ = false;
  double point_height_ = 0.0;  // beside record_, for a projected input
  // The block's points: packed coordinate records of both sides, and per
  // point its statuses, return code, (where wanted) accuracy, and whether
  // it has a height with (where they travel beside the records) both sides'
  // heights.
  size_t points_ = 0;
  std::vector<unsigned char> input_, output_;
  std::vector<unsigned char> has_height_;
  std::vector<double> input_heights_, output_heights_;
  std::vector<uint32_t> input_status_, output_status_, return_codes_;
  std::vector<graticule_accuracy> accuracy_;
  std::vector<Line_Item> items_;
  std::string read_messages_;  // the messages of lines that failed in reading
  Field_Splitter splitter_{Delimiter::Comma};
  std::vector<Field> fields_;
  std::vector<std::string_view> fields_of_block_;  // the raw fields of the block's records
  std::string split_error_;
  // The ends of the values Write_Point wrote (at most three coordinates, a
  // height and three accuracies).
  size_t value_ends_[7] = {};
  size_t value_count_ = 0;
  std::string values_;
  std::string message_;
};

// The texts of a return code, separated by "; ".
std::string Return_Code_Text(uint32_t return_code);

// Parses a parameter value of a given kind into the record at the field.
bool Set_Param_Field(Param_Record& record, const Param_Field& field, const std::string& value);

}  // namespace graticule::cli
