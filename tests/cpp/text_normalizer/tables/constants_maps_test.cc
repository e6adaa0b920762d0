/*
 * Checks the character maps through find, map and contains: how many keys each has, what chosen
 * keys give, and which properties hold over whole code point ranges. The parts support each other:
 * a scan that counts keys must arrive at the size pinned in KeyCounts. The scans also hold the
 * maps to what their users depend on, such as ASCII values.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {
namespace {

TEST(ConstantsMaps, KeyCounts) {
  EXPECT_EQ(FLIPPED_CHARS().size(), 69u);
  EXPECT_EQ(LEETSPEAK_MAP().size(), 24u);
  EXPECT_EQ(ROT13_MAP().size(), 52u);
  EXPECT_EQ(SUPERSCRIPT_MAP().size(), 35u);
  EXPECT_EQ(SUBSCRIPT_MAP().size(), 33u);
  // normalize_super_subscripts copies ASCII bytes without a lookup in these two maps.
  for (char32_t c = 0; c < 0x80; ++c) {
    EXPECT_FALSE(SUPERSCRIPT_MAP().contains(c) || SUBSCRIPT_MAP().contains(c)) << uint32_t{c};
  }
}

// One expected lookup. The map is given as a function pointer, so a row names the accessor and the
// map is fetched when the row is checked.
struct Lookup {
  const CharMap& (*map)();
  char32_t key;
  char32_t value;  // CharMap::kNotKey: not a key
};

TEST(ConstantsMaps, Lookups) {
  constexpr char32_t kNone = CharMap::kNotKey;
  const Lookup cases[] = {
      // Keys inserted twice keep the later value.
      {FLIPPED_CHARS, 0x0250, 'e'},
      {FLIPPED_CHARS, 0x029E, 'K'},
      {FLIPPED_CHARS, 0x0279, 'R'},
      {FLIPPED_CHARS, 0x0285, 'j'},
      {FLIPPED_CHARS, 0x025F, 'f'},
      // ASCII keys and the bracket pairs.
      {FLIPPED_CHARS, 'q', 'b'},
      {FLIPPED_CHARS, 'p', 'd'},
      {FLIPPED_CHARS, 'u', 'n'},
      {FLIPPED_CHARS, 'W', 'M'},
      {FLIPPED_CHARS, 'M', 'W'},
      {FLIPPED_CHARS, 'H', 'H'},
      {FLIPPED_CHARS, '(', ')'},
      {FLIPPED_CHARS, ']', '['},
      {FLIPPED_CHARS, '{', '}'},
      {FLIPPED_CHARS, 'a', kNone},
      {FLIPPED_CHARS, 'A', kNone},
      {FLIPPED_CHARS, '.', kNone},
      {FLIPPED_CHARS, 0x201E, '"'},
      {FLIPPED_CHARS, 0x2144, 'Y'},
      {FLIPPED_CHARS, 0x00BF, '?'},
      {LEETSPEAK_MAP, '@', 'a'},
      {LEETSPEAK_MAP, '0', 'o'},
      {LEETSPEAK_MAP, '|', 'i'},
      {LEETSPEAK_MAP, 0x20AC, 'e'},
      {LEETSPEAK_MAP, 'a', kNone},
      {ROT13_MAP, 'a', 'n'},
      {ROT13_MAP, 'N', 'A'},
      {ROT13_MAP, 'z', 'm'},
      {ROT13_MAP, '5', kNone},
      {ROT13_MAP, 0x00E9, kNone},
      {SUPERSCRIPT_MAP, 0x00B2, '2'},
      {SUPERSCRIPT_MAP, 0x1D43, 'a'},
      {SUPERSCRIPT_MAP, 0x1DBB, 'z'},
      {SUBSCRIPT_MAP, 0x2082, '2'},
      {SUBSCRIPT_MAP, 0x2094, 'e'},
      {SUBSCRIPT_MAP, 0x1D68, 'r'},
      {SUBSCRIPT_MAP, 0x2C7C, 'j'},
  };
  for (const Lookup& c : cases) {
    EXPECT_EQ(uint32_t{c.map().find(c.key)}, uint32_t{c.value})
        << std::hex << "U+" << uint32_t{c.key};
    // For a char that is no key, map returns the char itself: 'a' in FLIPPED_CHARS gives kNotKey
    // from find but 'a' from map.
    EXPECT_EQ(uint32_t{c.map().map(c.key)}, uint32_t{c.value == kNone ? c.key : c.value});
  }
}

TEST(ConstantsMaps, AsciiKeysOfFlippedChars) {
  const std::string_view keys = "bdlnopqsuxzHIMNOQSWXZ()[]{}";
  for (char32_t c = 0; c < 0x80; ++c) {
    // Checks both directions: a listed char must be a key, and an unlisted one, NUL included, must
    // not. The cast is exact because c stays below 0x80.
    EXPECT_EQ(FLIPPED_CHARS().contains(c), keys.find(static_cast<char>(c)) != keys.npos)
        << static_cast<char>(c);
  }
}

// Expects every value of the map to be ASCII; returns the number of keys.
size_t keys_with_ascii_values(const CharMap& map) {
  size_t keys = 0;
  // Keys at 0x20000 or above are not visited; the callers compare the returned count with the full
  // key count, which would then come out short.
  for (char32_t c = 0; c < 0x20000; ++c) {
    char32_t v = map.find(c);
    if (v == CharMap::kNotKey) continue;
    ++keys;
    EXPECT_LT(uint32_t{v}, 0x80u) << std::hex << uint32_t{c};
  }
  return keys;
}

// normalize_flipped_text relies on this to size its output.
TEST(ConstantsMaps, FlippedValuesAreAscii) {
  EXPECT_EQ(keys_with_ascii_values(FLIPPED_CHARS()), 69u);
}

// replace_leetspeak relies on this to map in place.
TEST(ConstantsMaps, LeetspeakValuesAreAscii) {
  EXPECT_EQ(keys_with_ascii_values(LEETSPEAK_MAP()), 24u);
}

TEST(ConstantsMaps, Rot13IsAnInvolutionOnAsciiLetters) {
  for (char32_t c = 0; c < 0x80; ++c) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    EXPECT_EQ(ROT13_MAP().contains(c), letter);
    if (letter) {
      // Rules out a map that leaves letters alone, which would pass the involution check below.
      // For 'a' the two steps are 'n' and back to 'a'.
      EXPECT_NE(uint32_t{ROT13_MAP().map(c)}, uint32_t{c});
      EXPECT_EQ(uint32_t{ROT13_MAP().map(ROT13_MAP().map(c))}, uint32_t{c});
    }
  }
}

TEST(ConstantsMaps, MissingSuperAndSubscriptLetters) {
  // Starts at 0x80 because KeyCounts shows that neither map has an ASCII key.
  for (char32_t c = 0x80; c < 0x20000; ++c) EXPECT_NE(uint32_t{SUPERSCRIPT_MAP().find(c)}, 'q');
  for (char32_t value : {U'c', U'd', U'q', U'w', U'y', U'z'}) {
    for (char32_t c = 0x80; c < 0x20000; ++c) {
      EXPECT_NE(uint32_t{SUBSCRIPT_MAP().find(c)}, uint32_t{value});
    }
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
