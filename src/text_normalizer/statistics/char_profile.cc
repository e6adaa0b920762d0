// Works out the properties of characters: the three single-character pattern classes
// (tables/char_classes.h), the character maps, the emoji list, the ICU properties and the
// script ranges. Prompts are mostly Latin-1, whose answers come from a table; the chars of the
// first three planes are worked out a block of 256 at a time on first use and kept, since a
// prompt in another script repeats its blocks; the rarely used planes above are worked out
// per char.
//
// Tested by tests/cpp/text_normalizer/statistics/char_profile_test.cc.
#include "text_normalizer/statistics/char_profile.h"

#include <array>

#include "common/lazy_blocks.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/tables/char_classes.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/emoji_table.h"

namespace qsr::text_normalizer {
namespace {

uint32_t compute_properties(char32_t c) {
  auto bit = [](bool holds, uint32_t property) { return holds ? property : 0u; };
  return bit(is_invisible_char(c), kInvisible) |
         bit(is_directionality_char(c), kDirectionality) |
         bit(is_strikethrough_char(c), kStrikethrough) |
         bit((c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF), kTag) |
         bit(HOMOGLYPH_MAP().contains(c), kHomoglyph) |
         bit(c >= 0xFF01 && c <= 0xFF5E, kFullwidth) |
         bit(FLIPPED_CHARS().contains(c), kFlipped) |
         bit(LEETSPEAK_MAP().contains(c), kLeetspeak) |
         bit(is_single_char_emoji(c), kEmoji) |
         bit(SUPERSCRIPT_MAP().contains(c), kSuperscript) |
         bit(SUBSCRIPT_MAP().contains(c), kSubscript) |
         bit(is_combining_mark(c), kCombiningMark) |
         bit(c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E), kBidiControl) |
         bit(is_alphabetic(c), kAlphabetic) | bit(is_white_space(c), kWhiteSpace) |
         bit(c >= 0x80, kNonAscii) | bit(c >= 0x20 && c <= 0x7E, kAsciiPrintable) |
         bit(c <= 0x1F || c == 0x7F, kAsciiControl) |
         bit(is_ascii_punctuation(c), kAsciiPunctuation) | bit(c >= '0' && c <= '9', kAsciiDigit) |
         static_cast<uint32_t>(unicode_script(c)) << kScriptShift;
}

const std::array<uint32_t, 256>& latin1_properties() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (char32_t c = 0; c < t.size(); ++c) t[c] = compute_properties(c);
    return t;
  }();
  return table;
}

// Below U+30000: at most 768 blocks of 1 KiB.
constexpr char32_t kBlockedChars = 0x30000;
using PropertyBlock = std::array<uint32_t, 256>;
LazyBlocks<PropertyBlock, kBlockedChars> g_blocks;

uint32_t non_latin1_properties(char32_t c) {
  if (c >= kBlockedChars) return compute_properties(c);
  return g_blocks.block_of(c, [](char32_t first) {
    auto* block = new PropertyBlock;
    for (char32_t i = 0; i < block->size(); ++i) (*block)[i] = compute_properties(first + i);
    return block;
  })[c & 0xFF];
}

}  // namespace

uint32_t char_properties(char32_t c) {
  return c < 256 ? latin1_properties()[c] : non_latin1_properties(c);
}

CharProfile::CharProfile(std::string_view text) {
  const std::array<uint32_t, 256>& latin1 = latin1_properties();
  // Latin-1 chars are tallied per char and their properties counted once per distinct char.
  std::array<uint64_t, 256> latin1_tally{};
  properties_.reserve(char_count(text));
  uint32_t after_space = 1;  // a word starts at a non-space char after a space or the start
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = next_char(text, pos);
    uint32_t p;
    if (c < 256) {
      ++latin1_tally[c];
      p = latin1[c];
    } else {
      p = non_latin1_properties(c);
      add_counts(p, 1);
    }
    properties_.push_back(p);
    const uint32_t space = (p & kWhiteSpace) != 0;
    word_count_ += after_space & (space ^ 1);
    after_space = space;
  }
  for (size_t c = 0; c < latin1_tally.size(); ++c) {
    if (latin1_tally[c] > 0) add_counts(latin1[c], latin1_tally[c]);
  }
}

void CharProfile::add_counts(uint32_t properties, uint64_t weight) {
  script_counts_[static_cast<size_t>(script_of(properties))] += weight;
  for (uint32_t bits = properties & ((1u << kPropertyCount) - 1); bits != 0; bits &= bits - 1) {
    property_counts_[static_cast<size_t>(std::countr_zero(bits))] += weight;
  }
}

}  // namespace qsr::text_normalizer
