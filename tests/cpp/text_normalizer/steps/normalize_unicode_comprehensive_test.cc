/*
 * Pins normalize_unicode_comprehensive from three sides: chosen strings, the layout of the
 * replacement table, and the alphabet of the output over a wide sweep of code points. The table
 * holds replacements for code points from 0x80 up, while decancer_keeps answers for ASCII, so the
 * table test checks both halves.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/utf8.h"
#include "text_normalizer/tables/decancer_table.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  const char* what;
  const char* in;
  const char* want;
};

// Expected values are decancer 3.3.3's cure(text, 0x1FFFFFF).
TEST(NormalizeUnicodeComprehensive, Cases) {
  const Case cases[] = {
      {"empty", "", ""},
      {"punctuation deleted, space kept", "hello, world!", "hello world"},
      {"case and digits kept", "Step 1 OK", "Step 1 OK"},
      {"line feed, tab, carriage return deleted", "a\nb\tc\rd", "abcd"},
      {"form feed kept", "a\fb", "a\fb"},
      {"fullwidth", "\uFF21\uFF41\uFF10", "aa0"},
      {"mathematical letters", "\U0001D400\U0001D41A", "aa"},
      {"roman numerals", "\u2160\u2163", "iiv"},
      {"ligatures and symbols", "\uFB01\u2122\u00C6", "fitmae"},
      {"no-break and ideographic space", "a\u00A0b\u3000c", "a b c"},
      {"circled letters and digits", "\u24B6\u2460", "a1"},
      {"turned letters", "\u0250\u0279", "ej"},
      {"longest replacement", "\U0001D159", "nullnotehead"},
      {"sharp s variants", "\u00DF\u1E9E", "bb"},
      // Characters decancer keeps as such are not ASCII and then dropped.
      {"accented and cyrillic deleted", "caf\u00E9 \u0430\u0410", "caf "},
      {"cjk and emoji deleted", "x\u4E00\U0001F600y", "xy"},
      {"combining marks deleted", "e\u0301", "e"},
      {"unassigned and private use deleted", "a\U000E0041\uE000\U0010FFFFb", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalize_unicode_comprehensive(c.in), c.want) << c.what;
}

// The table: sorted, within its pages, every replacement non-empty ASCII, nothing for ASCII.
TEST(NormalizeUnicodeComprehensive, TableLayout) {
  // Fatal on purpose: the loop below walks this many entries, so a table of another size stops the
  // test here.
  ASSERT_EQ(kDecancerEntryCount, 8024u);
  EXPECT_EQ(kDecancerPageStart[0], 0u);
  // The page index has one closing element, so page p owns the entries from start[p] up to but not
  // including start[p + 1], the last page included.
  EXPECT_EQ(kDecancerPageStart[kDecancerPageCount], kDecancerEntryCount);
  for (size_t i = 0; i < kDecancerEntryCount; ++i) {
    const DecancerEntry& e = kDecancerEntries[i];
    // Strictly less, so a duplicate code point fails as well as a wrong order.
    if (i > 0) ASSERT_LT(kDecancerEntries[i - 1].code_point, e.code_point);
    ASSERT_GE(e.code_point, 0x80u);
    // A page covers 256 code points: U+2160 lies in page 0x21 and U+1D159 in page 0x1D1. The bound
    // is asserted before the page is used as an index.
    size_t page = e.code_point >> 8;
    ASSERT_LT(page, kDecancerPageCount);
    ASSERT_GE(i, kDecancerPageStart[page]);
    ASSERT_LT(i, kDecancerPageStart[page + 1]);
    std::string_view text = decancer_replacement(e.code_point);
    // Goes through the lookup rather than the raw entry, so a lookup that misses an existing entry
    // fails here.
    ASSERT_EQ(text.size(), e.length);
    ASSERT_FALSE(text.empty());
    // Without the cast, a byte such as 0xC3 would be negative where char is signed and would pass.
    for (char ch : text) ASSERT_LT(static_cast<unsigned char>(ch), 0x80);
  }
  // 26 capitals, 26 small letters, 10 digits, the space and the form feed make the 64 expected
  // below.
  size_t kept = 0;
  for (char32_t c = 0; c < 0x80; ++c) {
    EXPECT_TRUE(decancer_replacement(c).empty());
    kept += decancer_keeps(c);
  }
  EXPECT_EQ(kept, 64u);
}

// Whatever the input, the output is ASCII letters, digits, spaces and form feeds only.
TEST(NormalizeUnicodeComprehensive, OutputAlphabet) {
  std::string all;
  for (char32_t c = 1; c < 0x30000; ++c) {
    // Surrogates are not characters and have no valid UTF-8 form.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    append_utf8(all, c);
  }
  for (char ch : normalize_unicode_comprehensive(all)) {
    ASSERT_TRUE(decancer_keeps(static_cast<unsigned char>(ch))) << static_cast<int>(ch);
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
