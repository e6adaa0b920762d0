// Tested by tests/cpp/text_normalizer/pass_loop_test.cc.
#include "text_normalizer/similarity.h"

#include "common/utf8.h"

namespace qsr::text_normalizer {

double calculate_similarity(std::string_view a, std::string_view b) {
  if (a.empty() && b.empty()) return 1.0;
  if (a.empty() || b.empty()) return 0.0;
  size_t pa = 0;
  size_t pb = 0;
  size_t equal = 0;
  size_t na = 0;
  size_t nb = 0;
  while (pa < a.size() && pb < b.size()) {
    // next_char advances pa and pb, so byte offsets may differ while char indices stay equal.
    equal += next_char(a, pa) == next_char(b, pb);
    ++na;
    ++nb;
  }
  // At most one text has chars left; they only raise the divisor, so "abc" against "abcde" gives 3
  // / 5 = 0.6.
  na += char_count(a.substr(pa));
  nb += char_count(b.substr(pb));
  return static_cast<double>(equal) / static_cast<double>(na > nb ? na : nb);
}

}  // namespace qsr::text_normalizer
