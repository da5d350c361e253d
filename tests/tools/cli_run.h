// Shared by the converter's end-to-end tests: the binary run in a shell on a
// temporary directory, its standard output and error read back.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace graticule::cli_testing {

namespace fs = std::filesystem;

struct Run_Result {
  int status;
  std::string out;
  std::string err;
};

inline std::string Read_File(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string Shell_Word(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A new temporary directory; with copy_data, the shipped data files copied
// into its data/, so that definitions never touch data/ itself.
inline fs::path Make_Test_Directory(const std::string& prefix, bool copy_data) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  const fs::path dir = mkdtemp(pattern.data());
  if (copy_data) {
    fs::create_directory(dir / "data");
    for (const auto& entry : fs::directory_iterator(GRATICULE_SOURCE_DATA_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / "data" / entry.path().filename());
    }
  }
  return dir;
}

// The converter with its arguments, the three data variables naming `data`.
inline std::string Converter_Command(const std::string& data, const std::vector<std::string>& args) {
  std::string command = "ELLIPSOID_DATA=" + Shell_Word(data) + " DATUM_DATA=" + Shell_Word(data) +
                        " GEOID_DATA=" + Shell_Word(data) + " " + Shell_Word(GRATICULE_CLI);
  for (const std::string& arg : args) command += " " + Shell_Word(arg);
  return command;
}

// Runs a shell command with its standard error in dir/err.txt and its
// standard output in dir/out.txt, or where `output` redirects it.
inline Run_Result Run_Shell(const std::string& command, const fs::path& dir,
                            const std::string& output = "") {
  const fs::path out = dir / "out.txt", err = dir / "err.txt";
  std::ofstream(out, std::ios::trunc);
  const std::string full = "(" + command + (output.empty() ? " > " + Shell_Word(out.string()) : " " + output) +
                           " 2> " + Shell_Word(err.string()) + ")";
  const int raw = std::system(full.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read_File(out), Read_File(err)};
}

}  // namespace graticule::cli_testing
