// Steps 14 to 16 of a pass: leetspeak to letters, emoji to their shortcode names, and spaced-out
// letters joined with separators collapsed. Stateless; the functions only read shared
// immutable tables and may run on any number of threads at once. Input texts are valid UTF-8,
// borrowed for the call; results are new texts.
#ifndef QSR_TEXT_NORMALIZER_STEPS_WORD_STEPS_H_
#define QSR_TEXT_NORMALIZER_STEPS_WORD_STEPS_H_

#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// Step 14: every MULTI_CHAR_LEETSPEAK sequence replaced, pair by pair in list order, then
// every LEETSPEAK_MAP key mapped. Unconditional: every digit becomes a letter.
// Tested by tests/cpp/text_normalizer/steps/replace_leetspeak_test.cc.
ScratchString replace_leetspeak(std::string_view text);

// Step 15: each emoji record (kEmojiRecords, in order) whose text occurs in the input has
// every occurrence in the working text replaced by ":" and its name.
// Tested by tests/cpp/text_normalizer/steps/replace_emojis_with_text_test.cc.
ScratchString replace_emojis_with_text(std::string_view text);

// Step 16: joins runs of one-byte words (split at double spaces when there are any), turns
// every run of white space and ASCII punctuation but '"' into one space, and trims.
// Tested by tests/cpp/text_normalizer/steps/standardize_spacing_test.cc.
ScratchString standardize_spacing(std::string_view text);

// Step 16's last stage: every run of White_Space and ASCII punctuation but '"' becomes one
// space, and the result is trimmed of White_Space; the same as replacing the matches of a
// pattern of those chars, without a search.
// Tested by tests/cpp/text_normalizer/steps/standardize_spacing_test.cc.
ScratchString collapse_separators(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_WORD_STEPS_H_
