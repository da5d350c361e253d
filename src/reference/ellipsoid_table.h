// The ellipsoid table: loaded once from "ellips.dat", queried by code and by
// 1-based index, extended and shrunk by user definitions that are written
// back to the file at once.
#pragma once

#include <cstdint>

namespace graticule {

// Module error bits.
constexpr uint32_t ELLIPSOID_FILE_OPEN_ERROR = 0x0001;
constexpr uint32_t ELLIPSOID_INITIALIZE_ERROR = 0x0002;  // "WE" or "WD" missing
constexpr uint32_t ELLIPSOID_TABLE_OVERFLOW = 0x0004;
constexpr uint32_t ELLIPSOID_NOT_INITIALIZED_ERROR = 0x0008;
constexpr uint32_t ELLIPSOID_INVALID_INDEX_ERROR = 0x0010;
constexpr uint32_t ELLIPSOID_INVALID_CODE_ERROR = 0x0020;
constexpr uint32_t ELLIPSOID_A_ERROR = 0x0040;
constexpr uint32_t ELLIPSOID_INV_F_ERROR = 0x0080;
constexpr uint32_t ELLIPSOID_IN_USE_ERROR = 0x0100;
constexpr uint32_t ELLIPSOID_NOT_USERDEF_ERROR = 0x0200;

// Loads "ellips.dat" from $ELLIPSOID_DATA (or "./") unless already loaded.
uint32_t Initialize_Ellipsoids();
// Changes whenever the contents of the table may have changed (loading,
// definition, removal), so that callers can keep what they looked up.
uint32_t Ellipsoid_Table_Generation();
// Number of entries.
uint32_t Ellipsoid_Count(int32_t* count);
// 1-based index of the entry with this code (case-insensitive), 0 if none.
uint32_t Ellipsoid_Index(const char* code, int32_t* index);
// Name, into a buffer of at least 30 characters.
uint32_t Ellipsoid_Name(int32_t index, char* name);
// Code, into a buffer of at least 3 characters.
uint32_t Ellipsoid_Code(int32_t index, char* code);
// Semi-major axis (metres) and flattening.
uint32_t Ellipsoid_Parameters(int32_t index, double* a, double* f);
// First eccentricity squared, 2f - f^2.
uint32_t Ellipsoid_Eccentricity2(int32_t index, double* e2);
// 1 for a user-defined entry, else 0.
uint32_t Ellipsoid_User_Defined(int32_t index, int32_t* flag);
uint32_t WGS84_Parameters(double* a, double* f);
uint32_t WGS84_Eccentricity2(double* e2);
uint32_t WGS72_Parameters(double* a, double* f);
uint32_t WGS72_Eccentricity2(double* e2);
// Adds a user-defined ellipsoid (f is the flattening, not its inverse) and
// rewrites the file.
uint32_t Create_Ellipsoid(const char* code, const char* name, double a, double f);
// Removes a user-defined ellipsoid no datum uses and rewrites the file.
uint32_t Delete_Ellipsoid(const char* code);

}  // namespace graticule
