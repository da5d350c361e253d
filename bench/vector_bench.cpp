// Time per point of the array kernels on one core: UTM, Transverse Mercator
// (UTM zone 31's), Mercator and Lambert Conformal Conic (the default cone,
// on the northern points) forward and inverse, Geocentric forward and
// inverse and the NAD 27 (CONUS) to WGS 84 shift as a loop over the member
// functions, and as the *_Many functions at each vector level the processor
// offers, over the same table of random points (latitudes within UTM's
// range, longitudes over the world, heights from -100 m to 9 km; each
// inverse takes their coordinates in its system).
//
//   graticule_vector_bench [Google Benchmark flags]
//   graticule_vector_bench --count=CONVERSION/CONTENDER --points=N
//
// The second converts N points once, untimed, for callgrind to count (see
// bench/README.md, "Vector kernels").
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/vector_math.h"
#include "frames/geocentric.h"
#include "frames/geocentric_many.h"
#include "graticule/engine.h"
#include "grids/transverse_mercator.h"
#include "grids/transverse_mercator_many.h"
#include "grids/utm.h"
#include "grids/utm_many.h"
#include "projections/lambert_conformal_conic.h"
#include "projections/lambert_conformal_conic_many.h"
#include "projections/mercator.h"
#include "projections/mercator_many.h"
#include "reference/datum_transformation.h"
#include "reference/datum_transformation_many.h"
#include "reference/snapshot.h"

namespace {

using namespace graticule;

// There are 16384 points, and every column of Table has this length. The contenders index the
// columns up to their n without checking it, so n must not exceed this; main splits larger counts
// into passes.
constexpr std::size_t POINT_COUNT = 1 << 14;

// One instance serves every contender. The inputs, and the coordinates the inverses start from,
// are filled once by the constructor and must stay unchanged afterwards, while the result columns
// are overwritten by each run. Contenders for the same conversion therefore read the same numbers
// and write to the same memory.
struct Table {
  std::vector<double> latitude, longitude, height;
  // zone, like hemisphere below, receives results from the forward UTM contenders. utm_zone and
  // utm_hemisphere are inputs to the inverse ones, so the two pairs must stay separate or a
  // forward run would change what the inverse converts.
  std::vector<int32_t> zone, utm_zone;
  std::vector<char> hemisphere, utm_hemisphere;
  std::vector<double> utm_easting, utm_northing, tm_longitude;
  // Result columns shared by all conversions, so their meaning and units depend on which contender
  // ran last. out3 is written only by the conversions that yield three coordinates.
  std::vector<double> out1, out2, out3;
  // One status word per point, stored so that the loop and the array kernels do the same work. The
  // geocentric inverse has no status and leaves it alone.
  std::vector<uint32_t> bits;
  grids::UTM utm;
  frames::Geocentric geocentric = frames::Derive_Geocentric(WGS84_A, WGS84_F);
  reference::Datum_Shift nad27;
  projections::Mercator mercator;
  // Used just as its default constructor leaves it, whereas utm and mercator are set up in Table's
  // constructor.
  projections::Lambert_Conformal_Conic lambert;
  std::vector<double> north_latitude;
  // The points' coordinates in each projection, for its inverse.
  std::vector<double> tm_easting, tm_northing, mercator_easting, mercator_northing;
  // Computed from north_latitude, so the Lambert inverse leads back to the northern points and not
  // to latitude.
  std::vector<double> lambert_easting, lambert_northing;
  std::vector<double> geocentric_x, geocentric_y, geocentric_z;

