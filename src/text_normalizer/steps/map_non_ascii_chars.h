// The loop shared by the steps that replace single chars through maps without ASCII keys:
// runs of ASCII bytes are copied as they are, every other char is looked up once and replaced
// by its value, or kept when the lookup answers CharMap::kNotKey. One output buffer, one pass.
#ifndef QSR_TEXT_NORMALIZER_STEPS_MAP_NON_ASCII_CHARS_H_
#define QSR_TEXT_NORMALIZER_STEPS_MAP_NON_ASCII_CHARS_H_

#include <string>
#include <string_view>

#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {

// lookup(char32_t) -> char32_t value, or CharMap::kNotKey to keep the char.
template <class Lookup>
std::string map_non_ascii_chars(std::string_view text, Lookup&& lookup) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t ascii_end = pos + ascii_prefix_length(text.substr(pos));
    out.append(text.data() + pos, ascii_end - pos);
    pos = ascii_end;
    if (pos == text.size()) break;
    size_t start = pos;
    char32_t value = lookup(next_char(text, pos));
    if (value == CharMap::kNotKey) {
      out.append(text.substr(start, pos - start));
    } else {
      append_utf8(out, value);
    }
  }
  return out;
}

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_MAP_NON_ASCII_CHARS_H_
