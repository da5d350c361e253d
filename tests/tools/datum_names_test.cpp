// The table of datum names: every entry checked against the EPSG dataset
// through PROJ, every name resolved to the record it selects, and the
// table against the shipped data files it describes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graticule/commands.h"
#include "graticule/datum_names.h"
#include "graticule/engine.h"
#include "graticule/names.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace {

using namespace graticule::cli;

std::vector<Known_Datum> Known() {
  size_t count = 0;
  const Known_Datum* known = Known_Datums(&count);
  return {known, known + count};
}

std::vector<Datum_Source> Sources() {
  size_t count = 0;
  const Datum_Source* sources = Datum_Sources(&count);
  return {sources, sources + count};
}

class Datum_Names : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Start_Engine(&error)) << error;
  }
};

// One record per datum of the shipped files, in the engine's order, and
// every known datum that selects a record selects one of its own (or WGE,
// for a datum EPSG takes to WGS 84 unchanged).
TEST_F(Datum_Names, TableDescribesTheShippedDatums) {
  const std::vector<std::string> codes = Engine_Datum_Codes();
  const std::vector<Datum_Source> sources = Sources();
  ASSERT_EQ(codes.size(), sources.size());
  for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], sources[i].code) << i;
  const std::vector<Known_Datum> known = Known();
  for (size_t k = 0; k < known.size(); ++k) {
    const std::string selected = known[k].code;
    if (*known[k].transformation) {
      EXPECT_EQ(selected, "WGE") << known[k].names;
      continue;
    }
    bool own = selected.empty();
    for (const Datum_Source& source : sources) {
      own = own || (source.code == selected && source.known_datum == k);
    }
    EXPECT_TRUE(own) << known[k].names << " selects " << selected;
  }
}

// No name, however it is spelt, belongs to two datums.
TEST_F(Datum_Names, EveryNameIsOneDatums) {
  std::set<std::string> keys;
  for (const Known_Datum& datum : Known()) {
    for (const std::string& name : Names_Of(datum)) {
      EXPECT_TRUE(keys.insert(Name_Key(name)).second) << name;
    }
  }
}

// Each name selects its datum's record; a name of a datum with regional
// solutions only selects none and names each of them.
TEST_F(Datum_Names, EveryNameResolves) {
  const std::vector<Datum_Source> sources = Sources();
  const std::vector<Known_Datum> known = Known();
  for (size_t k = 0; k < known.size(); ++k) {
    for (const std::string& name : Names_Of(known[k])) {
      Datum_Choice choice;
      std::string error;
      const bool resolved = Resolve_Datum(name, &choice, &error);
      if (!*known[k].code) {
        EXPECT_FALSE(resolved) << name;
        for (const Datum_Source& source : sources) {
          if (source.known_datum != k) continue;
          EXPECT_NE(error.find(source.code), std::string::npos) << error;
        }
        continue;
      }
      ASSERT_TRUE(resolved) << name << ": " << error;
      // Engine codes come first: a name that is also a code is that code.
      const bool is_code = Find_Datum_Source(name) != nullptr;
      EXPECT_EQ(choice.code, is_code ? name : known[k].code) << name;
    }
  }
}

#ifdef GRATICULE_HAVE_PROJ

