// The datum table: WGS 84 and WGS 72 built in, then the seven-parameter
// datums of "7_param.dat" and the three-parameter datums of "3_param.dat", in
// file order, addressed by a 1-based index over that whole list. Both files
// are read word by word (line ends carry no meaning); each record is a code,
// a name in double quotes, an ellipsoid code and its numbers. User-defined
// three-parameter datums ("*" before the code) are appended by Create_Datum
// and "3_param.dat" is rewritten after every change. A table never changes
// once built; an edit makes a new one. Rotations are held in
// radians, rectangles of validity in radians, translations in metres.
#include "reference/datum_table.h"

#include <cmath>
#include <string>
#include <utility>

#include "common/angles.h"
#include "common/checks.h"
#include "common/data_file.h"
#include "reference/ellipsoid_table.h"
#include "reference/legacy_snapshot.h"
#include "reference/snapshot.h"

namespace graticule::reference {

namespace {

// These two limits apply to each file separately. A further record past the limit fails the load
// with the file's own overflow bit, and With_Datum refuses a new datum once 250 three-parameter
// entries are held.
constexpr int32_t MAX_SEVEN_PARAM = 25;
constexpr int32_t MAX_THREE_PARAM = 250;
constexpr size_t CODE_LENGTH = 6;
constexpr size_t NAME_LENGTH = 32;
constexpr size_t ELLIPSOID_CODE_LENGTH = 3;
// Uses_Ellipsoid treats a query longer than this as a code no datum uses, while stored codes are
// copied out with the limit of 3 above.
constexpr size_t ELLIPSOID_CODE_QUERY_LENGTH = 2;
// Divides the rotations of "7_param.dat", given in seconds of arc: 1 second becomes about 4.848e-6
// radians.
constexpr double SECONDS_PER_RADIAN = 206264.8062471;
// The loader multiplies by this very constant and File_Number checks its digits with it. If the
// two used different factors, a rewritten bound could load as a slightly different double.
constexpr double FILE_DEGREES_TO_RADIANS = 0.017453292519943295;

using Datum_Entry = Datum_Table::Entry;

// Replaces the text rather than adding to it, so the last explanation given is the one kept. A
// caller that wants no explanation passes null.
void Explain(std::string* failure, const std::string& text) {
  if (failure) *failure = text;
}

// A caller's code in the form the table stores: upper case, no white space.
// False when it has more than limit characters; nothing past the first
// limit + 1 is read.
bool Normalise_Code(const char* code, size_t limit, std::string* normalised) {
  // Cleared before the length test, so an overlong code leaves an empty string behind. Refusal has
  // to tell that case from a code that really is empty.
  normalised->clear();
  // The length is taken before white space is dropped: with a limit of 6, " wge " has 5 characters
  // and becomes "WGE", but "WGE" followed by four blanks has 7 and is refused.
  const size_t length = Bounded_Length(code, limit + 1);
  if (length > limit) return false;
  for (size_t i = 0; i < length; ++i) {
    if (!Is_White_Space(code[i])) *normalised += Upper_Case(code[i]);
  }
  return true;
}

// Folds the stored side alone, because ellipsoid codes are compared as the file spelled them. The
// query must already be in upper case, as Normalise_Code leaves it; a lower-case query would not
// match.
bool Equal_Ignoring_Case(const std::string& stored, const std::string& folded_query) {
  if (stored.size() != folded_query.size()) return false;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (Upper_Case(stored[i]) != folded_query[i]) return false;
  }
  return true;
}

// ---- Reading the files ----

// The name after a code: everything between a pair of double quotes, of any
// length, possibly empty. Without an opening quote the name is empty and the
// record goes on with its ellipsoid code.
void Read_Quoted_Name(Text_Cursor* cursor, std::string* name) {
  // The cursor must already stand on the first character after the white space that follows the
  // code. Read_Records skips that space before calling.
  name->clear();
  if (At_End(*cursor) || *cursor->position != '"') return;
  const char* start = ++cursor->position;
  while (!At_End(*cursor) && *cursor->position != '"') ++cursor->position;
  // Without a closing quote the name runs to the end of the text. Nothing is then left for the
  // ellipsoid code, so Read_Fields returns 0 and the record is reported as unreadable.
  name->assign(start, static_cast<size_t>(cursor->position - start));
  // Steps over the closing quote, if there is one, so that an ellipsoid code written directly
  // against it is read as the next word.
  if (!At_End(*cursor)) ++cursor->position;
}

// The ellipsoid code and then up to count numbers, stopping at the first that
// is missing. Returns the number of items read, 0 when not even the ellipsoid
// code is there.
int Read_Fields(Text_Cursor* cursor, std::string* ellipsoid_code, double* values, int count) {
  if (!Next_Word(cursor, ellipsoid_code)) return 0;
  // The count starts at 1 for the ellipsoid code: seven numbers read in full give 8, and a fourth
  // number that is missing gives 4.
  int read = 1;
  for (int i = 0; i < count; ++i, ++read) {
    if (!Next_Number(cursor, &values[i])) return read;
  }
  // Brings the cursor to the end of the text after the last record. Otherwise a final line end
  // would look to Read_Records like the start of one more record.
  Skip_White_Space(cursor);
  return read;
}

constexpr int SEVEN_PARAM_NUMBERS = 7;
constexpr int THREE_PARAM_NUMBERS = 10;
// Sizes the buffer that Read_Fields fills for both kinds of record, so it must be no smaller than
// the larger of the two counts.
constexpr int MOST_NUMBERS = THREE_PARAM_NUMBERS;

// Takes the numbers in file order: three shifts in metres, three rotations in seconds of arc, then
// the scale as it stands. The standard errors and the rectangle are not in this file and keep the
// entry's initial values.
void Complete_Seven_Param(Datum_Entry* e, const double* v) {
  e->type = DATUM_TYPE_SEVEN_PARAM;
  e->dx = v[0];
  e->dy = v[1];
  e->dz = v[2];
  e->rx = v[3] / SECONDS_PER_RADIAN;
  e->ry = v[4] / SECONDS_PER_RADIAN;
  e->rz = v[5] / SECONDS_PER_RADIAN;
  e->scale = v[6];
}

// In this file each shift is followed by its standard error, and the four bounds come last, in
// degrees. Append_Three_Param_Line writes the same order; a change to one needs the same change to
// the other, or a saved file reads back with its values swapped.
void Complete_Three_Param(Datum_Entry* e, const double* v) {
  e->type = DATUM_TYPE_THREE_PARAM;
  e->dx = v[0];
  e->sigma_x = v[1];
  e->dy = v[2];
  e->sigma_y = v[3];
  e->dz = v[4];
  e->sigma_z = v[5];
  e->south = v[6] * FILE_DEGREES_TO_RADIANS;
  e->north = v[7] * FILE_DEGREES_TO_RADIANS;
  e->west = v[8] * FILE_DEGREES_TO_RADIANS;
  e->east = v[9] * FILE_DEGREES_TO_RADIANS;
}

// What differs between the two files, so that one reading loop serves both: the limits, the error
// bits to report, how a leading star and an empty file are taken, and the function that turns the
// raw numbers into an entry.
struct Record_Kind {
  int32_t capacity;
  int numbers;
  uint32_t parse_error;
  uint32_t overflow_error;
  bool star_marks_user_defined;
  bool may_be_empty;
  void (*complete)(Datum_Entry*, const double*);
};

// A star gets no special treatment here and stays part of the code, and a file without records is
// a parsing error.
const Record_Kind SEVEN_PARAM_RECORDS = {
    MAX_SEVEN_PARAM, SEVEN_PARAM_NUMBERS, DATUM_7PARAM_FILE_PARSING_ERROR,
    DATUM_7PARAM_OVERFLOW_ERROR, false, false, Complete_Seven_Param};
// Removing the last user-defined datum leaves "3_param.dat" empty, and that
// file must load again.
const Record_Kind THREE_PARAM_RECORDS = {
    MAX_THREE_PARAM, THREE_PARAM_NUMBERS, DATUM_3PARAM_FILE_PARSING_ERROR,
    DATUM_3PARAM_OVERFLOW_ERROR, true, true, Complete_Three_Param};

// Reads records onto the end of entries until the text ends or a bit is
// set; each pass consumes a word or sets a bit, and no more than capacity + 1
// passes are made. count is the number of records begun. On failure
// *failure says why, naming the file at path.
uint32_t Read_Records(const std::string& text, const std::string& path, const Record_Kind& kind,
                      std::vector<Datum_Entry>* entries, int32_t* count, std::string* failure) {
  uint32_t error = 0;
  *count = 0;
  Text_Cursor cursor = Cursor_Over(text);
  Skip_White_Space(&cursor);
  // A file of nothing but white space counts as empty too, since the white space has been skipped
  // before the test.
  if (At_End(cursor) && !kind.may_be_empty) {
    Explain(failure, path + " holds no datum record");
    return kind.parse_error;
  }
  while (!At_End(cursor) && !error) {
    // Tested before an entry is added, so exactly 250 three-parameter records load and the
    // overflow bit is set when text remains after the 250th.
    if (*count == kind.capacity) {
      Explain(failure, path + " holds more than " + std::to_string(kind.capacity) +
                           " datum records");
      error |= kind.overflow_error;
      break;
    }
    // The reference stays valid for the whole pass because nothing else is added to the vector
    // until the next one.
    entries->emplace_back();
    Datum_Entry& entry = entries->back();
    if (!Next_Word(&cursor, &entry.code)) error |= kind.parse_error;
    // One star is removed and remembered as the flag: "*ABC" is stored as "ABC" with user_defined
    // set to 1. Lookups therefore work without the star, and the writer puts it back from the
    // flag.
    if (kind.star_marks_user_defined && !entry.code.empty() && entry.code[0] == '*') {
      entry.user_defined = 1;
      entry.code.erase(0, 1);
    }
    Skip_White_Space(&cursor);
    Read_Quoted_Name(&cursor, &entry.name);
    // Zeroed for each record, so numbers the record does not supply are 0 rather than values left
    // from the record before.
    double values[MOST_NUMBERS] = {};
    if (Read_Fields(&cursor, &entry.ellipsoid_code, values, kind.numbers) == 0) {
      error |= kind.parse_error;
    } else {
      kind.complete(&entry, values);
    }
    // Counted before the message is built, so the number shown to the user starts at 1.
    ++*count;
    // The entry that failed stays at the end of the vector, so a caller must not use the entries
    // after an error. Load returns without handing its table out.
    if (error) {
      Explain(failure, path + ": datum record " + std::to_string(*count) + " (\"" +
                           Escaped_Text(entry.code.c_str(), 16) + "\") cannot be read");
    }
  }
  return error;
}

// Sets the identifying fields alone. The shifts, rotations, errors and rectangle keep the initial
// values of the entry type.
Datum_Entry Built_In(int32_t type, const char* code, const char* name,
                     const char* ellipsoid_code) {
  Datum_Entry entry;
  entry.type = type;
  entry.code = code;
  entry.name = name;
  entry.ellipsoid_code = ellipsoid_code;
  return entry;
}

// ---- Writing "3_param.dat" ----

// A number as the file holds it: the column's fixed whole-number format when
// the loader turns that back into the stored double (read value x
// file_to_stored), so a file of whole numbers is rewritten byte for byte;
// else the shortest decimal that it turns back into the stored double, so
// that a rewrite never rounds a datum. A bound that no decimal of its degree
// value reproduces in radians is tried from its nearest neighbours, and
// failing those written with 17 digits.
std::string File_Number(double stored, double file_value, double file_to_stored, int width) {
  // Repeats what the loader does, parsing and then the same multiplication, and asks for exact
  // equality. A near match would let a bound drift a little with each rewrite.
  const auto reads_back = [&](const std::string& digits) {
    double read_back = 0.0;
    Parse_Number(digits.c_str(), digits.c_str() + digits.size(), &read_back);
    return read_back * file_to_stored == stored;
  };
  const double whole = std::nearbyint(file_value);
  // Degrees worked back from radians can miss a whole number by a rounding error, so a bound of 30
  // may arrive as 30 plus a few units in its last place. The tolerance lets "30" be tried;
  // reads_back still decides, so a value that truly differs from 30 goes on to the search below.
  if (std::fabs(file_value - whole) <= 1e-9) {
    const std::string digits = Fixed_Number(whole, 0);
    if (reads_back(digits)) return Right_Aligned(digits, width);
  }
  double above = file_value;
  double below = file_value;
  constexpr int NEIGHBOUR_STEPS = 4;
  // The first pass tries the value itself, and the next four try one double further up and one
  // further down each time. Neighbours are worth trying because several degree values can round to
  // one radian value.
  for (int step = 0; step <= NEIGHBOUR_STEPS; ++step) {
    for (double candidate : {above, below}) {
      // Counting the digits upwards makes the first success the shortest for this candidate: 12.5
      // fails with one or two digits and is written with three.
      for (int precision = 1; precision <= 17; ++precision) {
        const std::string digits = General_Number(candidate, precision);
        if (reads_back(digits)) return Right_Aligned(digits, width);
      }
    }
    above = std::nextafter(above, HUGE_VAL);
    below = std::nextafter(below, -HUGE_VAL);
  }
  return Right_Aligned(General_Number(file_value, 17), width);
}

// Metres are stored as the file holds them, so the value is its own file value and the factor is
// 1.
std::string Metres(double value, int width) { return File_Number(value, value, 1.0, width); }

// The division by PI gives just a starting guess in degrees. Whether the digits are right is
// settled with the loader's factor, not with this one.
std::string Degrees(double radians) {
  return File_Number(radians, radians * 180.0 / PI, FILE_DEGREES_TO_RADIANS, 4);
}

void Append_Three_Param_Line(std::string* text, const Datum_Entry& e) {
  const std::string quoted_name = "\"" + e.name + "\"";
  // The star takes the place of one of the two blanks, so names start in the same column on both
  // kinds of line. The widths are minimums: a 32-character name makes 34 with its quotes, overruns
  // its column and is followed at once by the ellipsoid code, which the reader accepts.
  Append_Format(text, e.user_defined ? "*%-6s %-33s%-2s" : "%-6s  %-33s%-2s", e.code.c_str(),
                quoted_name.c_str(), e.ellipsoid_code.c_str());
  const std::string numbers[] = {Metres(e.dx, 4),      Metres(e.sigma_x, 4), Metres(e.dy, 4),
                                 Metres(e.sigma_y, 4), Metres(e.dz, 5),      Metres(e.sigma_z, 4),
                                 Degrees(e.south),     Degrees(e.north),     Degrees(e.west),
                                 Degrees(e.east)};
  // The blank before each number is outside its width, so a number longer than its column still
  // stays apart from the one before it.
  for (const std::string& number : numbers) *text += " " + number;
  *text += " \n";
}

// Zero, infinities, NaN and negative values other than exactly -1 are refused.
bool Valid_Sigma(double sigma) { return (sigma > 0.0 && std::isfinite(sigma)) || sigma == -1.0; }

bool Has_Control(const std::string& text) {
  for (char c : text) {
    if (Is_Control(c)) return true;
  }
  return false;
}

// Why Create_Datum refuses its arguments, one reason per bit; the code
// faults are told apart, though they share a bit.
std::string Refusal(uint32_t error, const char* code, const std::string& stored_code,
                    bool code_fits, const std::string& path) {
  std::string text;
  // Joins the reasons with "; ", so a call with several faults names them together in one
  // sentence.
  const auto add = [&](const std::string& reason) {
    text += (text.empty() ? "" : "; ") + reason;
  };
  const std::string shown = "\"" + Escaped_Text(code, CODE_LENGTH + 1) + "\"";
  if (error & DATUM_NOT_INITIALIZED_ERROR) add("the datum table is not loaded");
  if (error & DATUM_3PARAM_OVERFLOW_ERROR) {
    add(path + " already holds " + std::to_string(MAX_THREE_PARAM) + " datums");
  }
  if (error & DATUM_SHIFT_ERROR) add("a shift (dx, dy, dz) is not a finite number");
  if (error & DATUM_SIGMA_ERROR) add("a standard error is neither a positive number nor -1");
  if (error & DATUM_LAT_ERROR) add("a latitude bound is outside [-90, 90] degrees");
  if (error & DATUM_LON_ERROR) add("a longitude bound is outside [-180, 360] degrees");
  if (error & DATUM_DOMAIN_ERROR) add("south is not below north, or west not below east");
  if (error & DATUM_INVALID_CODE_ERROR) {
    // The length must be looked at first: an overlong code also leaves stored_code empty and would
    // otherwise be reported as an empty one.
    if (!code_fits) {
      add("the datum code " + shown + "... is longer than 6 characters");
    } else if (stored_code.empty()) {
      add("the datum code " + shown + " is empty");
    } else if (stored_code[0] == '*') {
      add("the datum code " + shown + " begins with \"*\", the mark of a user-defined datum");
    } else if (Has_Control(stored_code)) {
      add("the datum code " + shown + " holds a control character");
    } else {
      // What remains once the other causes are ruled out, because With_Datum sets this bit for
      // five reasons and the other four are tested above. A new reason there needs its own branch
      // here.
      add("the datum code " + shown + " is already in use");
    }
  }
  if (error & DATUM_ELLIPSE_ERROR) add("the ellipsoid code is not in the ellipsoid table");
  return "cannot define the datum: " + text;
}

}  // namespace


