// Counts distinct tokens by sorting rather than with a hash table, which a text full of
// colliding tokens could flood. Sorted by hash, equal tokens end up side by side; tokens
// that merely share a hash are rare and get sorted apart by text.
//
// Tested by tests/cpp/tfidf_extractor/token_statistics_test.cc.
#include "tfidf_extractor/token_statistics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qsr::tfidf_extractor {

TokenStatistics count_tokens(std::span<const std::string_view> tokens,
                             std::span<const uint64_t> hashes) {
  using Keyed = std::pair<uint64_t, std::string_view>;
  std::vector<Keyed> sorted;
  sorted.reserve(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) sorted.emplace_back(hashes[i], tokens[i]);
  std::sort(sorted.begin(), sorted.end(),
            [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
  TokenStatistics stats;
  for (auto run = sorted.begin(); run != sorted.end();) {
    auto run_end = std::find_if(run, sorted.end(),
                                [&](const Keyed& k) { return k.first != run->first; });
    if (!std::all_of(run, run_end, [&](const Keyed& k) { return k.second == run->second; })) {
      std::sort(run, run_end);
    }
    for (auto group = run; group != run_end;) {
      auto group_end = std::find_if(group, run_end,
                                    [&](const Keyed& k) { return k.second != group->second; });
      auto n = static_cast<size_t>(group_end - group);
      ++stats.distinct;
      stats.max_count = std::max(stats.max_count, n);
      stats.bytes += n * group->second.size();
      group = group_end;
    }
    run = run_end;
  }
  return stats;
}

}  // namespace qsr::tfidf_extractor
