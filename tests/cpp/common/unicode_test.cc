// Unicode services: properties, case mapping, NFD, White_Space word splitting and trimming.
#include "common/unicode.h"
#include "scratch_comparisons.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <random>
#include <string>
#include <vector>

#include "common/utf8.h"

namespace qsr {
namespace {

TEST(Unicode, WhiteSpaceIsExactlyTheProperty) {
  const char32_t spaces[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20,   0x85,   0xA0,   0x1680,
                             0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t c : spaces) EXPECT_TRUE(is_white_space(c)) << std::hex << static_cast<uint32_t>(c);
  const char32_t not_spaces[] = {0x08, 0x0E, 0x1F, 0x180E, 0x200B, 0x2060, 0xFEFF, 0x3164};
  for (char32_t c : not_spaces) EXPECT_FALSE(is_white_space(c)) << std::hex << static_cast<uint32_t>(c);
}

TEST(Unicode, Properties) {
  EXPECT_TRUE(is_alphabetic(U'é'));
  EXPECT_TRUE(is_alphabetic(U'Ⓐ'));  // circled letters are Alphabetic (So)
  EXPECT_FALSE(is_alphabetic(U'1'));
  EXPECT_TRUE(is_numeric(U'²'));
  EXPECT_TRUE(is_numeric(U'Ⅻ'));
  EXPECT_TRUE(is_numeric(U'٣'));
  EXPECT_TRUE(is_uppercase(U'Ⓐ'));
  EXPECT_FALSE(is_uppercase(U'a'));
  EXPECT_TRUE(is_combining_mark(0x0301));
  EXPECT_TRUE(is_combining_mark(0x20DD));  // Me
  EXPECT_TRUE(is_combining_mark(0x0903));  // Mc
  EXPECT_FALSE(is_combining_mark(U'a'));
  EXPECT_STREQ(general_category(U'A'), "Lu");
  EXPECT_STREQ(general_category(0x0378), "Cn");
  EXPECT_STREQ(general_category(0xE000), "Co");
  EXPECT_TRUE(is_control(0x7F));
  EXPECT_FALSE(is_control(0xAD));
}

TEST(Unicode, FullLowerCaseMapping) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"ABC xyz", "abc xyz"},
      {"\u0130", "i\u0307"},                           // one char becomes two
      {"\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},  // final sigma
      {"\u03A3\u039F", "\u03C3\u03BF"},
      {"\u039F\u03A3.", "\u03BF\u03C2."},
      {"\u00C9\u1E9E", "\u00E9\u00DF"},
      {"", ""},
      // ASCII words and non-ASCII stretches mixed; sigma context ends at white space.
      {"AB \u039F\u0394\u039F\u03A3\tCD \u03A3\u0391\u03A3 X", "ab \u03BF\u03B4\u03BF\u03C2\tcd \u03C3\u03B1\u03C2 x"},
      {"A\u03A3 \u03A3 A", "a\u03C2 \u03C3 a"},
      {"  \u0130\n\nQ  ", "  i\u0307\n\nq  "},
      {"X\u00A0\u03A3", "x\u00A0\u03C3"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_lower(c.in), c.want) << c.in;
}

// ICU over the whole text, which to_lower splits into ASCII words and non-ASCII stretches.
std::string icu_lower_whole(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::u16string wide(text.size() + 1, u'\0');
  int32_t n = 0;
  u_strFromUTF8(reinterpret_cast<UChar*>(wide.data()), static_cast<int32_t>(wide.size()), &n,
                text.data(), static_cast<int32_t>(text.size()), &status);
  std::u16string lowered(3 * static_cast<size_t>(n) + 1, u'\0');
  int32_t m = u_strToLower(reinterpret_cast<UChar*>(lowered.data()),
                           static_cast<int32_t>(lowered.size()),
                           reinterpret_cast<const UChar*>(wide.data()), n, "", &status);
  std::string out(4 * static_cast<size_t>(m) + 1, '\0');
  int32_t k = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &k,
              reinterpret_cast<const UChar*>(lowered.data()), m, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  out.resize(static_cast<size_t>(k));
  return out;
}

TEST(Unicode, LowerCaseAgreesWithIcuOverTheWholeText) {
  const std::vector<std::string> words = {
      "ABC", "x", "Q1!", "\u03A3", "\u039F\u03A3", "\u03A3\u039F", "A\u03A3", "\u0130",
      "I\u0307", "\u00C9t\u00C9", "\u1E9E", "\u0391.\u03A3", "\u0345\u03A3", "'\u03A3'",
      "\u00A0\u03A3", "\u200B", "\U0001D400", "\u24B6", "K\u212A", "DZ\u01C4"};
  const std::vector<std::string> spaces = {" ", "  ", "\t", "\n", "\r\n", "\u00A0", ""};
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 8);
    for (int i = 0; i < count; ++i) {
      text += words[random() % words.size()];
      text += spaces[random() % spaces.size()];
    }
    EXPECT_EQ(to_lower(text), icu_lower_whole(text)) << text;
  }
}

TEST(Unicode, CanonicalDecomposition) {
  EXPECT_EQ(nfd("\u00E9"), "e\u0301");
  EXPECT_EQ(nfd("\u1E69"), "s\u0323\u0307");
  EXPECT_EQ(nfd("\uFB01"), "\uFB01");  // compatibility only: unchanged
  EXPECT_EQ(nfd("plain"), "plain");
  // The longest decomposition, one unit into four, filling the room to its end; and a large
  // text, whose room is a large block.
  for (size_t copies : {size_t{1}, size_t{300'000}}) {
    std::string text;
    std::string decomposed;
    for (size_t i = 0; i < copies; ++i) {
      text += "\u1F82";
      decomposed += "\u03B1\u0313\u0300\u0345";
    }
    EXPECT_TRUE(std::string_view(nfd(text)) == decomposed) << copies;
  }
}

TEST(Unicode, WordsAndTrim) {
  EXPECT_EQ(split_whitespace("  a\u00A0b\u3000c\u200Bd  "),
            (std::vector<std::string_view>{"a", "b", "c\u200Bd"}));
  EXPECT_TRUE(split_whitespace(" \t\n").empty());
  EXPECT_EQ(count_words("one two\u2029three"), 3u);
  EXPECT_EQ(count_words(""), 0u);
  EXPECT_EQ(trim_white_space("\u0085 x y \u205F"), "x y");
}

TEST(Utf8, ValidationIsStrict) {
  EXPECT_TRUE(is_valid_utf8("a\u00E9\u20AC\U0001F600"));
  const char* bad[] = {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80", "\xFF"};
  for (const char* b : bad) EXPECT_FALSE(is_valid_utf8(b)) << b;
  EXPECT_EQ(decode_utf8("a\u00E9"), U"a\u00E9");
  EXPECT_EQ(encode_utf8(U"\U0001F600x"), "\U0001F600x");
  EXPECT_EQ(char_count("a\u00E9\U0001F600"), 3u);
}

}  // namespace
}  // namespace qsr
