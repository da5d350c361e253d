// The ellipsoid table of "ellips.dat": up to 32 entries in file order, each a
// name, a two-letter code, the semi-major axis a (metres), the semi-minor
// axis b (kept only to be written back) and the inverse flattening. Lines of
// the file are fixed-column text: a 30-character name field ("*" in its
// first column marks a user-defined entry), then the code, a, b and 1/f as
// words. A table never changes once built; an edit makes a new one, and the
// legacy interface rewrites the whole file at once.
#include "reference/ellipsoid_table.h"

#include <cstring>
#include <string>
#include <utility>

#include "common/checks.h"
#include "common/data_file.h"
#include "reference/datum_table.h"
#include "reference/legacy_snapshot.h"
#include "reference/snapshot.h"

namespace graticule::reference {

namespace {

constexpr int32_t MAX_ELLIPSOIDS = 32;
constexpr size_t NAME_LENGTH = 29;
constexpr size_t NAME_FIELD_LENGTH = 30;
constexpr size_t CODE_LENGTH = 2;
using Entry = Ellipsoid_Table::Entry;

// One line of the file, without its line end. A line too short to hold the
// name field supplies nothing: every field stays empty.
Entry Parse_Line(const std::string& line) {
  Entry entry;
  if (line.size() < NAME_FIELD_LENGTH) return entry;
  if (line[0] == '*') {
    entry.user_defined = 1;
    entry.name = line.substr(1, NAME_LENGTH);
  } else {
    entry.name = line.substr(0, NAME_LENGTH);
  }
  const std::string rest = line.substr(NAME_FIELD_LENGTH);
  Text_Cursor cursor = Cursor_Over(rest);
  if (Next_Word(&cursor, &entry.code) && Next_Number(&cursor, &entry.a) &&
      Next_Number(&cursor, &entry.b)) {
    Next_Number(&cursor, &entry.inverse_flattening);
  }
  return entry;
}

void Parameters_Of(const Entry& entry, double* a, double* f) {
  *a = entry.a;
  *f = 1.0 / entry.inverse_flattening;
}

double Eccentricity2_Of(const Entry& entry) {
  const double f = 1.0 / entry.inverse_flattening;
  return 2.0 * f - f * f;
}

bool Has_Blank_Or_Control(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == ' ' || Is_Control(text[i])) return true;
  }
  return false;
}

void Explain(std::string* failure, const std::string& text) {
  if (failure) *failure = text;
}

// Why Create_Ellipsoid refuses its arguments, one reason per bit.
std::string Refusal(uint32_t error, const char* code, const std::string& path, double a,
                    double inverse_flattening) {
  std::string text;
  const auto add = [&](const std::string& reason) {
    text += (text.empty() ? "" : "; ") + reason;
  };
  const std::string shown = "\"" + Escaped_Text(code, 8) + "\"";
  if (error & ELLIPSOID_TABLE_OVERFLOW) add(path + " already holds 32 ellipsoids");
  if (error & ELLIPSOID_INVALID_CODE_ERROR) {
    const size_t length = Bounded_Length(code, 3);
    if (length == 0) {
      add("the ellipsoid code is empty");
    } else if (length > 2) {
      add("the ellipsoid code " + shown + " is longer than 2 characters");
    } else if (Has_Blank_Or_Control(code, length)) {
      add("the ellipsoid code " + shown + " holds a blank or a control character");
    } else {
      add("the ellipsoid code " + shown + " is already in use in " + path);
    }
  }
  if (error & ELLIPSOID_A_ERROR) {
    add("the semi-major axis " + Shortest_Number(a) + " is not a positive finite number");
  }
  if (error & ELLIPSOID_INV_F_ERROR) {
    add("the inverse flattening " + Shortest_Number(inverse_flattening) +
        " is not between 250 and 350");
  }
  return "cannot define the ellipsoid: " + text;
}

}  // namespace

