// The loops shared by the steps that replace or delete single non-ASCII chars: runs of ASCII
// bytes are copied as they are (eight bytes are checked at a time), every other char is
// looked at once. One output buffer, one pass.
#ifndef QSR_TEXT_NORMALIZER_STEPS_MAP_NON_ASCII_CHARS_H_
#define QSR_TEXT_NORMALIZER_STEPS_MAP_NON_ASCII_CHARS_H_

#include <string>
#include <string_view>

#include "common/scratch_memory.h"

#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {

// rewrite(c, bytes, out) appends to out what the non-ASCII char c, written `bytes` in text,
// becomes.
template <class Rewrite>
ScratchString rewrite_non_ascii_chars(std::string_view text, Rewrite&& rewrite) {
  ScratchString out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t ascii_end = pos + ascii_prefix_length(text.substr(pos));
    out.append(text.data() + pos, ascii_end - pos);
    pos = ascii_end;
    if (pos == text.size()) break;
    const size_t start = pos;
    const char32_t c = next_char(text, pos);
    rewrite(c, text.substr(start, pos - start), out);
  }
  return out;
}

// Each non-ASCII char replaced by its lookup(char32_t) value, or kept when the lookup answers
// CharMap::kNotKey.
template <class Lookup>
ScratchString map_non_ascii_chars(std::string_view text, Lookup&& lookup) {
  return rewrite_non_ascii_chars(text, [&](char32_t c, std::string_view bytes, ScratchString& out) {
    const char32_t value = lookup(c);
    if (value == CharMap::kNotKey) {
      out.append(bytes);
    } else {
      append_utf8(out, value);
    }
  });
}

// The text without the non-ASCII chars for which deleted(char32_t) holds.
template <class Deleted>
ScratchString delete_non_ascii_chars(std::string_view text, Deleted&& deleted) {
  return rewrite_non_ascii_chars(text, [&](char32_t c, std::string_view bytes, ScratchString& out) {
    if (!deleted(c)) out.append(bytes);
  });
}

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_MAP_NON_ASCII_CHARS_H_
