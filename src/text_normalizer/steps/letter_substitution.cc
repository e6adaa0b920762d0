// Applying a letter substitution, and counting keywords in the images of one text: the text
// is lower-cased once, each image is built from that by a byte map, and images that cannot
// hold a keyword (by their adjacent letter pairs) are not scanned.
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/letter_substitution.h"

#include <cstdint>
#include <vector>

#include "common/unicode.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/keyword_scan.h"

namespace qsr::text_normalizer {
namespace {

// U+0130 lower-cases to "i" U+0307 and U+212A (Kelvin sign) to "k": the only non-ASCII chars
// whose lower case holds an ASCII letter, which a substitution of the original would not
// have touched.
constexpr std::string_view kCapitalIWithDot = "\xC4\xB0";
constexpr std::string_view kKelvinSign = "\xE2\x84\xAA";

constexpr LetterSubstitution kIdentity = [] {
  LetterSubstitution s{};
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i);
  return s;
}();

bool is_lower_letter(char ch) { return ch >= 'a' && ch <= 'z'; }

void substitute_in_place(std::string& text, const LetterSubstitution& sub) {
  for (char& ch : text) {
    if (is_lower_letter(ch)) {
      ch = sub[ch - 'a'];
    } else if (ch >= 'A' && ch <= 'Z') {
      ch = static_cast<char>(sub[ch - 'A'] - 'a' + 'A');
    }
  }
}

// The adjacent letter pairs of each keyword, as 26 * x + y; one list per keyword.
const std::vector<std::vector<uint16_t>>& keyword_letter_pairs() {
  static const std::vector<std::vector<uint16_t>> pairs = [] {
    std::vector<std::vector<uint16_t>> all;
    for (std::string_view keyword : SUSPICIOUS_KEYWORDS()) {
      std::vector<uint16_t>& own = all.emplace_back();
      for (size_t i = 1; i < keyword.size(); ++i) {
        if (is_lower_letter(keyword[i - 1]) && is_lower_letter(keyword[i])) {
          own.push_back(static_cast<uint16_t>((keyword[i - 1] - 'a') * 26 + (keyword[i] - 'a')));
        }
      }
    }
    return all;
  }();
  return pairs;
}

}  // namespace

std::string apply_substitution(std::string_view text, const LetterSubstitution& sub) {
  std::string out(text);
  substitute_in_place(out, sub);
  return out;
}

bool has_ascii_letter(std::string_view text) {
  for (char ch : text) {
    if ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z') return true;
  }
  return false;
}

SubstitutionScorer::SubstitutionScorer(std::string_view text)
    : text_(text),
      commutes_(text.find(kCapitalIWithDot) == std::string_view::npos &&
                text.find(kKelvinSign) == std::string_view::npos) {
  if (!commutes_) return;
  lowered_ = to_lower(text);
  for (size_t i = 1; i < lowered_.size(); ++i) {
    if (is_lower_letter(lowered_[i - 1]) && is_lower_letter(lowered_[i])) {
      pairs_.set((lowered_[i - 1] - 'a') * 26 + (lowered_[i] - 'a'));
    }
  }
}

bool SubstitutionScorer::may_hold_keyword(const LetterSubstitution& sub) const {
  std::array<uint8_t, 26> inverse;
  for (size_t i = 0; i < sub.size(); ++i) inverse[sub[i] - 'a'] = static_cast<uint8_t>(i);
  for (const std::vector<uint16_t>& keyword : keyword_letter_pairs()) {
    bool possible = true;
    for (uint16_t pair : keyword) {
      if (!pairs_.test(inverse[pair / 26] * 26 + inverse[pair % 26])) {
        possible = false;
        break;
      }
    }
    if (possible) return true;
  }
  return false;
}

size_t SubstitutionScorer::count_unchanged() {
  if (!commutes_) return keyword_count(text_);
  if (!may_hold_keyword(kIdentity)) return 0;
  return count_suspicious_keywords(lowered_);
}

size_t SubstitutionScorer::count(const LetterSubstitution& sub) {
  if (!commutes_) return keyword_count(apply_substitution(text_, sub));
  if (!may_hold_keyword(sub)) return 0;
  scratch_.assign(lowered_);
  substitute_in_place(scratch_, sub);
  return count_suspicious_keywords(scratch_);
}

}  // namespace qsr::text_normalizer
