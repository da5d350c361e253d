// Time per point of the engine's three ways to convert, beside PROJ and
// GeographicLib doing the same conversion:
//   module  the bare module value (made once) over the point table, the cost
//           of the formulas alone;
//   array   one transform (made once) and one graticule_convert call over the
//           whole table;
//   array_vector  the same with the transform at GRATICULE_VECTOR_BEST, its
//           kernels over arrays where the conversion's stages have them;
//   engine  Convert on a state of the one-caller interface, point by point,
//           with the accessors that set the input and read the output.
// Every contender converts the same table of random points per iteration,
// reading records and writing records, and is reported per point. After
// Google Benchmark's own report a summary prints, per conversion, each
// contender's time and the ratios array / module, vector / array (the
// array_vector contender's time over the array's), engine / module and the
// engine's ways against the fastest peer.
//
// --count=CONVERSION/CONTENDER --points=N converts the first N points of the
// table once, untimed (bench/instructions.sh counts its instructions), and
// --parallel times graticule_convert_parallel on a large table (see
// Run_Parallel).
#include <benchmark/benchmark.h>
#include <proj.h>
#include <sched.h>
#include <sys/resource.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geoid.hpp>
#include <GeographicLib/LambertConformalConic.hpp>
#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frames/geocentric.h"
#include "graticule/engine.h"
#include "graticule/transform.h"
#include "grids/mgrs.h"
#include "grids/transverse_mercator.h"
#include "grids/utm.h"
#include "projections/lambert_conformal_conic.h"
#include "reference/datum_transformation.h"
#include "reference/geoid_grid.h"
#include "reference/snapshot.h"

namespace {

namespace gl = GeographicLib;
using namespace graticule;

constexpr double DEG = M_PI / 180.0;
constexpr double CLARKE_A = 6378206.4;
constexpr double CLARKE_F = 1.0 / 294.978698214;
// NAS-C (NAD 27, CONUS) to WGS 84.
constexpr double NAS_C_DX = -8.0, NAS_C_DY = 160.0, NAS_C_DZ = 176.0;
// Points per table: every contender converts the whole table per iteration,
// and --count converts at most this many points per call.
constexpr size_t POINT_COUNT = 1 << 15;

void Check(uint32_t code, const char* what) {
  if (code != 0) {
    std::fprintf(stderr, "bench: %s failed (0x%x)\n", what, code);
    std::exit(1);
  }
}

template <typename T>
void Keep(const T& value) {
  benchmark::DoNotOptimize(value);
}

// ---- The point tables ----

// Points spread evenly over the area of a latitude and longitude box
// (degrees), in radians, with heights.
std::vector<Geodetic_Coordinates> Random_Points(size_t count, double south, double north,
                                                double west, double east, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> z(std::sin(south * DEG), std::sin(north * DEG));
  std::uniform_real_distribution<double> lon(west * DEG, east * DEG);
  std::uniform_real_distribution<double> h(-100.0, 3000.0);
  std::vector<Geodetic_Coordinates> points(count);
  for (Geodetic_Coordinates& p : points) {
    const double latitude = std::asin(z(random));
    p = {lon(random), latitude, h(random)};
  }
  return points;
}

// Points of one UTM zone and hemisphere in a table ordered by zone.
struct Zone_Run {
  int32_t zone;
  bool south;
  size_t begin, end;
};

struct Tables {
  std::vector<Geodetic_Coordinates> world;    // UTM and MGRS latitudes, all longitudes
  std::vector<UTM_Coordinates> utm;           // the same points in UTM
  std::vector<MGRS_Coordinates> mgrs;         // the same points in MGRS, 1 m
  std::vector<Geodetic_Coordinates> conus;    // within the NAD 27 area and the Lambert example
  std::vector<Geodetic_Coordinates> tm_band;  // within 3.5 degrees of 9 degrees east
  std::vector<Geodetic_Coordinates> globe;    // anywhere
  // The same points of world and utm ordered by zone and hemisphere, and
  // the runs of each zone, for PROJ's array call, which takes one zone at a
  // time.
  std::vector<Geodetic_Coordinates> world_by_zone;
  std::vector<UTM_Coordinates> utm_by_zone;
  std::vector<Zone_Run> zone_runs;
};

Tables& T() {
  static Tables tables;
  return tables;
}

// Where each contender writes, one array per record type; the contenders of
// a conversion run one at a time.
struct Outputs {
  std::vector<Geodetic_Coordinates> geodetic = std::vector<Geodetic_Coordinates>(POINT_COUNT);
  std::vector<UTM_Coordinates> utm = std::vector<UTM_Coordinates>(POINT_COUNT);
  std::vector<MGRS_Coordinates> mgrs = std::vector<MGRS_Coordinates>(POINT_COUNT);
  std::vector<Geocentric_Coordinates> geocentric = std::vector<Geocentric_Coordinates>(POINT_COUNT);
  std::vector<Lambert_Conformal_Conic_Coordinates> lcc =
      std::vector<Lambert_Conformal_Conic_Coordinates>(POINT_COUNT);
  std::vector<Transverse_Mercator_Coordinates> tm =
      std::vector<Transverse_Mercator_Coordinates>(POINT_COUNT);
};

Outputs& Out() {
  static Outputs outputs;
  return outputs;
}

// ---- The engine's three ways ----

template <typename Value, typename Make>
Value Made(const char* what, Make make) {
  Value value;
  Check(make(&value), what);
  return value;
}

const reference::Snapshot& Snapshot() {
  static const reference::Snapshot snapshot = reference::Current_Snapshot();
  return snapshot;
}

int32_t Datum(const char* code) {
  int32_t index = 0;
  Check(Get_Datum_Index(code, &index), code);
  return index;
}

void Engine_Sides(Coordinate_Type input, const char* input_datum, Coordinate_Type output,
                  const char* output_datum) {
  Check(Set_Coordinate_System(0, Input, input), "Set_Coordinate_System");
  Check(Set_Coordinate_System(0, Output, output), "Set_Coordinate_System");
  Check(Set_Datum(0, Input, Datum(input_datum)), "Set_Datum");
  Check(Set_Datum(0, Output, Datum(output_datum)), "Set_Datum");
}

void Engine_Heights(Height_Type input, Height_Type output) {
  Geodetic_Params in{input};
  Geodetic_Params out{output};
  Set_Geodetic_Params(0, Input, &in);
  Set_Geodetic_Params(0, Output, &out);
}

graticule_context* Context() {
  static graticule_context* context = [] {
    graticule_context* opened = nullptr;
    Check(graticule_context_open(GRATICULE_BENCH_DATA_DIR, &opened), "graticule_context_open");
    return opened;
  }();
  return context;
}

// A side's parameters, kept for the program's life.
const graticule_parameters* Kept(const graticule_parameters& parameters) {
  static std::vector<std::unique_ptr<graticule_parameters>> kept;
  kept.push_back(std::make_unique<graticule_parameters>(parameters));
  return kept.back().get();
}

// A geodetic side with its height type, or a side of a system that takes
// the engine's default parameters.
graticule_side Side(Coordinate_Type type, const char* datum, Height_Type height) {
  graticule_parameters parameters{};
  parameters.Geodetic.Height_Type = height;
  return {type, type == Geodetic ? Kept(parameters) : nullptr, datum};
}

// A side on WGS 84 with these parameters.
graticule_side Side(Coordinate_Type type, const graticule_parameters& parameters) {
  return {type, Kept(parameters), "WGE"};
}

// ---- Peers ----

PJ* Proj(const std::string& definition) {
  PJ* pj = proj_create(PJ_DEFAULT_CTX, definition.c_str());
  if (!pj) {
    std::fprintf(stderr, "bench: PROJ refuses \"%s\"\n", definition.c_str());
    std::exit(1);
  }
  return pj;
}

// One prepared PJ per UTM zone and hemisphere.
struct Proj_Utm {
  PJ* zones[2][61] = {};
  explicit Proj_Utm(bool approx) {
    for (int south = 0; south < 2; ++south) {
      for (int zone = 1; zone <= 60; ++zone) {
        zones[south][zone] = Proj("+proj=utm +ellps=WGS84 +zone=" + std::to_string(zone) +
                                  (south ? " +south" : "") + (approx ? " +approx" : ""));
      }
    }
  }
  PJ* For(const Geodetic_Coordinates& p) const {
    int zone = static_cast<int>((p.Longitude / DEG + 180.0) / 6.0) + 1;
    if (zone > 60) zone = 60;
    return zones[p.Latitude < 0.0][zone];
  }
};

// PROJ's array call over a copy of the first count records (it converts in
// place): x, y and z are the record's doubles at those offsets, z none when
// negative.
template <typename Record>
void Proj_Array(PJ* pj, PJ_DIRECTION direction, const Record* input, Record* work, size_t count,
                size_t x, size_t y, long z) {
  std::memcpy(static_cast<void*>(work), input, count * sizeof(Record));
  char* base = reinterpret_cast<char*>(work);
  const size_t stride = sizeof(Record);
  proj_trans_generic(pj, direction, reinterpret_cast<double*>(base + x), stride, count,
                     reinterpret_cast<double*>(base + y), stride, count,
                     z < 0 ? nullptr : reinterpret_cast<double*>(base + z), z < 0 ? 0 : stride,
                     z < 0 ? 0 : count, nullptr, 0, 0);
  benchmark::ClobberMemory();
}

// GeographicLib reads its geoid from a PGM file; none comes with the Debian
// packages, so one is written from PROJ's EGM96 15-minute grid, the same
// model the engine's grid holds, into a directory of this process (so that
// processes run side by side never read one another's half-written file),
// loaded into memory, as the engine holds its grid, and removed. Null when
// PROJ's grid is not there.
const gl::Geoid* GeographicLib_Geoid() {
  const std::string gtx = std::string(GRATICULE_BENCH_PROJ_DATA) + "/egm96_15.gtx";
  std::ifstream in(gtx, std::ios::binary);
  if (!in) return nullptr;
  auto read_be = [&](void* out, size_t size) {
    unsigned char bytes[8];
    in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size));
    unsigned char reversed[8];
    for (size_t i = 0; i < size; ++i) reversed[i] = bytes[size - 1 - i];
    std::memcpy(out, reversed, size);
  };
  double south, west, dlat, dlon;
  int32_t rows, columns;
  read_be(&south, 8);
  read_be(&west, 8);
  read_be(&dlat, 8);
  read_be(&dlon, 8);
  read_be(&rows, 4);
  read_be(&columns, 4);
  std::vector<float> grid(static_cast<size_t>(rows) * columns);
  for (float& value : grid) read_be(&value, 4);
  if (!in || dlat != 0.25 || dlon != 0.25 || rows != 721) return nullptr;

  std::string directory =
      (std::filesystem::temp_directory_path() / "graticule_bench.XXXXXX").string();
  if (!mkdtemp(directory.data())) return nullptr;
  {
    std::ofstream out(directory + "/egm96-15.pgm", std::ios::binary);
    const int width = 1440;
    const double offset = -108.0, scale = 0.003;
    out << "P5\n# Offset " << offset << "\n# Scale " << scale << "\n"
        << width << " " << rows << "\n65535\n";
    // The PGM runs from the north pole down and from 0 degrees east.
    for (int row = rows - 1; row >= 0; --row) {
      for (int column = 0; column < width; ++column) {
        const double lon = column * 0.25;
        int source = static_cast<int>(std::lround((lon - west) / dlon));
        source = ((source % columns) + columns) % columns;
        const double n = grid[static_cast<size_t>(row) * columns + source];
        const long value = std::lround((n - offset) / scale);
        const unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8),
                                        static_cast<unsigned char>(value & 0xFF)};
        out.write(reinterpret_cast<const char*>(bytes), 2);
      }
    }
  }
  // Bilinear, as the engine interpolates.
  static const gl::Geoid geoid("egm96-15", directory, false);
  geoid.CacheAll();
  std::filesystem::remove_all(directory);
  return &geoid;
}