// Finds "WE" and "WD"; 0x0002 when either is missing.
uint32_t Ellipsoid_Table::Locate_WGS_Entries() {
  uint32_t error = 0;
  if (Index("WE", &wgs84_index_) != 0) error |= ELLIPSOID_INITIALIZE_ERROR;
  if (Index("WD", &wgs72_index_) != 0) error |= ELLIPSOID_INITIALIZE_ERROR;
  return error;
}

uint32_t Ellipsoid_Table::Load(const std::string& path,
                               std::shared_ptr<const Ellipsoid_Table>* table,
                               std::string* failure) {
  std::string contents;
  if (!Read_Whole_File(path, &contents, failure)) return ELLIPSOID_FILE_OPEN_ERROR;
  Ellipsoid_Table loaded;
  const uint32_t error = Parse(contents, path, &loaded, failure);
  if (error) return error;
  *table = std::make_shared<const Ellipsoid_Table>(std::move(loaded));
  return 0;
}

uint32_t Ellipsoid_Table::Parse(const std::string& contents, const std::string& path,
                                Ellipsoid_Table* table, std::string* failure) {
  Ellipsoid_Table loaded;
  loaded.path_ = path;
  uint32_t error = 0;
  size_t start = 0;
  // Every line, of any length, is one entry; a 33rd line overflows.
  while (start < contents.size()) {
    if (static_cast<int32_t>(loaded.entries_.size()) == MAX_ELLIPSOIDS) {
      error |= ELLIPSOID_TABLE_OVERFLOW;
      break;
    }
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    loaded.entries_.push_back(Parse_Line(contents.substr(start, end - start)));
    start = end + 1;
  }

  if (!error) loaded.initialised_ = true;
  error |= loaded.Locate_WGS_Entries();
  // A table without WGS 84 or WGS 72 is of no use to the datum shifts.
  if (error & ELLIPSOID_TABLE_OVERFLOW) {
    Explain(failure, path + " holds more than 32 lines, one per ellipsoid");
  } else if (error) {
    Explain(failure, path + " lacks WGS 84 (code WE) or WGS 72 (code WD)");
  }
  if (error) return error;
  *table = std::move(loaded);
  return 0;
}

uint32_t Ellipsoid_Table::Read_Again(Data_File_Lock* lock, Ellipsoid_Table* on_file,
                                     std::string* failure) const {
  std::string contents;
  if (!lock->Acquire(path_, failure) || !Read_Whole_File(lock->target(), &contents, failure)) {
    return ELLIPSOID_FILE_OPEN_ERROR;
  }
  std::string reason;
  if (Parse(contents, path_, on_file, &reason) != 0) {
    Explain(failure, "cannot change " + path_ + ": it no longer reads as an ellipsoid table (" +
                         reason + ")");
    return ELLIPSOID_FILE_OPEN_ERROR;
  }
  return 0;
}

bool Ellipsoid_Table::Read_File_Now(Data_File_Lock* lock, Ellipsoid_Table* now) const {
  return Loaded() && Read_Again_With_Unsaved(*this, lock, now, nullptr);
}

size_t Ellipsoid_Table::Capacity() const { return MAX_ELLIPSOIDS; }

uint32_t Ellipsoid_Table::Add_To_File(const char* code, const char* name, double a, double f,
                                      std::shared_ptr<const Ellipsoid_Table>* table,
                                      std::string* failure) const {
  return Change_File(
      *this, false,
      [&](const Ellipsoid_Table& base, std::shared_ptr<const Ellipsoid_Table>* made) {
        return base.With_Ellipsoid(code, name, a, f, made, failure);
      },
      table, failure);
}

