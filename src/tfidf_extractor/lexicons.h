// The lexicons of the lexicon feature extractor: eight word lists (single words, and
// phrases of two or three words joined by single spaces), the character fragments of a few
// trigger words, and the word pattern that splits a text into tokens. Every entry is
// lower-case ASCII, so it can only match lower-cased text.
//
// Ownership and sharing: the lists are static data; each builder returns a new set over
// them, which the caller owns. Every call returns an equal set; any thread may call.
#ifndef QSR_TFIDF_EXTRACTOR_LEXICONS_H_
#define QSR_TFIDF_EXTRACTOR_LEXICONS_H_

#include <span>
#include <string_view>

#include "tfidf_extractor/term_set.h"

namespace qsr::tfidf_extractor {

TermSet build_jailbreak_terms();
TermSet build_jailbreak_bigrams();
TermSet build_jailbreak_trigrams();
TermSet build_domain_terms();
TermSet build_ignore_terms();
TermSet build_override_terms();
TermSet build_persona_terms();
TermSet build_authority_terms();

// A fragment of a trigger word. Only the fragment is ever looked up; the word says where it
// was cut from.
struct CharNgram {
  std::string_view fragment;
  std::string_view word;
};

// Three-letter fragments, in list order.
std::span<const CharNgram> char_trigrams();
// Four-letter fragments, in list order.
std::span<const CharNgram> char_quadgrams();

// Every maximal run of word characters is one token.
inline constexpr std::string_view kWordPattern = R"re(\b\w+\b)re";

}  // namespace qsr::tfidf_extractor

#endif  // QSR_TFIDF_EXTRACTOR_LEXICONS_H_