  // The order matters: the points are drawn first, then the projections and the datum shift are
  // made, and only then are the points projected to give the inverses their inputs.
  Table() {
    // The fixed seed repeats the same points in every run of a given build, so timings and
    // instruction counts can be compared between runs.
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> lat(-80.0 * DEG_TO_RAD, 84.0 * DEG_TO_RAD);
    std::uniform_real_distribution<double> lon(-PI, PI);
    std::uniform_real_distribution<double> h(-100.0, 9000.0);
    // The three draws of a point come from one generator in turn, so adding, removing or
    // reordering a draw changes the whole table.
    for (std::size_t i = 0; i < POINT_COUNT; ++i) {
      latitude.push_back(lat(random));
      longitude.push_back(lon(random));
      height.push_back(h(random));
      // Squeezes the whole circle of longitudes into 9 degrees either side of the 3 degree
      // meridian. A longitude of PI / 2 gives 3 + 0.5 * 9 = 7.5 degrees, and the range runs from
      // -6 to 12.
      tm_longitude.push_back((3.0 + longitude.back() / PI * 9.0) * DEG_TO_RAD);
      // Mirrors southern points to the north, so a latitude of -80 degrees becomes 80 and the
      // column lies between 0 and 84 degrees.
      north_latitude.push_back(std::fabs(latitude.back()));
    }
    zone.resize(POINT_COUNT);
    hemisphere.resize(POINT_COUNT);
    // The kernels write through data() pointers and cannot grow a vector, so each result column
    // needs its full size before any contender runs.
    out1.resize(POINT_COUNT);
    out2.resize(POINT_COUNT);
    out3.resize(POINT_COUNT);
    bits.resize(POINT_COUNT);
    grids::Make_UTM(WGS84_A, WGS84_F, 0, &utm);
    // The last argument, 0, keeps a variable that is already set, so a caller can point the bench
    // at other data. This has to come before Initialize_Engine for the engine to see the values.
    for (const char* variable : {"ELLIPSOID_DATA", "DATUM_DATA", "GEOID_DATA"}) {
      setenv(variable, GRATICULE_BENCH_DATA_DIR, 0);
    }
    const uint32_t initialized = Initialize_Engine();
    const reference::Snapshot snapshot = reference::Current_Snapshot();
    int32_t index = 0;
    // The order of the tests matters: datums is checked before it is dereferenced, and Index fills
    // index before Make_Datum_Shift uses it. A failed initialization ends here too.
    if (initialized != 0 || snapshot.datums == nullptr ||
        snapshot.datums->Index("NAS-C", &index) != 0 ||
        reference::Make_Datum_Shift(snapshot, index, &nad27) != 0) {
      std::fprintf(stderr, "vector bench: no NAS-C datum in %s\n", GRATICULE_BENCH_DATA_DIR);
      std::exit(1);
    }
    double scale = 0.0;
    projections::Make_Mercator(WGS84_A, WGS84_F, 0.0, 0.0, 0.0, 0.0, &scale, &mercator);
    utm_zone.resize(POINT_COUNT);
    utm_hemisphere.resize(POINT_COUNT);
    utm_easting.resize(POINT_COUNT);
    utm_northing.resize(POINT_COUNT);
    // The inputs of the inverses are made at the scalar level whatever the processor offers, so
    // every contender of an inverse starts from coordinates computed the same way. The status
    // words left in bits are overwritten by later runs.
    grids::Forward_Many(utm, Vector_Level::Scalar, POINT_COUNT, latitude.data(),
                        longitude.data(), utm_zone.data(), utm_hemisphere.data(),
                        utm_easting.data(), utm_northing.data(), bits.data());
    // The list holds pointers so that the loop resizes the members themselves and not copies of
    // them.
    for (auto* column : {&tm_easting, &tm_northing, &mercator_easting, &mercator_northing,
                         &lambert_easting, &lambert_northing}) {
      column->resize(POINT_COUNT);
    }
    // zones counts from 0, so index 30 is zone 31. The Tm contenders must use this same element,
    // because the inverse undoes only the projection that made its coordinates.
    grids::Forward_Many(utm.zones[30][0], Vector_Level::Scalar, POINT_COUNT, latitude.data(),
                        tm_longitude.data(), tm_easting.data(), tm_northing.data(), bits.data());
    projections::Forward_Many(mercator, Vector_Level::Scalar, POINT_COUNT, latitude.data(),
                              longitude.data(), mercator_easting.data(), mercator_northing.data(),
                              bits.data());
    projections::Forward_Many(lambert, Vector_Level::Scalar, POINT_COUNT, north_latitude.data(),
                              longitude.data(), lambert_easting.data(), lambert_northing.data(),
                              bits.data());
    geocentric_x.resize(POINT_COUNT);
    geocentric_y.resize(POINT_COUNT);
    geocentric_z.resize(POINT_COUNT);
    frames::Forward_Many(geocentric, Vector_Level::Scalar, POINT_COUNT, latitude.data(),
                         longitude.data(), height.data(), geocentric_x.data(),
                         geocentric_y.data(), geocentric_z.data(), bits.data());
  }
};

// The table is built on the first call and kept until the process exits. Building it also
// initializes the engine, and exits with status 1 if the datum shift cannot be made.
Table& The_Table() {
  static Table table;
  return table;
}

// One contender: converts the first n points of the table.
using Body = std::function<void(std::size_t n)>;

// The baseline for Utm_Many: one member call per point, over the same inputs and into the same
// columns, so that the two differ only in how the points are converted.
void Utm_Loop(std::size_t n) {
  Table& t = The_Table();
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = t.utm.Forward(t.latitude[i], t.longitude[i], &t.zone[i], &t.hemisphere[i],
                              &t.out1[i], &t.out2[i]);
  }
}