uint32_t Ellipsoid_Table::Remove_From_File(const char* code, const Datum_Table& datums,
                                           std::shared_ptr<const Ellipsoid_Table>* table,
                                           std::string* failure) const {
  return Change_File(
      *this, true,
      [&](const Ellipsoid_Table& base, std::shared_ptr<const Ellipsoid_Table>* made) {
        const uint32_t error = base.Without_Ellipsoid(code, datums, made, failure);
        if (error) return error;
        // Another process may have given it a datum since this one loaded.
        int32_t index = 0;
        base.Index(code, &index);
        if (datums.Uses_Ellipsoid_Now(base.entries_[index - 1].code.c_str())) {
          Explain(failure, "cannot remove the ellipsoid \"" + Escaped_Text(code, 8) +
                               "\": a datum of " + datums.Three_Param_Path() +
                               " or its seven-parameter file uses it");
          return ELLIPSOID_IN_USE_ERROR;
        }
        return 0u;
      },
      table, failure);
}

// The entry of a valid index of an initialised table.
uint32_t Ellipsoid_Table::Entry_At(int32_t index, const Entry** entry) const {
  if (!initialised_) return ELLIPSOID_NOT_INITIALIZED_ERROR;
  if (!(1 <= index && index <= static_cast<int32_t>(entries_.size()))) {
    return ELLIPSOID_INVALID_INDEX_ERROR;
  }
  *entry = &entries_[index - 1];
  return 0;
}

uint32_t Ellipsoid_Table::Count(int32_t* count) const {
  *count = 0;
  if (!initialised_) return ELLIPSOID_NOT_INITIALIZED_ERROR;
  *count = static_cast<int32_t>(entries_.size());
  return 0;
}

uint32_t Ellipsoid_Table::Index(const char* code, int32_t* index) const {
  *index = 0;
  if (!initialised_) return ELLIPSOID_NOT_INITIALIZED_ERROR;
  // Only the first two characters take part, folded to upper case.
  char query[CODE_LENGTH + 1] = {};
  for (size_t i = 0; i < CODE_LENGTH && code[i] != '\0'; ++i) {
    query[i] = Upper_Case(code[i]);
  }
  if (query[0] == '\0') return ELLIPSOID_INVALID_CODE_ERROR;
  const size_t length = query[1] == '\0' ? 1 : CODE_LENGTH;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::string& stored = entries_[i].code;
    if (stored.size() == length && std::memcmp(stored.data(), query, length) == 0) {
      *index = static_cast<int32_t>(i) + 1;
      return 0;
    }
  }
  return ELLIPSOID_INVALID_CODE_ERROR;
}

uint32_t Ellipsoid_Table::Name(int32_t index, char* name) const {
  name[0] = '\0';
  const Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) Copy_Field(entry->name, NAME_LENGTH, name);
  return error;
}

uint32_t Ellipsoid_Table::Code(int32_t index, char* code) const {
  code[0] = '\0';
  const Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) Copy_Field(entry->code, CODE_LENGTH, code);
  return error;
}

uint32_t Ellipsoid_Table::Parameters(int32_t index, double* a, double* f) const {
  *a = 0.0;
  *f = 0.0;
  const Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) Parameters_Of(*entry, a, f);
  return error;
}

uint32_t Ellipsoid_Table::Eccentricity2(int32_t index, double* e2) const {
  *e2 = 0.0;
  const Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) *e2 = Eccentricity2_Of(*entry);
  return error;
}

uint32_t Ellipsoid_Table::User_Defined(int32_t index, int32_t* flag) const {
  *flag = 0;
  const Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) *flag = entry->user_defined;
  return error;
}

uint32_t Ellipsoid_Table::WGS84_Parameters(double* a, double* f) const {
  return Parameters(wgs84_index_, a, f);
}

uint32_t Ellipsoid_Table::WGS84_Eccentricity2(double* e2) const {
  return Eccentricity2(wgs84_index_, e2);
}

uint32_t Ellipsoid_Table::WGS72_Parameters(double* a, double* f) const {
  return Parameters(wgs72_index_, a, f);
}

uint32_t Ellipsoid_Table::WGS72_Eccentricity2(double* e2) const {
  return Eccentricity2(wgs72_index_, e2);
}

