// Time per point of Convert beside PROJ and GeographicLib doing the same
// conversion, and beside the bare module call (the cost of the formulas
// themselves). Every conversion is prepared once; each iteration converts one
// point of a pre-generated table of random points. After Google Benchmark's
// own report a summary prints, per conversion, the time of each contender and
// the ratios engine / fastest peer and engine / bare module.
#include <benchmark/benchmark.h>
#include <proj.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geoid.hpp>
#include <GeographicLib/LambertConformalConic.hpp>
#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "frames/geocentric.h"
#include "graticule/engine.h"
#include "grids/transverse_mercator.h"
#include "grids/utm.h"
#include "projections/lambert_conformal_conic.h"
#include "reference/datum_table.h"
#include "reference/datum_transformation.h"
#include "reference/geoid_grid.h"
#if __has_include("grids/mgrs.h")
#include "grids/mgrs.h"
#define BENCH_HAVE_MGRS 1
#endif

namespace {

namespace gl = GeographicLib;

constexpr double DEG = M_PI / 180.0;
constexpr double WGS84_A = 6378137.0;
constexpr double WGS84_F = 1.0 / 298.257223563;
constexpr double CLARKE_A = 6378206.4;
constexpr double CLARKE_F = 1.0 / 294.978698214;
// NAS-C (NAD 27, CONUS) to WGS 84.
constexpr double NAS_C_DX = -8.0, NAS_C_DY = 160.0, NAS_C_DZ = 176.0;
constexpr size_t POINT_COUNT = 1 << 14;
constexpr size_t MASK = POINT_COUNT - 1;

struct Point {
  double lat;  // radians
  double lon;  // radians
  double h;    // metres
};

// Points spread evenly over the area of a latitude and longitude box (degrees).
std::vector<Point> Random_Points(double south, double north, double west, double east,
                                 uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> z(std::sin(south * DEG), std::sin(north * DEG));
  std::uniform_real_distribution<double> lon(west * DEG, east * DEG);
  std::uniform_real_distribution<double> h(-100.0, 3000.0);
  std::vector<Point> points(POINT_COUNT);
  for (Point& p : points) p = {std::asin(z(random)), lon(random), h(random)};
  return points;
}

struct Utm_Point {
  int32_t zone;
  char hemisphere;
  double easting, northing;
};

struct Fixtures {
  std::vector<Point> world;      // UTM and MGRS latitudes, all longitudes
  std::vector<Utm_Point> utm;    // the same points in UTM
  std::vector<std::string> mgrs; // the same points in MGRS, 1 m
  std::vector<Point> conus;      // within the NAD 27 area and the Lambert example
  std::vector<Point> tm_band;    // within 3.5 degrees of 9 degrees east
  std::vector<Point> globe;      // anywhere
};

Fixtures& F() {
  static Fixtures f;
  return f;
}

// ---- Engine set-up ----

void Check(uint32_t code, const char* what) {
  if (code != 0) {
    std::fprintf(stderr, "bench: %s failed (0x%x)\n", what, code);
    std::exit(1);
  }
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

void Set_Input_Point(const Point& p) {
  const Geodetic_Coordinates c{p.lon, p.lat, p.h};
  Set_Geodetic_Coordinates(0, Input, &c);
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
  PJ* For(double lat, double lon) const {
    int zone = static_cast<int>((lon / DEG + 180.0) / 6.0) + 1;
    if (zone > 60) zone = 60;
    return zones[lat < 0.0][zone];
  }
};

// GeographicLib reads its geoid from a PGM file; none comes with the Debian
// packages, so one is written from PROJ's EGM96 15-minute grid, the same
// model the engine's grid holds.
std::string Write_GeographicLib_Geoid() {
  const std::string gtx = std::string(GRATICULE_BENCH_PROJ_DATA) + "/egm96_15.gtx";
  std::ifstream in(gtx, std::ios::binary);
  if (!in) return "";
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
  if (!in || dlat != 0.25 || dlon != 0.25 || rows != 721) return "";

  const std::string directory = (std::filesystem::temp_directory_path() / "graticule_bench").string();
  std::filesystem::create_directories(directory);
  std::ofstream out(directory + "/egm96-15.pgm", std::ios::binary);
  const int width = 1440;
  const double offset = -108.0, scale = 0.003;
  out << "P5\n# Offset " << offset << "\n# Scale " << scale << "\n" << width << " " << rows
      << "\n65535\n";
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
  return out ? directory : "";
}

// ---- The benchmarks ----

using Body = std::function<void(size_t)>;

// Every body by "conversion/contender", for --count.
std::map<std::string, Body>& Bodies() {
  static std::map<std::string, Body> bodies;
  return bodies;
}

// Registers "conversion/contender", converting point i of the table per iteration.
void Add(const std::string& conversion, const std::string& contender, Body body) {
  Bodies()[conversion + "/" + contender] = body;
  benchmark::RegisterBenchmark((conversion + "/" + contender).c_str(),
                               [body, contender](benchmark::State& state) {
                                 // An engine that refuses the conversion would be timed
                                 // doing nothing.
                                 if (contender == "engine") {
                                   body(0);
                                   uint32_t in = 0, out = 0;
                                   Get_Conversion_Status(0, Input, &in);
                                   Get_Conversion_Status(0, Output, &out);
                                   if ((in | out) & ~0x280u) {
                                     state.SkipWithError("the engine refuses the conversion");
                                     return;
                                   }
                                 }
                                 size_t i = 0;
                                 for (auto _ : state) body(i++ & MASK);
                                 state.SetItemsProcessed(state.iterations());
                               });
}

template <typename T>
void Keep(const T& value) {
  benchmark::DoNotOptimize(value);
}

void Register_Utm() {
  const Fixtures& f = F();
  static Proj_Utm exact(false), approx(true);
  Add("geodetic_to_utm", "engine", [&f](size_t i) {
    Set_Input_Point(f.world[i]);
    Keep(Convert(0));
    UTM_Coordinates c;
    Get_UTM_Coordinates(0, Output, &c);
    Keep(c);
  });
  Add("geodetic_to_utm", "module", [&f](size_t i) {
    int32_t zone;
    char hemisphere;
    double e, n;
    Keep(graticule::Convert_Geodetic_To_UTM(f.world[i].lat, f.world[i].lon, &zone, &hemisphere,
                                            &e, &n));
    Keep(e);
    Keep(n);
  });
  Add("geodetic_to_utm", "proj", [&f](size_t i) {
    const Point& p = f.world[i];
    Keep(proj_trans(exact.For(p.lat, p.lon), PJ_FWD, proj_coord(p.lon, p.lat, 0, 0)));
  });
  Add("geodetic_to_utm", "proj_approx", [&f](size_t i) {
    const Point& p = f.world[i];
    Keep(proj_trans(approx.For(p.lat, p.lon), PJ_FWD, proj_coord(p.lon, p.lat, 0, 0)));
  });
  Add("geodetic_to_utm", "geographiclib", [&f](size_t i) {
    int zone;
    bool north;
    double x, y;
    gl::UTMUPS::Forward(f.world[i].lat / DEG, f.world[i].lon / DEG, zone, north, x, y);
    Keep(x);
    Keep(y);
  });

  Add("utm_to_geodetic", "engine", [&f](size_t i) {
    const Utm_Point& u = f.utm[i];
    const UTM_Coordinates c{u.easting, u.northing, u.zone, u.hemisphere};
    Set_UTM_Coordinates(0, Input, &c);
    Keep(Convert(0));
    Geodetic_Coordinates g;
    Get_Geodetic_Coordinates(0, Output, &g);
    Keep(g);
  });
  Add("utm_to_geodetic", "module", [&f](size_t i) {
    const Utm_Point& u = f.utm[i];
    double lat, lon;
    Keep(graticule::Convert_UTM_To_Geodetic(u.zone, u.hemisphere, u.easting, u.northing, &lat,
                                            &lon));
    Keep(lat);
  });
  Add("utm_to_geodetic", "proj", [&f](size_t i) {
    const Utm_Point& u = f.utm[i];
    PJ* pj = exact.zones[u.hemisphere == 'S'][u.zone];
    Keep(proj_trans(pj, PJ_INV, proj_coord(u.easting, u.northing, 0, 0)));
  });
  Add("utm_to_geodetic", "proj_approx", [&f](size_t i) {
    const Utm_Point& u = f.utm[i];
    PJ* pj = approx.zones[u.hemisphere == 'S'][u.zone];
    Keep(proj_trans(pj, PJ_INV, proj_coord(u.easting, u.northing, 0, 0)));
  });
  Add("utm_to_geodetic", "geographiclib", [&f](size_t i) {
    const Utm_Point& u = f.utm[i];
    double lat, lon;
    gl::UTMUPS::Reverse(u.zone, u.hemisphere == 'N', u.easting, u.northing, lat, lon);
    Keep(lat);
    Keep(lon);
  });
}

void Register_Mgrs() {
  const Fixtures& f = F();
#ifdef BENCH_HAVE_MGRS
  Add("geodetic_to_mgrs", "engine", [&f](size_t i) {
    Set_Input_Point(f.world[i]);
    Keep(Convert(0));
    MGRS_Coordinates c;
    Get_MGRS_Coordinates(0, Output, &c);
    Keep(c);
  });
  Add("geodetic_to_mgrs", "module", [&f](size_t i) {
    char text[32];
    Keep(graticule::Convert_Geodetic_To_MGRS(f.world[i].lat, f.world[i].lon, 5, text));
    Keep(text[0]);
  });
  Add("mgrs_to_geodetic", "engine", [&f](size_t i) {
    MGRS_Coordinates c{};
    std::memcpy(c.String, f.mgrs[i].data(), f.mgrs[i].size());
    Set_MGRS_Coordinates(0, Input, &c);
    Keep(Convert(0));
    Geodetic_Coordinates g;
    Get_Geodetic_Coordinates(0, Output, &g);
    Keep(g);
  });
  Add("mgrs_to_geodetic", "module", [&f](size_t i) {
    double lat, lon;
    Keep(graticule::Convert_MGRS_To_Geodetic(f.mgrs[i].c_str(), &lat, &lon));
    Keep(lat);
  });
#endif
  Add("geodetic_to_mgrs", "geographiclib", [&f](size_t i) {
    int zone;
    bool north;
    double x, y;
    const double lat = f.world[i].lat / DEG;
    gl::UTMUPS::Forward(lat, f.world[i].lon / DEG, zone, north, x, y);
    std::string text;
    gl::MGRS::Forward(zone, north, x, y, lat, 5, text);
    Keep(text.data());
  });
  Add("mgrs_to_geodetic", "geographiclib", [&f](size_t i) {
    int zone, precision;
    bool north;
    double x, y, lat, lon;
    gl::MGRS::Reverse(f.mgrs[i], zone, north, x, y, precision);
    gl::UTMUPS::Reverse(zone, north, x, y, lat, lon);
    Keep(lat);
    Keep(lon);
  });
}

void Register_Datum() {
  const Fixtures& f = F();
  static const int32_t nas_c = Datum("NAS-C");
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
  Add("nad27_to_wgs84", "engine", [&f](size_t i) {
    Set_Input_Point(f.conus[i]);
    Keep(Convert(0));
    Geodetic_Coordinates g;
    Get_Geodetic_Coordinates(0, Output, &g);
    Keep(g);
  });
  Add("nad27_to_wgs84", "module", [&f](size_t i) {
    const Point& p = f.conus[i];
    double lat, lon, h;
    Keep(graticule::Shift_Geodetic_To_WGS84(nas_c, p.lat, p.lon, p.h, &lat, &lon, &h));
    Keep(lat);
  });
  Add("nad27_to_wgs84", "proj_molodensky", [&f](size_t i) {
    const Point& p = f.conus[i];
    Keep(proj_trans(molodensky, PJ_FWD, proj_coord(p.lon, p.lat, p.h, 0)));
  });
  Add("nad27_to_wgs84", "proj_helmert", [&f](size_t i) {
    const Point& p = f.conus[i];
    Keep(proj_trans(helmert, PJ_FWD, proj_coord(p.lon, p.lat, p.h, 0)));
  });
  Add("nad27_to_wgs84", "geographiclib", [&f](size_t i) {
    static const gl::Geocentric clarke(CLARKE_A, CLARKE_F);
    const Point& p = f.conus[i];
    double x, y, z, lat, lon, h;
    clarke.Forward(p.lat / DEG, p.lon / DEG, p.h, x, y, z);
    gl::Geocentric::WGS84().Reverse(x + NAS_C_DX, y + NAS_C_DY, z + NAS_C_DZ, lat, lon, h);
    Keep(lat);
    Keep(lon);
  });
}

void Register_Projections() {
  const Fixtures& f = F();
  static PJ* lcc =
      Proj("+proj=lcc +lat_0=23 +lon_0=-96 +lat_1=33 +lat_2=45 +x_0=0 +y_0=0 +ellps=WGS84");
  static const gl::LambertConformalConic gl_lcc(WGS84_A, WGS84_F, 33.0, 45.0, 1.0);
  Add("geodetic_to_lcc", "engine", [&f](size_t i) {
    Set_Input_Point(f.conus[i]);
    Keep(Convert(0));
    Lambert_Conformal_Conic_Coordinates c;
    Get_Lambert_Conformal_Conic_Coordinates(0, Output, &c);
    Keep(c);
  });
  Add("geodetic_to_lcc", "module", [&f](size_t i) {
    double e, n;
    Keep(graticule::Convert_Geodetic_To_Lambert_Conformal_Conic(f.conus[i].lat, f.conus[i].lon,
                                                                &e, &n));
    Keep(e);
  });
  Add("geodetic_to_lcc", "proj", [&f](size_t i) {
    const Point& p = f.conus[i];
    Keep(proj_trans(lcc, PJ_FWD, proj_coord(p.lon, p.lat, 0, 0)));
  });
  Add("geodetic_to_lcc", "geographiclib", [&f](size_t i) {
    double x, y, gamma, k;
    gl_lcc.Forward(-96.0, f.conus[i].lat / DEG, f.conus[i].lon / DEG, x, y, gamma, k);
    Keep(x);
    Keep(y);
  });

  static PJ* tmerc = Proj("+proj=tmerc +lat_0=0 +lon_0=9 +k=0.9996 +x_0=500000 +ellps=WGS84");
  static PJ* tmerc_approx =
      Proj("+proj=tmerc +approx +lat_0=0 +lon_0=9 +k=0.9996 +x_0=500000 +ellps=WGS84");
  static const gl::TransverseMercator gl_tm(WGS84_A, WGS84_F, 0.9996);
  static const gl::TransverseMercatorExact gl_tm_exact(WGS84_A, WGS84_F, 0.9996);
  Add("geodetic_to_tm", "engine", [&f](size_t i) {
    Set_Input_Point(f.tm_band[i]);
    Keep(Convert(0));
    Transverse_Mercator_Coordinates c;
    Get_Transverse_Mercator_Coordinates(0, Output, &c);
    Keep(c);
  });
  Add("geodetic_to_tm", "module", [&f](size_t i) {
    double e, n;
    Keep(graticule::Convert_Geodetic_To_Transverse_Mercator(f.tm_band[i].lat, f.tm_band[i].lon,
                                                            &e, &n));
    Keep(e);
  });
  Add("geodetic_to_tm", "proj", [&f](size_t i) {
    const Point& p = f.tm_band[i];
    Keep(proj_trans(tmerc, PJ_FWD, proj_coord(p.lon, p.lat, 0, 0)));
  });
  Add("geodetic_to_tm", "proj_approx", [&f](size_t i) {
    const Point& p = f.tm_band[i];
    Keep(proj_trans(tmerc_approx, PJ_FWD, proj_coord(p.lon, p.lat, 0, 0)));
  });
  Add("geodetic_to_tm", "geographiclib", [&f](size_t i) {
    double x, y;
    gl_tm.Forward(9.0, f.tm_band[i].lat / DEG, f.tm_band[i].lon / DEG, x, y);
    Keep(x);
    Keep(y);
  });
  Add("geodetic_to_tm", "geographiclib_exact", [&f](size_t i) {
    double x, y;
    gl_tm_exact.Forward(9.0, f.tm_band[i].lat / DEG, f.tm_band[i].lon / DEG, x, y);
    Keep(x);
    Keep(y);
  });
}

void Register_Geocentric_And_Geoid() {
  const Fixtures& f = F();
  static PJ* cart = Proj("+proj=cart +ellps=WGS84");
  Add("geodetic_to_geocentric", "engine", [&f](size_t i) {
    Set_Input_Point(f.globe[i]);
    Keep(Convert(0));
    Geocentric_Coordinates c;
    Get_Geocentric_Coordinates(0, Output, &c);
    Keep(c);
  });
  Add("geodetic_to_geocentric", "module", [&f](size_t i) {
    const Point& p = f.globe[i];
    double x, y, z;
    Keep(graticule::Convert_Geodetic_To_Geocentric(p.lat, p.lon, p.h, &x, &y, &z));
    Keep(x);
  });
  Add("geodetic_to_geocentric", "proj", [&f](size_t i) {
    const Point& p = f.globe[i];
    Keep(proj_trans(cart, PJ_FWD, proj_coord(p.lon, p.lat, p.h, 0)));
  });
  Add("geodetic_to_geocentric", "geographiclib", [&f](size_t i) {
    const Point& p = f.globe[i];
    double x, y, z;
    gl::Geocentric::WGS84().Forward(p.lat / DEG, p.lon / DEG, p.h, x, y, z);
    Keep(x);
    Keep(z);
  });

  static PJ* vgridshift = Proj(std::string("+proj=vgridshift +multiplier=1 +grids=") +
                               GRATICULE_BENCH_PROJ_DATA + "/egm96_15.gtx");
  Add("ellipsoid_to_msl_height", "engine", [&f](size_t i) {
    Set_Input_Point(f.globe[i]);
    Keep(Convert(0));
    Geodetic_Coordinates g;
    Get_Geodetic_Coordinates(0, Output, &g);
    Keep(g);
  });
  Add("ellipsoid_to_msl_height", "module", [&f](size_t i) {
    const Point& p = f.globe[i];
    double h;
    Keep(graticule::Convert_Ellipsoid_To_Geoid_Height(p.lat, p.lon, p.h, &h));
    Keep(h);
  });
  Add("ellipsoid_to_msl_height", "proj", [&f](size_t i) {
    const Point& p = f.globe[i];
    Keep(proj_trans(vgridshift, PJ_FWD, proj_coord(p.lon, p.lat, p.h, 0)));
  });
  static const std::string geoid_directory = Write_GeographicLib_Geoid();
  if (!geoid_directory.empty()) {
    // Bilinear, as the engine interpolates.
    static const gl::Geoid geoid("egm96-15", geoid_directory, false);
    geoid.CacheAll();  // in memory, as the engine holds its grid
    Add("ellipsoid_to_msl_height", "geographiclib", [&f](size_t i) {
      const Point& p = f.globe[i];
      Keep(geoid.ConvertHeight(p.lat / DEG, p.lon / DEG, p.h, gl::Geoid::ELLIPSOIDTOGEOID));
    });
  }
}

// Each engine benchmark needs its state configured; the module floors need
// their module set. Google Benchmark runs the benchmarks in registration
// order, so the set-up runs in a fixture-like hook keyed by name.
void Prepare(const std::string& name) {
  using namespace graticule;
  const std::string conversion = name.substr(0, name.find('/'));
  if (conversion == "geodetic_to_utm" || conversion == "utm_to_geodetic") {
    if (conversion == "geodetic_to_utm") {
      Engine_Sides(Geodetic, "WGE", UTM, "WGE");
      Engine_Heights(No_Height, No_Height);
    } else {
      Engine_Sides(UTM, "WGE", Geodetic, "WGE");
      Engine_Heights(No_Height, No_Height);
    }
    Set_UTM_Parameters(WGS84_A, WGS84_F, 0);
  } else if (conversion == "geodetic_to_mgrs" || conversion == "mgrs_to_geodetic") {
    if (conversion == "geodetic_to_mgrs") {
      Engine_Sides(Geodetic, "WGE", MGRS, "WGE");
    } else {
      Engine_Sides(MGRS, "WGE", Geodetic, "WGE");
    }
    Engine_Heights(No_Height, No_Height);
    Set_Precision(5);
#ifdef BENCH_HAVE_MGRS
    Set_MGRS_Parameters(WGS84_A, WGS84_F, "WE");
#endif
  } else if (conversion == "nad27_to_wgs84") {
    Engine_Sides(Geodetic, "NAS-C", Geodetic, "WGE");
    Engine_Heights(Ellipsoid_Height, Ellipsoid_Height);
  } else if (conversion == "geodetic_to_lcc") {
    Engine_Sides(Geodetic, "WGE", Lambert_Conformal_Conic, "WGE");
    Engine_Heights(No_Height, No_Height);
    const Lambert_Conformal_Conic_Params p{23.0 * DEG, -96.0 * DEG, 33.0 * DEG, 45.0 * DEG, 0.0,
                                           0.0};
    Set_Lambert_Conformal_Conic_Params(0, Output, &p);
    Set_Lambert_Conformal_Conic_Parameters(WGS84_A, WGS84_F, p.Origin_Latitude,
                                           p.Central_Meridian, p.Std_Parallel_1,
                                           p.Std_Parallel_2, 0.0, 0.0);
  } else if (conversion == "geodetic_to_tm") {
    Engine_Sides(Geodetic, "WGE", Transverse_Mercator, "WGE");
    Engine_Heights(No_Height, No_Height);
    Transverse_Mercator_Params p{};
    p.Central_Meridian = 9.0 * DEG;
    p.Scale_Factor = 0.9996;
    p.False_Easting = 500000.0;
    Set_Transverse_Mercator_Params(0, Output, &p);
    Set_Transverse_Mercator_Parameters(WGS84_A, WGS84_F, 0.0, 9.0 * DEG, 500000.0, 0.0, 0.9996);
  } else if (conversion == "geodetic_to_geocentric") {
    Engine_Sides(Geodetic, "WGE", Geocentric, "WGE");
    Engine_Heights(Ellipsoid_Height, Ellipsoid_Height);
    Set_Geocentric_Parameters(WGS84_A, WGS84_F);
  } else if (conversion == "ellipsoid_to_msl_height") {
    Engine_Sides(Geodetic, "WGE", Geodetic, "WGE");
    Engine_Heights(Ellipsoid_Height, Geoid_Height);
  }
}

// Collects every run for the summary and sets each benchmark up before it runs.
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
      times_[conversion][contender] =
          run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  void Print_Summary() const {
    std::printf("\n%-26s %-20s %10s\n", "conversion", "contender", "ns/point");
    for (const auto& [conversion, contenders] : times_) {
      double fastest_peer = 0.0;
      std::string fastest_name;
      for (const auto& [name, ns] : contenders) {
        std::printf("%-26s %-20s %10.1f\n", conversion.c_str(), name.c_str(), ns);
        if (name != "engine" && name != "module" && (fastest_name.empty() || ns < fastest_peer)) {
          fastest_peer = ns;
          fastest_name = name;
        }
      }
      const auto engine = contenders.find("engine");
      const auto module = contenders.find("module");
      if (engine == contenders.end()) continue;
      if (!fastest_name.empty()) {
        std::printf("%-26s engine / fastest peer (%s) = %.2f\n", conversion.c_str(),
                    fastest_name.c_str(), engine->second / fastest_peer);
      }
      if (module != contenders.end()) {
        std::printf("%-26s engine / module = %.2f\n", conversion.c_str(),
                    engine->second / module->second);
      }
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
  std::set<std::string> medians_;
};

void Build_Fixtures() {
  Fixtures& f = F();
  f.world = Random_Points(-79.9, 83.9, -180.0, 180.0, 1);
  f.conus = Random_Points(25.0, 49.0, -124.0, -67.5, 2);
  f.tm_band = Random_Points(-79.9, 83.9, 5.5, 12.5, 3);
  f.globe = Random_Points(-89.9, 89.9, -180.0, 180.0, 4);
  graticule::Set_UTM_Parameters(WGS84_A, WGS84_F, 0);
  for (const Point& p : f.world) {
    Utm_Point u{};
    graticule::Convert_Geodetic_To_UTM(p.lat, p.lon, &u.zone, &u.hemisphere, &u.easting,
                                       &u.northing);
    f.utm.push_back(u);
    int zone;
    bool north;
    double x, y;
    gl::UTMUPS::Forward(p.lat / DEG, p.lon / DEG, zone, north, x, y);
    std::string text;
    gl::MGRS::Forward(zone, north, x, y, p.lat / DEG, 5, text);
    f.mgrs.push_back(text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* variable : {"ELLIPSOID_DATA", "DATUM_DATA", "GEOID_DATA"}) {
    setenv(variable, GRATICULE_BENCH_DATA_DIR, 0);
  }
  Check(Initialize_Engine(), "Initialize_Engine");
  Build_Fixtures();
  // --count=CONVERSION/CONTENDER --points=N: no timing, just N points of one
  // benchmark after its set-up, for counting instructions (bench/instructions.sh).
  if (argc == 3 && std::strncmp(argv[1], "--count=", 8) == 0 &&
      std::strncmp(argv[2], "--points=", 9) == 0) {
    const std::string name = argv[1] + 8;
    const std::string conversion = name.substr(0, name.find('/'));
    if (conversion.find("utm") != std::string::npos) Register_Utm();
    if (conversion.find("mgrs") != std::string::npos) Register_Mgrs();
    if (conversion == "nad27_to_wgs84") Register_Datum();
    if (conversion == "geodetic_to_lcc" || conversion == "geodetic_to_tm") Register_Projections();
    if (conversion == "geodetic_to_geocentric" || conversion == "ellipsoid_to_msl_height") {
      Register_Geocentric_And_Geoid();
    }
    const auto found = Bodies().find(name);
    if (found == Bodies().end()) {
      std::fprintf(stderr, "bench: no benchmark %s\n", name.c_str());
      return 2;
    }
    Prepare(conversion);
    const long points = std::strtol(argv[2] + 9, nullptr, 10);
    for (long i = 0; i < points; ++i) found->second(static_cast<size_t>(i) & MASK);
    return 0;
  }
  Register_Utm();
  Register_Mgrs();
  Register_Datum();
  Register_Projections();
  Register_Geocentric_And_Geoid();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // One benchmark at a time, each after its set-up, so that the engine state
  // and the module floors hold the conversion being measured.
  Summary_Reporter reporter;
  std::vector<std::string> names;
  // Benchmark names are matched as regular expressions; the names here hold
  // only letters, digits, '_' and '/'.
  for (const char* conversion :
       {"geodetic_to_utm", "utm_to_geodetic", "geodetic_to_mgrs", "mgrs_to_geodetic",
        "nad27_to_wgs84", "geodetic_to_lcc", "geodetic_to_tm", "geodetic_to_geocentric",
        "ellipsoid_to_msl_height"}) {
    Prepare(conversion);
    benchmark::RunSpecifiedBenchmarks(&reporter, std::string("^") + conversion + "/");
  }
  reporter.Print_Summary();
  benchmark::Shutdown();
  return 0;
}
