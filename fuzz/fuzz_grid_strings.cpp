// GEOREF, MGRS and British National Grid strings, read by Convert from the
// input side's 21-character record (filled from the fuzz data, so often
// without a terminator) and by the module parsers directly from a buffer of
// exactly 21 bytes, where a read past the record is an ASan report. The same
// data also drives the string writers with arbitrary positions and
// precisions into records of exactly 21 bytes.
//
// Layout of an input: byte 0 picks the system and the output side, bytes
// 1..21 fill the record, the rest gives a position and a precision.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_support.h"
#include "graticule/engine.h"
#include "grids/british_national_grid.h"
#include "grids/georef.h"
#if __has_include("grids/mgrs.h")
#include "grids/mgrs.h"
#define GRATICULE_FUZZ_HAVE_MGRS 1
#endif

using namespace graticule;
using graticule::fuzzing::Fail;

namespace {

constexpr size_t RECORD = GRATICULE_STRING_SIZE;
constexpr uint32_t ERRORS = GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR;
const Coordinate_Type STRING_SYSTEMS[] = {GEOREF, MGRS, BNG};
// Output systems: to geodetic, back to the same kind of string, and the
// pairs that MGRS and BNG convert to directly.
const Coordinate_Type OUTPUTS[] = {Geodetic, GEOREF, MGRS, BNG, UTM, UPS, Transverse_Mercator};
int32_t airy_datum = 1;

uint32_t Set_String(Coordinate_Type type, const char* record) {
  switch (type) {
    case GEOREF: {
      GEOREF_Coordinates c;
      std::memcpy(c.String, record, RECORD);
      return Set_GEOREF_Coordinates(0, Input, &c);
    }
    case MGRS: {
      MGRS_Coordinates c;
      std::memcpy(c.String, record, RECORD);
      return Set_MGRS_Coordinates(0, Input, &c);
    }
    default: {
      BNG_Coordinates c;
      std::memcpy(c.String, record, RECORD);
      return Set_BNG_Coordinates(0, Input, &c);
    }
  }
}

// A string record written by Convert ends within its 21 characters.
void Check_Terminated(const char* string) {
  if (std::memchr(string, '\0', RECORD) == nullptr) Fail("output string without terminator");
}

void Check_Output(Coordinate_Type output) {
  switch (output) {
    case Geodetic: {
      Geodetic_Coordinates c;
      Get_Geodetic_Coordinates(0, Output, &c);
      if (!(std::fabs(c.Latitude) <= M_PI_2 && std::fabs(c.Longitude) <= 2 * M_PI &&
            std::isfinite(c.Height))) {
        Fail("a successful conversion gave a geodetic point out of range");
      }
      break;
    }
    case GEOREF: {
      GEOREF_Coordinates c;
      Get_GEOREF_Coordinates(0, Output, &c);
      Check_Terminated(c.String);
      break;
    }
    case MGRS: {
      MGRS_Coordinates c;
      Get_MGRS_Coordinates(0, Output, &c);
      Check_Terminated(c.String);
      break;
    }
    case BNG: {
      BNG_Coordinates c;
      Get_BNG_Coordinates(0, Output, &c);
      Check_Terminated(c.String);
      break;
    }
    case UTM: {
      UTM_Coordinates c;
      Get_UTM_Coordinates(0, Output, &c);
      if (!std::isfinite(c.Easting) || !std::isfinite(c.Northing)) Fail("non-finite UTM result");
      break;
    }
    case UPS: {
      UPS_Coordinates c;
      Get_UPS_Coordinates(0, Output, &c);
      if (!std::isfinite(c.Easting) || !std::isfinite(c.Northing)) Fail("non-finite UPS result");
      break;
    }
    default: {
      Transverse_Mercator_Coordinates c;
      Get_Transverse_Mercator_Coordinates(0, Output, &c);
      if (!std::isfinite(c.Easting) || !std::isfinite(c.Northing)) Fail("non-finite TM result");
      break;
    }
  }
}

void Through_Convert(Coordinate_Type input, Coordinate_Type output, const char* record,
                     int32_t precision) {
  const int32_t datum = input == BNG || output == BNG ? airy_datum : 1;
  Set_Coordinate_System(0, Input, input);
  Set_Coordinate_System(0, Output, output);
  Set_Datum(0, Input, datum);
  Set_Datum(0, Output, datum);
  Set_Precision(precision);
  Set_String(input, record);
  const uint32_t rc = Convert(0);
  if ((rc & ERRORS) == 0) Check_Output(output);
}

void Check_Point(uint32_t error, double latitude, double longitude) {
  if (error == 0 && !(std::fabs(latitude) <= M_PI_2 && std::fabs(longitude) <= 2 * M_PI)) {
    Fail("a parser accepted a string and gave a point out of range");
  }
}

// The parsers read a record of exactly 21 bytes; the writers fill one.
void Through_Modules(Coordinate_Type type, const char* record, double latitude, double longitude,
                     int32_t precision) {
  std::unique_ptr<char[]> exact(new char[RECORD]);
  std::memcpy(exact.get(), record, RECORD);
  double lat = 0.0;
  double lon = 0.0;
  switch (type) {
    case GEOREF:
      Check_Point(Convert_GEOREF_To_Geodetic(exact.get(), &lat, &lon), lat, lon);
      if (Convert_Geodetic_To_GEOREF(latitude, longitude, precision, exact.get()) == 0) {
        Check_Terminated(exact.get());
      }
      break;
    case MGRS:
#ifdef GRATICULE_FUZZ_HAVE_MGRS
      Set_MGRS_Parameters(6378137.0, 1 / 298.257223563, "WE");
      Check_Point(Convert_MGRS_To_Geodetic(exact.get(), &lat, &lon), lat, lon);
      if (Convert_Geodetic_To_MGRS(latitude, longitude, precision, exact.get()) == 0) {
        Check_Terminated(exact.get());
      }
#endif
      break;
    default:
      Set_BNG_Parameters("AA");
      Check_Point(Convert_BNG_To_Geodetic(exact.get(), &lat, &lon), lat, lon);
      if (Convert_Geodetic_To_BNG(latitude, longitude, precision, exact.get()) == 0) {
        Check_Terminated(exact.get());
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  graticule::fuzzing::Start_Engine();
  airy_datum = graticule::fuzzing::Datum_On_Ellipsoid("AA");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t selector = data[0];
  const Coordinate_Type input = STRING_SYSTEMS[selector % 3];
  const Coordinate_Type output = OUTPUTS[(selector / 3) % 7];
  char record[RECORD] = {};
  const size_t filled = size - 1 < RECORD ? size - 1 : RECORD;
  std::memcpy(record, data + 1, filled);

  // Whatever follows the record: a position (two doubles) and a precision.
  double position[2] = {0.0, 0.0};
  size_t rest = size - 1 - filled;
  const uint8_t* tail = data + 1 + filled;
  const size_t position_bytes = rest < sizeof position ? rest : sizeof position;
  std::memcpy(position, tail, position_bytes);
  const int32_t precision = rest > sizeof position ? static_cast<int8_t>(tail[sizeof position]) : 5;

  Through_Convert(input, output, record, precision);
  Through_Modules(input, record, position[0], position[1], precision);
  return 0;
}
