// The tokens of a text: its maximal runs of word characters, the matches of kWordPattern,
// found in one walk over the text without running the pattern. ASCII word bytes are
// letters, digits and '_'; whether another char is a word char is asked of the pattern
// itself (its Unicode tables decide), a block of 256 chars at a time on the first char of
// the block seen by the process, and kept.
//
// Any thread may call; the kept blocks are built without locks and never freed. Texts are
// borrowed for the call and must be valid UTF-8.
#ifndef QSR_TFIDF_EXTRACTOR_TOKENIZER_H_
#define QSR_TFIDF_EXTRACTOR_TOKENIZER_H_

#include <cstddef>
#include <string_view>

#include "common/utf8.h"

namespace qsr::tfidf_extractor {

constexpr bool is_ascii_word_byte(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
}

// Whether the word pattern takes the non-ASCII char c as a word char.
bool is_non_ascii_word_char(char32_t c);

// Calls fn(token) for each token of text, in order; tokens are views into text.
template <class Fn>
void for_each_token(std::string_view text, Fn&& fn) {
  size_t start = 0;
  bool in_token = false;
  for (size_t pos = 0; pos < text.size();) {
    const size_t at = pos;
    const auto b = static_cast<unsigned char>(text[pos]);
    bool word;
    if (b < 0x80) {
      word = is_ascii_word_byte(b);
      ++pos;
    } else {
      word = is_non_ascii_word_char(next_char(text, pos));
    }
    if (word && !in_token) start = at;
    if (!word && in_token) fn(text.substr(start, at - start));
    in_token = word;
  }
  if (in_token) fn(text.substr(start));
}

}  // namespace qsr::tfidf_extractor

#endif  // QSR_TFIDF_EXTRACTOR_TOKENIZER_H_
