// Step 7: superscript and subscript digits and letters become plain ones; SUPERSCRIPT_MAP is
// asked first, then SUBSCRIPT_MAP. Characters in neither map (a superscript q has no entry)
// are kept. Neither map has an ASCII key, so ASCII bytes are copied without a lookup.
//
// Tested by tests/cpp/text_normalizer/normalize_super_subscripts_test.cc.
#include "common/utf8.h"
#include "text_normalizer/constants.h"
#include "text_normalizer/transformers.h"

namespace qsr::text_normalizer {

std::string normalize_super_subscripts(std::string_view text) {
  const CharMap& superscript = SUPERSCRIPT_MAP();
  const CharMap& subscript = SUBSCRIPT_MAP();
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      out.push_back(text[pos++]);
      continue;
    }
    size_t start = pos;
    char32_t c = next_char(text, pos);
    char32_t value = superscript.find(c);
    if (value == CharMap::kNotKey) value = subscript.find(c);
    if (value == CharMap::kNotKey) {
      out.append(text.substr(start, pos - start));
    } else {
      append_utf8(out, value);
    }
  }
  return out;
}

}  // namespace qsr::text_normalizer