bool Rectangle_Contains(double south, double north, double west, double east, double latitude,
                        double longitude) {
  // A longitude and the same longitude one turn either way name one meridian.
  const bool inside_longitude = In_Range(longitude, west, east) ||
                                In_Range(longitude - TWO_PI, west, east) ||
                                In_Range(longitude + TWO_PI, west, east);
  // With bounds of 170 and 190 degrees, a longitude of -175 is outside as given but becomes 185
  // after one turn east and is inside.
  return In_Range(latitude, south, north) && inside_longitude;
}

uint32_t Datum_Table::Load(const std::string& seven_param_path,
                           const std::string& three_param_path,
                           std::shared_ptr<const Datum_Table>* table, std::string* failure) {
  // Both files are read in full before anything is parsed. If neither can be opened, the error is
  // the one for the seven-parameter file.
  std::string seven_text;
  std::string three_text;
  if (!Read_Whole_File(seven_param_path, &seven_text, failure)) {
    return DATUM_7PARAM_FILE_OPEN_ERROR;
  }
  if (!Read_Whole_File(three_param_path, &three_text, failure)) {
    return DATUM_3PARAM_FILE_OPEN_ERROR;
  }

  // Built in a local table and handed out at the very end, so a failed load leaves the caller's
  // table as it was.
  Datum_Table loaded;
  loaded.seven_param_path_ = seven_param_path;
  loaded.three_param_path_ = three_param_path;
  // The order of these two calls fixes the built-in indices: WGE is 1 and WGC is 2, and the datums
  // from the files follow.
  loaded.entries_.push_back(
      Built_In(DATUM_TYPE_WGS84, "WGE", "World Geodetic System 1984", "WE"));
  loaded.entries_.push_back(
      Built_In(DATUM_TYPE_WGS72, "WGC", "World Geodetic System 1972", "WD"));
  uint32_t error = Read_Records(seven_text, seven_param_path, SEVEN_PARAM_RECORDS,
                                &loaded.entries_, &loaded.seven_param_count_, failure);
  // The seven-parameter count must be known by now, as it settles where the three-parameter
  // entries begin.
  if (!error) error = loaded.Read_Three_Param_Records(three_text, failure);
  if (error) return error;
  // Set last, on success. The lookups test this flag, so a table that was never loaded answers
  // DATUM_NOT_INITIALIZED_ERROR.
  loaded.initialised_ = true;
  *table = std::make_shared<const Datum_Table>(std::move(loaded));
  return 0;
}