// ---- The benchmarks ----

// Converts the first `count` points of its conversion's table.
using Body = std::function<void(size_t count)>;

// Every body by "conversion/contender", for --count.
std::map<std::string, Body>& Bodies() {
  static std::map<std::string, Body> bodies;
  return bodies;
}

// Registers "conversion/contender"; one iteration converts the whole table.
void Add(const std::string& conversion, const std::string& contender, Body body) {
  Bodies()[conversion + "/" + contender] = body;
  benchmark::RegisterBenchmark((conversion + "/" + contender).c_str(),
                               [body, contender](benchmark::State& state) {
                                 // An engine that refuses the conversion would be timed
                                 // doing nothing.
                                 if (contender == "engine") {
                                   body(1);
                                   uint32_t in = 0, out = 0;
                                   Get_Conversion_Status(0, Input, &in);
                                   Get_Conversion_Status(0, Output, &out);
                                   if ((in | out) & ~0x280u) {
                                     state.SkipWithError("the engine refuses the conversion");
                                     return;
                                   }
                                 }
                                 for (auto _ : state) body(POINT_COUNT);
                                 state.SetItemsProcessed(state.iterations() * POINT_COUNT);
                               })
      ->Unit(benchmark::kMicrosecond);
}

// Convert point by point: set writes the input record, get reads the output
// record.
template <typename In, typename Out>
void Add_Engine(const std::string& conversion, const std::vector<In>& table,
                uint32_t (*set)(int32_t, int32_t, const In*),
                uint32_t (*get)(int32_t, int32_t, Out*), std::vector<Out>& output) {
  Add(conversion, "engine", [&table, set, get, &output](size_t count) {
    for (size_t i = 0; i < count; ++i) {
      set(0, Input, &table[i]);
      Keep(Convert(0));
      get(0, Output, &output[i]);
    }
    benchmark::ClobberMemory();
  });
}

