// Replacement of every occurrence of a fixed text, left to right and non-overlapping, as the
// steps that rewrite sequences from a table need it: the search resumes after each inserted
// replacement, so a replacement is never searched again by the same call.
// Stateless; texts are borrowed for the call.
//
// Tested by tests/cpp/text_normalizer/steps/replace_leetspeak_test.cc and
// tests/cpp/text_normalizer/steps/decode_html_entities_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_LITERAL_REPLACE_H_
#define QSR_TEXT_NORMALIZER_STEPS_LITERAL_REPLACE_H_

#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// Replaces every occurrence of `from` (non-empty) in text by `to`, which must not point into
// text. Works in place when `to` is not longer than `from`. Returns whether `from` occurred.
bool replace_literal(ScratchString& text, std::string_view from, std::string_view to);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_LITERAL_REPLACE_H_
