/*
 * Carries out a graticule command line, from its arguments to an exit status. Run first secures
 * the standard streams, lets Run_Command pick the command by its first word, and at the end
 * flushes and closes standard output, so that lost output changes the status. Commands check the
 * form of their arguments before Start_Engine loads the data files, and look up systems and datums
 * after it. A conversion sets up one Converter, which either answers a person line by line or is
 * shared by the threads of a Pipeline; listings are built as text and printed whole.
 */
#include "graticule/commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "graticule/converter.h"
#include "graticule/datum_names.h"
#include "graticule/jobs.h"
#include "graticule/names.h"
#include "graticule/table.h"
#include "graticule/text.h"
#include "graticule/transform.h"

namespace graticule::cli {

namespace {

// The engine gives a datum's area of use in radians; List_Datums shows it in degrees.
constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;
// The way back, for the area of use typed in degrees to 'datum add'.
constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;
// The limit also keeps the count within an int, to which it is cast once it has been checked. It
// is a long because Parse_Integer fills one.
constexpr long MAX_JOBS = 256;
// --jobs when none is given: one thread a core up to this (the help says why).
constexpr int DEFAULT_MOST_JOBS = 8;

// Usage_Error tells the help texts apart by their address, so callers must pass these constants
// themselves and not copies of their text.
const char* const MAIN_HELP =
    "Usage: graticule convert --from SYSTEM --to SYSTEM [options] [FILE...]\n"
    "  or:  graticule list systems|datums|ellipsoids [--search WORD] [--names]\n"
    "  or:  graticule list parameters SYSTEM [--names]\n"
    "  or:  graticule datum add|remove ...\n"
    "  or:  graticule ellipsoid add|remove ...\n"
    "Convert coordinates between 32 coordinate systems and across datums.\n"
    "\n"
    "Commands:\n"
    "  convert      convert points, one a line, from files or standard input\n"
    "  list         the systems (with their parameters), the datums (with their\n"
    "               areas and the names they are known by) or the ellipsoids\n"
    "  datum        define or remove your own datum\n"
    "  ellipsoid    define or remove your own ellipsoid\n"
    "Run 'graticule COMMAND --help' for the options of a command.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help\n"
    "  -V, --version  show the version\n"
    "\n"
    "Environment:\n"
    "  Data files are read from $ELLIPSOID_DATA, $DATUM_DATA and $GEOID_DATA when set,\n"
    "  then from $GRATICULE_DATA, otherwise from the installed data directory.\n";

// Limits named here are set elsewhere in the code and must be changed together: at most 8 threads
// by default is DEFAULT_MOST_JOBS, and the widest precision, 0 to 12, is tested in
// Read_Convert_Arguments.
const char* const CONVERT_HELP =
    "Usage: graticule convert --from SYSTEM --to SYSTEM [options] [FILE...]\n"
    "\n"
    "Reads points, one a line, from the files (or standard input) and writes one\n"
    "converted line per input line to standard output, in order. Blank lines and\n"
    "lines starting with '#' pass through unchanged; a line that cannot be read or\n"
    "converted is written as ERROR and explained on standard error as FILE:LINE.\n"
    "\n"
    "Systems: a registry code (GD, UT, MG, ...) or a name (geodetic, utm, mgrs,\n"
    "lcc, polar-stereographic, ...); 'graticule list systems' shows them all.\n"
    "\n"
    "Options:\n"
    "  --from-param NAME=VALUE   a parameter of the input system (repeatable)\n"
    "  --to-param NAME=VALUE     a parameter of the output system (repeatable)\n"
    "                            names are the record's fields in lower case, e.g.\n"
    "                            central_meridian=-96 std_parallel_1=33 zone=33\n"
    "                            override=1 height=geoid; angles in degrees\n"
    "                            (decimal or DMS), lengths in metres\n"
    "  --from-datum DATUM        datum of the input: a code (WGE, NAS-C, OGB-7), a\n"
    "                            name (WGS84, \"WGS 84\", NAD27, OSGB36, ED50, ETRS89)\n"
    "                            or an EPSG code (EPSG:4326); default WGE (WGS 84),\n"
    "                            and for British National Grid OGB-7 (OSGB 1936),\n"
    "                            for New Zealand Map Grid GEO-7 (NZGD49)\n"
    "  --to-datum DATUM          datum of the output, named the same way\n"
    "  --precision N             how finely the output is written (see Precision)\n"
    "  --accuracy CE90,LE90,SE90 90% errors of the input points, metres\n"
    "  --show-accuracy           append the output's 90% errors (CE90 LE90 SE90,\n"
    "                            -1 when unknown)\n"
    "  --dms                     write geodetic output as degrees, minutes, seconds\n"
    "  --lon-first               geodetic points are 'lon lat [h]' (default 'lat lon [h]')\n"
    "  --jobs N                  convert on N threads, 0 for one a core; the output\n"
    "                            and messages are those of one thread, in input\n"
    "                            order. Default: one a core, at most 8: threads\n"
    "                            change nothing but the speed and cost nothing on\n"
    "                            inputs under 32 KiB (one block, converted on one\n"
    "                            thread), while past 8 they add little speed, hold\n"
    "                            more memory and take cores other work may want\n"
    "  --quiet                   no progress line\n"
    "\n"
    "Tables (delimited records, one a line; any of these options reads them):\n"
    "  --delimiter D             comma (the default), tab, semicolon or whitespace;\n"
    "                            fields in double quotes may hold the delimiter\n"
    "                            (\"\" for a quote), within their line\n"
    "  --header                  each input's first line names the fields; the\n"
    "                            output's names the results\n"
    "  --columns A,B[,C...]      the point's fields, by name or number from 1, in\n"
    "                            the order the input system reads them (default:\n"
    "                            the first ones), e.g. --columns lat,lon or 3,4;\n"
    "                            a height's field last (lat,lon,h)\n"
    "  --append                  write the results after the last field and keep\n"
    "                            the point's fields (default: the results replace\n"
    "                            them, where the first of them was)\n"
    "Every other field is passed through as it was; a point that fails has ERROR\n"
    "in each of its result fields.\n"
    "\n"
    "Input forms:\n"
    "  geodetic     lat lon [h]: 40.446 -79.982 | 40d26'46\"N 79d58'56\"W | 40:26:46N 79:58:56W\n"
    "  utm          18N 583960 4507523 [h]  or  18 N 583960 4507523 [h]\n"
    "  ups          N 2000000 2000000 [h]\n"
    "  mgrs, georef, bng   the reference string, e.g. 18TWL8396007523\n"
    "  geocentric, local-cartesian   x y z\n"
    "  every other system            easting northing [h]\n"
    "Values are separated by blanks or commas. Text after the point is passed\n"
    "through: '40.446 -79.982 0 Pittsburgh' keeps ' Pittsburgh' after the result\n"
    "(not after an MGRS, GEOREF or BNG string, which may hold spaces: tables can).\n"
    "\n"
    "Heights: a number right after the coordinates is the point's height in\n"
    "metres; the text after the point begins at the first value that is no\n"
    "number. Beside projected coordinates (UTM, UPS, easting northing), in input\n"
    "and output, a height is above the datum's ellipsoid; a geodetic one is above\n"
    "the ellipsoid, or the geoid with height=geoid. The height converts with the\n"
    "point (a datum shift is three-dimensional) and is written after projected\n"
    "output for each point that has one: a geodetic or projected point given\n"
    "with a height, and every geocentric or local Cartesian point; a point given\n"
    "without one gets none. MGRS, GEOREF and BNG strings hold no height. In\n"
    "tables the results have a height field when --columns names more fields\n"
    "than the input's shortest form (lat,lon,h or zone,easting,northing,h), empty\n"
    "for a record without a height.\n"
    "\n"
    "Precision (--precision N) by output system:\n"
    "  mgrs         digits of easting and northing within the 100 km square, 0-5\n"
    "               (5: 1 m, 4: 10 m, ... 0: the square alone); default 5\n"
    "  bng          the same for British National Grid: 0-5 digits each, default 5\n"
    "  georef       digits of the longitude and latitude minutes, 0-5 (0: the 1\n"
    "               degree cell, 1: 10', 2: 1', 3: 0.1', 4: 0.01', 5: 0.001');\n"
    "               default 5\n"
    "  geodetic     decimals of the degrees (default 9) and of the height in metres\n"
    "               (default 3), 0-12; with --dms, decimals of the seconds (default 4)\n"
    "  every other  decimals of the metres (default 3), 0-12; a UTM or UPS zone or\n"
    "               hemisphere is written whole\n"
    "\n"
    "Examples:\n"
    "  echo '40.446 -79.982' | graticule convert --from geodetic --to mgrs\n"
    "  graticule convert --from utm --to geodetic --to-datum NAS-C points.txt\n"
    "  graticule convert --from geodetic --to-param height=geoid --to geodetic pts.txt\n"
    "  graticule convert --from geodetic --to lcc --to-param central_meridian=-96 \\\n"
    "      --to-param std_parallel_1=33 --to-param std_parallel_2=45 pts.txt\n"
    "  graticule convert --from geodetic --to utm --header --columns lat,lon sites.csv\n"
    "  echo '40.446 -79.982 250' | graticule convert --from geodetic --to utm\n"
    "  graticule convert --from bng --to geodetic --to-datum ETRS89 refs.txt\n"
    "\n"
    "Lines longer than 1 MiB (1048576 bytes) are not read: each is one ERROR.\n"
    "\n"
    "Exit status: 0 every line converted, 1 some failed, 2 bad usage or output that\n"
    "could not be written (the run stops at the first write that fails).\n";

// The two usage lines match the two shapes Run_List accepts: a SYSTEM argument is taken for
// parameters and refused for the other lists.
const char* const LIST_HELP =
    "Usage: graticule list systems|datums|ellipsoids [--search WORD] [--names]\n"
    "       graticule list parameters SYSTEM [--names]\n"
    "\n"
    "systems     each system's code, name, the names the converter takes for it and\n"
    "            its parameters with their defaults and units\n"
    "datums      each datum's code, name, ellipsoid, type, shifts to WGS 84 (metres),\n"
    "            their standard errors (metres, -1 unknown), area of use in degrees\n"
    "            and in words (EPSG's), and the names and EPSG codes that select it\n"
    "            (* marks your own); then the datums EPSG takes to WGS 84 unchanged,\n"
    "            whose names select WGE\n"
    "ellipsoids  each ellipsoid's code, name, semi-major axis (metres) and 1/f\n"
    "parameters  the parameters of one system: name, default, unit, meaning\n"
    "\n"
    "Options:\n"
    "  --search WORD   only the rows that mention WORD (letters and digits, any case:\n"
    "                  'nad 27' finds NAD27), in a code, name, area or known name\n"
    "  --names         only the names the converter takes, one a line\n"
    "\n"
    "Examples:\n"
    "  graticule list datums --search britain\n"
    "  graticule list parameters lcc\n";

// 'add' is followed by 13 values, which with the words "datum" and "add" make the 15 arguments
// Run_Datum asks for. Read_Datum_Numbers relies on this order.
const char* const DATUM_HELP =
    "Usage:\n"
    "  graticule datum add CODE NAME ELLIPSOID DX DY DZ SX SY SZ SOUTH NORTH WEST EAST\n"
    "  graticule datum remove CODE\n"
    "\n"
    "Defines or removes a user-defined three-parameter datum, kept in 3_param.dat.\n"
    "DX DY DZ: translation to WGS 84 in metres; SX SY SZ: their standard errors\n"
    "(metres, -1 if unknown); SOUTH NORTH WEST EAST: area of use in degrees.\n"
    "\n"
    "Example:\n"
    "  graticule datum add MYD \"My datum\" CC -8 160 176 5 5 5 15 60 -135 -60\n";

// 'add' is followed by four values, so Run_Ellipsoid asks for six arguments. INVERSE_FLATTENING is
// 1/f, and Define_Ellipsoid is given f.
const char* const ELLIPSOID_HELP =
    "Usage:\n"
    "  graticule ellipsoid add CODE NAME A INVERSE_FLATTENING\n"
    "  graticule ellipsoid remove CODE\n"
    "\n"
    "Defines or removes a user-defined ellipsoid, kept in ellips.dat. CODE has two\n"
    "characters; A is the semi-major axis in metres.\n"
    "\n"
    "Example:\n"
    "  graticule ellipsoid add XX \"My ellipsoid\" 6378200 298.3\n";

// The result of the write is not looked at here: a failure on standard output stays marked on the
// stream, and Run finds it at the end.
void Print(FILE* stream, const std::string& text) { std::fputs(text.c_str(), stream); }

// Fills up with blanks to width, counted in bytes. A text that is already as long or longer comes
// back unchanged and is not cut.
std::string Pad(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The separator goes in once there is some text, so {"a", "b"} with ", " gives "a, b", and an
// empty first part leaves no separator in front.
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

std::string Number(double value, int decimals) {
  std::string text;
  Append_Fixed(text, value, decimals);
  return text;
}

// "1 m", "1.5 m".
std::string Metres(double value) {
  // A whole number is written without decimals. Others get one, so 1.26 would be written "1.3 m".
  return Number(value, value == std::floor(value) ? 0 : 1) + " m";
}

// A short reason and where to read more; the full help only on request.
int Usage_Error(const std::string& message, const char* help) {
  // Compares pointers, not text. MAIN_HELP matches none of them and leaves the command out, which
  // gives "Run 'graticule --help'".
  const char* command = help == CONVERT_HELP     ? " convert"
                        : help == LIST_HELP      ? " list"
                        : help == DATUM_HELP     ? " datum"
                        : help == ELLIPSOID_HELP ? " ellipsoid"
                                                 : "";
  Print(stderr, "graticule: " + message + "\nRun 'graticule" + command +
                    " --help' for usage.\n");
  // Returned here so that a caller can report a mistake and leave in one statement.
  return EXIT_USAGE;
}

// The bare word counts as well, so a file called help has to be given to convert with a path, such
// as ./help.
bool Is_Help(const std::string& arg) { return arg == "--help" || arg == "-h" || arg == "help"; }

// ---- convert ----

struct Input_Stream {
  // What messages call the input: the path as given, or <stdin> for "-".
  std::string name;
  // Opened and closed by Run_Convert, except standard input, which it leaves open.
  FILE* file;
};

// A progress line on standard error, written over itself with a carriage return. Tick is given the
// running total of points and Done removes the line. A run that ends within a second shows
// nothing.
class Progress {
 public:
  explicit Progress(bool enabled) : enabled_(enabled), start_(Clock::now()), last_(start_) {}
  // Looks at the clock once every 65536 points, however they arrive.
  void Tick(size_t points) {
    // Compares how many whole 65536s fit in the two totals instead of testing for a multiple,
    // since totals may jump past one. From 0, a total of 65535 still gives 0 and returns, while
    // 70000 gives 1 and goes on.
    if (!enabled_ || (points >> 16) == (checked_ >> 16)) return;
    checked_ = points;
    const auto now = Clock::now();
    // One update a second at most. As last_ begins at start_, at least a second has passed since
    // the start by the time the rate is worked out, so the division below is not by zero.
    if (now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(stderr, "\r%zu points, %.0f points/s", points, points / seconds);
    shown_ = true;
  }
  void Done() {
    // Returns to the start of the line and erases to its end. Without a line shown nothing is
    // sent, so the escape codes stay out of output that had no progress line.
    if (shown_) std::fputs("\r\033[K", stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool enabled_;
  bool shown_ = false;
  // The total at the last look at the clock, not at the last line written.
  size_t checked_ = 0;
  // Must stay declared before last_: members are initialised in this order, and the constructor
  // copies start_ into last_.
  Clock::time_point start_;
  Clock::time_point last_;
};

// False with the reason when the output could not be written.
bool Interactive_Loop(const Converter& converter, std::string* error) {
  // The result at the end is read from this text, so one left from an earlier call would look like
  // a failed write.
  error->clear();
  Block_Converter lines(converter);
  std::fputs("Enter one point a line; an empty line or end of input quits.\n", stderr);
  std::string out, message;
  // getline allocates this buffer and enlarges it as needed. It is kept from line to line and
  // freed once after the loop.
  char* line = nullptr;
  size_t capacity = 0;
  for (;;) {
    std::fputs("> ", stderr);
    const ssize_t length = getline(&line, &capacity, stdin);
    // getline gives -1 at the end of input and on a read error; both end the session.
    if (length <= 0) break;
    std::string_view text(line, static_cast<size_t>(length));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // Reached with a line that held just its line ending. A line of blanks is not empty and goes
    // on to the converter.
    if (text.empty()) break;
    out.clear();
    message.clear();
    const Line_Result result =
        lines.Convert_Line(text, converter.Default_Layout(), out, message);
    if (result == Line_Result::Failed) {
      Print(stderr, "error: " + message + "\n");
      // A failed point is explained and the prompt returns. It writes nothing to standard output
      // and does not change the result of the session.
      continue;
    }
    out += '\n';
    // Leaves the loop instead of returning, so that the line buffer is still freed.
    if (!Write_Output(out, true, error)) break;
    if (result == Line_Result::Warned) Print(stderr, "warning: " + message + "\n");
  }
  std::free(line);
  return error->empty();
}

// Reads an option given as "--name=value" or as "--name value". In the second form i is moved onto
// the value, and the caller's loop then steps past it. The next argument is taken whatever it
// looks like, so "--precision -1" gets as far as the range check.
bool Take_Value(const std::vector<std::string>& args, size_t& i, const std::string& option,
                std::string* value) {
  const std::string& arg = args[i];
  // The '=' must come right after the name, which tells options with a common beginning apart: in
  // "--from-param=zone=33" the character after "--from" is '-', so it is not taken for --from. The
  // value keeps its own '=' and is "zone=33".
  if (arg.size() > option.size() && arg.compare(0, option.size(), option) == 0 &&
      arg[option.size()] == '=') {
    *value = arg.substr(option.size() + 1);
    return true;
  }
  if (arg != option) return false;
  // The option is the last argument and has no value. False sends the caller on through its other
  // tests to its message for arguments it cannot use.
  if (i + 1 >= args.size()) {
    *value = "";
    return false;
  }
  *value = args[++i];
  return true;
}

// False with the reason, and the nearest names, when a parameter named on
// the command line is not one of the system's. A system without parameters
// is left to the converter, which says so.
bool Check_Param_Names(const System_Info& system,
                       const std::vector<std::pair<std::string, std::string>>& params,
                       std::string* error) {
  if (system.param_count == 0) return true;
  // Collected before the check because the message lists them and the nearest names are picked
  // from them, in the lower case the help uses.
  std::vector<std::string> names;
  for (size_t i = 0; i < system.param_count; ++i) names.push_back(To_Lower(system.params[i].name));
  for (const auto& param : params) {
    if (Find_Param(system, param.first)) continue;
    *error = System_Name(system) + " has no parameter \"" + param.first + "\" (it takes " +
             Joined(names, ", ") + ")" + Did_You_Mean(Nearest_Names(param.first, names));
    return false;
  }
  return true;
}

}  // namespace

// Fills request from the arguments after the command word. It does not need the engine, so systems
// and datums are kept as typed, for Run_Convert to look up. False means a mistake, with its
// message in usage; true with help set means the remaining arguments were not read.
bool Read_Convert_Arguments(const std::vector<std::string>& args, Convert_Request* request,
                            std::string* usage) {
  // Here a usage error is kept for the caller to print, so that the reader
  // runs without the process's streams.
  const auto Usage_Error = [usage](const std::string& message, const char*) {
    *usage = message;
    return false;
  };
  // These names refer to the fields of request itself, so a reading that fails partway leaves
  // there what it had stored so far.
  Convert_Options& options = request->options;
  std::string &from = request->from, &to = request->to;
  std::string &from_datum = request->from_datum, &to_datum = request->to_datum;
  std::vector<std::string>& files = request->files;
  int& jobs = request->jobs;
  auto &from_params = request->from_params, &to_params = request->to_params;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    // Tested first, so a request for help ends the reading at once. A mistake in an earlier
    // argument has been reported by then.
    if (Is_Help(arg)) {
      request->help = true;
      return true;
    }
    // Splits value, as the option being read left it, at its first '='. "zone=33" becomes zone and
    // 33; "=33" is refused for want of a name, while "zone=" is kept with an empty value.
    auto param = [&](std::vector<std::pair<std::string, std::string>>& list) {
      const size_t equals = value.find('=');
      if (equals == std::string::npos || equals == 0) return false;
      list.emplace_back(value.substr(0, equals), value.substr(equals + 1));
      return true;
    };
    if (Take_Value(args, i, "--from", &value)) {
      from = value;
    } else if (Take_Value(args, i, "--to", &value)) {
      to = value;
    } else if (Take_Value(args, i, "--from-param", &value)) {
      if (!param(from_params)) return Usage_Error("--from-param takes NAME=VALUE", CONVERT_HELP);
    } else if (Take_Value(args, i, "--to-param", &value)) {
      if (!param(to_params)) return Usage_Error("--to-param takes NAME=VALUE", CONVERT_HELP);
    } else if (Take_Value(args, i, "--from-datum", &value)) {
      from_datum = value;
    } else if (Take_Value(args, i, "--to-datum", &value)) {
      to_datum = value;
    } else if (Take_Value(args, i, "--jobs", &value)) {
      long count = 0;
      // Negative counts are refused, which leaves them free to mean in Run_Convert that no --jobs
      // was given.
      if (!Parse_Integer(value, &count) || count < 0 || count > MAX_JOBS) {
        return Usage_Error("--jobs takes a number from 0 to " + std::to_string(MAX_JOBS),
                           CONVERT_HELP);
      }
      jobs = static_cast<int>(count);
    } else if (Take_Value(args, i, "--precision", &value)) {
      long precision = 0;
      // This is the widest range of all output systems. The smaller one of some of them, such as 0
      // to 5 for mgrs, is not checked here.
      if (!Parse_Integer(value, &precision) || precision < 0 || precision > 12) {
        return Usage_Error("--precision takes a number from 0 to 12", CONVERT_HELP);
      }
      options.precision = static_cast<int>(precision);
    } else if (Take_Value(args, i, "--accuracy", &value)) {
      std::string_view parts[4];
      double values[3];
      // Split_Tokens reports one more than the limit when there are too many tokens, so "1,2,3,4"
      // gives 4 and is refused like "1,2". Blanks separate as well as commas.
      if (Split_Tokens(value, parts, 3) != 3 || !Parse_Number(parts[0], &values[0]) ||
          !Parse_Number(parts[1], &values[1]) || !Parse_Number(parts[2], &values[2])) {
        return Usage_Error("--accuracy takes CE90,LE90,SE90 in metres", CONVERT_HELP);
      }
      options.has_accuracy = true;
      options.ce90 = values[0];
      options.le90 = values[1];
      options.se90 = values[2];
    } else if (Take_Value(args, i, "--delimiter", &value)) {
      if (!Parse_Delimiter(value, &options.table.delimiter)) {
        return Usage_Error("--delimiter takes comma, tab, semicolon or whitespace", CONVERT_HELP);
      }
      // Giving the delimiter is enough to have the input read as a table, even when it names the
      // default.
      options.table.enabled = true;
    } else if (Take_Value(args, i, "--columns", &value)) {
      // A second --columns replaces the first, unlike --from-param and --to-param, which add up.
      options.table.columns.clear();
      // Runs once more when start equals the size, so that an empty last name is seen. "lat,lon"
      // ends with start at 8, past its 7 characters; "lat," comes round with start at 4, finds
      // nothing and is refused.
      for (size_t start = 0; start <= value.size();) {
        size_t end = value.find(',', start);
        if (end == std::string::npos) end = value.size();
        const size_t first = value.find_first_not_of(" \t", start);
        // Searches backwards from the character before the comma. At end 0 there is none before
        // it, and end - 1 would wrap round to the largest size.
        const size_t last = value.find_last_not_of(" \t", end == 0 ? 0 : end - 1);
        // Refuses a name that is empty or blank. In "a, ,b" the second one starts at 2 and ends at
        // 3, and the first character that is not blank is the comma at 3, so first is not below
        // end.
        if (first >= end || last == std::string::npos || last < first) {
          return Usage_Error("--columns takes field names or numbers, separated by commas",
                             CONVERT_HELP);
        }
        // Blanks around a name are dropped and those inside are kept, so " site name , lon" gives
        // "site name" and "lon".
        options.table.columns.push_back(value.substr(first, last + 1 - first));
        start = end + 1;
      }
      options.table.enabled = true;
    } else if (arg == "--header") {
      options.table.header = options.table.enabled = true;
    } else if (arg == "--append") {
      options.table.append = options.table.enabled = true;
    } else if (arg == "--show-accuracy") {
      options.show_accuracy = true;
    } else if (arg == "--dms") {
      options.dms = true;
    } else if (arg == "--lon-first") {
      options.lon_first = true;
    } else if (arg == "--quiet" || arg == "-q") {
      // handled below
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      // An option whose value is missing also ends up here, as Take_Value turned it down; hence
      // "incomplete". A lone "-" is not an option but the name of standard input.
      return Usage_Error("unknown or incomplete option " + arg, CONVERT_HELP);
    } else {
      files.push_back(arg);
    }
  }
  bool& quiet = request->quiet;
  for (const std::string& arg : args) quiet = quiet || arg == "--quiet" || arg == "-q";
  // Checked after the loop because the options may come in any order.
  if (from.empty() || to.empty()) return Usage_Error("convert needs --from and --to", CONVERT_HELP);
  return true;
}

namespace {

// Works in stages: read the arguments, start the engine, find the systems, parameters and datums,
// set up the converter, and then read input. A mistake in the command is therefore refused before
// a file is opened or a line written.
int Run_Convert(const std::vector<std::string>& args) {
  Convert_Request request;
  std::string usage;
  if (!Read_Convert_Arguments(args, &request, &usage)) return Usage_Error(usage, CONVERT_HELP);
  // Answered before the engine starts, so the help can be read without data files.
  if (request.help) {
    std::fputs(CONVERT_HELP, stdout);
    return EXIT_OK;
  }
  Convert_Options& options = request.options;
  const std::string &from = request.from, &to = request.to;
  const std::string &from_datum = request.from_datum, &to_datum = request.to_datum;
  std::vector<std::string>& files = request.files;
  int jobs = request.jobs;
  const bool quiet = request.quiet;
  const auto &from_params = request.from_params, &to_params = request.to_params;
  // The registry codes come from the engine, so it starts before the names are looked up.
  std::string error;
  if (!Start_Engine(&error)) {
    Print(stderr, "graticule: " + error + "\n");
    return EXIT_FAILED;
  }
  options.from.system = Find_System(from);
  options.to.system = Find_System(to);
  // Checks both sides in one loop, the input system first. After it neither pointer is null, and
  // the lines below rely on that.
  for (const auto& [system, name] : {std::pair{options.from.system, &from}, {options.to.system, &to}}) {
    if (!system) {
      return Usage_Error("unknown system \"" + *name + "\"" + Nearest_Systems_Hint(*name) +
                             " (see: graticule list systems)",
                         CONVERT_HELP);
    }
  }
  std::string unknown_param;
  if (!Check_Param_Names(*options.from.system, from_params, &unknown_param) ||
      !Check_Param_Names(*options.to.system, to_params, &unknown_param)) {
    return Usage_Error(unknown_param, CONVERT_HELP);
  }
  options.from.params = from_params;
  options.to.params = to_params;
  // Settles the datum of each side: a name as given, or the system's own default when none was.
  // Only the code of the choice is passed on to the converter.
  for (const auto& [side, named] : {std::pair{&options.from, &from_datum}, {&options.to, &to_datum}}) {
    Datum_Choice choice;
    const std::string name = named->empty() ? Default_Datum(*side->system) : *named;
    if (!Resolve_Datum(name, &choice, &error)) return Usage_Error(error, CONVERT_HELP);
    side->datum = choice.code;
    // known may be null, so it is tested first. An empty transformation means the name is not one
    // taken as WGS 84 unchanged, and then there is nothing to tell the user.
    if (!quiet && choice.known && *choice.known->transformation) {
      const double accuracy = choice.known->accuracy;
      // Goes to standard error, as the output holds converted lines and nothing else. The accuracy
      // is left out when it is not above zero.
      Print(stderr, "graticule: " + name + " is taken as WGS 84 (WGE): " +
                        choice.known->transformation + " takes it there unchanged" +
                        (accuracy > 0 ? ", within " + Metres(accuracy) : "") + " (" +
                        choice.known->area + ")\n");
    }
  }
  Converter converter;
  // Whatever the converter refuses in the options counts as bad usage, since no input has been
  // read yet.
  if (!converter.Setup(options, &error)) return Usage_Error(error, CONVERT_HELP);

  // A terminal and no files means a person is typing. Giving "-" puts a name in files, so the
  // terminal is then read like a file, without prompts.
  if (files.empty() && isatty(STDIN_FILENO)) {
    // Points that failed were explained as they were typed and do not change the status; only a
    // failed write does.
    if (Interactive_Loop(converter, &error)) return EXIT_OK;
    Print(stderr, "graticule: " + error + "\n");
    return EXIT_OUTPUT_LOST;
  }
  // Has to follow the terminal check above, which needs to see that no file was named.
  if (files.empty()) files.push_back("-");
  // Runs parallel to files: the same index picks the path to open and the name used in messages.
  std::vector<std::string> names;
  for (const std::string& name : files) names.push_back(name == "-" ? "<stdin>" : name);
  // The threads start once the conversion is set up, and share it.
  if (jobs == 0) jobs = Available_Cores();
  // The reader refuses negative counts, so one here means that --jobs was not given. On 16 cores
  // that makes 8 threads, while --jobs 0 has made 16 of it in the line above.
  if (jobs < 0) jobs = std::min(Available_Cores(), DEFAULT_MOST_JOBS);
  Pipeline pipeline(converter, names, jobs);
  // Shown on a terminal only; in a file the rewritten line would pile up as one long row of
  // counts.
  Progress progress(!quiet && isatty(STDERR_FILENO));
  Run_Counts counts;
  bool missing = false;
  std::string output_error;
  // Negative while no early end was asked for, so the tests below can ask for zero or more.
  int stop_status = -1;  // the exit status of a run that ends early
  // A failed write ends the loop, as later files could not be written either. An input that cannot
  // be opened is noted, and the next one is tried.
  for (size_t index = 0; index < files.size() && output_error.empty(); ++index) {
    const std::string& name = files[index];
    Input_Stream input{names[index], nullptr};
    input.file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (!input.file) {
      // Copied first, because building and printing the message may change errno.
      const std::string reason = std::strerror(errno);
      Print(stderr, "graticule: cannot open " + name + ": " + reason + "\n");
      missing = true;
      continue;
    }
    std::string end_text;
    // counts is handed to each stream in turn, so that after the loop it tells whether a line
    // failed in one of them.
    const Stream_End end = pipeline.Convert_Stream(
        input.file, index, counts, [&progress](size_t points) { progress.Tick(points); },
        &end_text);
    if (end == Stream_End::Output_Failed) output_error = end_text;
    if (end == Stream_End::Header_Failed) {
      // The run ends here, after what was converted before.
      Print(stderr, "graticule: " + input.name + ": " + end_text + "\n");
      // Only noted here: the file has still to be closed, the pipeline stopped and the progress
      // line removed.
      stop_status = EXIT_USAGE;
    }
    // A read error ends a stream just as its end does, so the two are told apart here, before
    // fclose takes the mark away.
    if (std::ferror(input.file)) {
      Print(stderr, "graticule: error reading " + input.name + "\n");
      missing = true;
    }
    if (input.file != stdin) std::fclose(input.file);
    if (stop_status >= 0) break;
  }
  pipeline.Stop();
  // The line is erased before a last message is printed, which would otherwise be written onto the
  // end of it.
  progress.Done();
  // Lost output outranks the other results, then comes a header that could not be used, then
  // inputs or lines that failed.
  if (!output_error.empty()) {
    Print(stderr, "graticule: " + output_error + "\n");
    return EXIT_OUTPUT_LOST;
  }
  if (stop_status >= 0) return stop_status;
  return (missing || counts.failed) ? EXIT_FAILED : EXIT_OK;
}

// ---- list ----

// A table for the terminal: columns aligned, and with --search only the
// rows that mention the word in one of their searched cells.
class Listing {
 public:
  // The heading is kept as the first row, so that it takes part in the column widths. The search
  // word is reduced by Name_Key once, and cells are reduced the same way when compared, which lets
  // "nad 27" find NAD27.
  Listing(std::vector<std::string> heading, const std::string& search)
      : search_(Name_Key(search)) {
    rows_.push_back(std::move(heading));
  }
  // searched lists columns of row, counted from 0, and they must exist in it. With no search word
  // the row is kept without a match.
  void Add(std::vector<std::string> row, std::initializer_list<size_t> searched) {
    bool shown = search_.empty();
    for (const size_t column : searched) {
      shown = shown || Name_Key(row[column]).find(search_) != std::string::npos;
    }
    if (shown) rows_.push_back(std::move(row));
  }
  // The heading is there from the start, so a single row means that nothing was added.
  bool Empty() const { return rows_.size() < 2; }
  std::string Text() const {
    std::vector<size_t> widths;
    for (const auto& row : rows_) {
      // Rows may differ in length; the widths grow to fit the longest one.
      if (widths.size() < row.size()) widths.resize(row.size(), 0);
      for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    std::string out;
    for (const auto& row : rows_) {
      std::string line;
      for (size_t i = 0; i < row.size(); ++i) {
        // Cells before the last are filled to two blanks past the widest of their column, so CODE
        // over two-letter codes takes 6 characters. The last cell is not filled, and blanks left
        // by empty cells at the end are cut off next.
        line += i + 1 < row.size() ? Pad(row[i], widths[i] + 2) : row[i];
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
    }
    return out;
  }

 private:
  std::string search_;
  std::vector<std::vector<std::string>> rows_;
};

// The parameters a system starts with, as the engine sets them.
Param_Record Default_Params(const System_Info& system) {
  // Zeroed first, as a system without get_params leaves it untouched.
  Param_Record record{};
  // Makes this system the engine's current interactive input, which is a change to the engine's
  // own state, and then reads back the parameters found there.
  Set_Coordinate_System(Interactive, Input, system.type);
  if (system.get_params) system.get_params(Interactive, Input, &record);
  return record;
}

// Gives "name=value unit (note)", leaving out the unit when it is an empty text and the note when
// it is null.
std::string Param_Text(const Param_Record& record, const Param_Field& field) {
  std::string text = To_Lower(field.name) + "=" + Param_Value_Text(record, field);
  if (*Param_Unit(field.kind)) text += std::string(" ") + Param_Unit(field.kind);
  if (field.note) text += std::string(" (") + field.note + ")";
  return text;
}

// Leaves out empty when no row matches the search, which Run_List turns into a message and a
// failure. The other listings do the same.
void List_Systems(const std::string& search, std::string* out) {
  Listing listing({"CODE", "NAME", "USE AS", "PARAMETERS (DEFAULTS)"}, search);
  // Systems count from 0, whereas the engine's datums and ellipsoids count from 1.
  for (int32_t i = 0; i < SYSTEM_COUNT; ++i) {
    const System_Info& system = Systems()[i];
    const Param_Record defaults = Default_Params(system);
    std::vector<std::string> params;
    for (size_t p = 0; p < system.param_count; ++p) {
      params.push_back(Param_Text(defaults, system.params[p]));
    }
    listing.Add({System_Code(system), System_Name(system), Joined(System_Names(system), ", "),
                 Joined(params, ", ")},
                {0, 1, 2, 3});
  }
  *out = listing.Empty() ? "" : listing.Text();
}

// Searches the name and the meaning but not the default or the unit. A system without parameters
// gives an empty text even without a search.
void List_Parameters(const System_Info& system, const std::string& search, std::string* out) {
  Listing listing({"NAME", "DEFAULT", "UNIT", "MEANING"}, search);
  const Param_Record defaults = Default_Params(system);
  for (size_t p = 0; p < system.param_count; ++p) {
    const Param_Field& field = system.params[p];
    listing.Add({To_Lower(field.name), Param_Value_Text(defaults, field), Param_Unit(field.kind),
                 field.note ? field.note : ""},
                {0, 3});
  }
  *out = listing.Empty() ? "" : listing.Text();
}

// Builds two tables: the engine's own datum records, and then the known datums that are taken to
// WGS 84 unchanged. The search applies to both, and a table without a match is left out together
// with its title.
void List_Datums(const std::string& search, std::string* out) {
  Listing records({"CODE", "NAME", "ELLIPSOID", "TYPE", "DX", "DY", "DZ", "SX", "SY", "SZ", "SOUTH",
                   "NORTH", "WEST", "EAST", "AREA", "NAMES"},
                  search);
  // In the order of the Datum_Type values, which index it. A type outside 0 to 3 is shown as "?"
  // and does not reach the array.
  static const char* const TYPES[] = {"3-param", "7-param", "WGS 84", "WGS 72"};
  const std::vector<std::string> codes = Engine_Datum_Codes();
  // The engine numbers datums from 1 and the vector from 0, hence index - 1 for the code and index
  // for the engine's calls.
  for (int32_t index = 1; index <= static_cast<int32_t>(codes.size()); ++index) {
    const std::string& code = codes[index - 1];
    // Buffers and numbers start empty or zero, so that something printable is there even if a call
    // stores nothing.
    char name[GRATICULE_DATUM_NAME_SIZE] = "";
    char ellipsoid[GRATICULE_DATUM_ELLIPSOID_CODE_SIZE] = "";
    Datum_Type type = Three_Param;
    double dx = 0, dy = 0, dz = 0, sx = 0, sy = 0, sz = 0, s = 0, n = 0, w = 0, e = 0;
    Get_Datum_Name(index, name);
    Get_Datum_Ellipsoid_Code(index, ellipsoid);
    Get_Datum_Type(index, &type);
    Get_Datum_Three_Parameters(index, &dx, &dy, &dz);
    Get_Datum_Errors(index, &sx, &sy, &sz);
    Get_Datum_Valid_Rectangle(index, &s, &n, &w, &e);
    int32_t user = 0;
    Check_Datum_User_Defined(index, &user);
    // A record of the shipped files has its EPSG area and the names that
    // select it; one of a datum with regional solutions only shows the
    // datum's names, which select none of them.
    const Datum_Source* source = user ? nullptr : Find_Datum_Source(code);
    size_t known_count = 0;
    // source->known_datum is a position in the table Known_Datums returns. The count is asked for
    // because the call needs somewhere to put it.
    const Known_Datum* known = source ? &Known_Datums(&known_count)[source->known_datum] : nullptr;
    // True when the names select this very record, or when they have no code and so select none.
    // Names that select another record are left out here, so that they are not taken to mean this
    // one.
    const bool named = known && (code == known->code || !*known->code);
    // Columns 14 and 15 are AREA and NAMES, counted from 0. A column put in before them has to
    // move these numbers too.
    records.Add({code + (user ? "*" : ""), name, ellipsoid,
                 type >= 0 && type <= 3 ? TYPES[type] : "?", Number(dx, 1), Number(dy, 1),
                 Number(dz, 1), Number(sx, 1), Number(sy, 1), Number(sz, 1),
                 Number(s * RAD_TO_DEG, 2), Number(n * RAD_TO_DEG, 2), Number(w * RAD_TO_DEG, 2),
                 Number(e * RAD_TO_DEG, 2), source ? source->area : "",
                 named ? Joined(Names_Of(*known), ", ") : ""},
                {0, 1, 14, 15});
  }
  Listing unchanged({"TRANSFORMATION", "ACCURACY", "AREA", "NAMES"}, search);
  size_t count = 0;
  const Known_Datum* known = Known_Datums(&count);
  for (size_t i = 0; i < count; ++i) {
    // Entries without a transformation are not taken unchanged and do not belong in this table.
    if (!*known[i].transformation) continue;
    const double accuracy = known[i].accuracy;
    unchanged.Add({known[i].transformation, accuracy < 0 ? "?" : Metres(accuracy), known[i].area,
                   Joined(Names_Of(known[i]), ", ")},
                  {0, 2, 3});
  }
  // Emptied first, because whether the blank line between the tables is written depends on the
  // first one having put text here.
  out->clear();
  if (!records.Empty()) *out += records.Text();
  if (!unchanged.Empty()) {
    *out += std::string(out->empty() ? "" : "\n") +
            "Datums that EPSG takes to WGS 84 unchanged; their names select WGE:\n" +
            unchanged.Text();
  }
}

// Shows 1/f, though the engine keeps f. An f of 0, a sphere, is shown as 0 to avoid dividing by
// it.
void List_Ellipsoids(const std::string& search, std::string* out) {
  Listing listing({"CODE", "NAME", "A", "1/F", "USER-DEFINED"}, search);
  int32_t count = 0;
  Get_Ellipsoid_Count(&count);
  for (int32_t index = 1; index <= count; ++index) {
    char code[GRATICULE_ELLIPSOID_CODE_SIZE] = "", name[GRATICULE_ELLIPSOID_NAME_SIZE] = "";
    double a = 0, f = 0;
    int32_t user = 0;
    Get_Ellipsoid_Code(index, code);
    Get_Ellipsoid_Name(index, name);
    Get_Ellipsoid_Parameters(index, &a, &f);
    Check_Ellipsoid_User_Defined(index, &user);
    // Blanks at the end of a name would widen the column, so they are cut off before the row is
    // added.
    std::string trimmed(name);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    listing.Add({code, trimmed, Number(a, 3), Number(f != 0 ? 1.0 / f : 0.0, 9), user ? "yes" : "no"},
                {0, 1});
  }
  *out = listing.Empty() ? "" : listing.Text();
}

// The names the converter takes for the listed things, one a line: what
// shell completion offers.
std::vector<std::string> Listed_Names(const std::string& what, const System_Info* system) {
  if (what == "systems") return All_System_Names();
  std::vector<std::string> names;
  if (what == "parameters") {
    // system must not be null here, and Run_List sees to that by refusing an unknown one. For the
    // other lists it is null and not used.
    for (size_t p = 0; p < system->param_count; ++p) names.push_back(To_Lower(system->params[p].name));
  } else if (what == "datums") {
    names = Engine_Datum_Codes();
    size_t count = 0;
    const Known_Datum* known = Known_Datums(&count);
    for (size_t i = 0; i < count; ++i) {
      // Names of a datum without a code select nothing, so they are not offered for completion.
      if (!*known[i].code) continue;
      for (const std::string& name : Names_Of(known[i])) names.push_back(name);
    }
  } else {
    // What is left is ellipsoids, since Run_List lets no other word through. They are offered by
    // code, not by name.
    int32_t count = 0;
    Get_Ellipsoid_Count(&count);
    for (int32_t index = 1; index <= count; ++index) {
      char code[GRATICULE_ELLIPSOID_CODE_SIZE] = "";
      Get_Ellipsoid_Code(index, code);
      names.push_back(code);
    }
  }
  return names;
}

// Reads and checks its arguments in full before the engine starts, then builds the whole listing
// and prints it at once.
int Run_List(const std::vector<std::string>& args) {
  const char* const TAKES = "list takes one of: systems, datums, ellipsoids, parameters SYSTEM";
  if (args.size() < 2) return Usage_Error(TAKES, LIST_HELP);
  if (Is_Help(args[1])) {
    std::fputs(LIST_HELP, stdout);
    return EXIT_OK;
  }
  std::string what = To_Lower(args[1]);
  // A short form that is accepted without being listed in the help.
  if (what == "params") what = "parameters";
  if (what != "systems" && what != "datums" && what != "ellipsoids" && what != "parameters") {
    return Usage_Error(TAKES + std::string(Did_You_Mean(Nearest_Names(
                                   what, {"systems", "datums", "ellipsoids", "parameters"}))),
                       LIST_HELP);
  }
  std::string system_name, search;
  bool names_only = false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (Is_Help(args[i])) {
      std::fputs(LIST_HELP, stdout);
      return EXIT_OK;
    }
    if (Take_Value(args, i, "--search", &search)) continue;
    // Reached when --search is the last argument: Take_Value found no value and returned false.
    if (args[i] == "--search") return Usage_Error("--search takes a word", LIST_HELP);
    if (args[i] == "--names") {
      names_only = true;
    } else if (what == "parameters" && system_name.empty() && args[i][0] != '-') {
      // Taken once. A second word finds system_name filled and is reported as unexpected.
      system_name = args[i];
    } else {
      return Usage_Error("list " + what + ": unexpected " + args[i], LIST_HELP);
    }
  }
  // Checked after the loop, as the system may come after the options, as in "--search x lcc".
  if (what == "parameters" && system_name.empty()) {
    return Usage_Error("list parameters takes a system", LIST_HELP);
  }
  std::string error;
  if (!Start_Engine(&error)) {
    Print(stderr, "graticule: " + error + "\n");
    return EXIT_FAILED;
  }
  const System_Info* system = nullptr;
  // The assignment inside the test is meant: the system is looked up for parameters only, and
  // stays null for the other lists.
  if (what == "parameters" && !(system = Find_System(system_name))) {
    return Usage_Error("unknown system \"" + system_name + "\"" + Nearest_Systems_Hint(system_name),
                       LIST_HELP);
  }
  std::string out;
  if (names_only) {
    for (const std::string& name : Listed_Names(what, system)) {
      // An empty search is found at the start of any name, so without --search they are all
      // printed.
      if (Name_Key(name).find(Name_Key(search)) != std::string::npos) out += name + "\n";
    }
  } else if (what == "systems") {
    List_Systems(search, &out);
  } else if (what == "datums") {
    List_Datums(search, &out);
  } else if (what == "ellipsoids") {
    List_Ellipsoids(search, &out);
  } else {
    List_Parameters(*system, search, &out);
  }
  // Empty output is a failure only when a word was searched for. A system that simply has no
  // parameters prints nothing and succeeds.
  if (out.empty() && !search.empty()) {
    // Drops the final s to name a single thing: "datums" gives "no datum mentions".
    Print(stderr, "graticule: no " + what.substr(0, what.size() - 1) + " mentions \"" + search +
                      "\"\n");
    return EXIT_FAILED;
  }
  Print(stdout, out);
  return EXIT_OK;
}

// ---- datum and ellipsoid definitions ----

// The library's explanation of its last data-file failure (which file, what
// was done, why), empty when it has none.
std::string Data_Error_Text() {
  char text[2048];
  graticule_data_error_text(text, sizeof text);
  return text;
}

// Turns the engine's return code into a message and a status. what says what was done, as in
// "removed datum MYD", and is printed only on success; a failure gets the code's text, and the
// library's detail if there is one.
int Definition_Result(uint32_t rc, const std::string& what) {
  if (rc == 0) {
    Print(stdout, what + "\n");
    return EXIT_OK;
  }
  const std::string detail = Data_Error_Text();
  Print(stderr, "graticule: " + Return_Code_Text(rc) + (detail.empty() ? "" : ": " + detail) +
                    "\n");
  return EXIT_FAILED;
}

// Returns the status after printing, so that a caller can leave with it in one statement.
int Engine_Failure(const std::string& error) {
  Print(stderr, "graticule: " + error + "\n");
  return EXIT_FAILED;
}

// args[0] is "datum" and args[1] the verb. Without a verb the help goes to standard error as a
// mistake; when asked for, it goes to standard output as a success.
int Run_Datum(const std::vector<std::string>& args) {
  if (args.size() < 2 || Is_Help(args[1])) {
    std::fputs(DATUM_HELP, args.size() < 2 ? stderr : stdout);
    return args.size() < 2 ? EXIT_USAGE : EXIT_OK;
  }
  const std::string verb = To_Lower(args[1]);
  if (verb == "remove" && args.size() == 3) {
    std::string error;
    if (!Start_Engine(&error)) return Engine_Failure(error);
    return Definition_Result(Remove_Datum(args[2].c_str()), "removed datum " + args[2]);
  }
  // Also catches a 'remove' with the wrong number of arguments, which is why the message describes
  // both verbs.
  if (verb != "add" || args.size() != 15) {
    return Usage_Error("datum add takes 13 values, datum remove one code", DATUM_HELP);
  }
  double values[10];
  std::string usage;
  // Done before the engine starts, so a mistyped number is reported without loading the data
  // files.
  if (!Read_Datum_Numbers(args, values, &usage)) return Usage_Error(usage, DATUM_HELP);
  std::string error;
  if (!Start_Engine(&error)) {
    Print(stderr, "graticule: " + error + "\n");
    return EXIT_FAILED;
  }
  // values holds DX DY DZ, SX SY SZ and then SOUTH NORTH WEST EAST, the last four already in
  // radians.
  const uint32_t rc = Define_Datum(args[2].c_str(), args[3].c_str(), args[4].c_str(), values[0],
                                   values[1], values[2], values[3], values[4], values[5],
                                   values[6], values[7], values[8], values[9]);
  return Definition_Result(rc, "defined datum " + args[2]);
}

// Follows Run_Datum: help, then remove, then add with its count and numbers checked before the
// engine is started.
int Run_Ellipsoid(const std::vector<std::string>& args) {
  if (args.size() < 2 || Is_Help(args[1])) {
    std::fputs(ELLIPSOID_HELP, args.size() < 2 ? stderr : stdout);
    return args.size() < 2 ? EXIT_USAGE : EXIT_OK;
  }
  const std::string verb = To_Lower(args[1]);
  std::string error;
  if (verb == "remove" && args.size() == 3) {
    if (!Start_Engine(&error)) return Engine_Failure(error);
    return Definition_Result(Remove_Ellipsoid(args[2].c_str()), "removed ellipsoid " + args[2]);
  }
  double a = 0, inverse_f = 0;
  if (verb != "add" || args.size() != 6) {
    return Usage_Error("ellipsoid add takes CODE NAME A INVERSE_FLATTENING", ELLIPSOID_HELP);
  }
  if (!Read_Ellipsoid_Numbers(args, &a, &inverse_f, &error)) {
    return Usage_Error(error, ELLIPSOID_HELP);
  }
  if (!Start_Engine(&error)) {
    Print(stderr, "graticule: " + error + "\n");
    return EXIT_FAILED;
  }
  // Passes the flattening itself, so 298.3 becomes about 0.0033523. The divisor is not zero,
  // because Read_Ellipsoid_Numbers refuses that.
  return Definition_Result(Define_Ellipsoid(args[2].c_str(), args[3].c_str(), a, 1.0 / inverse_f),
                           "defined ellipsoid " + args[2]);
}

}  // namespace

// Reads args[5] to args[14], so the caller must have checked that there are 15. The first six are
// plain numbers in metres and the last four are angles, stored in radians: SOUTH is args[11], and
// 15 there becomes about 0.2618. Reading stops at the first value it cannot use, which usage then
// quotes.
bool Read_Datum_Numbers(const std::vector<std::string>& args, double (&values)[10],
                        std::string* usage) {
  for (size_t i = 0; i < 10; ++i) {
    bool ok = false;
    if (i < 6) {
      ok = Parse_Number(args[5 + i], &values[i]);
    } else {
      // Parse_Angle needs somewhere to put the axis, but it is not used here. The angles may be
      // written in any form the converter reads.
      Axis axis = Axis::Any;
      ok = Parse_Angle(args[5 + i], &values[i], &axis);
      values[i] *= DEG_TO_RAD;
    }
    if (!ok) {
      *usage = "cannot read \"" + args[5 + i] + "\"";
      return false;
    }
  }
  return true;
}

// Needs the six arguments its caller has counted. An inverse flattening of zero is refused with
// the same message as text that is no number, because the caller divides by it.
bool Read_Ellipsoid_Numbers(const std::vector<std::string>& args, double* a,
                            double* inverse_flattening, std::string* usage) {
  if (!Parse_Number(args[4], a) || !Parse_Number(args[5], inverse_flattening) ||
      *inverse_flattening == 0) {
    *usage = "A and INVERSE_FLATTENING must be numbers";
    return false;
  }
  return true;
}

// Leaves the printing to the caller, so that it can be used outside the command line too. On
// success error is not touched.
bool Start_Engine(std::string* error) {
  const uint32_t rc = Initialize_Engine();
  if (rc == 0) return true;
  *error = "cannot load the data files (" + Return_Code_Text(rc) +
           "); set GRATICULE_DATA to the data directory, or ELLIPSOID_DATA, DATUM_DATA and "
           "GEOID_DATA per file";
  // Names the file and the cause when the library knows them, on a line of its own under the
  // general advice.
  const std::string detail = Data_Error_Text();
  if (!detail.empty()) *error += "\n" + detail;
  return false;
}

namespace {

// A standard stream that is closed is opened on /dev/null the wrong way
// round: no file opened later takes its number, and every use of it fails
// as on a closed stream, so that lost output is still seen as lost.
void Hold_Closed_Standard_Streams() {
  // In rising order, because open gives the lowest free number: with the lower streams already
  // held, it normally returns the very one that is missing.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // A descriptor that is open, or that fails for another reason than being closed, is left as it
    // is.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Standard input is opened for writing and the other two for reading, so that a read from the
    // one and a write to the others fail.
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    // When the file got another number it is copied to the wanted one, and the spare is closed. If
    // /dev/null could not be opened, the stream stays closed.
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

// args[0] is the command, not the name of the program. Each command gets the whole list, so its
// own arguments start at 1.
int Run_Command(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(MAIN_HELP, stderr);
    return EXIT_USAGE;
  }
  const std::string& command = args[0];
  if (Is_Help(command)) {
    std::fputs(MAIN_HELP, stdout);
    return EXIT_OK;
  }
  if (command == "--version" || command == "-V") {
    std::fputs("graticule " GRATICULE_VERSION "\n", stdout);
    return EXIT_OK;
  }
  if (command == "convert") return Run_Convert(args);
  if (command == "list") return Run_List(args);
  if (command == "datum") return Run_Datum(args);
  if (command == "ellipsoid") return Run_Ellipsoid(args);
  // With MAIN_HELP the hint names no command and points to the general help.
  return Usage_Error("unknown command \"" + command + "\"", MAIN_HELP);
}

}  // namespace

// Closes standard output before it returns, so nothing can be written there afterwards and it is
// meant to be called once in a process.
int Run(const std::vector<std::string>& args) {
  Hold_Closed_Standard_Streams();
  const int status = Run_Command(args);
  // What is still buffered is written now; a failure the command reported
  // itself (status 2) is not reported twice.
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  // Kept now, since closing the stream below may change errno.
  const std::string reason = std::strerror(errno);
  // Closed even after a failed flush, and its result counts too: some errors are not reported
  // until the file is closed.
  const bool closed = std::fclose(stdout) == 0;
  // The command's own status stands when everything was written, or when it has already reported
  // the loss itself.
  if ((flushed && closed) || status == EXIT_OUTPUT_LOST) return status;
  // Gives the reason of the step that failed: the one kept from the flush, or else the one the
  // close has just set.
  Print(stderr, "graticule: cannot write the output: " +
                    (flushed ? std::string(std::strerror(errno)) : reason) + "\n");
  return EXIT_OUTPUT_LOST;
}

}  // namespace graticule::cli
