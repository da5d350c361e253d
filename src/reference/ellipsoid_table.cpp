// The ellipsoid table of "ellips.dat": up to 32 entries in file order, each a
// name, a two-letter code, the semi-major axis a (metres), the semi-minor
// axis b (kept only to be written back) and the inverse flattening. Lines of
// the file are fixed-column text: a 30-character name field ("*" in its
// first column marks a user-defined entry), then the code, a, b and 1/f as
// words. User definitions rewrite the whole file at once.
#include "reference/ellipsoid_table.h"

#include <cctype>
#include <string>
#include <utility>

#include "common/checks.h"
#include "common/data_file.h"
#include "reference/datum_table.h"

namespace graticule {

namespace {

constexpr int32_t MAX_ELLIPSOIDS = 32;
constexpr size_t NAME_LENGTH = 29;
constexpr size_t NAME_FIELD_LENGTH = 30;
constexpr size_t CODE_LENGTH = 2;
constexpr const char* FILE_NAME = "ellips.dat";
constexpr const char* BUILT_IN_FORMAT = "%-29s  %-2s %11.3f %12.4f %13.9f \n";
constexpr const char* USER_DEFINED_FORMAT = "*%-29s %-2s %11.3f %12.4f %13.9f \n";

struct Ellipsoid_Entry {
  std::string name;  // up to 29 characters
  std::string code;  // as read; a longer code is kept whole and never matches
  double a = 0.0;
  double b = 0.0;
  double inverse_flattening = 0.0;
  int32_t user_defined = 0;
};

struct Ellipsoid_Table {
  Ellipsoid_Entry entries[MAX_ELLIPSOIDS];
  int32_t count = 0;
  bool initialised = false;
  int32_t wgs84_index = 0;
  int32_t wgs72_index = 0;
  uint32_t generation = 0;  // counts the changes of the contents
};

Ellipsoid_Table table;

std::string File_Path() { return Data_File_Path("ELLIPSOID_DATA", FILE_NAME); }

// One line of the file, without its line end. A line too short to hold the
// name field supplies nothing: every field stays empty.
Ellipsoid_Entry Parse_Line(const std::string& line) {
  Ellipsoid_Entry entry;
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

// Finds "WE" and "WD"; 0x0002 when either is missing.
uint32_t Locate_WGS_Entries() {
  uint32_t error = 0;
  if (Ellipsoid_Index("WE", &table.wgs84_index) != 0) error |= ELLIPSOID_INITIALIZE_ERROR;
  if (Ellipsoid_Index("WD", &table.wgs72_index) != 0) error |= ELLIPSOID_INITIALIZE_ERROR;
  return error;
}

// Writes every entry in table order, replacing the file only when all of it
// was written.
uint32_t Rewrite_File() {
  std::string text;
  for (int32_t i = 0; i < table.count; ++i) {
    const Ellipsoid_Entry& e = table.entries[i];
    // An entry read from a blank line has no code; written back as a blank
    // line it reads back the same, where the columns would not.
    if (e.code.empty()) {
      text += '\n';
      continue;
    }
    Append_Format(&text, e.user_defined ? USER_DEFINED_FORMAT : BUILT_IN_FORMAT, e.name.c_str(),
                  e.code.c_str(), e.a, e.b, e.inverse_flattening);
  }
  return Replace_File(File_Path(), text) ? 0 : ELLIPSOID_FILE_OPEN_ERROR;
}

// The entry of a valid index of an initialised table.
uint32_t Entry_At(int32_t index, const Ellipsoid_Entry** entry) {
  if (!table.initialised) return ELLIPSOID_NOT_INITIALIZED_ERROR;
  if (!(1 <= index && index <= table.count)) return ELLIPSOID_INVALID_INDEX_ERROR;
  *entry = &table.entries[index - 1];
  return 0;
}

void Parameters_Of(const Ellipsoid_Entry& entry, double* a, double* f) {
  *a = entry.a;
  *f = 1.0 / entry.inverse_flattening;
}

double Eccentricity2_Of(const Ellipsoid_Entry& entry) {
  const double f = 1.0 / entry.inverse_flattening;
  return 2.0 * f - f * f;
}

bool Has_Blank_Or_Control(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || std::iscntrl(c)) return true;
  }
  return false;
}

}  // namespace

uint32_t Initialize_Ellipsoids() {
  if (table.initialised) return 0;
  ++table.generation;
  std::string contents;
  if (!Read_Whole_File(File_Path(), &contents)) return ELLIPSOID_FILE_OPEN_ERROR;

  uint32_t error = 0;
  int32_t count = 0;
  size_t start = 0;
  // Every line, of any length, is one entry; a 33rd line overflows.
  while (start < contents.size()) {
    if (count == MAX_ELLIPSOIDS) {
      error |= ELLIPSOID_TABLE_OVERFLOW;
      break;
    }
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    table.entries[count++] = Parse_Line(contents.substr(start, end - start));
    start = end + 1;
  }

  if (!error) {
    table.count = count;
    table.initialised = true;
  }
  error |= Locate_WGS_Entries();
  // A table without WGS 84 or WGS 72 is of no use to the datum shifts.
  if (error) {
    table.count = 0;
    table.initialised = false;
  }
  return error;
}

uint32_t Ellipsoid_Table_Generation() { return table.generation; }