// The arrays of one call: records in and out, nothing else.
graticule_arrays Arrays(size_t count, const void* input, void* output) {
  graticule_arrays arrays{};
  arrays.count = count;
  arrays.input = input;
  arrays.output = output;
  return arrays;
}

// One transform, made once, and one call over the table: at the scalar
// level ("array") and at the best vector level ("array_vector"). The
// transform must convert every point of the table (warnings aside).
template <typename In, typename Out>
void Add_Array(const std::string& conversion, const std::vector<In>& table,
               std::vector<Out>& output, const graticule_side& source, const graticule_side& target,
               int32_t precision) {
  if (graticule_record_size(source.type) != sizeof(In) ||
      graticule_record_size(target.type) != sizeof(Out)) {
    std::fprintf(stderr, "bench: %s: records of another size\n", conversion.c_str());
    std::exit(1);
  }
  for (const auto& [contender, level] : {std::pair{"array", GRATICULE_VECTOR_SCALAR},
                                         std::pair{"array_vector", GRATICULE_VECTOR_BEST}}) {
    graticule_transform* transform = nullptr;
    uint32_t status[2] = {0, 0};
    if (graticule_transform_create(Context(), &source, &target, precision, status, &transform) !=
        0) {
      std::fprintf(stderr, "bench: no transform for %s (status 0x%x 0x%x)\n", conversion.c_str(),
                   status[0], status[1]);
      std::exit(1);
    }
    graticule_transform_set_vector_level(transform, level);
    const graticule_arrays whole = Arrays(table.size(), table.data(), output.data());
    const uint32_t codes = graticule_convert(transform, &whole);
    if (codes & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR)) {
      std::fprintf(stderr, "bench: %s: the array call fails points (0x%x)\n", conversion.c_str(),
                   codes);
      std::exit(1);
    }
    const In* input = table.data();
    Out* written = output.data();
    Add(conversion, contender, [transform, input, written](size_t count) {
      const graticule_arrays arrays = Arrays(count, input, written);
      Keep(graticule_convert(transform, &arrays));
      benchmark::ClobberMemory();
    });
  }
}

// Each point of the table through a function of it, written into output.
template <typename In, typename Out, typename Convert_Point>
Body Per_Point(const std::vector<In>& table, std::vector<Out>& output, Convert_Point convert) {
  return [&table, &output, convert](size_t count) {
    for (size_t i = 0; i < count; ++i) convert(table[i], &output[i]);
    benchmark::ClobberMemory();
  };
}

// PROJ's array call zone by zone over the first points of a table ordered by
// zone (Tables::zone_runs), x and y at those offsets of the records.
template <typename Record>
Body Proj_By_Zone(const Proj_Utm* zones, PJ_DIRECTION direction, const std::vector<Record>& table,
                  std::vector<Record>& work, size_t x, size_t y) {
  return [zones, direction, &table, &work, x, y](size_t count) {
    for (const Zone_Run& run : T().zone_runs) {
      if (run.begin >= count) break;
      const size_t end = std::min(run.end, count);
      Proj_Array(zones->zones[run.south][run.zone], direction, &table[run.begin], &work[run.begin],
                 end - run.begin, x, y, -1);
    }
  };
}

void Register_Utm() {
  const Tables& t = T();
  Outputs& o = Out();
  static const Proj_Utm exact(false), approx(true);
  static const grids::UTM utm = Made<grids::UTM>(
      "Make_UTM", [](grids::UTM* v) { return grids::Make_UTM(WGS84_A, WGS84_F, 0, v); });
  const size_t x = offsetof(Geodetic_Coordinates, Longitude);
  const size_t y = offsetof(Geodetic_Coordinates, Latitude);
  const size_t e = offsetof(UTM_Coordinates, Easting);
  const size_t n = offsetof(UTM_Coordinates, Northing);

  Add_Engine("geodetic_to_utm", t.world, Set_Geodetic_Coordinates, Get_UTM_Coordinates, o.utm);
  Add("geodetic_to_utm", "module",
      Per_Point(t.world, o.utm, [](const Geodetic_Coordinates& p, UTM_Coordinates* u) {
        Keep(utm.Forward(p.Latitude, p.Longitude, &u->Zone, &u->Hemisphere, &u->Easting,
                         &u->Northing));
      }));
  graticule_parameters utm_params{};
  Add_Array("geodetic_to_utm", t.world, o.utm, Side(Geodetic, "WGE", No_Height),
            Side(UTM, utm_params), 0);
  for (const bool use_approx : {false, true}) {
    const Proj_Utm* zones = use_approx ? &approx : &exact;
    const std::string name = use_approx ? "proj_approx" : "proj";
    Add("geodetic_to_utm", name,
        Per_Point(
            t.world, o.geodetic, [zones](const Geodetic_Coordinates& p, Geodetic_Coordinates* out) {
              const PJ_COORD c =
                  proj_trans(zones->For(p), PJ_FWD, proj_coord(p.Longitude, p.Latitude, 0, 0));
              *out = {c.xy.x, c.xy.y, 0.0};
            }));
    Add("geodetic_to_utm", name + "_array",
        Proj_By_Zone(zones, PJ_FWD, t.world_by_zone, o.geodetic, x, y));
  }
  Add("geodetic_to_utm", "geographiclib",
      Per_Point(t.world, o.utm, [](const Geodetic_Coordinates& p, UTM_Coordinates* u) {
        int zone;
        bool north;
        gl::UTMUPS::Forward(p.Latitude / DEG, p.Longitude / DEG, zone, north, u->Easting,
                            u->Northing);
        u->Zone = zone;
        u->Hemisphere = north ? 'N' : 'S';
      }));

  Add_Engine("utm_to_geodetic", t.utm, Set_UTM_Coordinates, Get_Geodetic_Coordinates, o.geodetic);
  Add("utm_to_geodetic", "module",
      Per_Point(t.utm, o.geodetic, [](const UTM_Coordinates& u, Geodetic_Coordinates* g) {
        Keep(utm.Inverse(u.Zone, u.Hemisphere, u.Easting, u.Northing, &g->Latitude, &g->Longitude));
        g->Height = 0.0;
      }));
  Add_Array("utm_to_geodetic", t.utm, o.geodetic, Side(UTM, utm_params),
            Side(Geodetic, "WGE", No_Height), 0);
  for (const bool use_approx : {false, true}) {
    const Proj_Utm* zones = use_approx ? &approx : &exact;
    const std::string name = use_approx ? "proj_approx" : "proj";
    Add("utm_to_geodetic", name,
        Per_Point(t.utm, o.geodetic, [zones](const UTM_Coordinates& u, Geodetic_Coordinates* g) {
          const PJ_COORD c = proj_trans(zones->zones[u.Hemisphere == 'S'][u.Zone], PJ_INV,
                                        proj_coord(u.Easting, u.Northing, 0, 0));
          *g = {c.lp.lam, c.lp.phi, 0.0};
        }));
    Add("utm_to_geodetic", name + "_array",
        Proj_By_Zone(zones, PJ_INV, t.utm_by_zone, o.utm, e, n));
  }
  Add("utm_to_geodetic", "geographiclib",
      Per_Point(t.utm, o.geodetic, [](const UTM_Coordinates& u, Geodetic_Coordinates* g) {
        gl::UTMUPS::Reverse(u.Zone, u.Hemisphere == 'N', u.Easting, u.Northing, g->Latitude,
                            g->Longitude);
      }));
}