uint32_t Datum_Table::Read_Three_Param_Records(const std::string& text, std::string* failure) {
  // Drops any three-parameter entries already held and keeps those before them. This lets
  // Read_Again run the function on a copy of a full table without doubling its datums.
  entries_.resize(static_cast<size_t>(First_Three_Param()));
  int32_t count = 0;
  return Read_Records(text, three_param_path_, THREE_PARAM_RECORDS, &entries_, &count, failure);
}

uint32_t Datum_Table::Read_Again(Data_File_Lock* lock, Datum_Table* on_file,
                                 std::string* failure) const {
  std::string text;
  // The lock comes before the read, so that the text cannot be stale by the time the change is
  // written. It belongs to the caller and outlives this function, which lets the caller hold it
  // through the write.
  if (!lock->Acquire(three_param_path_, failure) ||
      !Read_Whole_File(lock->target(), &text, failure)) {
    return DATUM_3PARAM_FILE_OPEN_ERROR;
  }
  *on_file = *this;
  // The built-in and seven-parameter entries come from the copy in memory; just the
  // three-parameter part is replaced from the file. A parsing error or an overflow is reported as
  // an open error, with the true cause in the text.
  std::string reason;
  if (on_file->Read_Three_Param_Records(text, &reason) != 0) {
    Explain(failure, "cannot change " + three_param_path_ +
                         ": it no longer reads as a datum file (" + reason + ")");
    return DATUM_3PARAM_FILE_OPEN_ERROR;
  }
  return 0;
}

