// The datum and ellipsoid functions of the interface: thin wrappers that
// refuse to work before initialisation, call the reference-data module with
// the same arguments and translate its bits into engine return codes.
#include "engine/bit_map.h"
#include "engine/state.h"
#include "reference/datum_table.h"
#include "reference/ellipsoid_table.h"

namespace graticule::engine {

namespace {

// Exposes the datum and ellipsoid tables through C functions that share one pattern: check that
// the engine is initialised, pass the arguments on, translate the result. Lookups and queries
// expect one specific failure and use a rule that compares the whole result, while the define and
// remove calls can fail in several ways at once and use bit tables. Changes to the datum table
// also refresh the engine's cached datum count, which Set_Datum relies on.
constexpr uint32_t RC_DATUM = GRATICULE_RC_DATUM_ERROR;
constexpr uint32_t RC_ELLIPSOID = GRATICULE_RC_ELLIPSOID_ERROR;

// Lookup by code: "not found" becomes the code bit, anything else the module bit.
uint32_t Lookup_Rule(uint32_t r, uint32_t not_found, uint32_t module_error) {
  // Zero must be tested first, as every other value that is not the expected failure counts as a
  // module error.
  if (r == 0) return 0;
  // This compares the whole value, not a single bit: a result that combines "not found" with
  // another bit is reported as the module error.
  return r == not_found ? GRATICULE_RC_INVALID_CODE : module_error;
}

// Query by index: "index out of range" becomes the index bit.
uint32_t Query_Rule(uint32_t r, uint32_t bad_index, uint32_t module_error) {
  // Success leaves early, so the choice below is only between a bad index and a general module
  // failure.
  if (r == 0) return 0;
  return r == bad_index ? GRATICULE_RC_INVALID_INDEX : module_error;
}

// Fixes the datum module's constants once, so that each query wrapper passes only its result;
// Ellipsoid_Query does the same for ellipsoids.
uint32_t Datum_Query(uint32_t r) { return Query_Rule(r, DATUM_INVALID_INDEX_ERROR, RC_DATUM); }
uint32_t Ellipsoid_Query(uint32_t r) {
  return Query_Rule(r, ELLIPSOID_INVALID_INDEX_ERROR, RC_ELLIPSOID);
}

// Translate joins the engine bits of all matching rows, so a bad sigma and a bad latitude in one
// call are both reported. A module bit without a row is dropped, and if it were the only one the
// call would return 0; a new module error therefore needs a row here.
const Bit_Map DEFINE_DATUM_BITS[] = {
    {DATUM_INVALID_CODE_ERROR, GRATICULE_RC_INVALID_CODE},
    {DATUM_SIGMA_ERROR, GRATICULE_RC_DATUM_SIGMA_ERROR},
    {DATUM_DOMAIN_ERROR, GRATICULE_RC_DATUM_DOMAIN_ERROR},
    {DATUM_LAT_ERROR, GRATICULE_RC_LATITUDE_ERROR},
    {DATUM_LON_ERROR, GRATICULE_RC_LONGITUDE_ERROR},
    {DATUM_3PARAM_OVERFLOW_ERROR, GRATICULE_RC_DATUM_TABLE_FULL},
    {DATUM_ELLIPSE_ERROR, GRATICULE_RC_ELLIPSOID_ERROR},
    {DATUM_3PARAM_FILE_OPEN_ERROR, GRATICULE_RC_DATUM_ERROR},
    // A shift that is not a finite number has no code of its own.
    {DATUM_SHIFT_ERROR, GRATICULE_RC_DATUM_ERROR},
};
// Failure to open the file shares the general datum bit, while trying to remove a built-in datum
// has a bit of its own.
const Bit_Map REMOVE_DATUM_BITS[] = {
    {DATUM_3PARAM_FILE_OPEN_ERROR, GRATICULE_RC_DATUM_ERROR},
    {DATUM_NOT_USERDEF_ERROR, GRATICULE_RC_NOT_USER_DEFINED},
};
// An axis or flattening error gets its own engine bit, so the caller can tell which of the two
// numbers was refused.
const Bit_Map DEFINE_ELLIPSOID_BITS[] = {
    {ELLIPSOID_TABLE_OVERFLOW, GRATICULE_RC_ELLIPSOID_TABLE_FULL},
    {ELLIPSOID_INVALID_CODE_ERROR, GRATICULE_RC_INVALID_CODE},
    {ELLIPSOID_A_ERROR, GRATICULE_RC_SEMI_MAJOR_AXIS_ERROR},
    {ELLIPSOID_INV_F_ERROR, GRATICULE_RC_INV_FLATTENING_ERROR},
    {ELLIPSOID_FILE_OPEN_ERROR, GRATICULE_RC_ELLIPSOID_ERROR},
};
// An ellipsoid still in use has its own bit, apart from one that is not user defined, because the
// caller has to react differently to each.
const Bit_Map REMOVE_ELLIPSOID_BITS[] = {
    {ELLIPSOID_IN_USE_ERROR, GRATICULE_RC_ELLIPSOID_IN_USE},
    {ELLIPSOID_NOT_USERDEF_ERROR, GRATICULE_RC_NOT_USER_DEFINED},
    {ELLIPSOID_FILE_OPEN_ERROR, GRATICULE_RC_ELLIPSOID_ERROR},
};

// Reads the flag that Initialize_Engine sets only after all its modules have loaded.
bool Initialized() { return Engine().Initialized; }

}  // namespace

}  // namespace graticule::engine

