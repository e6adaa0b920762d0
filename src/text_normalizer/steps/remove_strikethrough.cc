// Step 6: deletes the strikethrough overlays (U+0336, U+0337, U+0338) wherever they stand;
// other combining marks are left to strip_combining_marks. Every character of the class is
// non-ASCII, so ASCII text passes through as it is; the class is tested directly
// (tables/char_classes.h).
//
// Tested by tests/cpp/text_normalizer/steps/remove_strikethrough_test.cc.
#include "text_normalizer/steps/map_non_ascii_chars.h"
#include "text_normalizer/steps/transformers.h"
#include "text_normalizer/tables/char_classes.h"

namespace qsr::text_normalizer {

ScratchString remove_strikethrough(std::string_view text) {
  return delete_non_ascii_chars(text, is_strikethrough_char);
}

}  // namespace qsr::text_normalizer