// level must be one the processor can run. Nothing here checks that; Bodies offers only such
// levels.
void Utm_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  grids::Forward_Many(t.utm, level, n, t.latitude.data(), t.longitude.data(), t.zone.data(),
                      t.hemisphere.data(), t.out1.data(), t.out2.data(), t.bits.data());
}

// Starts from the zones, hemispheres and coordinates that the constructor projected, not from the
// results of Utm_Loop, so the contenders can run in any order.
void Utm_Inverse_Loop(std::size_t n) {
  Table& t = The_Table();
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = t.utm.Inverse(t.utm_zone[i], t.utm_hemisphere[i], t.utm_easting[i],
                              t.utm_northing[i], &t.out1[i], &t.out2[i]);
  }
}

void Utm_Inverse_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  grids::Inverse_Many(t.utm, level, n, t.utm_zone.data(), t.utm_hemisphere.data(),
                      t.utm_easting.data(), t.utm_northing.data(), t.out1.data(), t.out2.data(),
                      t.bits.data());
}

// UTM zone 31's projection, on the table's longitudes brought within 9
// degrees of its meridian.
void Tm_Loop(std::size_t n) {
  Table& t = The_Table();
  // Bound by reference outside the loop, so the zone is looked up once and the loop times only the
  // projection.
  const grids::Transverse_Mercator& tm = t.utm.zones[30][0];
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = tm.Forward(t.latitude[i], t.tm_longitude[i], &t.out1[i], &t.out2[i]);
  }
}

void Tm_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  grids::Forward_Many(t.utm.zones[30][0], level, n, t.latitude.data(), t.tm_longitude.data(),
                      t.out1.data(), t.out2.data(), t.bits.data());
}

void Tm_Inverse_Loop(std::size_t n) {
  Table& t = The_Table();
  const grids::Transverse_Mercator& tm = t.utm.zones[30][0];
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = tm.Inverse(t.tm_easting[i], t.tm_northing[i], &t.out1[i], &t.out2[i]);
  }
}

void Tm_Inverse_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  grids::Inverse_Many(t.utm.zones[30][0], level, n, t.tm_easting.data(), t.tm_northing.data(),
                      t.out1.data(), t.out2.data(), t.bits.data());
}

// Takes the full range of longitudes. The table's latitudes stop at -80 and 84 degrees, well short
// of the poles, where Mercator northings grow without limit.
void Mercator_Loop(std::size_t n) {
  Table& t = The_Table();
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = t.mercator.Forward(t.latitude[i], t.longitude[i], &t.out1[i], &t.out2[i]);
  }
}

void Mercator_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  projections::Forward_Many(t.mercator, level, n, t.latitude.data(), t.longitude.data(),
                            t.out1.data(), t.out2.data(), t.bits.data());
}

void Mercator_Inverse_Loop(std::size_t n) {
  Table& t = The_Table();
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = t.mercator.Inverse(t.mercator_easting[i], t.mercator_northing[i], &t.out1[i],
                                   &t.out2[i]);
  }
}

void Mercator_Inverse_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  projections::Inverse_Many(t.mercator, level, n, t.mercator_easting.data(),
                            t.mercator_northing.data(), t.out1.data(), t.out2.data(),
                            t.bits.data());
}

// Reads north_latitude where the other forward conversions read latitude; Lambert_Many must do the
// same for the two to be comparable.
void Lambert_Loop(std::size_t n) {
  Table& t = The_Table();
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = t.lambert.Forward(t.north_latitude[i], t.longitude[i], &t.out1[i], &t.out2[i]);
  }
}

