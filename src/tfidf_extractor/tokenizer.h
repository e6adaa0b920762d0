// The tokens of a text: its maximal runs of word characters, the matches of kWordPattern.
// An ASCII text is split in one walk over its bytes, without the pattern engine (its word
// bytes are letters, digits and '_'); any other text goes through the pattern, whose
// Unicode tables decide which chars are word chars.
//
// Ownership and sharing: holds the compiled word pattern; immutable after construction, may
// be used from many threads at once. Texts are borrowed for the call and must be valid UTF-8.
#ifndef QSR_TFIDF_EXTRACTOR_TOKENIZER_H_
#define QSR_TFIDF_EXTRACTOR_TOKENIZER_H_

#include <cstddef>
#include <string_view>

#include "common/pattern.h"
#include "common/utf8.h"

namespace qsr::tfidf_extractor {

constexpr bool is_ascii_word_byte(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
}

class Tokenizer {
 public:
  Tokenizer();

  // Calls fn(token) for each token of text, in order; tokens are views into text.
  template <class Fn>
  void for_each_token(std::string_view text, Fn&& fn) const {
    if (!is_ascii(text)) {
      for (Span s : word_pattern_.find_all(text)) fn(text.substr(s.start, s.end - s.start));
      return;
    }
    size_t start = 0;
    bool in_token = false;
    for (size_t pos = 0; pos < text.size(); ++pos) {
      const bool word = is_ascii_word_byte(static_cast<unsigned char>(text[pos]));
      if (word && !in_token) start = pos;
      if (!word && in_token) fn(text.substr(start, pos - start));
      in_token = word;
    }
    if (in_token) fn(text.substr(start));
  }

 private:
  Pattern word_pattern_;
};

}  // namespace qsr::tfidf_extractor

#endif  // QSR_TFIDF_EXTRACTOR_TOKENIZER_H_