void Register_Mgrs() {
  const Tables& t = T();
  Outputs& o = Out();
  static const grids::MGRS mgrs = Made<grids::MGRS>(
      "Make_MGRS", [](grids::MGRS* v) { return grids::Make_MGRS(WGS84_A, WGS84_F, "WE", v); });
  Add_Engine("geodetic_to_mgrs", t.world, Set_Geodetic_Coordinates, Get_MGRS_Coordinates, o.mgrs);
  Add("geodetic_to_mgrs", "module",
      Per_Point(t.world, o.mgrs, [](const Geodetic_Coordinates& p, MGRS_Coordinates* m) {
        Keep(mgrs.Forward(p.Latitude, p.Longitude, 5, m->String));
      }));
  Add_Array("geodetic_to_mgrs", t.world, o.mgrs, Side(Geodetic, "WGE", No_Height),
            Side(MGRS, "WGE", No_Height), 5);
  Add("geodetic_to_mgrs", "geographiclib",
      Per_Point(t.world, o.mgrs, [](const Geodetic_Coordinates& p, MGRS_Coordinates* m) {
        int zone;
        bool north;
        double x, y;
        const double lat = p.Latitude / DEG;
        gl::UTMUPS::Forward(lat, p.Longitude / DEG, zone, north, x, y);
        std::string text;
        gl::MGRS::Forward(zone, north, x, y, lat, 5, text);
        std::memcpy(m->String, text.c_str(), std::min(text.size() + 1, sizeof m->String));
      }));

  Add_Engine("mgrs_to_geodetic", t.mgrs, Set_MGRS_Coordinates, Get_Geodetic_Coordinates,
             o.geodetic);
  Add("mgrs_to_geodetic", "module",
      Per_Point(t.mgrs, o.geodetic, [](const MGRS_Coordinates& m, Geodetic_Coordinates* g) {
        Keep(mgrs.Inverse(m.String, &g->Latitude, &g->Longitude));
        g->Height = 0.0;
      }));
  Add_Array("mgrs_to_geodetic", t.mgrs, o.geodetic, Side(MGRS, "WGE", No_Height),
            Side(Geodetic, "WGE", No_Height), 5);
  Add("mgrs_to_geodetic", "geographiclib",
      Per_Point(t.mgrs, o.geodetic, [](const MGRS_Coordinates& m, Geodetic_Coordinates* g) {
        int zone, precision;
        bool north;
        double x, y;
        gl::MGRS::Reverse(m.String, zone, north, x, y, precision);
        gl::UTMUPS::Reverse(zone, north, x, y, g->Latitude, g->Longitude);
      }));
}

// The offsets of a geodetic record's three doubles, for PROJ's array call.
constexpr size_t LON = offsetof(Geodetic_Coordinates, Longitude);
constexpr size_t LAT = offsetof(Geodetic_Coordinates, Latitude);
constexpr long HEIGHT = static_cast<long>(offsetof(Geodetic_Coordinates, Height));

// PROJ point by point and over the array, the same PJ.
void Add_Proj(const std::string& conversion, const std::string& name, PJ* pj,
              const std::vector<Geodetic_Coordinates>& table, bool height) {
  Outputs& o = Out();
  Add(conversion, name,
      Per_Point(table, o.geodetic,
                [pj, height](const Geodetic_Coordinates& p, Geodetic_Coordinates* out) {
                  const PJ_COORD c = proj_trans(
                      pj, PJ_FWD, proj_coord(p.Longitude, p.Latitude, height ? p.Height : 0, 0));
                  *out = {c.xyz.x, c.xyz.y, c.xyz.z};
                }));
  Add(conversion, name + "_array", [pj, &table, &o, height](size_t count) {
    Proj_Array(pj, PJ_FWD, table.data(), o.geodetic.data(), count, LON, LAT, height ? HEIGHT : -1);
  });
}

void Register_Datum() {
  const Tables& t = T();
  Outputs& o = Out();
  static const reference::Datum_Shift nas_c =
      Made<reference::Datum_Shift>("Make_Datum_Shift", [](reference::Datum_Shift* v) {
        return reference::Make_Datum_Shift(Snapshot(), Datum("NAS-C"), v);
      });
  static PJ* molodensky = [] {
    char definition[256];
    std::snprintf(definition, sizeof definition,
                  "+proj=molodensky +a=%.3f +rf=294.978698214 +da=%.17g +df=%.17g +dx=%g +dy=%g "
                  "+dz=%g",
                  CLARKE_A, WGS84_A - CLARKE_A, WGS84_F - CLARKE_F, NAS_C_DX, NAS_C_DY, NAS_C_DZ);
    return Proj(definition);
  }();
  static PJ* helmert = Proj(
      "+proj=pipeline +step +proj=cart +ellps=clrk66 +step +proj=helmert +x=-8 +y=160 +z=176 "
      "+step +inv +proj=cart +ellps=WGS84");
  Add_Engine("nad27_to_wgs84", t.conus, Set_Geodetic_Coordinates, Get_Geodetic_Coordinates,
             o.geodetic);
  Add("nad27_to_wgs84", "module",
      Per_Point(t.conus, o.geodetic, [](const Geodetic_Coordinates& p, Geodetic_Coordinates* g) {
        Keep(nas_c.To_WGS84(p.Latitude, p.Longitude, p.Height, &g->Latitude, &g->Longitude,
                            &g->Height));
      }));
  Add_Array("nad27_to_wgs84", t.conus, o.geodetic, Side(Geodetic, "NAS-C", Ellipsoid_Height),
            Side(Geodetic, "WGE", Ellipsoid_Height), 0);
  Add_Proj("nad27_to_wgs84", "proj_molodensky", molodensky, t.conus, true);
  Add_Proj("nad27_to_wgs84", "proj_helmert", helmert, t.conus, true);
  Add("nad27_to_wgs84", "geographiclib",
      Per_Point(t.conus, o.geodetic, [](const Geodetic_Coordinates& p, Geodetic_Coordinates* g) {
        static const gl::Geocentric clarke(CLARKE_A, CLARKE_F);
        double x, y, z;
        clarke.Forward(p.Latitude / DEG, p.Longitude / DEG, p.Height, x, y, z);
        gl::Geocentric::WGS84().Reverse(x + NAS_C_DX, y + NAS_C_DY, z + NAS_C_DZ, g->Latitude,
                                        g->Longitude, g->Height);
      }));
}

