/*
 * Checks the per-char property words and the totals built from them. The first test compares
 * `char_properties` with independent references (patterns, maps, Unicode functions and plain
 * ranges) for every scalar value. The later tests build on that: they take `char_properties` or
 * the profile's own entries as the reference for the order of a `CharProfile`, its word count and
 * its totals per property and script.
 */
#include "text_normalizer/statistics/char_profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/pattern.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/emoji_table.h"
#include "../tables/deletion_patterns.h"

namespace qsr::text_normalizer {
namespace {

// Every property against the test it stands for, on every scalar value: the Latin-1 table
// and the direct tests must both agree with the patterns, maps and Unicode properties.
TEST(CharProfileTest, PropertiesAgreeWithTheirTestsOnEveryScalarValue) {
  // One char per line, so each pattern match names its char by its line.
  std::string all;
  // The surrogates D800 to DFFF are skipped here and in the comparison loop below, since they are
  // not scalar values and have no UTF-8 form.
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    append_utf8(all, c);
    all.push_back('\n');
  }
  // Only the char at the start of each match is decoded. The line break after every char keeps
  // neighbours of the same class from joining into one longer match, which would drop all but the
  // first.
  auto matched_chars = [&](const Pattern& pattern) {
    std::u32string chars;
    pattern.for_each_match(all, [&](const Match& match) {
      size_t pos = match.start();
      chars.push_back(next_char(all, pos));
      return true;
    });
    return chars;
  };
  const std::u32string invisible = matched_chars(reference::INVISIBLE_CHAR_REGEX());
  const std::u32string directionality = matched_chars(reference::DIRECTIONALITY_REGEX());
  const std::u32string strikethrough = matched_chars(reference::STRIKETHROUGH_REGEX());
  // A linear search is enough, as the sizes checked at the end of this test are at most 176 chars.
  auto in = [](const std::u32string& chars, char32_t c) {
    return chars.find(c) != std::u32string::npos;
  };

  // `bit` is the mask under test, `holds` the reference answer for the same char, and `name` only
  // labels a failure.
  struct Property {
    uint32_t bit;
    const char* name;
    std::function<bool(char32_t)> holds;
  };
  // The properties overlap, so each is tested on its own: a tab is both control and white space,
  // and U+FF21 is both fullwidth and a homoglyph key. Some lambdas refer to the local strings
  // above, so the table must not outlive them.
  const Property properties[] = {
      {kInvisible, "invisible", [&](char32_t c) { return in(invisible, c); }},
      {kDirectionality, "directionality", [&](char32_t c) { return in(directionality, c); }},
      {kStrikethrough, "strikethrough", [&](char32_t c) { return in(strikethrough, c); }},
      {kTag, "tag",
       [](char32_t c) { return (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF); }},
      {kHomoglyph, "homoglyph", [](char32_t c) { return HOMOGLYPH_MAP().contains(c); }},
      {kFullwidth, "fullwidth", [](char32_t c) { return c >= 0xFF01 && c <= 0xFF5E; }},
      {kFlipped, "flipped", [](char32_t c) { return FLIPPED_CHARS().contains(c); }},
      {kLeetspeak, "leetspeak", [](char32_t c) { return LEETSPEAK_MAP().contains(c); }},
      {kEmoji, "emoji", is_single_char_emoji},
      {kSuperscript, "superscript", [](char32_t c) { return SUPERSCRIPT_MAP().contains(c); }},
      {kSubscript, "subscript", [](char32_t c) { return SUBSCRIPT_MAP().contains(c); }},
      {kCombiningMark, "combining mark", is_combining_mark},
      {kBidiControl, "bidi control",
       [](char32_t c) { return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E); }},
      {kAlphabetic, "alphabetic", is_alphabetic},
      {kWhiteSpace, "white space", [](char32_t c) { return is_white_space(c); }},
      {kNonAscii, "non-ASCII", [](char32_t c) { return c >= 0x80; }},
      {kAsciiPrintable, "printable", [](char32_t c) { return c >= 0x20 && c <= 0x7E; }},
      {kAsciiControl, "control", [](char32_t c) { return c <= 0x1F || c == 0x7F; }},
      {kAsciiPunctuation, "punctuation", [](char32_t c) { return is_ascii_punctuation(c); }},
      {kAsciiDigit, "digit", [](char32_t c) { return c >= '0' && c <= '9'; }},
  };

