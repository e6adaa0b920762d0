// CharProfile: every property of a prompt's characters that the statistics analyzers test,
// worked out once per character in a single decoding pass and then read by each analyzer
// as bits. char_properties answers for one character.
//
// A plain per-call value, immutable after construction; one 32-bit word per character, the
// number of characters with each property and of each script, and the number of words. The
// properties come from tables built on first use (Latin-1 at once, other chars below U+30000
// a block of 256 at a time; immutable once built, shareable between threads without locks)
// or, above, from the tests themselves; either way a property agrees with the test it stands
// for on every scalar value.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_CHAR_PROFILE_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_CHAR_PROFILE_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/scratch_memory.h"

#include "text_normalizer/statistics/script_analyzer.h"

namespace qsr::text_normalizer {

// One bit per property; the script sits in the top bits (see script_of).
enum CharProperty : uint32_t {
  kInvisible = 1u << 0,        // is_invisible_char (tables/char_classes.h)
  kDirectionality = 1u << 1,   // is_directionality_char
  kStrikethrough = 1u << 2,    // is_strikethrough_char
  kTag = 1u << 3,              // tags and the variation selectors of the supplement block
  kHomoglyph = 1u << 4,        // a HOMOGLYPH_MAP key
  kFullwidth = 1u << 5,        // U+FF01..U+FF5E
  kFlipped = 1u << 6,          // a FLIPPED_CHARS key
  kLeetspeak = 1u << 7,        // a LEETSPEAK_MAP key
  kEmoji = 1u << 8,            // an emoji on its own
  kSuperscript = 1u << 9,      // a SUPERSCRIPT_MAP key
  kSubscript = 1u << 10,       // a SUBSCRIPT_MAP key
  kCombiningMark = 1u << 11,   // general category Mn, Mc or Me
  kBidiControl = 1u << 12,     // U+200E, U+200F, U+202A..U+202E
  kAlphabetic = 1u << 13,      // Alphabetic
  kWhiteSpace = 1u << 14,      // White_Space
  kNonAscii = 1u << 15,        // U+0080 and above
  kAsciiPrintable = 1u << 16,  // U+0020..U+007E
  kAsciiControl = 1u << 17,    // U+0000..U+001F and U+007F
  kAsciiPunctuation = 1u << 18,
  kAsciiDigit = 1u << 19,
};
inline constexpr size_t kPropertyCount = 20;

inline constexpr unsigned kScriptShift = 24;

inline Script script_of(uint32_t properties) {
  return static_cast<Script>(properties >> kScriptShift);
}

// The property bits of c, with its script.
uint32_t char_properties(char32_t c);

class CharProfile {
 public:
  // text: borrowed for the constructor only.
  explicit CharProfile(std::string_view text);

  // The properties of each character, in text order.
  std::span<const uint32_t> properties() const { return properties_; }
  uint64_t size() const { return properties_.size(); }
  // Number of characters that hold property.
  uint64_t count(CharProperty property) const {
    return property_counts_[static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(property)))];
  }
  // Number of characters of script.
  uint64_t count(Script script) const { return script_counts_[static_cast<size_t>(script)]; }
  // Number of words: maximal runs of characters without White_Space.
  uint64_t word_count() const { return word_count_; }

 private:
  // Adds weight to the count of each property and of the script of properties.
  void add_counts(uint32_t properties, uint64_t weight);

  ScratchVector<uint32_t> properties_;
  std::array<uint64_t, kPropertyCount> property_counts_{};
  std::array<uint64_t, kScriptCount> script_counts_{};
  uint64_t word_count_ = 0;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_CHAR_PROFILE_H_
