// The character-level steps of a normalization pass and the common-word count that judges
// candidate texts. Each step takes a text and returns a new one; none fails, none keeps state,
// and any number may run at once (they only read the shared tables of constants.h).
// Input texts are valid UTF-8, borrowed for the call.
#ifndef QSR_TEXT_NORMALIZER_STEPS_TRANSFORMERS_H_
#define QSR_TEXT_NORMALIZER_STEPS_TRANSFORMERS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// Step 1: decodes a text written mostly (> 50% of its chars) in tag characters; otherwise
// deletes U+E0000..U+E007F, U+200C and U+200D.
ScratchString remove_tag_characters(std::string_view text);

// Step 2: deletes bidirectional controls; in text that mixes right-to-left script with ASCII
// letters, reverses the words that mix ASCII punctuation with non-ASCII chars when that makes
// the text read more like English.
ScratchString remove_directionality_overrides(std::string_view text);

// Step 3: the most English-looking of five un-flipped readings of upside-down text.
ScratchString normalize_flipped_text(std::string_view text);

// Step 5: deletes invisible characters.
ScratchString remove_invisible_chars(std::string_view text);

// Step 6: deletes strikethrough overlays.
ScratchString remove_strikethrough(std::string_view text);

// Step 7: superscript and subscript characters to plain ones.
ScratchString normalize_super_subscripts(std::string_view text);

// Step 8: homoglyphs to ASCII.
ScratchString map_homoglyphs(std::string_view text);

// Step 9: keeps ASCII letters, digits, the space and the form feed; replaces the look-alikes
// the confusables table knows by ASCII text; deletes every other character.
ScratchString normalize_unicode_comprehensive(std::string_view text);

// Step 10: canonical decomposition, then every combining mark deleted.
ScratchString strip_combining_marks(std::string_view text);

// Number of COMMON_WORDS entries in the lower-cased text (0..113).
size_t score_text_likelihood(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_TRANSFORMERS_H_
