// Letter substitutions for the cipher trials: permutations of the 26 ASCII letters that keep
// case and leave every other char alone, and the keyword count of a text's image under several
// of them. Values only; a scorer is owned by one caller and not shared.
//
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_LETTER_SUBSTITUTION_H_
#define QSR_TEXT_NORMALIZER_STEPS_LETTER_SUBSTITUTION_H_

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>

namespace qsr::text_normalizer {

// sub[i]: the lower-case letter that 'a' + i becomes; 'A' + i becomes its capital. Every
// letter appears once (a permutation).
using LetterSubstitution = std::array<char, 26>;

// text with every ASCII letter substituted.
std::string apply_substitution(std::string_view text, const LetterSubstitution& sub);

// Whether text holds any ASCII letter (without one, every substitution is the identity).
bool has_ascii_letter(std::string_view text);

// The keyword count (keyword_scan.h) of the lower-cased image of one text under any number of
// substitutions. The text is lower-cased once: lower-casing and substituting commute, since a
// substitution keeps letters cased and only U+0130 and U+212A lower-case to ASCII letters;
// a text holding one of those two is lower-cased afresh for every substitution.
//
// An image can only hold a keyword when each pair of adjacent letters in the keyword is the
// image of a pair of adjacent letters of the lower-cased text; images that fail this for every
// keyword count 0 without a scan.
class SubstitutionScorer {
 public:
  // text is borrowed and must outlive the scorer.
  explicit SubstitutionScorer(std::string_view text);

  // Keyword count of text itself.
  size_t count_unchanged();
  // Keyword count of apply_substitution(text, sub).
  size_t count(const LetterSubstitution& sub);

 private:
  using LetterPairs = std::bitset<26 * 26>;  // bit 26 * x + y: letters x, y adjacent

  bool may_hold_keyword(const LetterSubstitution& sub) const;

  std::string_view text_;
  bool commutes_;
  std::string lowered_;   // to_lower(text_) when commutes_
  LetterPairs pairs_;     // the letter pairs of lowered_ when commutes_
  std::string scratch_;   // the image of lowered_, reused between calls
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_LETTER_SUBSTITUTION_H_
