/*
 * Reduces typed names to plain keys and ranks known names by how few edits part them from one that
 * matched nothing. Nearest_Names keys both sides with Name_Key, measures them with Edit_Distance,
 * drops what is too far and keeps the nearest name of each thing; Did_You_Mean turns that list
 * into the tail of a message. No state is shared, and names come back in the candidates' own
 * spelling, not as keys.
 */
#include "graticule/names.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace graticule::cli {

namespace {

constexpr size_t MOST_SUGGESTIONS = 3;
// Beyond this length a name is nothing anyone meant to type; the distance
// table stays small.
constexpr size_t LONGEST_COMPARED = 64;

// Edits that turn one key into the other: insertions, deletions,
// substitutions and swaps of neighbours (optimal string alignment).
size_t Edit_Distance(const std::string& a, const std::string& b) {
  const size_t n = a.size(), m = b.size();
  // Three rows are enough: a cell looks back one row for a plain edit and two rows for a swap.
  std::vector<size_t> before(m + 1), previous(m + 1), current(m + 1);
  for (size_t j = 0; j <= m; ++j) previous[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    current[0] = i;
    for (size_t j = 1; j <= m; ++j) {
      const size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      // For "utm" and "umt" the last cell takes before[1] + 1 = 1, where substitutions alone would
      // give 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // After both swaps previous holds the row just finished, and current holds the oldest one, to
    // be overwritten. So the result is in previous, even when a is empty and no row was computed.
    before.swap(previous);
    previous.swap(current);
  }
  return previous[m];
}

}  // namespace

std::string Name_Key(std::string_view name) {
  std::string key;
  for (const char c : name) {
    // isalnum and tolower are undefined for negative values, hence the cast. Bytes from 0x80 up
    // are dropped, so a name without ASCII letters or digits has an empty key.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80 && std::isalnum(u)) key += static_cast<char>(std::tolower(u));
  }
  return key;
}

std::vector<std::string> Split_Names(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const size_t end = list.find('|');
    names.emplace_back(list.substr(0, end));
    // A trailing '|' adds no empty name, but "a||b" gives one in the middle.
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return names;
}

std::vector<std::string> Nearest_Names(std::string_view wanted,
                                       const std::vector<Candidate>& candidates) {
  const std::string key = Name_Key(wanted);
  if (key.empty() || key.size() > LONGEST_COMPARED) return {};
  // Keys of up to 5 characters allow one edit, 6 to 8 two, 9 to 11 three.
  const size_t allowed = std::max<size_t>(1, key.size() / 3);
  struct Near {
    size_t distance;
    bool start;  // of the candidate: nearer than another edit
    size_t order;
  };
  std::vector<Near> near;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const std::string other = Name_Key(candidates[i].name);
    if (other.empty() || other.size() > LONGEST_COMPARED) continue;
    // A start of a longer name counts as one edit away.
    size_t distance = Edit_Distance(key, other);
    const bool start =
        key.size() >= 3 && other.size() > key.size() && other.compare(0, key.size(), key) == 0;
    // "trans" is 13 insertions away from "transversemercator" and would be dropped without this.
    if (start) distance = std::min<size_t>(distance, 1);
    if (distance <= allowed) near.push_back({distance, start, i});
  }
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.start > b.start;
  });
  std::vector<std::string> names;
  std::vector<size_t> things;
  for (const Near& n : near) {
    const Candidate& candidate = candidates[n.order];
    // The list is sorted by now, so the first name met of a thing is its nearest.
    if (std::find(things.begin(), things.end(), candidate.thing) != things.end()) continue;
    things.push_back(candidate.thing);
    names.push_back(candidate.name);
    if (names.size() == MOST_SUGGESTIONS) break;
  }
  return names;
}

std::vector<std::string> Nearest_Names(std::string_view wanted,
                                       const std::vector<std::string>& candidates) {
  std::vector<Candidate> things;
  // The size before the push is the name's index, so no two names share a thing.
  for (const std::string& name : candidates) things.push_back({name, things.size()});
  return Nearest_Names(wanted, things);
}

std::string Did_You_Mean(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string text = "; did you mean ";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text + "?";
}

}  // namespace graticule::cli
