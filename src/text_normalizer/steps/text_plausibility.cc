// The two measures by which candidate texts are judged: score_normalized_text (common words
// weighted by length, suspicious keywords by length, word count, consonant-to-vowel ratio) and
// score_text_likelihood (number of common words found). Both work on the lower-cased text; an
// ASCII text is measured as it is, with its capitals folded on the fly, to save the copy.
//
// Tested by tests/cpp/text_normalizer/steps/text_plausibility_test.cc.
#include <array>
#include <cstdint>
#include <string>

#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/keyword_scan.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {
namespace {

enum CharClass : uint8_t { kSpace = 1, kLetter = 2, kVowel = 4 };

// Classes of the ASCII bytes. Capital vowels count as vowels: a lower-cased text has none,
// and an ASCII text is measured as if lower-cased.
constexpr std::array<uint8_t, 128> kAsciiClasses = [] {
  std::array<uint8_t, 128> classes{};
  for (char32_t c = 0; c < 128; ++c) {
    if (is_white_space(c)) classes[c] = kSpace;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) classes[c] = kLetter;
  }
  for (char c : std::string_view("aeiouAEIOU")) classes[static_cast<size_t>(c)] |= kVowel;
  return classes;
}();

// `t` is lower-cased, or ASCII.
double score_lowered(std::string_view t) {
  const WordListHits hits = scan_word_lists(t);
  double score = 0.0;
  const auto common_words = COMMON_WORDS();
  for (size_t i = 0; i < common_words.size(); ++i) {
    if (hits.common_words[i]) score += 0.2 * static_cast<double>(common_words[i].size());
  }
  const auto keywords = SUSPICIOUS_KEYWORDS();
  for (size_t i = 0; i < keywords.size(); ++i) {
    if (hits.keywords[i]) score += static_cast<double>(keywords[i].size());
  }

  size_t words = 0;
  size_t vowels = 0;
  size_t letters = 0;
  bool in_word = false;
  for (size_t pos = 0; pos < t.size();) {
    auto b = static_cast<unsigned char>(t[pos]);
    uint8_t cls;
    if (b < 0x80) {
      cls = kAsciiClasses[b];
      ++pos;
    } else {
      cls = is_white_space(next_char(t, pos)) ? kSpace : 0;
    }
    bool space = (cls & kSpace) != 0;
    words += !space && !in_word;
    in_word = !space;
    vowels += (cls & kVowel) != 0;
    letters += (cls & kLetter) != 0;
  }
  if (words > 1) score += 2.0 * static_cast<double>(words);
  const size_t consonants = letters - vowels;
  if (vowels > 0 && consonants > 0) {
    double ratio = static_cast<double>(consonants) / static_cast<double>(vowels);
    if (ratio >= 1.0 && ratio <= 3.0) score += 10.0;
  }
  return score;
}

}  // namespace

double score_normalized_text(std::string_view text) {
  if (is_ascii(text)) return score_lowered(text);
  return score_lowered(to_lower(text));
}

size_t score_text_likelihood(std::string_view text) {
  if (is_ascii(text)) return count_common_words(text);
  return count_common_words(to_lower(text));
}

}  // namespace qsr::text_normalizer