size_t Datum_Table::Capacity() const { return User_Entries_From() + MAX_THREE_PARAM; }

uint32_t Datum_Table::Add_To_File(const Ellipsoid_Table& ellipsoids, const char* code,
                                  const char* name, const char* ellipsoid_code, double dx,
                                  double dy, double dz, double sigma_x, double sigma_y,
                                  double sigma_z, double south, double north, double west,
                                  double east, std::shared_ptr<const Datum_Table>* table,
                                  std::string* failure) const {
  return Change_File(
      *this, false,
      [&](const Datum_Table& base, std::shared_ptr<const Datum_Table>* made) {
        // Works on the base passed in rather than on this table, so the duplicate and capacity
        // checks apply to the table that is really being extended.
        return base.With_Datum(ellipsoids, code, name, ellipsoid_code, dx, dy, dz, sigma_x,
                               sigma_y, sigma_z, south, north, west, east, made, failure);
      },
      table, failure);
}

uint32_t Datum_Table::Remove_From_File(const char* code,
                                       std::shared_ptr<const Datum_Table>* table,
                                       std::string* failure) const {
  return Change_File(
      *this, true,
      [&](const Datum_Table& base, std::shared_ptr<const Datum_Table>* made) {
        // The code is looked up again in base, so the right datum is removed even if its position
        // there differs from the one in this table.
        return base.Without_Datum(code, made, failure);
      },
      table, failure);
}

