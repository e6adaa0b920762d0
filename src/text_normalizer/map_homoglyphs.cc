// Step 8: every HOMOGLYPH_MAP key becomes its ASCII value, one lookup per character (a value
// is never looked up again); other characters are kept. The map has no ASCII key, so ASCII
// bytes are copied without a lookup.
//
// Tested by tests/cpp/text_normalizer/map_homoglyphs_test.cc.
#include "common/utf8.h"
#include "text_normalizer/constants.h"
#include "text_normalizer/transformers.h"

namespace qsr::text_normalizer {

std::string map_homoglyphs(std::string_view text) {
  const CharMap& homoglyphs = HOMOGLYPH_MAP();
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      out.push_back(text[pos++]);
      continue;
    }
    size_t start = pos;
    char32_t value = homoglyphs.find(next_char(text, pos));
    if (value == CharMap::kNotKey) {
      out.append(text.substr(start, pos - start));
    } else {
      append_utf8(out, value);
    }
  }
  return out;
}

}  // namespace qsr::text_normalizer