void Register_Projections() {
  const Tables& t = T();
  Outputs& o = Out();
  static PJ* lcc =
      Proj("+proj=lcc +lat_0=23 +lon_0=-96 +lat_1=33 +lat_2=45 +x_0=0 +y_0=0 +ellps=WGS84");
  static const gl::LambertConformalConic gl_lcc(WGS84_A, WGS84_F, 33.0, 45.0, 1.0);
  static const projections::Lambert_Conformal_Conic lambert =
      Made<projections::Lambert_Conformal_Conic>(
          "Make_Lambert_Conformal_Conic", [](projections::Lambert_Conformal_Conic* v) {
            return projections::Make_Lambert_Conformal_Conic(
                WGS84_A, WGS84_F, 23.0 * DEG, -96.0 * DEG, 33.0 * DEG, 45.0 * DEG, 0.0, 0.0, v);
          });
  graticule_parameters lcc_params{};
  lcc_params.Lambert_Conformal_Conic = {23.0 * DEG, -96.0 * DEG, 33.0 * DEG, 45.0 * DEG, 0.0, 0.0};
  Add_Engine("geodetic_to_lcc", t.conus, Set_Geodetic_Coordinates,
             Get_Lambert_Conformal_Conic_Coordinates, o.lcc);
  Add("geodetic_to_lcc", "module",
      Per_Point(t.conus, o.lcc,
                [](const Geodetic_Coordinates& p, Lambert_Conformal_Conic_Coordinates* c) {
                  Keep(lambert.Forward(p.Latitude, p.Longitude, &c->Easting, &c->Northing));
                }));
  Add_Array("geodetic_to_lcc", t.conus, o.lcc, Side(Geodetic, "WGE", No_Height),
            Side(Lambert_Conformal_Conic, lcc_params), 0);
  Add_Proj("geodetic_to_lcc", "proj", lcc, t.conus, false);
  Add("geodetic_to_lcc", "geographiclib",
      Per_Point(t.conus, o.lcc,
                [](const Geodetic_Coordinates& p, Lambert_Conformal_Conic_Coordinates* c) {
                  double gamma, k;
                  gl_lcc.Forward(-96.0, p.Latitude / DEG, p.Longitude / DEG, c->Easting,
                                 c->Northing, gamma, k);
                }));

  static PJ* tmerc = Proj("+proj=tmerc +lat_0=0 +lon_0=9 +k=0.9996 +x_0=500000 +ellps=WGS84");
  static PJ* tmerc_approx =
      Proj("+proj=tmerc +approx +lat_0=0 +lon_0=9 +k=0.9996 +x_0=500000 +ellps=WGS84");
  static const gl::TransverseMercator gl_tm(WGS84_A, WGS84_F, 0.9996);
  static const gl::TransverseMercatorExact gl_tm_exact(WGS84_A, WGS84_F, 0.9996);
  static const grids::Transverse_Mercator tm = Made<grids::Transverse_Mercator>(
      "Make_Transverse_Mercator", [](grids::Transverse_Mercator* v) {
        return grids::Make_Transverse_Mercator(WGS84_A, WGS84_F, 0.0, 9.0 * DEG, 500000.0, 0.0,
                                               0.9996, v);
      });
  graticule_parameters tm_params{};
  tm_params.Transverse_Mercator = {0.0, 9.0 * DEG, 0.9996, 500000.0, 0.0};
  Add_Engine("geodetic_to_tm", t.tm_band, Set_Geodetic_Coordinates,
             Get_Transverse_Mercator_Coordinates, o.tm);
  Add("geodetic_to_tm", "module",
      Per_Point(t.tm_band, o.tm,
                [](const Geodetic_Coordinates& p, Transverse_Mercator_Coordinates* c) {
                  Keep(tm.Forward(p.Latitude, p.Longitude, &c->Easting, &c->Northing));
                }));
  Add_Array("geodetic_to_tm", t.tm_band, o.tm, Side(Geodetic, "WGE", No_Height),
            Side(Transverse_Mercator, tm_params), 0);
  Add_Proj("geodetic_to_tm", "proj", tmerc, t.tm_band, false);
  Add_Proj("geodetic_to_tm", "proj_approx", tmerc_approx, t.tm_band, false);
  Add("geodetic_to_tm", "geographiclib",
      Per_Point(t.tm_band, o.tm,
                [](const Geodetic_Coordinates& p, Transverse_Mercator_Coordinates* c) {
                  gl_tm.Forward(9.0, p.Latitude / DEG, p.Longitude / DEG, c->Easting, c->Northing);
                }));
  Add("geodetic_to_tm", "geographiclib_exact",
      Per_Point(
          t.tm_band, o.tm, [](const Geodetic_Coordinates& p, Transverse_Mercator_Coordinates* c) {
            gl_tm_exact.Forward(9.0, p.Latitude / DEG, p.Longitude / DEG, c->Easting, c->Northing);
          }));
}

void Register_Geocentric_And_Geoid() {
  const Tables& t = T();
  Outputs& o = Out();
  static PJ* cart = Proj("+proj=cart +ellps=WGS84");
  static const frames::Geocentric geocentric = Made<frames::Geocentric>(
      "Make_Geocentric",
      [](frames::Geocentric* v) { return frames::Make_Geocentric(WGS84_A, WGS84_F, v); });
  Add_Engine("geodetic_to_geocentric", t.globe, Set_Geodetic_Coordinates,
             Get_Geocentric_Coordinates, o.geocentric);
  Add("geodetic_to_geocentric", "module",
      Per_Point(t.globe, o.geocentric,
                [](const Geodetic_Coordinates& p, Geocentric_Coordinates* c) {
                  Keep(geocentric.Forward(p.Latitude, p.Longitude, p.Height, &c->X, &c->Y, &c->Z));
                }));
  Add_Array("geodetic_to_geocentric", t.globe, o.geocentric,
            Side(Geodetic, "WGE", Ellipsoid_Height), Side(Geocentric, "WGE", No_Height), 0);
  Add_Proj("geodetic_to_geocentric", "proj", cart, t.globe, true);
  Add("geodetic_to_geocentric", "geographiclib",
      Per_Point(t.globe, o.geocentric,
                [](const Geodetic_Coordinates& p, Geocentric_Coordinates* c) {
                  gl::Geocentric::WGS84().Forward(p.Latitude / DEG, p.Longitude / DEG, p.Height,
                                                  c->X, c->Y, c->Z);
                }));

  static PJ* vgridshift = Proj(std::string("+proj=vgridshift +multiplier=1 +grids=") +
                               GRATICULE_BENCH_PROJ_DATA + "/egm96_15.gtx");
  static const reference::Geoid_Grid& grid = *Snapshot().geoid;
  Add_Engine("ellipsoid_to_msl_height", t.globe, Set_Geodetic_Coordinates, Get_Geodetic_Coordinates,
             o.geodetic);
  Add("ellipsoid_to_msl_height", "module",
      Per_Point(t.globe, o.geodetic, [](const Geodetic_Coordinates& p, Geodetic_Coordinates* g) {
        Keep(grid.Ellipsoid_To_Geoid_Height(p.Latitude, p.Longitude, p.Height, &g->Height));
      }));
  // The grid's array conversion over the table's coordinates as arrays, in
  // runs of the array call's block size.
  static const struct Columns {
    std::vector<double> latitude, longitude, height;
  } columns = [&t] {
    Columns c;
    for (const Geodetic_Coordinates& p : t.globe) {
      c.latitude.push_back(p.Latitude);
      c.longitude.push_back(p.Longitude);
      c.height.push_back(p.Height);
    }
    return c;
  }();
  static std::vector<double> geoid_heights(POINT_COUNT);
  static std::vector<uint32_t> geoid_bits(POINT_COUNT);
  Add("ellipsoid_to_msl_height", "module_many", [](size_t count) {
    constexpr size_t RUN = 256;
    for (size_t first = 0; first < count; first += RUN) {
      grid.Ellipsoid_To_Geoid_Height_Many(std::min(RUN, count - first), &columns.latitude[first],
                                          &columns.longitude[first], &columns.height[first],
                                          &geoid_heights[first], &geoid_bits[first]);
    }
    benchmark::ClobberMemory();
  });
  Add_Array("ellipsoid_to_msl_height", t.globe, o.geodetic, Side(Geodetic, "WGE", Ellipsoid_Height),
            Side(Geodetic, "WGE", Geoid_Height), 0);
  Add_Proj("ellipsoid_to_msl_height", "proj", vgridshift, t.globe, true);
  if (const gl::Geoid* geoid = GeographicLib_Geoid()) {
    Add("ellipsoid_to_msl_height", "geographiclib",
        Per_Point(t.globe, o.geodetic,
                  [geoid](const Geodetic_Coordinates& p, Geodetic_Coordinates* g) {
                    g->Height = geoid->ConvertHeight(p.Latitude / DEG, p.Longitude / DEG, p.Height,
                                                     gl::Geoid::ELLIPSOIDTOGEOID);
                  }));
  }
}