using namespace graticule;
using namespace graticule::engine;

// The return leaves the function that uses the macro, so it must stand before any call into the
// tables. The semicolon comes from the place of use.
#define GRATICULE_REQUIRE_ENGINE \
  if (!Initialized()) return GRATICULE_RC_NOT_INITIALIZED

extern "C" {

uint32_t Get_Datum_Count(int32_t* count) {
  GRATICULE_REQUIRE_ENGINE;
  // Any nonzero result becomes the one datum bit; there is no index or code here that could be at
  // fault.
  return Datum_Count(count) ? RC_DATUM : 0;
}

uint32_t Get_Datum_Index(const char* code, int32_t* index) {
  GRATICULE_REQUIRE_ENGINE;
  return Lookup_Rule(Datum_Index(code, index), DATUM_INVALID_CODE_ERROR, RC_DATUM);
}

uint32_t Get_Datum_Name(int32_t index, char* name) {
  GRATICULE_REQUIRE_ENGINE;
  return Datum_Query(Datum_Name(index, name));
}

uint32_t Get_Datum_Code(int32_t index, char* code) {
  GRATICULE_REQUIRE_ENGINE;
  return Datum_Query(Datum_Code(index, code));
}

uint32_t Get_Datum_Ellipsoid_Code(int32_t index, char* code) {
  GRATICULE_REQUIRE_ENGINE;
  return Datum_Query(Datum_Ellipsoid_Code(index, code));
}

uint32_t Get_Datum_Type(int32_t index, Datum_Type* type) {
  GRATICULE_REQUIRE_ENGINE;
  // The module writes an int32_t, so it gets a local of that type instead of a cast pointer to the
  // caller's enum.
  int32_t stored = 0;
  const uint32_t r = Retrieve_Datum_Type(index, &stored);
  // The caller's type is assigned only on success, and keeps its value when the index is refused.
  if (r == 0) *type = static_cast<Datum_Type>(stored);
  return Datum_Query(r);
}

uint32_t Get_Datum_Seven_Parameters(int32_t index, double* dx, double* dy, double* dz, double* rx,
                                    double* ry, double* rz, double* scale) {
  GRATICULE_REQUIRE_ENGINE;
  return Datum_Query(Datum_Seven_Parameters(index, dx, dy, dz, rx, ry, rz, scale));
}

uint32_t Get_Datum_Three_Parameters(int32_t index, double* dx, double* dy, double* dz) {
  GRATICULE_REQUIRE_ENGINE;
  return Datum_Query(Datum_Three_Parameters(index, dx, dy, dz));
}

uint32_t Get_Datum_Errors(int32_t index, double* sigma_x, double* sigma_y, double* sigma_z) {
  GRATICULE_REQUIRE_ENGINE;
  return Datum_Query(Datum_Errors(index, sigma_x, sigma_y, sigma_z));
}

uint32_t Get_Datum_Valid_Rectangle(int32_t index, double* south, double* north, double* west,
                                   double* east) {
  GRATICULE_REQUIRE_ENGINE;
  return Datum_Query(Datum_Valid_Rectangle(index, south, north, west, east));
}

uint32_t Check_Datum_User_Defined(int32_t index, int32_t* flag) {
  GRATICULE_REQUIRE_ENGINE;
  return Datum_Query(Datum_User_Defined(index, flag));
}

// Two answers come back by different routes: the finding about the point through result, and a bad
// index or module failure through the return code.
uint32_t Check_Valid_Datum(int32_t index, double latitude, double longitude, int32_t* result) {
  GRATICULE_REQUIRE_ENGINE;
  return Datum_Query(Valid_Datum(index, latitude, longitude, result));
}

uint32_t Define_Datum(const char* code, const char* name, const char* ellipsoid_code, double dx,
                      double dy, double dz, double sigma_x, double sigma_y, double sigma_z,
                      double south, double north, double west, double east) {
  GRATICULE_REQUIRE_ENGINE;
  // The module's bits are kept in r because the count must be refreshed before returning, whether
  // or not the call succeeded.
  const uint32_t r = Create_Datum(code, name, ellipsoid_code, dx, dy, dz, sigma_x, sigma_y,
                                  sigma_z, south, north, west, east);
  // The table may have changed even when the file rewrite failed.
  Refresh_Cached_Datum_Count();
  return Translate(r, Map(DEFINE_DATUM_BITS));
}

uint32_t Remove_Datum(const char* code) {
  GRATICULE_REQUIRE_ENGINE;
  const uint32_t r = Delete_Datum(code);
  // Set_Datum checks indices against the cached count. Without this refresh it would still accept
  // the last index of the longer table after a removal.
  Refresh_Cached_Datum_Count();
  return Translate(r, Map(REMOVE_DATUM_BITS));
}

uint32_t Get_Ellipsoid_Count(int32_t* count) {
  GRATICULE_REQUIRE_ENGINE;
  return Ellipsoid_Count(count) ? RC_ELLIPSOID : 0;
}

uint32_t Get_Ellipsoid_Index(const char* code, int32_t* index) {
  GRATICULE_REQUIRE_ENGINE;
  // The same rule as for datums with the ellipsoid module's constants: an unknown code gives the
  // code bit, any other failure the ellipsoid bit.
  return Lookup_Rule(Ellipsoid_Index(code, index), ELLIPSOID_INVALID_CODE_ERROR, RC_ELLIPSOID);
}

uint32_t Get_Ellipsoid_Name(int32_t index, char* name) {
  GRATICULE_REQUIRE_ENGINE;
  return Ellipsoid_Query(Ellipsoid_Name(index, name));
}

uint32_t Get_Ellipsoid_Parameters(int32_t index, double* a, double* f) {
  GRATICULE_REQUIRE_ENGINE;
  return Ellipsoid_Query(Ellipsoid_Parameters(index, a, f));
}

uint32_t Get_Ellipsoid_Code(int32_t index, char* code) {
  GRATICULE_REQUIRE_ENGINE;
  return Ellipsoid_Query(Ellipsoid_Code(index, code));
}

uint32_t Get_Ellipsoid_Eccentricity2(int32_t index, double* e2) {
  GRATICULE_REQUIRE_ENGINE;
  return Ellipsoid_Query(Ellipsoid_Eccentricity2(index, e2));
}

uint32_t Check_Ellipsoid_User_Defined(int32_t index, int32_t* flag) {
  GRATICULE_REQUIRE_ENGINE;
  return Ellipsoid_Query(Ellipsoid_User_Defined(index, flag));
}

uint32_t Define_Ellipsoid(const char* code, const char* name, double a, double f) {
  GRATICULE_REQUIRE_ENGINE;
  // The engine keeps no ellipsoid count to refresh, unlike Define_Datum. Convert compares the
  // ellipsoid table's generation on each call, so nothing has to be marked as changed here.
  return Translate(Create_Ellipsoid(code, name, a, f), Map(DEFINE_ELLIPSOID_BITS));
}

uint32_t Remove_Ellipsoid(const char* code) {
  GRATICULE_REQUIRE_ENGINE;
  // Several module bits may be set together, so this goes through the table and not through
  // Ellipsoid_Query, which expects a single value.
  return Translate(Delete_Ellipsoid(code), Map(REMOVE_ELLIPSOID_BITS));
}

}  // extern "C"