// The common check behind the read functions that take an index. The pointer refers into this
// table's own list, so it must not be kept longer than the table; on an error it is left unset.
uint32_t Datum_Table::Find_Entry(int32_t index, const Entry** entry) const {
  if (!initialised_) return DATUM_NOT_INITIALIZED_ERROR;
  if (!(1 <= index && index <= Total())) return DATUM_INVALID_INDEX_ERROR;
  *entry = &entries_[index - 1];
  return 0;
}

uint32_t Datum_Table::Count(int32_t* count) const {
  *count = 0;
  if (!initialised_) return DATUM_NOT_INITIALIZED_ERROR;
  *count = Total();
  return 0;
}

// An overlong code and an unknown one give the same error, with the index at 0. If a code occurs
// twice, the earlier entry wins, so a built-in datum hides a later one with its code.
uint32_t Datum_Table::Index(const char* code, int32_t* index) const {
  *index = 0;
  if (!initialised_) return DATUM_NOT_INITIALIZED_ERROR;
  std::string query;
  if (!Normalise_Code(code, CODE_LENGTH, &query)) return DATUM_INVALID_CODE_ERROR;
  for (int32_t i = 1; i <= Total(); ++i) {
    if (entries_[i - 1].code == query) {
      *index = i;
      return 0;
    }
  }
  return DATUM_INVALID_CODE_ERROR;
}

// Searches the three-parameter part alone, so it can find a datum whose code also occurs earlier
// in the table. The position counts from 1 within that part and is not an index for the other
// functions.
uint32_t Datum_Table::Three_Param_Index(const char* code, int32_t* position) const {
  *position = 0;
  if (!initialised_) return DATUM_NOT_INITIALIZED_ERROR;
  std::string query;
  if (!Normalise_Code(code, CODE_LENGTH, &query)) return DATUM_INVALID_CODE_ERROR;
  const int32_t first = First_Three_Param();
  for (int32_t i = first; i < Total(); ++i) {
    if (entries_[i].code == query) {
      *position = i - first + 1;
      return 0;
    }
  }
  return DATUM_INVALID_CODE_ERROR;
}

// On an error the output is left untouched, as in the other readers built on Find_Entry, except
// User_Defined, which sets its flag to 0 first.
uint32_t Datum_Table::Code(int32_t index, char* code) const {
  const Entry* entry = nullptr;
  const uint32_t error = Find_Entry(index, &entry);
  if (!error) Copy_Field(entry->code, CODE_LENGTH, code);
  return error;
}

uint32_t Datum_Table::Name(int32_t index, char* name) const {
  const Entry* entry = nullptr;
  const uint32_t error = Find_Entry(index, &entry);
  if (!error) Copy_Field(entry->name, NAME_LENGTH, name);
  return error;
}

uint32_t Datum_Table::Ellipsoid_Code(int32_t index, char* code) const {
  const Entry* entry = nullptr;
  const uint32_t error = Find_Entry(index, &entry);
  if (!error) Copy_Field(entry->ellipsoid_code, ELLIPSOID_CODE_LENGTH, code);
  return error;
}

uint32_t Datum_Table::Type(int32_t index, int32_t* type) const {
  const Entry* entry = nullptr;
  const uint32_t error = Find_Entry(index, &entry);
  if (!error) *type = entry->type;
  return error;
}

