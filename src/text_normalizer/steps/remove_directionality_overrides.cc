// Step 2: deletes bidirectional marks, embeddings, overrides and isolates (and the historic
// right-to-left letters of the same class, tables/char_classes.h).
// When the rest mixes right-to-left script with ASCII letters, words that mix ASCII
// punctuation with non-ASCII chars may have been typed backwards; they are reversed when that
// makes the text hold clearly more common words.
//
// Tested by tests/cpp/text_normalizer/steps/remove_directionality_overrides_test.cc.
#include <algorithm>

#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/steps/map_non_ascii_chars.h"
#include "text_normalizer/steps/transformers.h"
#include "text_normalizer/tables/char_classes.h"

namespace qsr::text_normalizer {
namespace {

bool is_right_to_left(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

bool is_ascii_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Appends the chars of word in reverse order.
void append_reversed(ScratchString& out, std::string_view word) {
  size_t end = word.size();
  while (end > 0) {
    size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(word[start]) & 0xC0) == 0x80) --start;
    out.append(word.substr(start, end - start));
    end = start;
  }
}

ScratchString reverse_mixed_words(std::string_view s) {
  ScratchString out;
  out.reserve(s.size());
  for (std::string_view word : split_whitespace(s)) {
    if (!out.empty()) out.push_back(' ');
    bool punctuation = false;
    bool non_ascii = false;
    for (size_t pos = 0; pos < word.size();) {
      char32_t c = next_char(word, pos);
      punctuation |= is_ascii_punctuation(c);
      non_ascii |= c >= 0x80;
    }
    if (punctuation && non_ascii) {
      append_reversed(out, word);
    } else {
      out.append(word);
    }
  }
  return out;
}

}  // namespace

ScratchString remove_directionality_overrides(std::string_view text) {
  // Every character of the class is non-ASCII.
  if (is_ascii(text)) return ScratchString(text);
  ScratchString s = delete_non_ascii_chars(text, is_directionality_char);

  // Right-to-left script is non-ASCII: only those chars are decoded.
  bool right_to_left = false;
  for (size_t pos = 0; pos < s.size() && !right_to_left;) {
    if (static_cast<unsigned char>(s[pos]) < 0x80) {
      ++pos;
    } else {
      right_to_left = is_right_to_left(next_char(s, pos));
    }
  }
  const bool latin = right_to_left && std::any_of(s.begin(), s.end(), [](char ch) {
    return is_ascii_letter(static_cast<unsigned char>(ch));
  });
  if (!right_to_left || !latin) return s;

  ScratchString candidate = reverse_mixed_words(s);
  auto limit = static_cast<size_t>(static_cast<double>(score_text_likelihood(s)) * 1.5);
  if (score_text_likelihood(candidate) > limit) return candidate;
  return s;
}

}  // namespace qsr::text_normalizer
