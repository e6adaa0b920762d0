// Counts the occurrences of every distinct character of a prompt. Characters are compared
// as scalar values, with no case folding or normalization.
//
// Tested by tests/cpp/text_normalizer/statistics/entropy_calculator_test.cc.
#include "text_normalizer/statistics/char_counts.h"

#include "common/utf8.h"

namespace qsr::text_normalizer {

CharCounts::CharCounts(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = next_char(text, pos);
    ++total_;
    if (c < latin1_.size()) {
      distinct_ += latin1_[c]++ == 0;
    } else {
      distinct_ += others_[c]++ == 0;
    }
  }
}

}  // namespace qsr::text_normalizer