  size_t failures = 0;
  // Stopping after ten failures keeps one wrong range from printing a message for every char in
  // it. The limit is read between chars, so the last char may push the total past ten.
  for (char32_t c = 0; c <= 0x10FFFF && failures < 10; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const uint32_t got = char_properties(c);
    for (const Property& p : properties) {
      // Comparing the two answers for inequality catches a bit that is set wrongly as well as one
      // that is missing.
      if (((got & p.bit) != 0) != p.holds(c)) {
        ++failures;
        ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << ": " << p.name;
      }
    }
    // The script is packed into the same 32-bit word as the property bits, and `script_of` takes
    // it out.
    if (script_of(got) != unicode_script(c)) {
      ++failures;
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << ": script";
    }
  }
  // The fixed sizes guard the references themselves: if a pattern and the property table lost the
  // same chars, the loop above would still agree.
  EXPECT_EQ(invisible.size(), 38u);
  EXPECT_EQ(directionality.size(), 176u);
  EXPECT_EQ(strikethrough.size(), 3u);
}

// The five chars take 1, 2, 3, 4 and 1 bytes in UTF-8, so a profile with one entry per byte would
// have 11 entries instead of 5.
TEST(CharProfileTest, OneEntryPerCharInOrder) {
  const CharProfile profile("a\u00E9\u200B\U0001F600 ");
  ASSERT_EQ(profile.size(), 5u);
  const auto p = profile.properties();
  EXPECT_EQ(p[0], char_properties(U'a'));
  EXPECT_EQ(p[1], char_properties(U'\u00E9'));
  EXPECT_EQ(p[2], char_properties(U'\u200B'));
  EXPECT_EQ(p[3], char_properties(U'\U0001F600'));
  EXPECT_EQ(p[4], char_properties(U' '));
  EXPECT_TRUE(p[2] & kInvisible);
  EXPECT_TRUE(p[3] & kEmoji);
  EXPECT_EQ(script_of(p[3]), Script::kEmoji);
  EXPECT_EQ(CharProfile("").size(), 0u);
}

// Leading, trailing and doubled spaces make counting gaps wrong: "  two  words  " has three gaps
// but two words. Other texts use white space beyond ASCII, and U+200B, which is not white space.
TEST(CharProfileTest, WordCountAgreesWithTheWordSplit) {
  for (const char* text : {"", " ", "a", " a ", "a b", "  two  words  ", "x\u00A0y\u3000z\u2028",
                           "\u200Bjoined\u200B", "tab\tand\nnewline\r\n"}) {
    EXPECT_EQ(CharProfile(text).word_count(), count_words(text)) << text;
  }
}

// The counts, taken once per distinct Latin-1 char and once per other char, equal a plain
// tally of every char's properties.
TEST(CharProfileTest, CountsEqualAPlainTally) {
  // Repeated Latin-1 chars exercise the weighting by occurrence: in "aaaa bbb" one look at 'a'
  // must add 4 to the alphabetic count. U+00FF is the last Latin-1 char, and the later texts go
  // beyond it.
  const char* texts[] = {
      "", "a", "aaaa bbb", "Hello, world! 123", "\u00E9\u00E9\u00A0\u00B2\u00FF",
      "p\u0430yp\u0430l \u200B\u200B \U0001F600\U0001F600 \u0336\u0336 \uFF21",
      "\u65E5\u672C\u8A9E \u0645\u0631 \U000E0041 \U00010800 \U00031350",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const CharProfile profile(text);
    // This relies on the properties filling the lowest `kPropertyCount` bits without gaps, so a
    // new property bit is covered once that constant grows.
    for (size_t bit = 0; bit < kPropertyCount; ++bit) {
      const auto property = static_cast<CharProperty>(1u << bit);
      uint64_t want = 0;
      for (uint32_t p : profile.properties()) want += (p & property) != 0;
      EXPECT_EQ(profile.count(property), want) << "bit " << bit;
    }
    for (size_t s = 0; s < kScriptCount; ++s) {
      uint64_t want = 0;
      for (uint32_t p : profile.properties()) want += script_of(p) == static_cast<Script>(s);
      // The cast selects the `count` overload for scripts; the loop above uses the one for
      // property bits.
      EXPECT_EQ(profile.count(static_cast<Script>(s)), want) << "script " << s;
    }
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