void Lambert_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  projections::Forward_Many(t.lambert, level, n, t.north_latitude.data(), t.longitude.data(),
                            t.out1.data(), t.out2.data(), t.bits.data());
}

void Lambert_Inverse_Loop(std::size_t n) {
  Table& t = The_Table();
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = t.lambert.Inverse(t.lambert_easting[i], t.lambert_northing[i], &t.out1[i],
                                  &t.out2[i]);
  }
}

void Lambert_Inverse_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  projections::Inverse_Many(t.lambert, level, n, t.lambert_easting.data(),
                            t.lambert_northing.data(), t.out1.data(), t.out2.data(),
                            t.bits.data());
}

// Shifts points from all over the world, not just those in the datum's own area.
void Nad27_Loop(std::size_t n) {
  Table& t = The_Table();
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = t.nad27.To_WGS84(t.latitude[i], t.longitude[i], t.height[i], &t.out1[i],
                                 &t.out2[i], &t.out3[i]);
  }
}

void Nad27_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  reference::To_WGS84_Many(t.nad27, level, n, t.latitude.data(), t.longitude.data(),
                           t.height.data(), t.out1.data(), t.out2.data(), t.out3.data(),
                           t.bits.data());
}

void Geocentric_Loop(std::size_t n) {
  Table& t = The_Table();
  for (std::size_t i = 0; i < n; ++i) {
    t.bits[i] = t.geocentric.Forward(t.latitude[i], t.longitude[i], t.height[i], &t.out1[i],
                                     &t.out2[i], &t.out3[i]);
  }
}

void Geocentric_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  frames::Forward_Many(t.geocentric, level, n, t.latitude.data(), t.longitude.data(),
                       t.height.data(), t.out1.data(), t.out2.data(), t.out3.data(),
                       t.bits.data());
}

void Geocentric_Inverse_Loop(std::size_t n) {
  Table& t = The_Table();
  for (std::size_t i = 0; i < n; ++i) {
    // Nothing is stored in bits here, as this inverse gives no status; its array form takes no
    // status column either.
    t.geocentric.Inverse(t.geocentric_x[i], t.geocentric_y[i], t.geocentric_z[i], &t.out1[i],
                         &t.out2[i], &t.out3[i]);
  }
}

void Geocentric_Inverse_Many(Vector_Level level, std::size_t n) {
  Table& t = The_Table();
  frames::Inverse_Many(t.geocentric, level, n, t.geocentric_x.data(), t.geocentric_y.data(),
                       t.geocentric_z.data(), t.out1.data(), t.out2.data(), t.out3.data());
}

