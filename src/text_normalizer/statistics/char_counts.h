// CharCounts: how often each distinct character occurs in a prompt. Built once per
// statistics call and read by the entropy and distribution analyzers.
//
// A plain per-call value, immutable after construction. Latin-1 characters are counted in a
// direct-index table, the rest in a hash map; the visiting order of for_each_count is fixed
// by that layout and carries no meaning.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_CHAR_COUNTS_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_CHAR_COUNTS_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace qsr::text_normalizer {

class CharCounts {
 public:
  // text: borrowed for the constructor only.
  explicit CharCounts(std::string_view text);

  uint64_t total() const { return total_; }
  uint64_t distinct() const { return distinct_; }

  // Calls fn(count) once per distinct character.
  template <class Fn>
  void for_each_count(Fn&& fn) const {
    for (uint64_t count : latin1_) {
      if (count > 0) fn(count);
    }
    for (const auto& entry : others_) fn(entry.second);
  }

 private:
  std::array<uint64_t, 256> latin1_{};
  std::unordered_map<char32_t, uint64_t> others_;
  uint64_t total_ = 0;
  uint64_t distinct_ = 0;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_CHAR_COUNTS_H_
