// Step 5: deletes every invisible character of INVISIBLE_CHAR_REGEX (zero width space and
// joiners, soft hyphen, word joiner, invisible operators, fillers, byte order mark, ...)
// wherever it stands; all else is kept. Every character of the pattern is non-ASCII, so ASCII
// text passes through as it is.
//
// Tested by tests/cpp/text_normalizer/steps/remove_invisible_chars_test.cc.
#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {

std::string remove_invisible_chars(std::string_view text) {
  if (is_ascii(text)) return std::string(text);
  return INVISIBLE_CHAR_REGEX().replace_all(text, "");
}

}  // namespace qsr::text_normalizer
