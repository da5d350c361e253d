/*
 * Gives tests scratch directories and file helpers, and starts the engine on copied data. A data
 * copy fills its own temporary directory and then points the environment variables there, which
 * has to happen before the engine is initialised.
 */
#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "graticule/engine.h"

namespace fs = std::filesystem;

namespace graticule::testing {

Temp_Dir::Temp_Dir() {
  std::string pattern = (fs::temp_directory_path() / "graticule-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer; on failure the path stays
  // empty and the destructor removes nothing.
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : "";
}

Temp_Dir::~Temp_Dir() {
  std::error_code ignored;
  if (!path_.empty()) {
    // Without owner rights on the directory, a test that had taken them away would block the
    // removal; the error_code overloads keep filesystem errors from throwing here.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
}

std::string Temp_Dir::file(const std::string& name) const { return path_ + "/" + name; }

Data_Copy::Data_Copy() {
  for (const auto& entry : fs::directory_iterator(GRATICULE_SOURCE_DATA_DIR)) {
    if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), fs::path(dir_.path()) / entry.path().filename());
    }
  }
  Use_Data_Directory(dir_.path());
}

void Use_Data_Directory(const std::string& directory) {
  setenv("ELLIPSOID_DATA", directory.c_str(), 1);
  setenv("DATUM_DATA", directory.c_str(), 1);
  setenv("GEOID_DATA", directory.c_str(), 1);
}

std::string Read_File(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void Write_File(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}

void Copy_File(const std::string& from, const std::string& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

std::string Fixture(const std::string& name) {
  return std::string(GRATICULE_TEST_FIXTURE_DIR) + "/" + name;
}

unsigned Initialize_Engine_On_Data_Copy() {
  // Later calls initialise again on the same copy, including whatever tests have changed in it.
  static std::unique_ptr<Data_Copy> copy;
  if (!copy) copy = std::make_unique<Data_Copy>();
  return Initialize_Engine();
}

}  // namespace graticule::testing
