// Step 6: deletes the strikethrough overlays of STRIKETHROUGH_REGEX (U+0336, U+0337, U+0338)
// wherever they stand; other combining marks are left to strip_combining_marks. Every
// character of the pattern is non-ASCII, so ASCII text passes through as it is.
//
// Tested by tests/cpp/text_normalizer/steps/remove_strikethrough_test.cc.
#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {

std::string remove_strikethrough(std::string_view text) {
  if (is_ascii(text)) return std::string(text);
  return STRIKETHROUGH_REGEX().replace_all(text, "");
}

}  // namespace qsr::text_normalizer
