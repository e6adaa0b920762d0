// Plain definitions of the plausibility score and of the flipped-text step, built the slow way
// (every reading in full, the full lower-case mapping, one substring search per list entry),
// against which the streaming scorers are checked.
#ifndef QSR_TESTS_TEXT_NORMALIZER_STEPS_FLIPPED_REFERENCE_H_
#define QSR_TESTS_TEXT_NORMALIZER_STEPS_FLIPPED_REFERENCE_H_

#include <array>
#include <string>
#include <string_view>

#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer::reference {

// Adds up evidence that a text is readable. A list entry counts once however often it occurs, and
// also inside longer words; a three-letter common word adds 0.6, a keyword of that length 3.
inline double score(std::string_view text) {
  const ScratchString t = to_lower(text);
  double score = 0.0;
  for (std::string_view w : COMMON_WORDS()) {
    if (t.find(w) != std::string::npos) score += 0.2 * static_cast<double>(w.size());
  }
  for (std::string_view k : SUSPICIOUS_KEYWORDS()) {
    if (t.find(k) != std::string::npos) score += static_cast<double>(k.size());
  }
  const size_t words = split_whitespace(t).size();
  // A single word earns nothing here; two words earn 4.
  if (words > 1) score += 2.0 * static_cast<double>(words);
  size_t vowels = 0;
  size_t letters = 0;
  for (char ch : t) {
    vowels += std::string_view("aeiou").find(ch) != std::string_view::npos;
    letters += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
  }
  const size_t consonants = letters - vowels;
  // Both counts must be non-zero, which also keeps the division defined. "hello" has 3 consonants
  // to 2 vowels, ratio 1.5, and gets the 10 points.
  if (vowels > 0 && consonants > 0) {
    double ratio = static_cast<double>(consonants) / static_cast<double>(vowels);
    if (ratio >= 1.0 && ratio <= 3.0) score += 10.0;
  }
  return score;
}

inline std::u32string flip(std::u32string_view s) {
  std::u32string out;
  for (char32_t c : s) out.push_back(FLIPPED_CHARS().map(c));
  return out;
}

inline std::u32string reversed(std::u32string_view s) {
  return std::u32string(s.rbegin(), s.rend());
}

// Builds five candidate readings and returns the one with the best score; reading 4 is the
// unchanged text.
inline std::string normalize_flipped_text(std::string_view text) {
  // The size is in bytes, so a single three-byte character still goes through the readings.
  if (text.size() <= 2) return std::string(text);
  const std::u32string chars = decode_utf8(text);
  std::array<std::u32string, 5> readings;
  for (std::string_view word : split_whitespace(text)) {
    // Words are rejoined with one space, so this reading loses the original spacing.
    if (!readings[0].empty()) readings[0].push_back(U' ');
    readings[0] += flip(reversed(decode_utf8(word)));
  }
  readings[1] = flip(chars);
  readings[2] = flip(reversed(chars));
  std::u32string segment;
  bool turned = false;
  auto flush = [&] {
    // A segment is reversed and flipped only if it holds at least one key of FLIPPED_CHARS;
    // otherwise it is copied as it stands.
    readings[3] += turned ? flip(reversed(segment)) : segment;
    segment.clear();
  };
  for (char32_t c : chars) {
    if (is_white_space(c) || is_ascii_punctuation(c)) {
      flush();
      readings[3].push_back(FLIPPED_CHARS().map(c));
      turned = false;
    } else {
      turned |= FLIPPED_CHARS().contains(c);
      segment.push_back(c);
    }
  }
  // The last segment has no separator after it and would be lost without this call.
  flush();
  readings[4] = chars;
  size_t best = 0;
  double best_score = -1.0;
  for (size_t i = 0; i < readings.size(); ++i) {
    double s = score(encode_utf8(readings[i]));
    // On a tie the later reading wins, so the unchanged text beats any flipped reading that merely
    // equals it.
    if (s >= best_score) {
      best = i;
      best_score = s;
    }
  }
  return encode_utf8(readings[best]);
}

}  // namespace qsr::text_normalizer::reference

#endif  // QSR_TESTS_TEXT_NORMALIZER_STEPS_FLIPPED_REFERENCE_H_
