// The ellipsoid table: loaded from "ellips.dat", queried by code and by
// 1-based index, extended and shrunk by user definitions that are written
// back to the file at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reference/unsaved_changes.h"

namespace graticule {

class Data_File_Lock;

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

namespace reference {

class Datum_Table;

// One loaded table, never changed once built: an edit makes a new table. A
// default-made table is the unloaded one, whose every query gives
// ELLIPSOID_NOT_INITIALIZED_ERROR.
class Ellipsoid_Table {
 public:
  // Reads the file at path: the bits of Initialize_Ellipsoids for that file.
  // *table is written only on 0; on failure *failure (when given) says why.
  static uint32_t Load(const std::string& path, std::shared_ptr<const Ellipsoid_Table>* table,
                       std::string* failure = nullptr);

  bool Loaded() const { return initialised_; }
  // Number of entries.
  uint32_t Count(int32_t* count) const;
  // 1-based index of the entry with this code (case-insensitive), 0 if none.
  uint32_t Index(const char* code, int32_t* index) const;
  // Name, into a buffer of at least 30 characters.
  uint32_t Name(int32_t index, char* name) const;
  // Code, into a buffer of at least 3 characters.
  uint32_t Code(int32_t index, char* code) const;
  // Semi-major axis (metres) and flattening.
  uint32_t Parameters(int32_t index, double* a, double* f) const;
  // First eccentricity squared, 2f - f^2.
  uint32_t Eccentricity2(int32_t index, double* e2) const;
  // 1 for a user-defined entry, else 0.
  uint32_t User_Defined(int32_t index, int32_t* flag) const;
  uint32_t WGS84_Parameters(double* a, double* f) const;
  uint32_t WGS84_Eccentricity2(double* e2) const;
  uint32_t WGS72_Parameters(double* a, double* f) const;
  uint32_t WGS72_Eccentricity2(double* e2) const;

  // This table with a user-defined ellipsoid appended (f is the flattening,
  // not its inverse): Create_Ellipsoid's checks and bits, the file untouched.
  // *table is written only on 0; on failure *failure (when given) says why.
  uint32_t With_Ellipsoid(const char* code, const char* name, double a, double f,
                          std::shared_ptr<const Ellipsoid_Table>* table,
                          std::string* failure = nullptr) const;
  // This table without the user-defined ellipsoid of that code, which no
  // datum of datums may use: Delete_Ellipsoid's checks and bits, the file
  // untouched. *table is written only on 0. Remove_From_File also asks the
  // datum files as they are now (Datum_Table::Uses_Ellipsoid_Now).
  uint32_t Without_Ellipsoid(const char* code, const Datum_Table& datums,
                             std::shared_ptr<const Ellipsoid_Table>* table,
                             std::string* failure = nullptr) const;
  // Replaces the file at path with this table, in the format it is read in
  // and without rounding a number; ELLIPSOID_FILE_OPEN_ERROR when it cannot
  // (the old file then stays whole).
  uint32_t Write(const std::string& path, std::string* failure = nullptr) const;

  // The changes of Create_Ellipsoid and Delete_Ellipsoid made on the file
  // this table was loaded from: under the file's lock it is read again, the
  // change is judged against and applied to what it holds now (so the
  // changes of other processes are kept) and the file is replaced. *table
  // is the changed table whenever the change was made, also when the file
  // could not be replaced (ELLIPSOID_FILE_OPEN_ERROR); on failure *failure
  // says why. An unloaded table changes no file.
  uint32_t Add_To_File(const char* code, const char* name, double a, double f,
                       std::shared_ptr<const Ellipsoid_Table>* table, std::string* failure) const;
  uint32_t Remove_From_File(const char* code, const Datum_Table& datums,
                            std::shared_ptr<const Ellipsoid_Table>* table,
                            std::string* failure) const;
  // The file the table was loaded from, as it was named.
  const std::string& Path() const { return path_; }
  // The table of that file as it is now, this table's unsaved changes
  // applied to it, read under the file's lock, which *lock then holds (see
  // reference/unsaved_changes.h for the order of two locks). False when the
  // table is not loaded or its file cannot be locked or read.
  bool Read_File_Now(Data_File_Lock* lock, Ellipsoid_Table* now) const;

  struct Entry {
    std::string name;  // up to 29 characters
    std::string code;  // as read; a longer code is kept whole and never matches
    double a = 0.0;
    double b = 0.0;  // semi-minor axis, kept only to be written back
    double inverse_flattening = 0.0;
    int32_t user_defined = 0;
  };

 private:
  uint32_t Entry_At(int32_t index, const Entry** entry) const;
  uint32_t Locate_WGS_Entries();
  static uint32_t Parse(const std::string& text, const std::string& path, Ellipsoid_Table* table,
                        std::string* failure);
  // Locks the table's file and reads it again into *on_file.
  uint32_t Read_Again(Data_File_Lock* lock, Ellipsoid_Table* on_file,
                      std::string* failure) const;
  // What Change_File (reference/unsaved_changes.h) needs of a table.
  template <typename Table, typename Change>
  friend uint32_t Change_File(const Table& current, bool removal, const Change& change,
                              std::shared_ptr<const Table>* table, std::string* failure);
  template <typename Table>
  friend bool Read_Again_With_Unsaved(const Table& current, Data_File_Lock* lock, Table* base,
                                      std::string* failure);
  static constexpr uint32_t FILE_ERROR = ELLIPSOID_FILE_OPEN_ERROR;
  size_t User_Entries_From() const { return 0; }
  size_t Capacity() const;
  void After_Replay() { Locate_WGS_Entries(); }
  uint32_t Write_File(const std::string& path, std::string* failure) const {
    return Write(path, failure);
  }

  std::vector<Entry> entries_;  // in file order
  std::string path_;
  std::vector<Unsaved_Change<Entry>> unsaved_;
  bool initialised_ = false;
  int32_t wgs84_index_ = 0;
  int32_t wgs72_index_ = 0;
};

}  // namespace reference

// The one-caller-at-a-time module interface, over the ellipsoid table of the
// process-wide snapshot (reference/snapshot.h).
// Loads "ellips.dat" from $ELLIPSOID_DATA (or "./") unless already loaded.
uint32_t Initialize_Ellipsoids();
// Changes whenever a new table is published (loading, definition, removal),
// so that callers can keep what they looked up.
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
