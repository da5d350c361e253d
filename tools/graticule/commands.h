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

// Points the engine's data variables at the installed data when the caller
// has not set them, and initialises the engine; false with a message on failure.
bool Start_Engine(std::string* error);

}  // namespace graticule::cli
