#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string_view>

#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {
namespace {

TEST(ConstantsHomoglyphs, KeyCountAndKeyRange) {
  const CharMap& map = HOMOGLYPH_MAP();
  EXPECT_EQ(map.size(), 623u);
  // map_homoglyphs copies ASCII without a lookup, so plain ASCII text is never changed.
  for (char32_t c = 0; c < 0x80; ++c) EXPECT_FALSE(map.contains(c)) << uint32_t{c};
  size_t keys = 0;
  for (char32_t c = 0x80; c < 0x20000; ++c) {
    char32_t v = map.find(c);
    if (v == CharMap::kNotKey) continue;
    ++keys;
    bool ascii_value = (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') ||
                       v == '-' || v == '\'' || v == ',' || v == '"';
    EXPECT_TRUE(ascii_value) << std::hex << uint32_t{c};
  }
  EXPECT_EQ(keys, 623u);
}

// Mathematical small letters by style: each style is a run of 26 from its small a.
TEST(ConstantsHomoglyphs, MathematicalStyleSets) {
  struct Style {
    const char* name;
    char32_t small_a;
    const char* letters;  // the letters whose style set includes this style
  };
  const char* all = "abcdefghijklmnopqrstuvwxyz";
  const Style styles[] = {
      {"bold", 0x1D41A, all},
      {"italic", 0x1D44E, "abcdefg"},
      {"bold italic", 0x1D482, "abcdefghi"},
      {"script", 0x1D4B6, "jklmnpqrstuvwxyz"},
      {"bold script", 0x1D4EA, all},
      {"fraktur", 0x1D51E, all},
      {"double-struck", 0x1D552, all},
      {"bold fraktur", 0x1D586, all},
      {"sans-serif", 0x1D5BA, all},
      {"sans-serif bold", 0x1D5EE, all},
      {"sans-serif italic", 0x1D622, all},
      {"sans-serif bold italic", 0x1D656, all},
      {"monospace", 0x1D68A, all},
  };
  size_t keys = 0;
  for (const Style& s : styles) {
    for (char32_t i = 0; i < 26; ++i) {
      bool in_set = std::string_view(s.letters).find(static_cast<char>('a' + i)) !=
                    std::string_view::npos;
      EXPECT_EQ(uint32_t{HOMOGLYPH_MAP().find(s.small_a + i)},
                uint32_t{in_set ? 'a' + i : CharMap::kNotKey})
          << s.name << " " << static_cast<char>('a' + i);
      keys += in_set;
    }
  }
  EXPECT_EQ(keys, 7 * 12 + 2 * 11 + 16 * 11 + 10u);
  // Capitals of the block are not keys.
  EXPECT_FALSE(HOMOGLYPH_MAP().contains(0x1D400));
  EXPECT_FALSE(HOMOGLYPH_MAP().contains(0x1D434));
}

TEST(ConstantsHomoglyphs, Lookups) {
  struct Case {
    char32_t key;
    char32_t value;
  };
  constexpr char32_t kNone = CharMap::kNotKey;
  const Case cases[] = {
      {0x0410, 'A'},  // Cyrillic capital A: the later capital wins
      {0x0430, 'a'},  // Cyrillic small a
      {0x0391, 'A'},  // Greek capital alpha
      {0x03A5, 'Y'},
      {0xFF21, 'a'},  // fullwidth capitals keep the lower-case letter
      {0xFF3A, 'z'},
      {0xFF41, kNone},  // fullwidth small letters are no keys
      {0xFF10, '0'},
      {0xFF19, '9'},
      {0x0423, 'y'},
      {0x0417, '3'},
      {0x0418, 'N'},
      {0x2163, 'I'},  // Roman numerals: first letter of the Roman form
      {0x2168, 'I'},
      {0x216F, 'M'},
      {0x2173, 'i'},
      {0x217D, 'c'},
      {0x210E, 'h'},
      {0x2134, 'o'},
      {0x1D456, kNone},  // italic small i
      {0x1D7CE, '0'},   // mathematical digits
      {0x1D7FF, '9'},
      {0x0406, 'i'},  // other capitals of the letter groups stay lower case
      {0x0405, 's'},
      {0x2200, 'a'},
      {0x03B1, 'a'},
      {0x03C9, 'w'},
      {0x03A3, 'S'},
      {0x2014, '-'},
      {0x2019, '\''},
      {0x201C, '"'},
      {0x201A, ','},
      {0x00E9, kNone},
      {0x00F6, 'o'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(uint32_t{HOMOGLYPH_MAP().find(c.key)}, uint32_t{c.value})
        << std::hex << uint32_t{c.key};
  }
}

// The 24 Cyrillic and Greek capitals that the later groups turn from small to capital letters.
TEST(ConstantsHomoglyphs, CapitalsInsertedTwiceHoldTheLaterValue) {
  const char32_t cyrillic[] = {0x0410, 0x0412, 0x0415, 0x041A, 0x041C, 0x041D,
                               0x041E, 0x0420, 0x0421, 0x0422, 0x0425};
  const char* cyrillic_values = "ABEKMHOPCTX";
  const char32_t greek[] = {0x0391, 0x0392, 0x0395, 0x0397, 0x0399, 0x039A, 0x039C,
                            0x039D, 0x039F, 0x03A1, 0x03A4, 0x03A5, 0x03A7};
  const char* greek_values = "ABEHIKMNOPTYX";
  for (size_t i = 0; i < std::size(cyrillic); ++i) {
    EXPECT_EQ(uint32_t{HOMOGLYPH_MAP().find(cyrillic[i])}, uint32_t(cyrillic_values[i]));
  }
  for (size_t i = 0; i < std::size(greek); ++i) {
    EXPECT_EQ(uint32_t{HOMOGLYPH_MAP().find(greek[i])}, uint32_t(greek_values[i]));
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
