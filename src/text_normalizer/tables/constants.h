// The normalizer's built-in tables: three compiled patterns, the suspicious-keyword, common-word
// and multi-character leetspeak lists, and six character maps (flipped, leetspeak, ROT13,
// superscript, subscript, homoglyph). The HTML entity table lives in html_entities.h.
//
// Ownership and sharing: every table is reached through a function named after it. Patterns
// and maps are built on first use under a thread-safe one-time guard and never freed; the
// lists are constant data. All are immutable after construction and may be read from any
// thread without locking.
#ifndef QSR_TEXT_NORMALIZER_TABLES_CONSTANTS_H_
#define QSR_TEXT_NORMALIZER_TABLES_CONSTANTS_H_

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "common/pattern.h"

namespace qsr::text_normalizer {

// --- Patterns (Rust regex syntax; see common/pattern.h) ---

// A padded base64 run: >= 5 groups of four, then "xx==" or "xxx=".
const Pattern& BASE64_REGEX();
// Hex digits after "0x" (group 1, >= 4), after "\x" (group 2, >= 2), or bare (group 3, >= 8).
const Pattern& HEX_REGEX();
// Two or more consecutive %XX escapes.
const Pattern& URL_DECODE_REGEX();

// --- Lists ---

inline constexpr size_t kSuspiciousKeywordCount = 74;
inline constexpr size_t kCommonWordCount = 114;

// 74 lower-case ASCII phrases, in list order.
std::span<const std::string_view> SUSPICIOUS_KEYWORDS();
// 114 common English words, in list order; all lower case except the tenth, "I".
std::span<const std::string_view> COMMON_WORDS();

struct LeetSequence {
  std::string_view sequence;     // 1 to 4 ASCII chars
  std::string_view replacement;  // one lower-case ASCII letter
};
// 23 pairs, applied in list order.
std::span<const LeetSequence> MULTI_CHAR_LEETSPEAK();

// --- Character maps ---

// A character-to-character map, built from (key, value) insertions in order; a key inserted
// again takes the later value. Lookup is a direct index for ASCII keys and a binary search
// over the sorted non-ASCII keys; nothing allocates after construction.
class CharMap {
 public:
  struct Entry {
    char32_t key;
    char32_t value;
  };

  // What find() returns for a character that is not a key (not a scalar value).
  static constexpr char32_t kNotKey = 0xFFFFFFFF;

  explicit CharMap(std::span<const Entry> insertions);

  // The value of key c, or kNotKey.
  char32_t find(char32_t c) const {
    if (c < 0x80) return ascii_[c];
    if (keys_.empty() || c < keys_.front() || c > keys_.back()) return kNotKey;
    return find_non_ascii(c);
  }
  bool contains(char32_t c) const { return find(c) != kNotKey; }
  // c's value when c is a key, else c itself.
  char32_t map(char32_t c) const {
    char32_t v = find(c);
    return v == kNotKey ? c : v;
  }
  // Number of distinct keys.
  size_t size() const { return ascii_key_count_ + keys_.size(); }
  // The non-ASCII keys, ascending, and their values position for position.
  std::span<const char32_t> non_ascii_keys() const { return keys_; }
  std::span<const char32_t> non_ascii_values() const { return values_; }

 private:
  char32_t find_non_ascii(char32_t c) const;

  std::array<char32_t, 128> ascii_;
  size_t ascii_key_count_ = 0;
  std::vector<char32_t> keys_;    // sorted non-ASCII keys
  std::vector<char32_t> values_;  // values_[i] belongs to keys_[i]
};

// Upside-down and mirrored characters to their upright form: 69 keys (27 of them ASCII).
const CharMap& FLIPPED_CHARS();
// Single-character leetspeak to letters: 24 keys, all ten ASCII digits among them.
const CharMap& LEETSPEAK_MAP();
// ROT13 over the ASCII letters: 52 keys.
const CharMap& ROT13_MAP();
// Superscript digits and letters: 35 keys (no q).
const CharMap& SUPERSCRIPT_MAP();
// Subscript digits and letters: 33 keys.
const CharMap& SUBSCRIPT_MAP();
// Look-alikes of ASCII letters, digits and punctuation: 623 keys, all non-ASCII.
const CharMap& HOMOGLYPH_MAP();

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_TABLES_CONSTANTS_H_