// The engine state of each conversion's "engine" contender. Google Benchmark
// runs the benchmarks of one conversion after its set-up (see main).
void Prepare(const std::string& conversion) {
  if (conversion == "geodetic_to_utm") {
    Engine_Sides(Geodetic, "WGE", UTM, "WGE");
    Engine_Heights(No_Height, No_Height);
  } else if (conversion == "utm_to_geodetic") {
    Engine_Sides(UTM, "WGE", Geodetic, "WGE");
    Engine_Heights(No_Height, No_Height);
  } else if (conversion == "geodetic_to_mgrs" || conversion == "mgrs_to_geodetic") {
    if (conversion == "geodetic_to_mgrs") {
      Engine_Sides(Geodetic, "WGE", MGRS, "WGE");
    } else {
      Engine_Sides(MGRS, "WGE", Geodetic, "WGE");
    }
    Engine_Heights(No_Height, No_Height);
    Set_Precision(5);
  } else if (conversion == "nad27_to_wgs84") {
    Engine_Sides(Geodetic, "NAS-C", Geodetic, "WGE");
    Engine_Heights(Ellipsoid_Height, Ellipsoid_Height);
  } else if (conversion == "geodetic_to_lcc") {
    Engine_Sides(Geodetic, "WGE", Lambert_Conformal_Conic, "WGE");
    Engine_Heights(No_Height, No_Height);
    const Lambert_Conformal_Conic_Params p{23.0 * DEG, -96.0 * DEG, 33.0 * DEG,
                                           45.0 * DEG, 0.0,         0.0};
    Set_Lambert_Conformal_Conic_Params(0, Output, &p);
  } else if (conversion == "geodetic_to_tm") {
    Engine_Sides(Geodetic, "WGE", Transverse_Mercator, "WGE");
    Engine_Heights(No_Height, No_Height);
    const Transverse_Mercator_Params p{0.0, 9.0 * DEG, 0.9996, 500000.0, 0.0};
    Set_Transverse_Mercator_Params(0, Output, &p);
  } else if (conversion == "geodetic_to_geocentric") {
    Engine_Sides(Geodetic, "WGE", Geocentric, "WGE");
    Engine_Heights(Ellipsoid_Height, Ellipsoid_Height);
  } else if (conversion == "ellipsoid_to_msl_height") {
    Engine_Sides(Geodetic, "WGE", Geodetic, "WGE");
    Engine_Heights(Ellipsoid_Height, Geoid_Height);
  }
}

bool Is_Peer(const std::string& contender) {
  return contender != "engine" && contender != "module" && contender != "module_many" &&
         contender != "array" && contender != "array_vector";
}