uint32_t Ellipsoid_Count(int32_t* count) {
  *count = 0;
  if (!table.initialised) return ELLIPSOID_NOT_INITIALIZED_ERROR;
  *count = table.count;
  return 0;
}

uint32_t Ellipsoid_Index(const char* code, int32_t* index) {
  *index = 0;
  if (!table.initialised) return ELLIPSOID_NOT_INITIALIZED_ERROR;
  // Only the first two characters take part, folded to upper case.
  char query[CODE_LENGTH + 1] = {};
  for (size_t i = 0; i < CODE_LENGTH && code[i] != '\0'; ++i) {
    query[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
  }
  if (query[0] == '\0') return ELLIPSOID_INVALID_CODE_ERROR;
  for (int32_t i = 0; i < table.count; ++i) {
    if (table.entries[i].code == query) {
      *index = i + 1;
      return 0;
    }
  }
  return ELLIPSOID_INVALID_CODE_ERROR;
}

uint32_t Ellipsoid_Name(int32_t index, char* name) {
  name[0] = '\0';
  const Ellipsoid_Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) Copy_Field(entry->name, NAME_LENGTH, name);
  return error;
}

uint32_t Ellipsoid_Code(int32_t index, char* code) {
  code[0] = '\0';
  const Ellipsoid_Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) Copy_Field(entry->code, CODE_LENGTH, code);
  return error;
}

uint32_t Ellipsoid_Parameters(int32_t index, double* a, double* f) {
  *a = 0.0;
  *f = 0.0;
  const Ellipsoid_Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) Parameters_Of(*entry, a, f);
  return error;
}

uint32_t Ellipsoid_Eccentricity2(int32_t index, double* e2) {
  *e2 = 0.0;
  const Ellipsoid_Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) *e2 = Eccentricity2_Of(*entry);
  return error;
}

uint32_t Ellipsoid_User_Defined(int32_t index, int32_t* flag) {
  *flag = 0;
  const Ellipsoid_Entry* entry = nullptr;
  const uint32_t error = Entry_At(index, &entry);
  if (!error) *flag = entry->user_defined;
  return error;
}

uint32_t WGS84_Parameters(double* a, double* f) {
  return Ellipsoid_Parameters(table.wgs84_index, a, f);
}

uint32_t WGS84_Eccentricity2(double* e2) { return Ellipsoid_Eccentricity2(table.wgs84_index, e2); }

uint32_t WGS72_Parameters(double* a, double* f) {
  return Ellipsoid_Parameters(table.wgs72_index, a, f);
}

uint32_t WGS72_Eccentricity2(double* e2) { return Ellipsoid_Eccentricity2(table.wgs72_index, e2); }

uint32_t Create_Ellipsoid(const char* code, const char* name, double a, double f) {
  const double inverse_flattening = 1.0 / f;
  if (!table.initialised) return ELLIPSOID_NOT_INITIALIZED_ERROR;
  if (table.count == MAX_ELLIPSOIDS) return ELLIPSOID_TABLE_OVERFLOW;

  uint32_t error = 0;
  int32_t existing = 0;
  const size_t code_length = Bounded_Length(code, CODE_LENGTH + 1);
  if (Ellipsoid_Index(code, &existing) == 0 || code_length == 0 || code_length > CODE_LENGTH ||
      Has_Blank_Or_Control(code, code_length)) {
    error |= ELLIPSOID_INVALID_CODE_ERROR;
  }
  if (!Valid_Semi_Major_Axis(a)) error |= ELLIPSOID_A_ERROR;
  if (!In_Range(inverse_flattening, 250.0, 350.0)) error |= ELLIPSOID_INV_F_ERROR;
  if (error) return error;

  Ellipsoid_Entry& entry = table.entries[table.count];
  entry = Ellipsoid_Entry();
  // The name is cut to its column and kept free of line breaks, so that the
  // rewritten file reads back to the same table.
  entry.name = Clean_Text(name, NAME_LENGTH, "");
  for (size_t i = 0; i < code_length; ++i) {
    entry.code += static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
  }
  entry.a = a;
  entry.b = a * (1.0 - f);
  entry.inverse_flattening = inverse_flattening;
  entry.user_defined = 1;
  ++table.count;
  ++table.generation;

  const uint32_t rewrite_error = Rewrite_File();
  Locate_WGS_Entries();
  return rewrite_error;
}

uint32_t Delete_Ellipsoid(const char* code) {
  if (!table.initialised) return ELLIPSOID_NOT_INITIALIZED_ERROR;
  int32_t index = 0;
  if (Ellipsoid_Index(code, &index) != 0) return ELLIPSOID_NOT_USERDEF_ERROR;
  if (!table.entries[index - 1].user_defined) return ELLIPSOID_NOT_USERDEF_ERROR;
  // Asked with the stored code, so that a longer or lower-case query cannot
  // slip past an ellipsoid that a datum names.
  if (Datum_Uses_Ellipsoid(table.entries[index - 1].code.c_str())) return ELLIPSOID_IN_USE_ERROR;

  for (int32_t i = index - 1; i + 1 < table.count; ++i) {
    table.entries[i] = std::move(table.entries[i + 1]);
  }
  --table.count;
  ++table.generation;
  table.entries[table.count] = Ellipsoid_Entry();

  const uint32_t rewrite_error = Rewrite_File();
  // The deletion stays in memory even when the rewrite fails, and the WGS
  // positions must follow it.
  Locate_WGS_Entries();
  return rewrite_error;
}

}  // namespace graticule
