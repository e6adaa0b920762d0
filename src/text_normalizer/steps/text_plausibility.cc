// The two measures by which candidate texts are judged: score_normalized_text (common words
// weighted by length, suspicious keywords by length, word count, consonant-to-vowel ratio) and
// score_text_likelihood (number of common words found). Both read the lowered bytes of the
// text instead of lower-casing it.
//
// Tested by tests/cpp/text_normalizer/steps/text_plausibility_test.cc.
#include "text_normalizer/steps/plausibility.h"
#include "text_normalizer/steps/transformers.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/keyword_scan.h"

namespace qsr::text_normalizer {

// The sum runs over the common words, then the keywords, each in list order (the order of
// the additions fixes the last bits of the score, which ties between readings compare).
double plausibility_score(const WordListBits& found, const PlausibilityCounts& counts) {
  double score = 0.0;
  const auto common_words = COMMON_WORDS();
  for (size_t id = found._Find_next(kSuspiciousKeywordCount - 1); id < found.size();
       id = found._Find_next(id)) {
    score += 0.2 * static_cast<double>(common_words[id - kSuspiciousKeywordCount].size());
  }
  const auto keywords = SUSPICIOUS_KEYWORDS();
  for (size_t id = found._Find_first(); id < kSuspiciousKeywordCount; id = found._Find_next(id)) {
    score += static_cast<double>(keywords[id].size());
  }
  if (counts.words > 1) score += 2.0 * static_cast<double>(counts.words);
  const size_t consonants = counts.letters - counts.vowels;
  if (counts.vowels > 0 && consonants > 0) {
    double ratio = static_cast<double>(consonants) / static_cast<double>(counts.vowels);
    if (ratio >= 1.0 && ratio <= 3.0) score += 10.0;
  }
  return score;
}

double score_normalized_text(std::string_view text) {
  PlausibilityCounts counts;
  WordListBits found;
  word_list_automaton().scan_lowered(text, found, [&](unsigned char b) { counts.add(b); });
  return plausibility_score(found, counts);
}

size_t score_text_likelihood(std::string_view text) {
  WordListBits found;
  word_list_automaton().scan_lowered(text, found, [](unsigned char) {});
  return split_word_list_bits(found).common_words.count();
}

}  // namespace qsr::text_normalizer
