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
#include <cstdint>
#include <cstring>
#include <string>

#include "common/data_file.h"
#include "fuzz_support.h"
#include "reference/datum_table.h"
#include "reference/datum_transformation.h"
#include "reference/ellipsoid_table.h"
#include "reference/geoid_grid.h"
#include "reference/snapshot.h"
#include "reference_reset.h"
#include "reload_checks.h"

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
  if (result == 0) graticule::fuzzing::Check_Definition_Reloads(directory, datum, code.c_str());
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
