// Step 7: superscript and subscript digits and letters become plain ones; SUPERSCRIPT_MAP is
// asked first, then SUBSCRIPT_MAP. Characters in neither map (a superscript q has no entry)
// are kept. Neither map has an ASCII key, so ASCII bytes are copied without a lookup.
//
// Tested by tests/cpp/text_normalizer/steps/normalize_super_subscripts_test.cc.
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/steps/map_non_ascii_chars.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {

ScratchString normalize_super_subscripts(std::string_view text) {
  const CharMap& superscript = SUPERSCRIPT_MAP();
  const CharMap& subscript = SUBSCRIPT_MAP();
  return map_non_ascii_chars(text, [&](char32_t c) {
    char32_t value = superscript.find(c);
    return value == CharMap::kNotKey ? subscript.find(c) : value;
  });
}

}  // namespace qsr::text_normalizer