uint32_t Ellipsoid_Table::With_Ellipsoid(const char* code, const char* name, double a, double f,
                                         std::shared_ptr<const Ellipsoid_Table>* table,
                                         std::string* failure) const {
  const double inverse_flattening = 1.0 / f;
  if (!initialised_) {
    Explain(failure, "cannot define the ellipsoid: the ellipsoid table is not loaded");
    return ELLIPSOID_NOT_INITIALIZED_ERROR;
  }
  if (static_cast<int32_t>(entries_.size()) == MAX_ELLIPSOIDS) {
    Explain(failure, Refusal(ELLIPSOID_TABLE_OVERFLOW, code, path_, a, inverse_flattening));
    return ELLIPSOID_TABLE_OVERFLOW;
  }

  uint32_t error = 0;
  int32_t existing = 0;
  const size_t code_length = Bounded_Length(code, CODE_LENGTH + 1);
  if (Index(code, &existing) == 0 || code_length == 0 || code_length > CODE_LENGTH ||
      Has_Blank_Or_Control(code, code_length)) {
    error |= ELLIPSOID_INVALID_CODE_ERROR;
  }
  if (!Valid_Semi_Major_Axis(a)) error |= ELLIPSOID_A_ERROR;
  if (!In_Range(inverse_flattening, 250.0, 350.0)) error |= ELLIPSOID_INV_F_ERROR;
  if (error) {
    Explain(failure, Refusal(error, code, path_, a, inverse_flattening));
    return error;
  }

  Entry entry;
  // The name is cut to its column and kept free of line breaks, so that the
  // rewritten file reads back to the same table.
  entry.name = Clean_Text(name, NAME_LENGTH, "");
  for (size_t i = 0; i < code_length; ++i) {
    entry.code += Upper_Case(code[i]);
  }
  entry.a = a;
  entry.b = a * (1.0 - f);
  entry.inverse_flattening = inverse_flattening;
  entry.user_defined = 1;
  Ellipsoid_Table extended = *this;
  extended.entries_.push_back(std::move(entry));
  extended.Locate_WGS_Entries();
  *table = std::make_shared<const Ellipsoid_Table>(std::move(extended));
  return 0;
}

uint32_t Ellipsoid_Table::Without_Ellipsoid(const char* code, const Datum_Table& datums,
                                            std::shared_ptr<const Ellipsoid_Table>* table,
                                            std::string* failure) const {
  const std::string shown = "cannot remove the ellipsoid \"" + Escaped_Text(code, 8) + "\": ";
  if (!initialised_) {
    Explain(failure, shown + "the ellipsoid table is not loaded");
    return ELLIPSOID_NOT_INITIALIZED_ERROR;
  }
  int32_t index = 0;
  if (Index(code, &index) != 0 || !entries_[index - 1].user_defined) {
    Explain(failure, shown + (index ? "it is not user-defined" : "it is not in " + path_));
    return ELLIPSOID_NOT_USERDEF_ERROR;
  }
  // Asked with the stored code, so that a longer or lower-case query cannot
  // slip past an ellipsoid that a datum names.
  if (datums.Uses_Ellipsoid(entries_[index - 1].code.c_str())) {
    Explain(failure, shown + "a datum uses it");
    return ELLIPSOID_IN_USE_ERROR;
  }

  Ellipsoid_Table shrunk = *this;
  shrunk.entries_.erase(shrunk.entries_.begin() + (index - 1));
  // The WGS positions follow the removal.
  shrunk.Locate_WGS_Entries();
  *table = std::make_shared<const Ellipsoid_Table>(std::move(shrunk));
  return 0;
}

