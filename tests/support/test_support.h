// Helpers shared by the tests: temporary copies of the data directory,
// fixture files, and an initialised engine on a private copy of the data.
#pragma once

#include <string>

namespace graticule::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class Temp_Dir {
 public:
  Temp_Dir();
  ~Temp_Dir();
  Temp_Dir(const Temp_Dir&) = delete;
  Temp_Dir& operator=(const Temp_Dir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// A temporary copy of the shipped data directory, named by the three data
// environment variables while the object lives. Tests never touch data/.
class Data_Copy {
 public:
  Data_Copy();
  const std::string& path() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }

 private:
  Temp_Dir dir_;
};

// Points the three data environment variables at a directory.
void Use_Data_Directory(const std::string& directory);

std::string Read_File(const std::string& path);
void Write_File(const std::string& path, const std::string& contents);
void Copy_File(const std::string& from, const std::string& to);

// Path of a file under tests/fixtures/.
std::string Fixture(const std::string& name);

// Copies the shipped data and initialises the engine on the copy; the copy
// lives until the process ends. Returns Initialize_Engine's result.
unsigned Initialize_Engine_On_Data_Copy();

}  // namespace graticule::testing
