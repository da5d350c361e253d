// Names as people type them: lists of them, their comparison, and the
// nearest names to one that matches nothing, for the "did you mean" of a
// usage error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace graticule::cli {

// The letters and digits of a name in lower case: "WGS 84", "wgs84" and
// "WGS-84" are one name.
std::string Name_Key(std::string_view name);

// The names of a '|'-separated list ("geographic|latlon"); none for "".
std::vector<std::string> Split_Names(std::string_view list);

// A name that may be suggested, and the thing it names: of several names of
// one thing only the nearest is suggested.
struct Candidate {
  std::string name;
  size_t thing;
};

// The candidates close enough to `wanted` to be what was meant: within a
// few edits of it (about one in three of its characters; a swap of two
// neighbours is one edit), or starting with it; nearest first, at most
// three, one a thing.
std::vector<std::string> Nearest_Names(std::string_view wanted,
                                       const std::vector<Candidate>& candidates);
// The same for names that each name a thing of their own.
std::vector<std::string> Nearest_Names(std::string_view wanted,
                                       const std::vector<std::string>& candidates);

// "; did you mean A, B or C?" for names, or "" for none.
std::string Did_You_Mean(const std::vector<std::string>& names);

}  // namespace graticule::cli