// Writes every entry in table order, replacing the file only when all of it
// was written. The columns: the name field (a "*" before the name of a
// user-defined entry), the code, then a, b and 1/f with 3, 4 and 9 decimals
// when that holds them exactly, else in their shortest exact form.
uint32_t Ellipsoid_Table::Write(const std::string& path, std::string* failure) const {
  std::string text;
  for (const Entry& e : entries_) {
    // An entry read from a blank line has no code; written back as a blank
    // line it reads back the same, where the columns would not.
    if (e.code.empty()) {
      text += '\n';
      continue;
    }
    Append_Format(&text, e.user_defined ? "*%-29s %-2s " : "%-29s  %-2s ", e.name.c_str(),
                  e.code.c_str());
    text += Column_Number(e.a, 3, 11) + " " + Column_Number(e.b, 4, 12) + " " +
            Column_Number(e.inverse_flattening, 9, 13) + " \n";
  }
  return Replace_File(path, text, failure) ? 0 : ELLIPSOID_FILE_OPEN_ERROR;
}

}  // namespace graticule::reference

// The legacy wrappers serve the one-caller-at-a-time module interface, on
// the ellipsoid table of the process-wide snapshot.
namespace graticule {

using reference::Current_Snapshot;
using Table = reference::Ellipsoid_Table;

uint32_t Initialize_Ellipsoids() {
  return reference::legacy::Initialize(
      &reference::Snapshot::ellipsoids, reference::legacy::ELLIPSOID_LOAD,
      [](const reference::Data_Paths& paths, std::shared_ptr<const Table>* table,
         std::string* failure) {
        const uint32_t error = Table::Load(paths.ellipsoid_file, table, failure);
        if (error) {
          *failure = "ellipsoid table: " + *failure + "; " +
                     Data_File_Origin("ELLIPSOID_DATA", "ellips.dat");
        }
        return error;
      });
}

uint32_t Ellipsoid_Table_Generation() { return reference::legacy::Ellipsoid_Generation(); }

uint32_t Ellipsoid_Count(int32_t* count) {
  return reference::legacy::Reader()->ellipsoids->Count(count);
}

uint32_t Ellipsoid_Index(const char* code, int32_t* index) {
  return reference::legacy::Reader()->ellipsoids->Index(code, index);
}

uint32_t Ellipsoid_Name(int32_t index, char* name) {
  return reference::legacy::Reader()->ellipsoids->Name(index, name);
}

uint32_t Ellipsoid_Code(int32_t index, char* code) {
  return reference::legacy::Reader()->ellipsoids->Code(index, code);
}

uint32_t Ellipsoid_Parameters(int32_t index, double* a, double* f) {
  return reference::legacy::Reader()->ellipsoids->Parameters(index, a, f);
}

uint32_t Ellipsoid_Eccentricity2(int32_t index, double* e2) {
  return reference::legacy::Reader()->ellipsoids->Eccentricity2(index, e2);
}

uint32_t Ellipsoid_User_Defined(int32_t index, int32_t* flag) {
  return reference::legacy::Reader()->ellipsoids->User_Defined(index, flag);
}

uint32_t WGS84_Parameters(double* a, double* f) {
  return reference::legacy::Reader()->ellipsoids->WGS84_Parameters(a, f);
}

uint32_t WGS84_Eccentricity2(double* e2) {
  return reference::legacy::Reader()->ellipsoids->WGS84_Eccentricity2(e2);
}

uint32_t WGS72_Parameters(double* a, double* f) {
  return reference::legacy::Reader()->ellipsoids->WGS72_Parameters(a, f);
}

uint32_t WGS72_Eccentricity2(double* e2) {
  return reference::legacy::Reader()->ellipsoids->WGS72_Eccentricity2(e2);
}

uint32_t Create_Ellipsoid(const char* code, const char* name, double a, double f) {
  return reference::legacy::Edit<Table>([&](const reference::Snapshot& current,
                                            std::shared_ptr<const Table>* table,
                                            std::string* failure) {
    return current.ellipsoids->Add_To_File(code, name, a, f, table, failure);
  });
}

uint32_t Delete_Ellipsoid(const char* code) {
  return reference::legacy::Edit<Table>([&](const reference::Snapshot& current,
                                            std::shared_ptr<const Table>* table,
                                            std::string* failure) {
    return current.ellipsoids->Remove_From_File(code, *current.datums, table, failure);
  });
}

}  // namespace graticule
