// The converter's commands; each returns the process exit status
// (0 all well, 1 some lines or the operation failed, 2 bad usage or output
// that could not be written).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "graticule/converter.h"

namespace graticule::cli {

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_OUTPUT_LOST = 2;

int Run(const std::vector<std::string>& args);

// What the arguments of `graticule convert` ask for, before the engine
// resolves its names.
struct Convert_Request {
  bool help = false;  // --help came first: nothing else was read
  Convert_Options options;  // the options that need no engine
  std::string from, to;  // the systems as named
  std::string from_datum, to_datum;  // as named; empty for the system's default
  std::vector<std::pair<std::string, std::string>> from_params, to_params;  // name, value
  std::vector<std::string> files;
  int jobs = -1;  // -1: the default
  bool quiet = false;
};

// Reads the arguments of `convert` (args[0] is the command itself); prints
// nothing. False with the message of the first usage error.
bool Read_Convert_Arguments(const std::vector<std::string>& args, Convert_Request* request,
                            std::string* usage);

// The ten numbers of `datum add CODE NAME ELLIPSOID DX DY DZ SX SY SZ SOUTH
// NORTH WEST EAST` (args holds all 15 words): the shifts and their standard
// errors in metres, then the bounds in radians. False with the message of
// the first that cannot be read.
bool Read_Datum_Numbers(const std::vector<std::string>& args, double (&values)[10],
                        std::string* usage);
// A (metres) and the inverse flattening of `ellipsoid add CODE NAME A
// INVERSE_FLATTENING` (args holds all 6 words); false with the message when
// either is no number or the inverse flattening is 0.
bool Read_Ellipsoid_Numbers(const std::vector<std::string>& args, double* a,
                            double* inverse_flattening, std::string* usage);

// Initialises the engine on its data (the library finds it); false with a
// message on failure.
bool Start_Engine(std::string* error);

}  // namespace graticule::cli
