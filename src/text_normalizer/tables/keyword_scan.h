// Containment of the SUSPICIOUS_KEYWORDS and COMMON_WORDS entries in a text, found in one pass
// over the text by a multi-string automaton (built once per process on first use, then
// immutable and shareable between threads). Each entry counts at most once, however often it
// occurs. Entries are compared as stored: the callers pass lower-cased text, so the entry "I"
// of COMMON_WORDS is never found.
//
// Texts are borrowed for the call. Nothing allocates per call except keyword_count on a
// non-ASCII text, which lower-cases it first.
#ifndef QSR_TEXT_NORMALIZER_TABLES_KEYWORD_SCAN_H_
#define QSR_TEXT_NORMALIZER_TABLES_KEYWORD_SCAN_H_

#include <bitset>
#include <cstddef>
#include <string_view>

#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {

struct WordListHits {
  std::bitset<kSuspiciousKeywordCount> keywords;  // bit i: SUSPICIOUS_KEYWORDS()[i] occurs
  std::bitset<kCommonWordCount> common_words;     // bit i: COMMON_WORDS()[i] occurs
};

// Which entries of both lists occur in `lowered`, a lower-cased text.
WordListHits scan_word_lists(std::string_view lowered);

// Number of SUSPICIOUS_KEYWORDS entries that occur in `lowered`, a lower-cased text (0..74).
size_t count_suspicious_keywords(std::string_view lowered);

// Number of COMMON_WORDS entries that occur in `lowered`, a lower-cased text (0..113).
size_t count_common_words(std::string_view lowered);

// The keyword count of any text: count_suspicious_keywords of its full lower-case mapping.
// An ASCII text is scanned as it is, its capitals folded on the fly.
size_t keyword_count(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_TABLES_KEYWORD_SCAN_H_
