// The loaders of the reference data: "ellips.dat", "7_param.dat",
// "3_param.dat" and the header of "egm96.grd", each fed from the fuzz data
// through a private directory holding good copies of the other files. Each
// input loads, checks that a failed load left nothing behind, queries every
// entry, defines and removes an entry (which rewrites the file), and puts
// the modules back into their unloaded state for the next input.
//
// Layout of an input: byte 0 picks the file (and whether entries are
// defined), the rest is its contents. From 0xF0 on, byte 0 picks a
// definition instead, on the good files: byte 1 the table (even: datums),
// then a length byte and the code, a length byte and the name, then the
// numbers as eight bytes each (missing ones are 0). What is accepted must
// read back from the rewritten file to exactly the values held in memory.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "fuzz_support.h"
#include "reference/datum_table.h"
#include "reference/datum_transformation.h"
#include "reference/ellipsoid_table.h"
#include "reference/geoid_grid.h"
#include "reference/snapshot.h"
#include "reference_reset.h"

using namespace graticule;
using graticule::fuzzing::Fail;

namespace {

const char* const FILES[] = {"ellips.dat", "7_param.dat", "3_param.dat", "egm96.grd"};
constexpr size_t FILE_COUNT = sizeof FILES / sizeof FILES[0];
constexpr size_t GEOID = 3;

std::string directory;              // where the loaders read their files
std::string originals[FILE_COUNT];  // good contents of the text files
bool dirty[FILE_COUNT] = {};        // changed since last written from originals
constexpr int32_t ENDS = 12;        // datums exercised at each end of the list
constexpr size_t GOOD_RECORDS = 6;  // lines kept of each good datum file

void Write_Or_Die(const std::string& path, const std::string& contents) {
  if (!Replace_File(path, contents)) Fail("cannot write into the fuzz directory");
}

// Writes a file back to its good contents when an input changed it.
void Restore(size_t file) {
  if (dirty[file]) Write_Or_Die(directory + "/" + FILES[file], originals[file]);
  dirty[file] = false;
}

void Exercise_Ellipsoids(bool define) {
  int32_t count = 0;
  if (Ellipsoid_Count(&count) != 0) return;
  for (int32_t i = 0; i <= count + 1; ++i) {
    char name[GRATICULE_ELLIPSOID_NAME_SIZE];
    char code[GRATICULE_ELLIPSOID_CODE_SIZE];
    double a = 0.0, f = 0.0, e2 = 0.0;
    int32_t flag = 0, index = 0;
    Ellipsoid_Name(i, name);
    Ellipsoid_Code(i, code);
    Ellipsoid_Parameters(i, &a, &f);
    Ellipsoid_Eccentricity2(i, &e2);
    Ellipsoid_User_Defined(i, &flag);
    Ellipsoid_Index(code, &index);
  }
  if (!define) return;
  dirty[0] = true;
  if (Create_Ellipsoid("QX", "Fuzz ellipsoid", 6378000.0, 1.0 / 300.0) == 0) {
    Delete_Ellipsoid("QX");
  }
}

void Exercise_Datums(bool define) {
  int32_t count = 0;
  if (Datum_Count(&count) != 0) return;
  for (int32_t i = 0; i <= count + 1; ++i) {
    // The records read from a fuzzed file are among the first and the last.
    if (i > ENDS && i < count - ENDS) continue;
    char name[GRATICULE_DATUM_NAME_SIZE];
    char code[GRATICULE_DATUM_CODE_SIZE];
    char ellipsoid[GRATICULE_DATUM_ELLIPSOID_CODE_SIZE];
    double v[7] = {};
    int32_t type = 0, flag = 0, inside = 0, index = 0;
    if (Datum_Code(i, code) == 0) Datum_Index(code, &index);
    Datum_Name(i, name);
    Datum_Ellipsoid_Code(i, ellipsoid);
    Retrieve_Datum_Type(i, &type);
    Datum_Seven_Parameters(i, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    Datum_Three_Parameters(i, &v[0], &v[1], &v[2]);
    Datum_Errors(i, &v[0], &v[1], &v[2]);
    Datum_Valid_Rectangle(i, &v[0], &v[1], &v[2], &v[3]);
    Datum_User_Defined(i, &flag);
    Valid_Datum(i, 0.5, 0.5, &inside);
    double lat = 0.0, lon = 0.0, h = 0.0;
    Shift_Geodetic_To_WGS84(i, 0.5, 0.5, 10.0, &lat, &lon, &h);
    Shift_Geodetic_From_WGS84(0.5, 0.5, 10.0, i, &lat, &lon, &h);
    Shift_Geodetic_To_WGS84(i, 1.5707, -3.0, 10.0, &lat, &lon, &h);
    double ce = 1.0, le = 1.0, se = 1.0;
    Datum_Shift_Error(i, 1, 0.5, 0.5, &ce, &le, &se);
  }
  if (!define) return;
  dirty[2] = true;
  if (Create_Datum("QXFUZ", "Fuzz datum", "WE", 1.5, -2.5, 3.0, 1.0, -1.0, 2.0, -1.0, 1.0, -2.0,
                   2.0) == 0) {
    Delete_Datum("QXFUZ");
  }
}

// A load that failed leaves nothing half-loaded behind.
void Check_Unloaded(uint32_t ellipsoids, uint32_t datums, uint32_t geoid) {
  int32_t count = 0;
  if (ellipsoids && Ellipsoid_Count(&count) != ELLIPSOID_NOT_INITIALIZED_ERROR) {
    Fail("a failed ellipsoid load left a table");
  }
  if (datums && Datum_Count(&count) != DATUM_NOT_INITIALIZED_ERROR) {
    Fail("a failed datum load left a table");
  }
  double n = 0.0;
  if (geoid && Geoid_Separation(0.1, 0.1, &n) != GEOID_NOT_INITIALIZED_ERROR) {
    Fail("a failed geoid load left a grid");
  }
}

// Takes a length byte and that many bytes (fewer at the end of the input).
std::string Take_Text(const uint8_t** data, const uint8_t* end) {
  if (*data >= end) return std::string();
  size_t length = **data;
  ++*data;
  if (length > static_cast<size_t>(end - *data)) length = static_cast<size_t>(end - *data);
  std::string text(reinterpret_cast<const char*>(*data), length);
  *data += length;
  return text;
}

double Take_Number(const uint8_t** data, const uint8_t* end) {
  double value = 0.0;
  if (end - *data >= static_cast<long>(sizeof value)) {
    std::memcpy(&value, *data, sizeof value);
    *data += sizeof value;
  }
  return value;
}

bool Same_Number(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Check_Datum_Reloads(const reference::Datum_Table& held, const reference::Datum_Table& read,
                         const char* code) {
  int32_t index = 0, read_index = 0;
  if (held.Index(code, &index) != 0 || read.Index(code, &read_index) != 0) {
    Fail("an accepted datum is not found again");
  }
  char held_text[3][GRATICULE_DATUM_NAME_SIZE], read_text[3][GRATICULE_DATUM_NAME_SIZE];
  held.Code(index, held_text[0]);
  read.Code(read_index, read_text[0]);
  held.Name(index, held_text[1]);
  read.Name(read_index, read_text[1]);
  held.Ellipsoid_Code(index, held_text[2]);
  read.Ellipsoid_Code(read_index, read_text[2]);
  for (int i = 0; i < 3; ++i) {
    if (std::strcmp(held_text[i], read_text[i]) != 0) Fail("an accepted datum reads back changed");
  }
  double h[10], r[10];
  held.Three_Parameters(index, &h[0], &h[1], &h[2]);
  read.Three_Parameters(read_index, &r[0], &r[1], &r[2]);
  held.Errors(index, &h[3], &h[4], &h[5]);
  read.Errors(read_index, &r[3], &r[4], &r[5]);
  held.Valid_Rectangle(index, &h[6], &h[7], &h[8], &h[9]);
  read.Valid_Rectangle(read_index, &r[6], &r[7], &r[8], &r[9]);
  // Bounds are written in degrees: where no decimal of a degree value gives
  // the radians back exactly, the nearest misses by a few units in the last
  // place.
  for (int i = 0; i < 10; ++i) {
    const double slack = 4 * std::numeric_limits<double>::epsilon() * std::fabs(h[i]) + 1e-300;
    const bool same = i < 6 ? Same_Number(h[i], r[i]) : std::fabs(h[i] - r[i]) <= slack;
    if (!same) Fail("an accepted datum reads back with another number");
  }
}

void Check_Ellipsoid_Reloads(const reference::Ellipsoid_Table& held,
                             const reference::Ellipsoid_Table& read, const char* code) {
  int32_t index = 0, read_index = 0;
  if (held.Index(code, &index) != 0 || read.Index(code, &read_index) != 0) {
    Fail("an accepted ellipsoid is not found again");
  }
  char held_name[GRATICULE_ELLIPSOID_NAME_SIZE], read_name[GRATICULE_ELLIPSOID_NAME_SIZE];
  held.Name(index, held_name);
  read.Name(read_index, read_name);
  // Names read back with the blanks of their column.
  std::string padded = held_name;
  padded.resize(29, ' ');
  if (padded != read_name) Fail("an accepted ellipsoid reads back with another name");
  double held_a = 0, held_f = 0, read_a = 0, read_f = 0;
  held.Parameters(index, &held_a, &held_f);
  read.Parameters(read_index, &read_a, &read_f);
  if (!Same_Number(held_a, read_a) || !Same_Number(held_f, read_f)) {
    Fail("an accepted ellipsoid reads back with another number");
  }
}

// Defines one entry from the input on the good files and, when it is
// accepted, reads the rewritten files again.
void Define_From(const uint8_t* data, const uint8_t* end) {
  const bool datum = data < end && (*data++ % 2) == 0;
  const std::string code = Take_Text(&data, end);
  const std::string name = Take_Text(&data, end);
  double v[10];
  for (double& number : v) number = Take_Number(&data, end);
  if (Initialize_Ellipsoids() != 0 || Initialize_Datums() != 0) Fail("the good files do not load");
  dirty[0] = dirty[2] = true;
  const uint32_t result =
      datum ? Create_Datum(code.c_str(), name.c_str(), "WE", v[0], v[1], v[2], v[3], v[4], v[5],
                           v[6], v[7], v[8], v[9])
            : Create_Ellipsoid(code.c_str(), name.c_str(), v[0], v[1]);
  if (result != 0) return;
  reference::Snapshot read;
  const reference::Data_Paths paths = {directory + "/ellips.dat", directory + "/7_param.dat",
                                       directory + "/3_param.dat", directory + "/egm96.grd"};
  uint32_t bits[3] = {};
  reference::Load_Snapshot(paths, &read, &bits[0], &bits[1], &bits[2]);
  if (bits[0] || bits[1]) Fail("a file rewritten after an accepted definition does not load");
  const reference::Snapshot held = reference::Current_Snapshot();
  if (datum) {
    Check_Datum_Reloads(*held.datums, *read.datums, code.c_str());
  } else {
    Check_Ellipsoid_Reloads(*held.ellipsoids, *read.ellipsoids, code.c_str());
  }
}

void Reset_All() {
  graticule::fuzzing::Reset_Ellipsoid_Table();
  graticule::fuzzing::Reset_Datum_Table();
  graticule::fuzzing::Reset_Geoid_Grid();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  directory = graticule::fuzzing::Data_Copy_Directory();
  graticule::fuzzing::Use_Data_Directory(directory);
  for (size_t i = 0; i < GEOID; ++i) {
    if (!Read_Whole_File(directory + "/" + FILES[i], &originals[i])) Fail("no data copy");
    // Short good datum files keep every input quick.
    if (i > 0) {
      size_t end = 0;
      for (size_t line = 0; line < GOOD_RECORDS && end != std::string::npos; ++line) {
        end = originals[i].find('\n', end + 1);
      }
      if (end != std::string::npos) originals[i].resize(end + 1);
    }
    dirty[i] = true;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] >= 0xF0) {
    for (size_t i = 0; i < GEOID; ++i) Restore(i);
    Define_From(data + 1, data + size);
    Reset_All();
    return 0;
  }
  const size_t file = data[0] % FILE_COUNT;
  // Every input starts from the good files; only the chosen one is replaced.
  for (size_t i = 0; i < GEOID; ++i) Restore(i);
  const std::string contents(reinterpret_cast<const char*>(data) + 1, size - 1);
  Write_Or_Die(directory + "/" + FILES[file], contents);
  dirty[file] = true;
  // A quarter of the inputs also define and remove entries, which rewrites
  // the files from the tables read.
  const bool define = (data[0] / FILE_COUNT) % 4 == 0;

  if (file == GEOID) {
    Check_Unloaded(0, 0, Initialize_Geoid());
    double n = 0.0;
    Geoid_Separation(0.3, 0.3, &n);
  } else {
    const uint32_t ellipsoids = Initialize_Ellipsoids();
    const uint32_t datums = Initialize_Datums();
    Check_Unloaded(ellipsoids, datums, 0);
    Exercise_Ellipsoids(define);
    Exercise_Datums(define);
  }
  Reset_All();
  return 0;
}
