// try_rot13: the ROT13_MAP image of the text when it holds strictly more keywords than the
// text; equal counts keep the input. Only ASCII letters change.
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/ciphers.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/steps/letter_substitution.h"

namespace qsr::text_normalizer {
namespace {

// ROT13_MAP's keys are exactly the 52 ASCII letters, mapped case for case.
const LetterSubstitution& rot13_substitution() {
  static const LetterSubstitution sub = [] {
    LetterSubstitution s;
    for (size_t i = 0; i < s.size(); ++i) {
      s[i] = static_cast<char>(ROT13_MAP().map(static_cast<char32_t>('a' + i)));
    }
    return s;
  }();
  return sub;
}

}  // namespace

std::string try_rot13(std::string_view text) {
  if (!has_ascii_letter(text)) return std::string(text);
  SubstitutionScorer scorer(text);
  const LetterSubstitution& sub = rot13_substitution();
  if (scorer.count(sub) > scorer.count_unchanged()) return apply_substitution(text, sub);
  return std::string(text);
}

}  // namespace qsr::text_normalizer
