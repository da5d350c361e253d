// Helpers of the reference-data tests: data directories made of fixture
// files, and caller texts that end exactly where readable memory ends.
#pragma once

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <utility>
#include <initializer_list>

#include "support/test_support.h"

namespace graticule::testing {

// A temporary data directory holding fixture files of tests/fixtures/reference
// under the names the modules look for, named by the three data environment
// variables while it lives.
class Data_Dir {
 public:
  // Pairs of (data file name, fixture file name).
  explicit Data_Dir(std::initializer_list<std::pair<const char*, const char*>> files) {
    for (const auto& file : files) add(file.first, file.second);
    Use_Data_Directory(dir_.path());
  }
  void add(const std::string& name, const std::string& fixture_name) const {
    Copy_File(Fixture("reference/" + fixture_name), dir_.file(name));
  }
  const std::string& path() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }
  std::string fixture(const std::string& name) const { return Read_File(Fixture("reference/" + name)); }

 private:
  Temp_Dir dir_;
};

// A NUL-terminated text whose terminator is the last readable byte: the page
// after it is inaccessible, so a scan that reads past the terminator faults.
class Guarded_Text {
 public:
  explicit Guarded_Text(const char* text) {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* block = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                       -1, 0);
    base_ = static_cast<char*>(block);
    mprotect(base_ + page_, page_, PROT_NONE);
    const size_t length = std::strlen(text);
    text_ = base_ + page_ - (length + 1);
    std::memcpy(text_, text, length + 1);
  }
  ~Guarded_Text() { munmap(base_, 2 * page_); }
  Guarded_Text(const Guarded_Text&) = delete;
  Guarded_Text& operator=(const Guarded_Text&) = delete;
  const char* c_str() const { return text_; }

 private:
  size_t page_ = 0;
  char* base_ = nullptr;
  char* text_ = nullptr;
};

// While it lives, no file of the process may grow beyond limit bytes: a
// write past the limit fails instead of ending the process.
class File_Size_Limit {
 public:
  explicit File_Size_Limit(rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~File_Size_Limit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  File_Size_Limit(const File_Size_Limit&) = delete;
  File_Size_Limit& operator=(const File_Size_Limit&) = delete;

 private:
  rlimit saved_{};
};

}  // namespace graticule::testing
