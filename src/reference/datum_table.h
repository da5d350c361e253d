// The datum table: WGS 84 and WGS 72, the seven-parameter datums of
// "7_param.dat" and the three-parameter datums of "3_param.dat", in that
// order, addressed by a 1-based index over the whole list. User-defined
// three-parameter datums are written back to "3_param.dat" at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/angles.h"
#include "reference/unsaved_changes.h"

namespace graticule {

class Data_File_Lock;

// Datum types, as the datum table stores them.
constexpr int32_t DATUM_TYPE_THREE_PARAM = 0;
constexpr int32_t DATUM_TYPE_SEVEN_PARAM = 1;
constexpr int32_t DATUM_TYPE_WGS84 = 2;
constexpr int32_t DATUM_TYPE_WGS72 = 3;

// Module error bits (shared with the datum transformation).
constexpr uint32_t DATUM_NOT_INITIALIZED_ERROR = 0x00001;
constexpr uint32_t DATUM_7PARAM_FILE_OPEN_ERROR = 0x00002;
constexpr uint32_t DATUM_7PARAM_FILE_PARSING_ERROR = 0x00004;
constexpr uint32_t DATUM_7PARAM_OVERFLOW_ERROR = 0x00008;
constexpr uint32_t DATUM_3PARAM_FILE_OPEN_ERROR = 0x00010;
constexpr uint32_t DATUM_3PARAM_FILE_PARSING_ERROR = 0x00020;
constexpr uint32_t DATUM_3PARAM_OVERFLOW_ERROR = 0x00040;
constexpr uint32_t DATUM_INVALID_INDEX_ERROR = 0x00080;
constexpr uint32_t DATUM_INVALID_SRC_INDEX_ERROR = 0x00100;
constexpr uint32_t DATUM_INVALID_DEST_INDEX_ERROR = 0x00200;
constexpr uint32_t DATUM_INVALID_CODE_ERROR = 0x00400;
constexpr uint32_t DATUM_LAT_ERROR = 0x00800;
constexpr uint32_t DATUM_LON_ERROR = 0x01000;
constexpr uint32_t DATUM_SIGMA_ERROR = 0x02000;
constexpr uint32_t DATUM_DOMAIN_ERROR = 0x04000;
constexpr uint32_t DATUM_ELLIPSE_ERROR = 0x08000;
constexpr uint32_t DATUM_NOT_USERDEF_ERROR = 0x10000;
constexpr uint32_t DATUM_SHIFT_ERROR = 0x20000;  // a shift that is not a finite number

namespace reference {

class Ellipsoid_Table;

// A rectangle of validity (radians), bounds included; a longitude and the
// same longitude one turn either way name one meridian. For a valid
// latitude and longitude.
bool Rectangle_Contains(double south, double north, double west, double east, double latitude,
                        double longitude);

// One loaded table, never changed once built: an edit makes a new table. A
// default-made table is the unloaded one, whose every query gives
// DATUM_NOT_INITIALIZED_ERROR.
class Datum_Table {
 public:
  // Reads both files: the bits of Initialize_Datums for those files.
  // *table is written only on 0; on failure *failure (when given) says why.
  static uint32_t Load(const std::string& seven_param_path, const std::string& three_param_path,
                       std::shared_ptr<const Datum_Table>* table,
                       std::string* failure = nullptr);