// The type is not checked. For a datum of another type the rotations and scale are whatever its
// entry holds, so callers that care should ask Type first. Rotations come out in radians.
uint32_t Datum_Table::Seven_Parameters(int32_t index, double* dx, double* dy, double* dz,
                                       double* rx, double* ry, double* rz, double* scale) const {
  const Entry* entry = nullptr;
  const uint32_t error = Find_Entry(index, &entry);
  if (error) return error;
  *dx = entry->dx;
  *dy = entry->dy;
  *dz = entry->dz;
  *rx = entry->rx;
  *ry = entry->ry;
  *rz = entry->rz;
  *scale = entry->scale;
  return 0;
}

// Works for a seven-parameter datum as well and then gives its shifts without the rotations and
// scale.
uint32_t Datum_Table::Three_Parameters(int32_t index, double* dx, double* dy, double* dz) const {
  const Entry* entry = nullptr;
  const uint32_t error = Find_Entry(index, &entry);
  if (error) return error;
  *dx = entry->dx;
  *dy = entry->dy;
  *dz = entry->dz;
  return 0;
}

uint32_t Datum_Table::Errors(int32_t index, double* sigma_x, double* sigma_y,
                             double* sigma_z) const {
  const Entry* entry = nullptr;
  const uint32_t error = Find_Entry(index, &entry);
  if (error) return error;
  *sigma_x = entry->sigma_x;
  *sigma_y = entry->sigma_y;
  *sigma_z = entry->sigma_z;
  return 0;
}

uint32_t Datum_Table::Valid_Rectangle(int32_t index, double* south, double* north, double* west,
                                      double* east) const {
  const Entry* entry = nullptr;
  const uint32_t error = Find_Entry(index, &entry);
  if (error) return error;
  *south = entry->south;
  *north = entry->north;
  *west = entry->west;
  *east = entry->east;
  return 0;
}

uint32_t Datum_Table::User_Defined(int32_t index, int32_t* flag) const {
  *flag = 0;
  const Entry* entry = nullptr;
  const uint32_t error = Find_Entry(index, &entry);
  if (!error) *flag = entry->user_defined;
  return error;
}

// A result of 0 means either outside the rectangle or an error; the return value tells which. The
// faults are gathered, so a bad index and a bad latitude are reported together.
uint32_t Datum_Table::Valid(int32_t index, double latitude, double longitude,
                            int32_t* result) const {
  *result = 0;
  if (!initialised_) return DATUM_NOT_INITIALIZED_ERROR;
  uint32_t error = 0;
  if (!(1 <= index && index <= Total())) error |= DATUM_INVALID_INDEX_ERROR;
  if (!Valid_Latitude(latitude)) error |= DATUM_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= DATUM_LON_ERROR;
  // Must come before the entry is fetched, as an index out of range would read outside the list.
  if (error) return error;
  const Entry& e = entries_[index - 1];
  *result = Rectangle_Contains(e.south, e.north, e.west, e.east, latitude, longitude) ? 1 : 0;
  return 0;
}

// Gives 0 for an unloaded table and for an overlong code as well as for an ellipsoid no datum
// uses, so 0 alone does not show that the table was searched.
int32_t Datum_Table::Uses_Ellipsoid(const char* ellipsoid_code) const {
  if (!initialised_) return 0;
  std::string query;
  if (!Normalise_Code(ellipsoid_code, ELLIPSOID_CODE_QUERY_LENGTH, &query)) return 0;
  for (const Entry& entry : entries_) {
    if (Equal_Ignoring_Case(entry.ellipsoid_code, query)) return 1;
  }
  return 0;
}

int32_t Datum_Table::Uses_Ellipsoid_Now(const char* ellipsoid_code) const {
  // A use found in memory settles the matter without touching the files. They are loaded afresh
  // just when memory knows of none, to catch a datum another process has added.
  if (Uses_Ellipsoid(ellipsoid_code)) return 1;
  if (!initialised_) return 0;
  // A file this process may not change is read as it stands.
  Data_File_Lock lock;
  lock.Acquire(three_param_path_, nullptr);
  std::shared_ptr<const Datum_Table> now;
  if (Load(seven_param_path_, three_param_path_, &now) != 0) return 0;
  return now->Uses_Ellipsoid(ellipsoid_code);
}

