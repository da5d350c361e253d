/*
 * Passes the arguments after the program name to Run and exits with its result.
 */
#include <string>
#include <vector>

#include "graticule/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return graticule::cli::Run(args);
}
