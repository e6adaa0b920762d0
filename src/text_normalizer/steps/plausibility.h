// The plausibility score of a candidate text (common words weighted by length, suspicious
// keywords by length, word count, consonant-to-vowel ratio), in parts, for scorers that take
// the text one lowered byte (tables/lowered_bytes.h) at a time, in whatever order it is
// produced, instead of building and lower-casing it: the word-list entries found (by a
// WordListAutomaton the caller steps) and the counts of words, vowels and letters, which do not
// depend on the order of the chars as long as the white space stays where it is.
//
// Tested by tests/cpp/text_normalizer/steps/text_plausibility_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_PLAUSIBILITY_H_
#define QSR_TEXT_NORMALIZER_STEPS_PLAUSIBILITY_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text_normalizer/tables/keyword_scan.h"
#include "text_normalizer/tables/lowered_bytes.h"

namespace qsr::text_normalizer {

enum LoweredClass : uint8_t { kLoweredSpace = 1, kLoweredLetter = 2, kLoweredVowel = 4 };

// Classes of the lowered bytes. ASCII capitals count as their small letters, so an ASCII text
// may be read as it is.
inline constexpr std::array<uint8_t, 256> kLoweredClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (char32_t c = 0; c < 128; ++c) {
    if (is_white_space(c)) classes[c] = kLoweredSpace;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) classes[c] = kLoweredLetter;
  }
  for (unsigned char c : std::string_view("aeiouAEIOU")) classes[c] |= kLoweredVowel;
  classes[kLoweredOtherSpace] = kLoweredSpace;
  classes[kLoweredDottedI] = kLoweredLetter | kLoweredVowel;
  classes[kLoweredKelvin] = kLoweredLetter;
  return classes;
}();

struct PlausibilityCounts {
  size_t words = 0;
  size_t vowels = 0;
  size_t letters = 0;
  bool in_word = false;  // the last byte added was not white space

  void add(unsigned char lowered) {
    const uint8_t cls = kLoweredClasses[lowered];
    const bool space = (cls & kLoweredSpace) != 0;
    words += !space && !in_word;
    in_word = !space;
    vowels += (cls & kLoweredVowel) != 0;
    letters += (cls & kLoweredLetter) != 0;
  }
};

// The score of a text holding the entries `found` (ids of word_list_automaton()) with these
// counts: 0.2 per byte of each common word, 1 per byte of each keyword, 2 per word when there
// are several, 10 for one to three consonants per vowel; 0.0 or more.
double plausibility_score(const WordListBits& found, const PlausibilityCounts& counts);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_PLAUSIBILITY_H_