uint32_t Datum_Table::With_Datum(const Ellipsoid_Table& ellipsoids, const char* code,
                                 const char* name, const char* ellipsoid_code, double dx,
                                 double dy, double dz, double sigma_x, double sigma_y,
                                 double sigma_z, double south, double north, double west,
                                 double east, std::shared_ptr<const Datum_Table>* table,
                                 std::string* failure) const {
  // The checks do not stop at the first fault, so one call returns the bits of every fault found
  // and Refusal can explain them together.
  uint32_t error = 0;
  if (!initialised_) error |= DATUM_NOT_INITIALIZED_ERROR;
  if (Total() - First_Three_Param() == MAX_THREE_PARAM) error |= DATUM_3PARAM_OVERFLOW_ERROR;
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) error |= DATUM_SHIFT_ERROR;
  if (!Valid_Sigma(sigma_x) || !Valid_Sigma(sigma_y) || !Valid_Sigma(sigma_z)) {
    error |= DATUM_SIGMA_ERROR;
  }
  if (!Valid_Latitude(south)) error |= DATUM_LAT_ERROR;
  if (!Valid_Longitude(west)) error |= DATUM_LON_ERROR;
  if (!Valid_Latitude(north)) error |= DATUM_LAT_ERROR;
  if (!Valid_Longitude(east)) error |= DATUM_LON_ERROR;
  // Written as a negation so that a NaN bound fails it. Equal bounds are refused, and an area
  // across the 180th meridian must be given as 170 to 190 degrees, not 170 to -170.
  if (!(south < north && west < east)) error |= DATUM_DOMAIN_ERROR;
  // The code is kept in the form lookups use; an empty one, or one that
  // begins with the user-defined mark, would not read back from the file,
  // and a control character would reach a terminal through every listing.
  std::string stored_code;
  int32_t existing = 0;
  // Kept for Refusal, which cannot tell an overlong code from an empty one by stored_code alone.
  // The uniqueness test that follows covers the whole table, so "wge" is refused because of the
  // built-in WGE.
  const bool code_fits = Normalise_Code(code, CODE_LENGTH, &stored_code);
  if (!code_fits || stored_code.empty() || stored_code[0] == '*' || Has_Control(stored_code) ||
      Index(code, &existing) == 0) {
    error |= DATUM_INVALID_CODE_ERROR;
  }
  int32_t ellipsoid_index = 0;
  if (ellipsoids.Index(ellipsoid_code, &ellipsoid_index) != 0) error |= DATUM_ELLIPSE_ERROR;
  if (error) {
    Explain(failure, Refusal(error, code, stored_code, code_fits, three_param_path_));
    return error;
  }

  // The ellipsoid code is the one of the entry found, so that the datum names
  // that entry exactly.
  char found_code[ELLIPSOID_CODE_LENGTH + 1] = {};
  ellipsoids.Code(ellipsoid_index, found_code);

  Entry entry;
  entry.type = DATUM_TYPE_THREE_PARAM;
  entry.code = stored_code;
  // The double quote is named here because Read_Quoted_Name ends a name at the first one it meets;
  // a quote left inside would break the record when the file is read back.
  entry.name = Clean_Text(name, NAME_LENGTH, "\"");
  entry.ellipsoid_code = found_code;
  entry.dx = dx;
  entry.dy = dy;
  entry.dz = dz;
  entry.sigma_x = sigma_x;
  entry.sigma_y = sigma_y;
  entry.sigma_z = sigma_z;
  entry.south = south;
  entry.north = north;
  entry.west = west;
  entry.east = east;
  // Makes the writer put the star before the code and lets Without_Datum remove the datum later.
  entry.user_defined = 1;
  // The new datum goes at the end of a copy, so existing indices keep their meaning and readers of
  // this table see no change.
  Datum_Table extended = *this;
  extended.entries_.push_back(std::move(entry));
  *table = std::make_shared<const Datum_Table>(std::move(extended));
  return 0;
}

uint32_t Datum_Table::Without_Datum(const char* code, std::shared_ptr<const Datum_Table>* table,
                                    std::string* failure) const {
  const std::string shown =
      "cannot remove the datum \"" + Escaped_Text(code, CODE_LENGTH + 1) + "\": ";
  if (!initialised_) {
    Explain(failure, shown + "the datum table is not loaded");
    return DATUM_NOT_INITIALIZED_ERROR;
  }
  int32_t position = 0;
  if (Three_Param_Index(code, &position) != 0) {
    // This second search serves the message alone. A code found elsewhere in the table belongs to
    // a built-in or seven-parameter datum; the error bit is the same either way.
    int32_t index = 0;
    Explain(failure, shown + (Index(code, &index) == 0 ? "it is not a user-defined datum"
                                                       : "it is not in " + three_param_path_));
    return DATUM_NOT_USERDEF_ERROR;
  }
  // Turns the position, which counts from 1, into an offset in the whole list: if the
  // three-parameter entries begin at offset 4, position 3 is offset 6.
  const int32_t removed = First_Three_Param() + position - 1;
  // Datums that came with the file have no star and so cannot be removed, although they stand in
  // the same part of the table.
  if (!entries_[removed].user_defined) {
    Explain(failure, shown + "it is not a user-defined datum");
    return DATUM_NOT_USERDEF_ERROR;
  }
  Datum_Table shrunk = *this;
  // Datums after the removed one move down by one, so an index obtained from the old table may
  // name a different datum in the new one.
  shrunk.entries_.erase(shrunk.entries_.begin() + removed);
  *table = std::make_shared<const Datum_Table>(std::move(shrunk));
  return 0;
}

uint32_t Datum_Table::Write_Three_Param_File(const std::string& path,
                                             std::string* failure) const {
  // The whole text is made before the file is touched. It holds the three-parameter datums with
  // and without the star, since the file is replaced rather than added to; with none left the text
  // is empty, which the loader accepts.
  std::string text;
  for (int32_t i = First_Three_Param(); i < Total(); ++i) {
    Append_Three_Param_Line(&text, entries_[i]);
  }
  return Replace_File(path, text, failure) ? 0 : DATUM_3PARAM_FILE_OPEN_ERROR;
}

}  // namespace graticule::reference