// Collects every run for the summary.
class Summary_Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the median of the repetitions stands for
    // the benchmark; without, its one run.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = run.run_name.function_name;
      const size_t slash = name.find('/');
      const std::string conversion = name.substr(0, slash);
      const std::string contender = name.substr(slash + 1);
      if (!median && medians_.count(name)) continue;
      if (median) medians_.insert(name);
      times_[conversion][contender] = run.GetAdjustedRealTime() * 1e9 /
                                      benchmark::GetTimeUnitMultiplier(run.time_unit) /
                                      static_cast<double>(POINT_COUNT);
    }
  }
  void Print_Summary() const {
    std::printf("\n%-26s %-22s %10s\n", "conversion", "contender", "ns/point");
    for (const auto& [conversion, contenders] : times_) {
      double fastest_peer = 0.0;
      std::string fastest_name;
      for (const auto& [name, ns] : contenders) {
        std::printf("%-26s %-22s %10.1f\n", conversion.c_str(), name.c_str(), ns);
        if (Is_Peer(name) && (fastest_name.empty() || ns < fastest_peer)) {
          fastest_peer = ns;
          fastest_name = name;
        }
      }
      const auto time = [&contenders](const char* name) {
        const auto found = contenders.find(name);
        return found == contenders.end() ? 0.0 : found->second;
      };
      const double module = time("module"), array = time("array"), engine = time("engine");
      const double vector = time("array_vector");
      std::printf("%-26s", conversion.c_str());
      if (module > 0.0 && array > 0.0) std::printf(" array / module = %.2f,", array / module);
      if (array > 0.0 && vector > 0.0) std::printf(" vector / array = %.2f,", vector / array);
      if (module > 0.0 && engine > 0.0) std::printf(" engine / module = %.2f,", engine / module);
      if (!fastest_name.empty()) {
        std::printf(" fastest peer %s:", fastest_name.c_str());
        for (const auto& [name, ns] :
             {std::pair{"module", module}, std::pair{"array", array},
              std::pair{"vector", vector}, std::pair{"engine", engine}}) {
          if (ns > 0.0) std::printf(" %s / peer = %.2f", name, ns / fastest_peer);
        }
      }
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
  std::set<std::string> medians_;
};

// Points of table ordered by UTM zone and hemisphere, with their runs.
void Order_By_Zone(Tables& t) {
  std::vector<size_t> order(t.world.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto key = [&t](size_t i) { return t.utm[i].Zone * 2 + (t.utm[i].Hemisphere == 'S'); };
  std::stable_sort(order.begin(), order.end(),
                   [&key](size_t a, size_t b) { return key(a) < key(b); });
  for (size_t i : order) {
    t.world_by_zone.push_back(t.world[i]);
    t.utm_by_zone.push_back(t.utm[i]);
  }
  for (size_t i = 0; i < order.size(); ++i) {
    const UTM_Coordinates& u = t.utm_by_zone[i];
    if (t.zone_runs.empty() || t.zone_runs.back().zone != u.Zone ||
        t.zone_runs.back().south != (u.Hemisphere == 'S')) {
      t.zone_runs.push_back({u.Zone, u.Hemisphere == 'S', i, i});
    }
    t.zone_runs.back().end = i + 1;
  }
}

void Build_Tables() {
  Tables& t = T();
  t.world = Random_Points(POINT_COUNT, -79.9, 83.9, -180.0, 180.0, 1);
  t.conus = Random_Points(POINT_COUNT, 25.0, 49.0, -124.0, -67.5, 2);
  t.tm_band = Random_Points(POINT_COUNT, -79.9, 83.9, 5.5, 12.5, 3);
  t.globe = Random_Points(POINT_COUNT, -89.9, 89.9, -180.0, 180.0, 4);
  grids::UTM utm;
  Check(grids::Make_UTM(WGS84_A, WGS84_F, 0, &utm), "Make_UTM");
  for (const Geodetic_Coordinates& p : t.world) {
    UTM_Coordinates u{};
    Check(utm.Forward(p.Latitude, p.Longitude, &u.Zone, &u.Hemisphere, &u.Easting, &u.Northing),
          "UTM forward");
    t.utm.push_back(u);
    int zone;
    bool north;
    double x, y;
    gl::UTMUPS::Forward(p.Latitude / DEG, p.Longitude / DEG, zone, north, x, y);
    std::string text;
    gl::MGRS::Forward(zone, north, x, y, p.Latitude / DEG, 5, text);
    MGRS_Coordinates m{};
    std::memcpy(m.String, text.c_str(), std::min(text.size() + 1, sizeof m.String));
    t.mgrs.push_back(m);
  }
  Order_By_Zone(t);
}

void Register(const std::string& conversion) {
  if (conversion.find("utm") != std::string::npos) Register_Utm();
  if (conversion.find("mgrs") != std::string::npos) Register_Mgrs();
  if (conversion == "nad27_to_wgs84") Register_Datum();
  if (conversion == "geodetic_to_lcc" || conversion == "geodetic_to_tm") Register_Projections();
  if (conversion == "geodetic_to_geocentric" || conversion == "ellipsoid_to_msl_height") {
    Register_Geocentric_And_Geoid();
  }
}

// ---- graticule_convert_parallel ----

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::string Load_Average() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// The machine's CPU time so far (all cores, in clock ticks): busy (user,
// nice, system) and stolen by the hypervisor from this virtual machine.
struct Cpu_Ticks {
  unsigned long long busy = 0;
  unsigned long long steal = 0;
};

// The CPU time of this process so far, every thread's that has run, in
// seconds (what the kernel charged it, without the time stolen from it).
double Process_Cpu_Seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

Cpu_Ticks Read_Cpu_Ticks() {
  std::ifstream in("/proc/stat");
  std::string cpu;
  unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0,
                     steal = 0;
  in >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
  return {user + nice + system, steal};
}

// Points per block of Convert_In_Blocks.
constexpr size_t BLOCK_POINTS = 1 << 14;

// The points in blocks handed out to `threads` threads (the calling one
// among them) as each finishes one, each block by one graticule_convert
// call: a split in which a thread on a slow core takes fewer blocks, for
// comparison with graticule_convert_parallel's one run per thread.
void Convert_In_Blocks(const graticule_transform* transform, const Geodetic_Coordinates* input,
                       unsigned char* output, size_t output_size, size_t points, int32_t threads) {
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t begin; (begin = next.fetch_add(1) * BLOCK_POINTS) < points;) {
      const graticule_arrays block = Arrays(std::min(BLOCK_POINTS, points - begin), input + begin,
                                            output + begin * output_size);
      Keep(graticule_convert(transform, &block));
    }
  };
  std::vector<std::thread> helpers;
  for (int32_t i = 1; i < threads; ++i) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

// --parallel[=CONVERSION] [--points=N] [--runs=R] [--threads=1,2,4,8,0]:
// graticule_convert_parallel over N random points (geodetic_to_utm or
// nad27_to_wgs84; 2,000,000 by default) at each thread count (0: the
// library's choice, one per core), R runs with the thread counts in a new
// random order each run. Prints per thread count the median, fastest and
// slowest time, the points per second of the median, and the speed-up and
// efficiency (speed-up / threads) of the medians over one thread, the median
// CPU time of the process per call (all its threads: the work the split
// costs, which would grow with any contention between the threads), and the
// share of the machine's CPU time the hypervisor stole during the calls of
// that count (time the virtual cores wanted and did not get: a sign that the
// host is busy); and checks that every call wrote the bytes one thread
// writes. Then the same for Convert_In_Blocks at each thread count but 0,
// over the same one-thread time.
int Run_Parallel(int argc, char** argv) {
  std::string conversion = "geodetic_to_utm";
  size_t points = 2000000;
  int runs = 11;
  std::vector<int32_t> counts = {1, 2, 4, 8, 0};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--parallel=", 0) == 0) conversion = arg.substr(11);
    if (arg.rfind("--points=", 0) == 0) points = std::strtoul(arg.c_str() + 9, nullptr, 10);
    if (arg.rfind("--runs=", 0) == 0) runs = std::atoi(arg.c_str() + 7);
    if (arg.rfind("--threads=", 0) == 0) {
      counts.clear();
      for (const char* p = arg.c_str() + 10; *p;) {
        char* end = nullptr;
        const long threads = std::strtol(p, &end, 10);
        if (end == p) return 2;
        counts.push_back(static_cast<int32_t>(threads));
        p = *end == ',' ? end + 1 : end;
      }
    }
  }
  if (counts.empty() || counts[0] != 1 || runs < 1 || points == 0) {
    std::fprintf(stderr, "bench: --threads must start with 1; --runs and --points positive\n");
    return 2;
  }
  std::vector<Geodetic_Coordinates> input;
  graticule_side source, target;
  graticule_parameters utm_params{};
  size_t output_size = 0;
  if (conversion == "geodetic_to_utm") {
    input = Random_Points(points, -79.9, 83.9, -180.0, 180.0, 5);
    source = Side(Geodetic, "WGE", No_Height);
    target = Side(UTM, utm_params);
    output_size = sizeof(UTM_Coordinates);
  } else if (conversion == "nad27_to_wgs84") {
    input = Random_Points(points, 25.0, 49.0, -124.0, -67.5, 6);
    source = Side(Geodetic, "NAS-C", Ellipsoid_Height);
    target = Side(Geodetic, "WGE", Ellipsoid_Height);
    output_size = sizeof(Geodetic_Coordinates);
  } else {
    std::fprintf(stderr, "bench: --parallel=geodetic_to_utm or nad27_to_wgs84\n");
    return 2;
  }
  graticule_transform* transform = nullptr;
  Check(graticule_transform_create(Context(), &source, &target, 0, nullptr, &transform),
        "graticule_transform_create");
  // Both outputs touched beforehand, so that no call pays for first faults.
  std::vector<unsigned char> reference(points * output_size, 0);
  std::vector<unsigned char> output(points * output_size, 0);
  const graticule_arrays one = Arrays(points, input.data(), reference.data());
  const uint32_t codes = graticule_convert(transform, &one);
  if (codes & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR)) {
    std::fprintf(stderr, "bench: the conversion fails points (0x%x)\n", codes);
    return 1;
  }
  const graticule_arrays arrays = Arrays(points, input.data(), output.data());

  cpu_set_t cpus;
  const int usable = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
  std::printf(
      "graticule_convert_parallel, %s, %zu points, %d runs; %d usable cores "
      "(hardware_concurrency %u); load average before: %s\n",
      conversion.c_str(), points, runs, usable, std::thread::hardware_concurrency(),
      Load_Average().c_str());
  // Per split (0: graticule_convert_parallel, 1: Convert_In_Blocks) and
  // thread count.
  using Key = std::pair<int, int32_t>;
  std::map<Key, std::vector<double>> seconds;
  std::map<Key, std::vector<double>> cpu_seconds;
  std::map<Key, Cpu_Ticks> ticks;
  std::vector<Key> keys;
  for (int split = 0; split < 2; ++split) {
    for (int32_t threads : counts) {
      if (split == 0 || threads > 0) keys.push_back({split, threads});
    }
  }
  std::mt19937 random(7);
  bool identical = true;
  // One untimed call at the most threads warms the pages and the threads' stacks.
  graticule_convert_parallel(transform, &arrays, 0);
  for (int run = 0; run < runs; ++run) {
    std::vector<Key> order = keys;
    std::shuffle(order.begin(), order.end(), random);
    for (const Key& key : order) {
      const auto [split, threads] = key;
      std::memset(output.data(), 0, output.size());
      const Cpu_Ticks before = Read_Cpu_Ticks();
      const double cpu_start = Process_Cpu_Seconds();
      const auto start = std::chrono::steady_clock::now();
      if (split == 0) {
        Keep(graticule_convert_parallel(transform, &arrays, threads));
      } else {
        Convert_In_Blocks(transform, input.data(), output.data(), output_size, points, threads);
      }
      const auto stop = std::chrono::steady_clock::now();
      const double cpu_stop = Process_Cpu_Seconds();
      const Cpu_Ticks after = Read_Cpu_Ticks();
      seconds[key].push_back(std::chrono::duration<double>(stop - start).count());
      cpu_seconds[key].push_back(cpu_stop - cpu_start);
      ticks[key].busy += after.busy - before.busy;
      ticks[key].steal += after.steal - before.steal;
      identical = identical && output == reference;
    }
  }
  const double one_thread = Median(seconds[{0, 1}]);
  for (int split = 0; split < 2; ++split) {
    std::printf("%s\n", split == 0 ? "graticule_convert_parallel:"
                                   : "blocks of 16384 points handed out as threads finish:");
    std::printf("%8s %10s %10s %10s %12s %9s %11s %8s %8s\n", "threads", "median ms", "min ms",
                "max ms", "M points/s", "speed-up", "efficiency", "cpu ms", "steal %");
    for (const Key& key : keys) {
      if (key.first != split) continue;
      const int32_t threads = key.second;
      const std::vector<double>& s = seconds[key];
      const double median = Median(s);
      // 0 is the library's choice: one thread per core it is told of.
      const int32_t used =
          threads > 0 ? threads : static_cast<int32_t>(std::thread::hardware_concurrency());
      const Cpu_Ticks& t = ticks[key];
      std::printf(
          "%8s %10.2f %10.2f %10.2f %12.2f %9.2f %11.2f %8.1f %8.1f\n",
          (threads > 0 ? std::to_string(threads) : "0 (" + std::to_string(used) + ")").c_str(),
          median * 1e3, *std::min_element(s.begin(), s.end()) * 1e3,
          *std::max_element(s.begin(), s.end()) * 1e3, points / median / 1e6, one_thread / median,
          one_thread / median / used, Median(cpu_seconds[key]) * 1e3,
          t.busy + t.steal > 0 ? 100.0 * t.steal / static_cast<double>(t.busy + t.steal) : 0.0);
    }
  }
  std::printf("load average after: %s; every call wrote the bytes of one thread: %s\n",
              Load_Average().c_str(), identical ? "yes" : "NO");
  graticule_transform_free(transform);
  return identical ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* variable : {"ELLIPSOID_DATA", "DATUM_DATA", "GEOID_DATA"}) {
    setenv(variable, GRATICULE_BENCH_DATA_DIR, 0);
  }
  Check(Initialize_Engine(), "Initialize_Engine");
  if (argc >= 2 && std::strncmp(argv[1], "--parallel", 10) == 0) return Run_Parallel(argc, argv);
  Build_Tables();
  // --count=CONVERSION/CONTENDER --points=N: no timing, just the first N
  // points of one contender's table (N at most POINT_COUNT per call) after
  // its set-up, for counting instructions (bench/instructions.sh).
  if (argc == 3 && std::strncmp(argv[1], "--count=", 8) == 0 &&
      std::strncmp(argv[2], "--points=", 9) == 0) {
    const std::string name = argv[1] + 8;
    const std::string conversion = name.substr(0, name.find('/'));
    Register(conversion);
    const auto found = Bodies().find(name);
    if (found == Bodies().end()) {
      std::fprintf(stderr, "bench: no benchmark %s\n", name.c_str());
      return 2;
    }
    Prepare(conversion);
    for (size_t left = std::strtoul(argv[2] + 9, nullptr, 10); left > 0;) {
      const size_t count = std::min(left, POINT_COUNT);
      found->second(count);
      left -= count;
    }
    return 0;
  }
  const std::vector<const char*> conversions = {
      "geodetic_to_utm",  "utm_to_geodetic",        "geodetic_to_mgrs",
      "mgrs_to_geodetic", "nad27_to_wgs84",         "geodetic_to_lcc",
      "geodetic_to_tm",   "geodetic_to_geocentric", "ellipsoid_to_msl_height"};
  Register_Utm();
  Register_Mgrs();
  Register_Datum();
  Register_Projections();
  Register_Geocentric_And_Geoid();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // One conversion at a time, each after its set-up, so that the engine
  // state holds the conversion being measured.
  Summary_Reporter reporter;
  // Benchmark names are matched as regular expressions; the names here hold
  // only letters, digits, '_' and '/'.
  for (const char* conversion : conversions) {
    Prepare(conversion);
    benchmark::RunSpecifiedBenchmarks(&reporter, std::string("^") + conversion + "/");
  }
  reporter.Print_Summary();
  benchmark::Shutdown();
  return 0;
}
