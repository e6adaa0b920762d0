// Step 10: canonical decomposition (NFD), then every combining mark (Mn, Mc, Me) deleted;
// nothing is recomposed, so Hangul syllables stay as conjoining jamo. ASCII text, which NFD
// leaves alone and which holds no mark, passes through as it is.
//
// Tested by tests/cpp/text_normalizer/steps/strip_combining_marks_test.cc.
#include <cstring>

#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {
namespace {

// No character below U+0300 is a combining mark.
constexpr char32_t kFirstCombiningMark = 0x0300;

}  // namespace

ScratchString strip_combining_marks(std::string_view text) {
  if (is_ascii(text)) return ScratchString(text);

  // The marks are squeezed out of the decomposition in place.
  ScratchString out = nfd(text);
  size_t kept = 0;
  for (size_t pos = 0; pos < out.size();) {
    size_t start = pos;
    char32_t c = next_char(out, pos);
    if (c >= kFirstCombiningMark && is_combining_mark(c)) continue;
    if (kept != start) {
      std::memmove(out.data() + kept, out.data() + start, pos - start);
    }
    kept += pos - start;
  }
  out.resize(kept);
  return out;
}

}  // namespace qsr::text_normalizer
