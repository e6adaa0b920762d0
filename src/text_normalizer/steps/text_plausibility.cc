// The two scores by which steps judge candidate texts: plausibility_score (plausibility.h),
// which normalize_flipped_text takes of readings it never builds, and score_text_likelihood
// (number of common words found), which remove_directionality_overrides takes of a text and
// its candidate, reading their lowered bytes instead of lower-casing them.
//
// Tested by tests/cpp/text_normalizer/steps/text_plausibility_test.cc.
#include <array>
#include <bit>
#include <cstdint>

#include "text_normalizer/steps/plausibility.h"
#include "text_normalizer/steps/transformers.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/keyword_scan.h"

namespace qsr::text_normalizer {
namespace {

// The entries found as 64-bit words, lowest ids first: std::bitset has no portable search for
// set bits.
using FoundWords = std::array<uint64_t, (kWordListEntryCount + 63) / 64>;

FoundWords words_of(const WordListBits& found) {
  constexpr WordListBits kLow64(~uint64_t{0});
  FoundWords words;
  WordListBits rest = found;
  for (uint64_t& word : words) {
    word = (rest & kLow64).to_ullong();
    rest >>= 64;
  }
  return words;
}

// Calls fn(id) for each id in [first, last) found, in ascending order.
template <class Fn>
void for_each_found(const FoundWords& words, size_t first, size_t last, Fn&& fn) {
  for (size_t w = first / 64; w * 64 < last; ++w) {
    uint64_t word = words[w];
    if (w * 64 < first) word &= ~uint64_t{0} << (first - w * 64);
    if (last - w * 64 < 64) word &= (uint64_t{1} << (last - w * 64)) - 1;
    for (; word != 0; word &= word - 1) fn(w * 64 + static_cast<size_t>(std::countr_zero(word)));
  }
}

}  // namespace

// The sum runs over the common words, then the keywords, each in list order (the order of
// the additions fixes the last bits of the score, which ties between readings compare).
double plausibility_score(const WordListBits& found, const PlausibilityCounts& counts) {
  double score = 0.0;
  const FoundWords words = words_of(found);
  const auto common_words = COMMON_WORDS();
  for_each_found(words, kSuspiciousKeywordCount, kWordListEntryCount, [&](size_t id) {
    score += 0.2 * static_cast<double>(common_words[id - kSuspiciousKeywordCount].size());
  });
  const auto keywords = SUSPICIOUS_KEYWORDS();
  for_each_found(words, 0, kSuspiciousKeywordCount,
                 [&](size_t id) { score += static_cast<double>(keywords[id].size()); });
  if (counts.words > 1) score += 2.0 * static_cast<double>(counts.words);
  const size_t consonants = counts.letters - counts.vowels;
  if (counts.vowels > 0 && consonants > 0) {
    double ratio = static_cast<double>(consonants) / static_cast<double>(counts.vowels);
    if (ratio >= 1.0 && ratio <= 3.0) score += 10.0;
  }
  return score;
}

size_t score_text_likelihood(std::string_view text) {
  WordListBits found;
  word_list_automaton().scan_lowered(text, found, [](unsigned char) {});
  return split_word_list_bits(found).common_words.count();
}

}  // namespace qsr::text_normalizer