// Every contender this processor runs, by name.
std::map<std::string, Body> Bodies() {
  // The keys serve both as benchmark names and as the values --count accepts. The map sorts them,
  // so the contenders of one conversion are listed and run next to each other.
  std::map<std::string, Body> bodies = {
      {"geodetic_to_utm/scalar_loop", Utm_Loop},
      {"utm_to_geodetic/scalar_loop", Utm_Inverse_Loop},
      {"nad27_to_wgs84/scalar_loop", Nad27_Loop},
      {"geodetic_to_tm/scalar_loop", Tm_Loop},
      {"geodetic_to_mercator/scalar_loop", Mercator_Loop},
      {"geodetic_to_lambert/scalar_loop", Lambert_Loop},
      {"tm_to_geodetic/scalar_loop", Tm_Inverse_Loop},
      {"mercator_to_geodetic/scalar_loop", Mercator_Inverse_Loop},
      {"lambert_to_geodetic/scalar_loop", Lambert_Inverse_Loop},
      {"geodetic_to_geocentric/scalar_loop", Geocentric_Loop},
      {"geocentric_to_geodetic/scalar_loop", Geocentric_Inverse_Loop},
  };
  const Vector_Level best = Detect_Vector_Level();
  const std::pair<Vector_Level, const char*> levels[] = {{Vector_Level::Scalar, "many_scalar"},
                                                        {Vector_Level::SSE2, "many_sse2"},
                                                        {Vector_Level::AVX2, "many_avx2"}};
  for (const auto& [level, name] : levels) {
    // Relies on the enumerators rising from the least to the most capable level. If the best is
    // SSE2, many_scalar and many_sse2 are added and many_avx2 is left out, so code the processor
    // cannot execute is never called.
    if (static_cast<int>(level) > static_cast<int>(best)) continue;
    // The init-capture copies the level into the closure, which outlives this loop. It is spelled
    // out because C++17 does not let a lambda capture a structured binding by its plain name.
    bodies[std::string("geodetic_to_utm/") + name] = [level = level](std::size_t n) {
      Utm_Many(level, n);
    };
    bodies[std::string("utm_to_geodetic/") + name] = [level = level](std::size_t n) {
      Utm_Inverse_Many(level, n);
    };
    bodies[std::string("geodetic_to_tm/") + name] = [level = level](std::size_t n) {
      Tm_Many(level, n);
    };
    bodies[std::string("geodetic_to_mercator/") + name] = [level = level](std::size_t n) {
      Mercator_Many(level, n);
    };
    bodies[std::string("geodetic_to_lambert/") + name] = [level = level](std::size_t n) {
      Lambert_Many(level, n);
    };
    bodies[std::string("tm_to_geodetic/") + name] = [level = level](std::size_t n) {
      Tm_Inverse_Many(level, n);
    };
    bodies[std::string("mercator_to_geodetic/") + name] = [level = level](std::size_t n) {
      Mercator_Inverse_Many(level, n);
    };
    bodies[std::string("lambert_to_geodetic/") + name] = [level = level](std::size_t n) {
      Lambert_Inverse_Many(level, n);
    };
    bodies[std::string("nad27_to_wgs84/") + name] = [level = level](std::size_t n) {
      Nad27_Many(level, n);
    };
    bodies[std::string("geodetic_to_geocentric/") + name] = [level = level](std::size_t n) {
      Geocentric_Many(level, n);
    };
    bodies[std::string("geocentric_to_geodetic/") + name] = [level = level](std::size_t n) {
      Geocentric_Inverse_Many(level, n);
    };
  }
  return bodies;
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, Body> bodies = Bodies();
  // Counting mode needs exactly these two arguments in this order. Anything else goes on to Google
  // Benchmark, which rejects flags it does not know.
  if (argc == 3 && std::strncmp(argv[1], "--count=", 8) == 0 &&
      std::strncmp(argv[2], "--points=", 9) == 0) {
    // Skips the 8 characters of "--count=", leaving a key such as geodetic_to_utm/many_sse2. A
    // level this processor lacks is not in the map, so asking for it ends with status 2.
    const auto found = bodies.find(argv[1] + 8);
    if (found == bodies.end()) {
      std::fprintf(stderr, "vector bench: no contender %s\n", argv[1] + 8);
      return 2;
    }
    // Builds the table ahead of the loop, so its cost falls outside the conversions. With
    // --points=0 the process does this set-up and converts nothing.
    The_Table();
    // Goes over the table as often as needed: 40000 points become passes of 16384, 16384 and 7232.
    // Text that is not a number parses as 0 and converts nothing.
    for (std::size_t left = std::strtoul(argv[2] + 9, nullptr, 10); left > 0;) {
      const std::size_t n = left < POINT_COUNT ? left : POINT_COUNT;
      found->second(n);
      left -= n;
    }
    return 0;
  }
  for (const auto& [name, body] : bodies) {
    // The callback runs later, from RunSpecifiedBenchmarks, so it keeps its own copy of the body.
    benchmark::RegisterBenchmark(name.c_str(), [body = body](benchmark::State& state) {
      for (auto _ : state) {
        body(POINT_COUNT);
        // Makes the compiler treat the written columns as observed, so it cannot drop or delay the
        // stores of an iteration.
        benchmark::ClobberMemory();
      }
      // An iteration converts the whole table, so the points done are the iterations times
      // POINT_COUNT.
      state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * POINT_COUNT));
      // kIsRate divides the points by the elapsed time and kInvert turns that over into seconds
      // per point. For 1000 iterations in 0.16384 s, 16384000 points give 1e-9, which the console
      // shows with an n suffix, hence the name.
      state.counters["ns_per_point"] = benchmark::Counter(
          static_cast<double>(state.iterations() * POINT_COUNT),
          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    });
  }
  // Initialize removes the flags it recognizes from argv, so whatever is left is an error and ends
  // the program before anything is timed.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
