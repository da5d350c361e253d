// What the tests of the array interface's calls share: one side of a
// conversion as a system with its engine defaults, and everything one call
// reads and writes, started with values no conversion writes so that every
// byte a call writes (or wrongly keeps) shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/state.h"
#include "graticule/engine.h"
#include "graticule/transform.h"

namespace graticule::testing {

// A system with its engine defaults, changed by edit when given.
struct Side {
  Coordinate_Type type;
  const char* datum;
  int32_t height_type = No_Height;  // of a geodetic side
  void (*edit)(graticule_parameters* params) = nullptr;
};

inline graticule_parameters Parameters_Of(const Side& side) {
  graticule_parameters params = engine::Default_Parameters_Of(side.type);
  if (side.type == Geodetic) {
    std::memcpy(&params.Geodetic.Height_Type, &side.height_type, sizeof side.height_type);
  }
  if (side.edit) side.edit(&params);
  return params;
}

struct Arrays {
  size_t count = 0;
  std::vector<unsigned char> input, output;
  std::vector<uint32_t> input_status, output_status, codes;
  std::vector<graticule_accuracy> accuracy;
  std::vector<double> input_heights, output_heights;

  // The call's arrays, each optional one given or not.
  graticule_arrays View(bool status, bool return_codes, bool with_accuracy, bool heights) {
    return {count,
            input.data(),
            output.data(),
            status ? input_status.data() : nullptr,
            status ? output_status.data() : nullptr,
            return_codes ? codes.data() : nullptr,
            with_accuracy ? accuracy.data() : nullptr,
            heights ? input_heights.data() : nullptr,
            heights ? output_heights.data() : nullptr};
  }
  graticule_arrays View(bool heights, bool with_accuracy) {
    return View(true, true, with_accuracy, heights);
  }
};

// The arrays of a call on these input records: output records that are not
// what a conversion writes (UTM zones running through valid and invalid
// overrides), status words and codes no call gives, accuracy records known
// and unknown, input heights with a NaN among them.
inline Arrays Start_Arrays(std::vector<unsigned char> input, Coordinate_Type output,
                           size_t count) {
  Arrays a;
  a.count = count;
  a.input = std::move(input);
  const size_t size = graticule_record_size(output);
  a.output.resize(count * size);
  for (size_t i = 0; i < a.output.size(); ++i) a.output[i] = static_cast<unsigned char>(i * 37);
  if (output == UTM) {
    for (size_t i = 0; i < count; ++i) {
      const int32_t zone = static_cast<int32_t>(i % 64) - 1;
      std::memcpy(&a.output[i * size + offsetof(UTM_Coordinates, Zone)], &zone, sizeof zone);
    }
  }
  a.input_status.assign(count, 0xdeadbeef);
  a.output_status.assign(count, 0xdeadbeef);
  a.codes.assign(count, 0xdeadbeef);
  a.accuracy.resize(count);
  a.input_heights.resize(count);
  a.output_heights.assign(count, -7777.0);
  for (size_t i = 0; i < count; ++i) {
    a.accuracy[i] = i % 3 == 0 ? graticule_accuracy{-1.0, -1.0, -1.0}
                               : graticule_accuracy{2.0 + i % 7, 3.0, 4.5};
    a.input_heights[i] =
        i % 13 == 0 ? std::numeric_limits<double>::quiet_NaN() : 50.0 * (i % 40);
  }
  return a;
}

}  // namespace graticule::testing
