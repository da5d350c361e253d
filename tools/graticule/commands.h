// The converter's commands; each returns the process exit status
// (0 all well, 1 some lines or the operation failed, 2 bad usage or output
// that could not be written).
#pragma once

#include <string>
#include <vector>

namespace graticule::cli {

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_OUTPUT_LOST = 2;

int Run(const std::vector<std::string>& args);

// Initialises the engine on its data (the library finds it); false with a
// message on failure.
bool Start_Engine(std::string* error);

}  // namespace graticule::cli