  bool Loaded() const { return initialised_; }
  uint32_t Count(int32_t* count) const;
  // 1-based index over the whole list, 0 when not found.
  uint32_t Index(const char* code, int32_t* index) const;
  // 1-based position among the three-parameter datums, 0 when not found.
  uint32_t Three_Param_Index(const char* code, int32_t* position) const;
  // Code, into a buffer of at least 7 characters.
  uint32_t Code(int32_t index, char* code) const;
  // Name, into a buffer of at least 33 characters.
  uint32_t Name(int32_t index, char* name) const;
  // Ellipsoid code, into a buffer of at least 4 characters.
  uint32_t Ellipsoid_Code(int32_t index, char* code) const;
  // One of the DATUM_TYPE_* values.
  uint32_t Type(int32_t index, int32_t* type) const;
  // Translation (metres), rotations (radians) and scale, for every type.
  uint32_t Seven_Parameters(int32_t index, double* dx, double* dy, double* dz, double* rx,
                            double* ry, double* rz, double* scale) const;
  // Translation (metres), for every type.
  uint32_t Three_Parameters(int32_t index, double* dx, double* dy, double* dz) const;
  // Standard errors of the translation (metres), -1 when unknown.
  uint32_t Errors(int32_t index, double* sigma_x, double* sigma_y, double* sigma_z) const;
  // Rectangle of validity (radians).
  uint32_t Valid_Rectangle(int32_t index, double* south, double* north, double* west,
                           double* east) const;
  // 1 for a user-defined datum, else 0.
  uint32_t User_Defined(int32_t index, int32_t* flag) const;
  // result 1 when the point lies inside the datum's rectangle, else 0.
  uint32_t Valid(int32_t index, double latitude, double longitude, int32_t* result) const;
  // 1 when some datum refers to this ellipsoid code (case-insensitive), else 0.
  int32_t Uses_Ellipsoid(const char* ellipsoid_code) const;
  // 1 when some datum of this table, or of its two files as they are now,
  // refers to this ellipsoid code, else 0. The files are read with the
  // three-parameter file locked, so that a definition under way is waited
  // for (the lock comes second: see reference/unsaved_changes.h); files that
  // cannot be read leave the answer of this table.
  int32_t Uses_Ellipsoid_Now(const char* ellipsoid_code) const;

  // This table with a user-defined three-parameter datum appended, on an
  // ellipsoid of ellipsoids: Create_Datum's checks and bits, the file
  // untouched. *table is written only on 0; on failure *failure (when
  // given) says why. Besides the bits of Create_Datum, a shift that is not
  // a finite number gives DATUM_SHIFT_ERROR, an infinite standard error
  // DATUM_SIGMA_ERROR and a code holding a control character
  // DATUM_INVALID_CODE_ERROR.
  uint32_t With_Datum(const Ellipsoid_Table& ellipsoids, const char* code, const char* name,
                      const char* ellipsoid_code, double dx, double dy, double dz, double sigma_x,
                      double sigma_y, double sigma_z, double south, double north, double west,
                      double east, std::shared_ptr<const Datum_Table>* table,
                      std::string* failure = nullptr) const;
  // This table without the user-defined three-parameter datum of that code:
  // Delete_Datum's checks and bits, the file untouched. *table is written
  // only on 0.
  uint32_t Without_Datum(const char* code, std::shared_ptr<const Datum_Table>* table,
                         std::string* failure = nullptr) const;
  // Replaces the three-parameter file at path with this table's
  // three-parameter datums, no number rounded; DATUM_3PARAM_FILE_OPEN_ERROR
  // when it cannot (the old file then stays whole).
  uint32_t Write_Three_Param_File(const std::string& path, std::string* failure = nullptr) const;

  // The changes of Create_Datum and Delete_Datum made on the
  // three-parameter file this table was loaded from: under the file's lock
  // it is read again, the change is judged against and applied to what it
  // holds now (so the changes of other processes are kept) and the file is
  // replaced. *table is the changed table whenever the change was made, also
  // when the file could not be replaced (DATUM_3PARAM_FILE_OPEN_ERROR); on
  // failure *failure says why. An unloaded table changes no file.
  uint32_t Add_To_File(const Ellipsoid_Table& ellipsoids, const char* code, const char* name,
                       const char* ellipsoid_code, double dx, double dy, double dz,
                       double sigma_x, double sigma_y, double sigma_z, double south,
                       double north, double west, double east,
                       std::shared_ptr<const Datum_Table>* table, std::string* failure) const;
  uint32_t Remove_From_File(const char* code, std::shared_ptr<const Datum_Table>* table,
                            std::string* failure) const;
  // The three-parameter file the table was loaded from, as it was named.
  const std::string& Three_Param_Path() const { return three_param_path_; }

  struct Entry {
    int32_t type = DATUM_TYPE_THREE_PARAM;
    std::string code;            // up to 6 characters; a longer one never matches
    std::string name;            // up to 32 characters; a longer one is cut on the way out
    std::string ellipsoid_code;  // up to 3 characters
    double dx = 0.0;
    double dy = 0.0;
    double dz = 0.0;
    double rx = 0.0;
    double ry = 0.0;
    double rz = 0.0;
    double scale = 1.0;
    double sigma_x = 0.0;
    double sigma_y = 0.0;
    double sigma_z = 0.0;
    double west = -PI;
    double east = PI;
    double south = -PI_OVER_2;
    double north = PI_OVER_2;
    int32_t user_defined = 0;
  };