// The legacy wrappers serve the one-caller-at-a-time module interface, on
// the datum table of the process-wide snapshot.
namespace graticule {

using reference::Current_Snapshot;
using Table = reference::Datum_Table;

uint32_t Initialize_Datums() {
  return reference::legacy::Initialize(
      &reference::Snapshot::datums, reference::legacy::DATUM_LOAD,
      [](const reference::Data_Paths& paths, std::shared_ptr<const Table>* table,
         std::string* failure) {
        const uint32_t error =
            Table::Load(paths.seven_param_file, paths.three_param_file, table, failure);
        if (error) {
          // Load stops at the first file that fails, so the bits belong to one file and this mask
          // is enough to name it in the message.
          constexpr uint32_t SEVEN_PARAM_BITS = DATUM_7PARAM_FILE_OPEN_ERROR |
                                                DATUM_7PARAM_FILE_PARSING_ERROR |
                                                DATUM_7PARAM_OVERFLOW_ERROR;
          const char* file = (error & SEVEN_PARAM_BITS) ? "7_param.dat" : "3_param.dat";
          *failure = "datum table: " + *failure + "; " + Data_File_Origin("DATUM_DATA", file);
        }
        return error;
      });
}

uint32_t Datum_Table_Generation() { return reference::legacy::Datum_Generation(); }

uint32_t Datum_Count(int32_t* count) { return reference::legacy::Reader()->datums->Count(count); }

// Each wrapper asks for the current table anew. After a Delete_Datum, an index found earlier can
// be out of range or name another datum, so look the code up again.
uint32_t Datum_Index(const char* code, int32_t* index) {
  return reference::legacy::Reader()->datums->Index(code, index);
}

uint32_t Three_Param_Datum_Index(const char* code, int32_t* position) {
  return reference::legacy::Reader()->datums->Three_Param_Index(code, position);
}

uint32_t Datum_Code(int32_t index, char* code) {
  return reference::legacy::Reader()->datums->Code(index, code);
}

uint32_t Datum_Name(int32_t index, char* name) {
  return reference::legacy::Reader()->datums->Name(index, name);
}

uint32_t Datum_Ellipsoid_Code(int32_t index, char* code) {
  return reference::legacy::Reader()->datums->Ellipsoid_Code(index, code);
}

uint32_t Retrieve_Datum_Type(int32_t index, int32_t* type) {
  return reference::legacy::Reader()->datums->Type(index, type);
}

uint32_t Datum_Seven_Parameters(int32_t index, double* dx, double* dy, double* dz, double* rx,
                                double* ry, double* rz, double* scale) {
  return reference::legacy::Reader()->datums->Seven_Parameters(index, dx, dy, dz, rx, ry, rz,
                                                               scale);
}

uint32_t Datum_Three_Parameters(int32_t index, double* dx, double* dy, double* dz) {
  return reference::legacy::Reader()->datums->Three_Parameters(index, dx, dy, dz);
}

uint32_t Datum_Errors(int32_t index, double* sigma_x, double* sigma_y, double* sigma_z) {
  return reference::legacy::Reader()->datums->Errors(index, sigma_x, sigma_y, sigma_z);
}

uint32_t Datum_Valid_Rectangle(int32_t index, double* south, double* north, double* west,
                               double* east) {
  return reference::legacy::Reader()->datums->Valid_Rectangle(index, south, north, west, east);
}

uint32_t Datum_User_Defined(int32_t index, int32_t* flag) {
  return reference::legacy::Reader()->datums->User_Defined(index, flag);
}

uint32_t Valid_Datum(int32_t index, double latitude, double longitude, int32_t* result) {
  return reference::legacy::Reader()->datums->Valid(index, latitude, longitude, result);
}

int32_t Datum_Uses_Ellipsoid(const char* ellipsoid_code) {
  return reference::legacy::Reader()->datums->Uses_Ellipsoid(ellipsoid_code);
}

uint32_t Create_Datum(const char* code, const char* name, const char* ellipsoid_code, double dx,
                      double dy, double dz, double sigma_x, double sigma_y, double sigma_z,
                      double south, double north, double west, double east) {
  return reference::legacy::Edit<Table>([&](const reference::Snapshot& current,
                                            std::shared_ptr<const Table>* table,
                                            std::string* failure) {
    // The ellipsoid must be in this process's table and, if another process
    // removed it since, still on file: its file stays locked through the
    // change, taken before the datum file (reference/unsaved_changes.h).
    Data_File_Lock ellipsoid_lock;
    reference::Ellipsoid_Table on_file;
    const reference::Ellipsoid_Table* ellipsoids = current.ellipsoids.get();
    int32_t index = 0;
    // The table from the file is used just when it was read and lacks the ellipsoid, so that
    // With_Datum then refuses the datum with DATUM_ELLIPSE_ERROR in the ordinary way. If the file
    // cannot be read, the table in memory decides.
    if (ellipsoids->Read_File_Now(&ellipsoid_lock, &on_file) &&
        on_file.Index(ellipsoid_code, &index) != 0) {
      ellipsoids = &on_file;
    }
    // The ellipsoid table may be the local on_file, and the lock is a local too, so this call has
    // to finish the change before the lambda returns.
    return current.datums->Add_To_File(*ellipsoids, code, name, ellipsoid_code, dx, dy, dz,
                                       sigma_x, sigma_y, sigma_z, south, north, west, east,
                                       table, failure);
  });
}

uint32_t Delete_Datum(const char* code) {
  return reference::legacy::Edit<Table>([&](const reference::Snapshot& current,
                                            std::shared_ptr<const Table>* table,
                                            std::string* failure) {
    // No ellipsoid lock is taken here, unlike in Create_Datum, because removing a datum cannot
    // leave one that names a missing ellipsoid.
    return current.datums->Remove_From_File(code, table, failure);
  });
}

}  // namespace graticule
