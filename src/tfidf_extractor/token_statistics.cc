// Counts distinct tokens in a small table of the distinct texts, which grows with them, so a
// text of many repeated tokens needs little memory. A table can be flooded by tokens crafted
// to share a hash or a slot: a lookup that meets a different text under the same hash, or
// probes too far, abandons the table for sorting, which costs n log n whatever the tokens.
// Sorted by hash, equal tokens end up side by side; tokens that merely share a hash are rare
// and get sorted apart by text.
//
// Tested by tests/cpp/tfidf_extractor/token_statistics_test.cc.
#include "tfidf_extractor/token_statistics.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr::tfidf_extractor {
namespace {

// Probes a lookup may take before the table is given up.
constexpr size_t kMaxProbes = 32;

struct Slot {
  uint64_t hash = 0;
  size_t first = 0;  // index of the text's first token
  size_t count = 0;  // 0 = free
};

class DistinctTable {
 public:
  DistinctTable() : slots_(16) {}

  // Counts tokens[i]; false when the table must be given up.
  bool add(std::span<const std::string_view> tokens, uint64_t hash, size_t i) {
    if (2 * (used_ + 1) > slots_.size() && !grow()) return false;
    Slot* slot = find(tokens, hash, tokens[i]);
    if (slot == nullptr) return false;
    if (slot->count == 0) {
      *slot = {hash, i, 0};
      ++used_;
    }
    ++slot->count;
    max_count_ = std::max(max_count_, slot->count);
    return true;
  }

  size_t distinct() const { return used_; }
  size_t max_count() const { return max_count_; }

 private:
  size_t index_of(uint64_t hash) const {
    const auto bits = static_cast<unsigned>(std::countr_zero(slots_.size()));
    return static_cast<size_t>((hash * 0x9e3779b97f4a7c15u) >> (64 - bits));
  }

  // The slot of text, or the free slot where it belongs; null when the table must be given
  // up.
  Slot* find(std::span<const std::string_view> tokens, uint64_t hash, std::string_view text) {
    const size_t mask = slots_.size() - 1;
    size_t i = index_of(hash);
    for (size_t probes = 0; probes < kMaxProbes; ++probes, i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.count == 0) return &slot;
      if (slot.hash == hash) return tokens[slot.first] == text ? &slot : nullptr;
    }
    return nullptr;
  }

  bool grow() {
    ScratchVector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.count == 0) continue;
      size_t i = index_of(slot.hash);
      size_t probes = 0;
      while (slots_[i].count != 0) {
        if (++probes == kMaxProbes) return false;
        i = (i + 1) & mask;
      }
      slots_[i] = slot;
    }
    return true;
  }

  ScratchVector<Slot> slots_;
  size_t used_ = 0;
  size_t max_count_ = 0;
};

TokenStatistics count_by_sorting(std::span<const std::string_view> tokens,
                                 std::span<const uint64_t> hashes) {
  using Keyed = std::pair<uint64_t, std::string_view>;
  ScratchVector<Keyed> sorted;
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
      group = group_end;
    }
    run = run_end;
  }
  return stats;
}

std::optional<TokenStatistics> count_by_table(std::span<const std::string_view> tokens,
                                              std::span<const uint64_t> hashes) {
  DistinctTable table;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!table.add(tokens, hashes[i], i)) return std::nullopt;
  }
  TokenStatistics stats;
  stats.distinct = table.distinct();
  stats.max_count = table.max_count();
  return stats;
}

}  // namespace

TokenStatistics count_tokens(std::span<const std::string_view> tokens,
                             std::span<const uint64_t> hashes) {
  std::optional<TokenStatistics> stats = count_by_table(tokens, hashes);
  if (!stats) stats = count_by_sorting(tokens, hashes);
  for (std::string_view token : tokens) stats->bytes += token.size();
  return *stats;
}

}  // namespace qsr::tfidf_extractor