 private:
  uint32_t Find_Entry(int32_t index, const Entry** entry) const;
  // Replaces the three-parameter datums by the records of text.
  uint32_t Read_Three_Param_Records(const std::string& text, std::string* failure);
  // Locks the three-parameter file and reads it again into *on_file.
  uint32_t Read_Again(Data_File_Lock* lock, Datum_Table* on_file, std::string* failure) const;
  // What Change_File (reference/unsaved_changes.h) needs of a table.
  template <typename Table, typename Change>
  friend uint32_t Change_File(const Table& current, bool removal, const Change& change,
                              std::shared_ptr<const Table>* table, std::string* failure);
  template <typename Table>
  friend bool Read_Again_With_Unsaved(const Table& current, Data_File_Lock* lock, Table* base,
                                      std::string* failure);
  static constexpr uint32_t FILE_ERROR = DATUM_3PARAM_FILE_OPEN_ERROR;
  size_t User_Entries_From() const { return static_cast<size_t>(First_Three_Param()); }
  size_t Capacity() const;
  void After_Replay() {}
  uint32_t Write_File(const std::string& path, std::string* failure) const {
    return Write_Three_Param_File(path, failure);
  }
  int32_t Total() const { return static_cast<int32_t>(entries_.size()); }
  // Position in entries_ of the first three-parameter datum.
  int32_t First_Three_Param() const { return 2 + seven_param_count_; }

  // In index order: WGS 84, WGS 72, seven-parameter, three-parameter.
  std::vector<Entry> entries_;
  int32_t seven_param_count_ = 0;
  bool initialised_ = false;
  std::string seven_param_path_;
  std::string three_param_path_;
  std::vector<Unsaved_Change<Entry>> unsaved_;
};

}  // namespace reference

// The one-caller-at-a-time module interface, over the datum table of the
// process-wide snapshot (reference/snapshot.h).
// Loads both datum files from $DATUM_DATA (or "./") unless already loaded.
uint32_t Initialize_Datums();
// Changes whenever a new table is published (loading, definition, removal),
// so that callers can keep what they looked up.
uint32_t Datum_Table_Generation();
uint32_t Datum_Count(int32_t* count);
// 1-based index over the whole list, 0 when not found.
uint32_t Datum_Index(const char* code, int32_t* index);
// 1-based position among the three-parameter datums, 0 when not found.
uint32_t Three_Param_Datum_Index(const char* code, int32_t* position);
// Code, into a buffer of at least 7 characters.
uint32_t Datum_Code(int32_t index, char* code);
// Name, into a buffer of at least 33 characters.
uint32_t Datum_Name(int32_t index, char* name);
// Ellipsoid code, into a buffer of at least 4 characters.
uint32_t Datum_Ellipsoid_Code(int32_t index, char* code);
// One of the DATUM_TYPE_* values.
uint32_t Retrieve_Datum_Type(int32_t index, int32_t* type);
// Translation (metres), rotations (radians) and scale, for every type.
uint32_t Datum_Seven_Parameters(int32_t index, double* dx, double* dy, double* dz, double* rx,
                                double* ry, double* rz, double* scale);
// Translation (metres), for every type.
uint32_t Datum_Three_Parameters(int32_t index, double* dx, double* dy, double* dz);
// Standard errors of the translation (metres), -1 when unknown.
uint32_t Datum_Errors(int32_t index, double* sigma_x, double* sigma_y, double* sigma_z);
// Rectangle of validity (radians).
uint32_t Datum_Valid_Rectangle(int32_t index, double* south, double* north, double* west,
                               double* east);
// 1 for a user-defined datum, else 0.
uint32_t Datum_User_Defined(int32_t index, int32_t* flag);
// result 1 when the point lies inside the datum's rectangle, else 0.
uint32_t Valid_Datum(int32_t index, double latitude, double longitude, int32_t* result);
// 1 when some datum refers to this ellipsoid code (case-insensitive), else 0.
int32_t Datum_Uses_Ellipsoid(const char* ellipsoid_code);
// Appends a user-defined three-parameter datum and rewrites "3_param.dat".
uint32_t Create_Datum(const char* code, const char* name, const char* ellipsoid_code, double dx,
                      double dy, double dz, double sigma_x, double sigma_y, double sigma_z,
                      double south, double north, double west, double east);
// Deletes a user-defined three-parameter datum and rewrites "3_param.dat".
uint32_t Delete_Datum(const char* code);

}  // namespace graticule
