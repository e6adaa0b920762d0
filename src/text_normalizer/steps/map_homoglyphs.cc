// Step 8: every HOMOGLYPH_MAP key becomes its ASCII value, one lookup per character (a value
// is never looked up again); other characters are kept. The map has no ASCII key, so ASCII
// bytes are copied without a lookup.
//
// Tested by tests/cpp/text_normalizer/steps/map_homoglyphs_test.cc.
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/steps/map_non_ascii_chars.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {

ScratchString map_homoglyphs(std::string_view text) {
  const CharMap& homoglyphs = HOMOGLYPH_MAP();
  return map_non_ascii_chars(text, [&](char32_t c) { return homoglyphs.find(c); });
}

}  // namespace qsr::text_normalizer
