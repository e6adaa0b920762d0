// CharMap construction and the non-ASCII lookup: insertions are replayed in order so that a
// repeated key keeps its later value, then the non-ASCII keys are sorted for binary search.
//
// Tested by tests/cpp/text_normalizer/tables/constants_maps_test.cc.
#include <algorithm>

#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {

CharMap::CharMap(std::span<const Entry> insertions) {
  ascii_.fill(kNotKey);
  std::vector<Entry> non_ascii;
  for (const Entry& e : insertions) {
    if (e.key < 0x80) {
      if (ascii_[e.key] == kNotKey) ++ascii_key_count_;
      ascii_[e.key] = e.value;
    } else {
      non_ascii.push_back(e);
    }
  }
  // A stable sort keeps repeated keys in insertion order; the last of each run wins.
  std::stable_sort(non_ascii.begin(), non_ascii.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (size_t i = 0; i < non_ascii.size(); ++i) {
    if (i + 1 < non_ascii.size() && non_ascii[i + 1].key == non_ascii[i].key) continue;
    keys_.push_back(non_ascii[i].key);
    values_.push_back(non_ascii[i].value);
  }
}

char32_t CharMap::find_non_ascii(char32_t c) const {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), c);
  if (it == keys_.end() || *it != c) return kNotKey;
  return values_[static_cast<size_t>(it - keys_.begin())];
}

}  // namespace qsr::text_normalizer