class Epsg {
 public:
  Epsg() : context_(proj_context_create()) {}
  ~Epsg() {
    for (PJ* object : objects_) proj_destroy(object);
    proj_context_destroy(context_);
  }
  PJ* Object(const std::string& code, PJ_CATEGORY category) {
    return Keep(proj_create_from_database(context_, "EPSG", code.c_str(), category, 0, nullptr));
  }
  // The EPSG code of a CRS's datum (or datum ensemble), or "".
  std::string Datum_Code(PJ* crs) {
    PJ* datum = Keep(proj_crs_get_datum(context_, crs));
    if (!datum) datum = Keep(proj_crs_get_datum_ensemble(context_, crs));
    const char* code = datum ? proj_get_id_code(datum, 0) : nullptr;
    return code ? code : "";
  }
  PJ* Source(PJ* operation) { return Keep(proj_get_source_crs(context_, operation)); }
  PJ* Target(PJ* operation) { return Keep(proj_get_target_crs(context_, operation)); }
  std::vector<double> Values(PJ* operation) {
    std::vector<double> values;
    for (int i = 0; i < proj_coordoperation_get_param_count(context_, operation); ++i) {
      double value = -1.0;
      proj_coordoperation_get_param(context_, operation, i, nullptr, nullptr, nullptr, &value,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      values.push_back(value);
    }
    return values;
  }

 private:
  PJ* Keep(PJ* object) {
    if (object) objects_.push_back(object);
    return object;
  }
  PJ_CONTEXT* context_;
  std::vector<PJ*> objects_;
};

std::string Code_Of(PJ* object) {
  const char* code = object ? proj_get_id_code(object, 0) : nullptr;
  return code ? code : "";
}

// "EPSG:1314" -> "1314".
std::string Epsg_Number(const std::string& name) {
  return name.compare(0, 5, "EPSG:") == 0 ? name.substr(5) : "";
}

// Every record's transformation goes to WGS 84 from a CRS of the datum the
// table gives it, which goes by that CRS's name and code.
TEST_F(Datum_Names, RecordsComeFromTheirEpsgDatums) {
  Epsg epsg;
  const std::vector<Known_Datum> known = Known();
  for (const Datum_Source& source : Sources()) {
    const std::vector<std::string> names = Names_Of(known[source.known_datum]);
    PJ* crs = nullptr;
    if (*source.transformation) {
      PJ* operation = epsg.Object(Epsg_Number(source.transformation), PJ_CATEGORY_COORDINATE_OPERATION);
      ASSERT_NE(operation, nullptr) << source.transformation;
      EXPECT_EQ(Code_Of(epsg.Target(operation)), "4326") << source.code;
      crs = epsg.Source(operation);
    } else {
      crs = epsg.Object(source.code == std::string("WGE") ? "4326" : "4322", PJ_CATEGORY_CRS);
    }
    ASSERT_NE(crs, nullptr) << source.code;
    const std::set<std::string> name_set(names.begin(), names.end());
    EXPECT_TRUE(name_set.count(proj_get_name(crs))) << source.code << ": " << proj_get_name(crs);
    EXPECT_TRUE(name_set.count("EPSG:" + Code_Of(crs))) << source.code;
  }
}

// Every "EPSG:" name is a CRS of its datum's, and the datums that select WGE
// through a null transformation have one: every parameter zero, to WGS 84,
// from a CRS of that datum.
TEST_F(Datum_Names, EpsgCodesAndNullTransformationsAgreeWithTheDataset) {
  Epsg epsg;
  for (const Known_Datum& datum : Known()) {
    std::set<std::string> datum_codes;
    for (const std::string& name : Names_Of(datum)) {
      const std::string number = Epsg_Number(name);
      if (number.empty()) continue;
      PJ* crs = epsg.Object(number, PJ_CATEGORY_CRS);
      ASSERT_NE(crs, nullptr) << name;
      datum_codes.insert(epsg.Datum_Code(crs));
    }
    EXPECT_EQ(datum_codes.size(), 1u) << datum.names;
    if (!*datum.transformation) continue;
    PJ* operation = epsg.Object(Epsg_Number(datum.transformation), PJ_CATEGORY_COORDINATE_OPERATION);
    ASSERT_NE(operation, nullptr) << datum.transformation;
    EXPECT_EQ(Code_Of(epsg.Target(operation)), "4326") << datum.transformation;
    EXPECT_EQ(epsg.Datum_Code(epsg.Source(operation)), *datum_codes.begin()) << datum.transformation;
    const std::vector<double> values = epsg.Values(operation);
    EXPECT_FALSE(values.empty()) << datum.transformation;
    for (const double value : values) EXPECT_EQ(value, 0.0) << datum.transformation;
  }
}

#endif  // GRATICULE_HAVE_PROJ

}  // namespace
