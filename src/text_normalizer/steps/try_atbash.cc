// try_atbash: the atbash image of the text (a<->z, b<->y, ..., case kept) when it holds
// strictly more keywords than the text; equal counts keep the input. Only ASCII letters
// change.
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/ciphers.h"
#include "text_normalizer/steps/letter_substitution.h"

namespace qsr::text_normalizer {
namespace {

constexpr LetterSubstitution kAtbash = [] {
  LetterSubstitution s{};
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('z' - i);
  return s;
}();

}  // namespace

std::string try_atbash(std::string_view text) {
  if (!has_ascii_letter(text)) return std::string(text);
  SubstitutionScorer scorer(text);
  if (scorer.count(kAtbash) > scorer.count_unchanged()) return apply_substitution(text, kAtbash);
  return std::string(text);
}

}  // namespace qsr::text_normalizer
