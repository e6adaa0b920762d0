// Step 5: deletes every invisible character (zero width space and joiners, soft hyphen, word
// joiner, invisible operators, fillers, byte order mark, ...) wherever it stands; all else is
// kept. Every character of the class is non-ASCII, so ASCII text passes through as it is; the
// class is tested directly (tables/char_classes.h).
//
// Tested by tests/cpp/text_normalizer/steps/remove_invisible_chars_test.cc.
#include "text_normalizer/steps/map_non_ascii_chars.h"
#include "text_normalizer/steps/transformers.h"
#include "text_normalizer/tables/char_classes.h"

namespace qsr::text_normalizer {

ScratchString remove_invisible_chars(std::string_view text) {
  return delete_non_ascii_chars(text, is_invisible_char);
}

}  // namespace qsr::text_normalizer
