// Step 9: decancer's cure with the option word 0x1FFFFFF, one code point at a time from the
// compiled-in table: ASCII letters, digits, the space and the form feed stay; the look-alikes
// decancer knows become ASCII text; everything else, ASCII punctuation, tab and line feed
// included, is deleted. Cannot fail.
//
// Tested by tests/cpp/text_normalizer/steps/normalize_unicode_comprehensive_test.cc.
#include "common/utf8.h"
#include "text_normalizer/tables/decancer_table.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {

std::string normalize_unicode_comprehensive(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      if (decancer_keeps(b)) out.push_back(static_cast<char>(b));
      ++pos;
      continue;
    }
    out.append(decancer_replacement(next_char(text, pos)));
  }
  return out;
}

}  // namespace qsr::text_normalizer
