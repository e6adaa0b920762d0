// Step 6: deletes the strikethrough overlays of STRIKETHROUGH_REGEX (U+0336, U+0337, U+0338)
// wherever they stand; other combining marks are left to strip_combining_marks. Every
// character of the pattern is non-ASCII, so ASCII text passes through as it is.
//
// Tested by tests/cpp/text_normalizer/steps/remove_strikethrough_test.cc.
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {

std::string remove_strikethrough(std::string_view text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) {
      return STRIKETHROUGH_REGEX().replace_all(text, "");
    }
  }
  return std::string(text);
}

}  // namespace qsr::text_normalizer
