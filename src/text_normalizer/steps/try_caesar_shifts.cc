// try_caesar_shifts: tries the back-shifts by 1 to 25 in order and keeps the first one with
// the highest keyword count, provided that count is above zero. The input's own count is
// never computed, so a shift that finds one keyword beats an input holding several.
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include <array>

#include "text_normalizer/steps/ciphers.h"
#include "text_normalizer/steps/letter_substitution.h"

namespace qsr::text_normalizer {
namespace {

constexpr int kShifts = 25;

constexpr std::array<LetterSubstitution, kShifts + 1> kBackShifts = [] {
  std::array<LetterSubstitution, kShifts + 1> shifts{};
  for (int s = 0; s <= kShifts; ++s) {
    for (int i = 0; i < 26; ++i) shifts[s][i] = static_cast<char>('a' + (i - s + 26) % 26);
  }
  return shifts;
}();

}  // namespace

std::string try_caesar_shifts(std::string_view text) {
  // Without a letter every shift is the input itself.
  if (!has_ascii_letter(text)) return std::string(text);
  SubstitutionScorer scorer(text);
  int best_shift = 0;
  size_t best_count = 0;
  for (int s = 1; s <= kShifts; ++s) {
    size_t count = scorer.count(kBackShifts[s]);
    if (count > best_count) {
      best_count = count;
      best_shift = s;
    }
  }
  if (best_shift == 0) return std::string(text);
  return apply_substitution(text, kBackShifts[best_shift]);
}

}  // namespace qsr::text_normalizer
