// Step 9: decancer's cure with the option word 0x1FFFFFF, one code point at a time from the
// compiled-in table: ASCII letters, digits, the space and the form feed stay; the look-alikes
// decancer knows become ASCII text; everything else, ASCII punctuation, tab and line feed
// included, is deleted. Cannot fail. ASCII chars are filtered straight into the output, which
// they never outgrow.
//
// Tested by tests/cpp/text_normalizer/steps/normalize_unicode_comprehensive_test.cc.
#include <array>

#include "common/utf8.h"
#include "text_normalizer/tables/decancer_table.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {
namespace {

constexpr std::array<bool, 128> kKeptAscii = [] {
  std::array<bool, 128> kept{};
  for (char32_t c = 0; c < 128; ++c) kept[c] = decancer_keeps(c);
  return kept;
}();

}  // namespace

ScratchString normalize_unicode_comprehensive(std::string_view text) {
  ScratchString out(text.size(), '\0');
  size_t written = 0;
  for (size_t pos = 0; pos < text.size();) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      out[written] = static_cast<char>(b);
      written += kKeptAscii[b];
      ++pos;
      continue;
    }
    // A replacement may be longer than the char it replaces: the output keeps room for the
    // rest of the text as it is.
    std::string_view replacement = decancer_replacement(next_char(text, pos));
    const size_t needed = written + replacement.size() + (text.size() - pos);
    if (needed > out.size()) out.resize(needed);
    replacement.copy(out.data() + written, replacement.size());
    written += replacement.size();
  }
  out.resize(written);
  return out;
}

}  // namespace qsr::text_normalizer
