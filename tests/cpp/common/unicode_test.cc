// Unicode services: properties, case mapping, NFD, White_Space word splitting and trimming.
#include "common/unicode.h"
#include "scratch_comparisons.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/ustring.h>

#include <random>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/unicode_limits.h"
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

// Lower-casing in pieces: a stretch longer than a piece is cut only where the result stays
// that of the whole text. These tests set the piece small; production pieces are 1 MiB.
using unicode_limits::CaseMappingPieces;
using unicode_limits::lower_case_piece_end;

// Every place a piece of text ends, for these pieces.
std::vector<size_t> piece_ends(std::string_view text, const CaseMappingPieces& pieces) {
  std::vector<size_t> ends;
  for (size_t start = 0; start < text.size(); start = ends.back()) {
    ends.push_back(lower_case_piece_end(text, start, pieces));
  }
  return ends;
}

TEST(Unicode, LowerCaseMappingAtMostDoublesTheUnits) {
  // kCaseMappingPieces.max_units is half of ICU's limit because of this.
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    UChar src[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(src, length, c);
    UChar dst[16];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = u_strToLower(dst, 16, src, length, "", &status);
    ASSERT_TRUE(U_SUCCESS(status)) << c;
    ASSERT_LE(n, 2 * length) << std::hex << c;
  }
  EXPECT_EQ(unicode_limits::kCaseMappingPieces.max_units, size_t{INT32_MAX} / 2);
}

TEST(Unicode, LowerCasePiecesEndWhereACutIsExact) {
  // Greek capitals are two bytes each; the apostrophe one.
  struct Case {
    const char* text;
    size_t piece_bytes;
    size_t end;  // of the first piece
  } cases[] = {
      {"\u0391\u0392\u0393\u0394", 4, 4},                  // A B | G D
      {"\u0391\u0392\u0393\u0394", 5, 4},                  // back to a char boundary
      {"\u0391\u03A3\u0393\u0394", 4, 6},                  // none before: sigma at both
      {"\u0391\u0392\u03A3\u0394\u0395", 6, 2},             // not beside the sigma
      {"\u0391\u0392\u03A3\u0394\u0395", 4, 2},
      {"\u0391\u0392\u0393\u0307\u0394\u0395", 8, 4},       // combining dot above
      {"\u0391\u0392\u0393\u0307\u0394\u0395", 6, 4},
      {"\u0391\u0392\u0393\u00AD\u0394\u0395", 8, 4},       // soft hyphen
      {"\u0391\u0392'\u0393\u0394", 5, 2},                  // apostrophe
      {"\u0391\u0392'\u0393\u0394", 4, 2},
      {"\u0391\u0130\u0130\u0392", 4, 4},                   // dotted I lowers to two chars
      {"\u0391\u0130\u0130\u0392", 6, 6},
      {"\u0391\U0001D400\U0001D400", 3, 2},                 // four-byte chars
      {"\u0391\U0001D400\U0001D400", 5, 2},
      {"\u0391\U0001D400\U0001D400", 6, 6},
      {"\u0391\u0392", 1, 2},                               // shorter than a char
      {"\u0391\u0392", 4, 4},                               // the whole rest
      {"\u0391\u0307\u0307\u0307\u0392\u0393", 2, 10},      // forward past the reach
      {"\u03A3\u03A3\u03A3\u0391\u0392", 4, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lower_case_piece_end(c.text, 0, {c.piece_bytes, 64}), c.end)
        << c.text << " " << c.piece_bytes;
  }
  // From a later start.
  EXPECT_EQ(lower_case_piece_end("\u0391\u0392\u0393\u0394\u03A3\u0395\u0396", 2, {6, 64}), 6u);
}

constexpr char kWithNul[] =
    "\u00C9T\u00C9\u00A0\u03A3\u039F\u03A3\u3000\u5B57\U0001D400\u03A3\0\u03A3 "
    "AB \u0130\u0130 \u039F\u03A3. K\u212A\U00010400\u03A3";

// A char boundary with a char on each side, neither case-ignorable nor capital sigma.
bool is_exact_cut(std::string_view text, size_t pos) {
  if (pos == 0 || pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) {
    return false;
  }
  size_t before = pos - 1;
  while ((static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
  for (char32_t c : {next_char(text, before), next_char(text, pos)}) {
    if (c == 0x03A3 || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASE_IGNORABLE)) {
      return false;
    }
  }
  return true;
}

TEST(Unicode, LowerCaseInPiecesEqualsTheWholeTextAtEveryCut) {
  const std::string texts[] = {
      // Capital sigma final and not, beside and across every kind of char that blocks a cut.
      "\u039F\u0394\u039F\u03A3\u03A3\u0391\u03A3'\u03A3\u0307\u0391\u00AD\u03A3",
      "\u0391\u03A3\u0307\u0307\u0391\u03A3\u00AD\u00AD.\u03A3'\u0391\u0130\u0130\u03A3",
      "\u03A3\u0345\u03A3\u0345\u0391\u02B0\u03A3\u02B0\u0130\u0307\u0130\u03A3'",
      // Words, non-ASCII white space, digits, CJK, four-byte letters, an embedded NUL.
      std::string(kWithNul, sizeof kWithNul - 1),
      // A run where no cut is exact and one where every one is.
      "\u0391'\u0391'\u0391'\u0391'\u0391'\u0391'\u0391'\u03A3",
      "\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399\u039A\u039B\u039C\u03A3",
  };
  ASSERT_NE(texts[3].find('\0'), std::string::npos);
  for (const std::string& text : texts) {
    const std::string whole = icu_lower_whole(text);
    ASSERT_EQ(to_lower(text), whole) << text;
    for (size_t piece_bytes = 1; piece_bytes <= text.size(); ++piece_bytes) {
      const CaseMappingPieces pieces = {piece_bytes, 4 * text.size()};
      EXPECT_EQ(unicode_limits::to_lower(text, pieces), whole) << text << " " << piece_bytes;
      // Each piece ends at the last exact cut within piece_bytes, or at the first one after.
      size_t start = 0;
      for (size_t end : piece_ends(text, pieces)) {
        if (end == text.size() && end - start <= piece_bytes) break;
        if (end < text.size()) {
          ASSERT_TRUE(is_exact_cut(text, end)) << text << " " << piece_bytes << " " << end;
        }
        const size_t first = end - start <= piece_bytes ? end : start;
        for (size_t p = first + 1; p < text.size() && p <= start + piece_bytes; ++p) {
          EXPECT_FALSE(is_exact_cut(text, p)) << text << " " << piece_bytes << " " << p;
        }
        for (size_t p = start + piece_bytes + 1; p < end; ++p) {
          EXPECT_FALSE(is_exact_cut(text, p)) << text << " " << piece_bytes << " " << p;
        }
        start = end;
      }
    }
  }
}

TEST(Unicode, LowerCaseInSmallPiecesAgreesWithIcuOverTheWholeText) {
  const std::vector<std::string> words = {
      "ABC", "\u03A3", "\u039F\u03A3", "\u03A3\u039F", "A\u03A3", "\u0130", "I\u0307", "\u00C9t",
      "\u0391.\u03A3", "\u0345\u03A3", "'\u03A3'", "\u00AD", "\u0307", "'", "\U0001D400",
      "\u00A0", "\u5B57"};
  std::mt19937 random(27);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) text += words[random() % words.size()];
    const CaseMappingPieces pieces = {1 + random() % 12, 4 * text.size()};
    EXPECT_EQ(unicode_limits::to_lower(text, pieces), icu_lower_whole(text))
        << text << " " << pieces.piece_bytes;
  }
}

TEST(Unicode, LowerCaseRefusesARunWithNoCutWithinReach) {
  struct Run {
    std::string text;
    // UTF-16 units of the piece that holds it: the run and the Δ after it, which no cut
    // parts from it, and the space before it too where a capital sigma opens it.
    size_t piece_units;
  };
  const Run runs[] = {
      {"\u0391" + std::string(20, '\''), 22},  // case-ignorable
      {[] {
         std::string s = "\u0391";
         for (int i = 0; i < 20; ++i) s += "\u0307";
         return s;
       }(),
       22},
      {[] {
         std::string s;
         for (int i = 0; i < 20; ++i) s += "\u03A3";
         return s;
       }(),
       22},
      {[] {
         std::string s;
         for (int i = 0; i < 10; ++i) s += "\u0391'";
         return s;
       }(),
       21},
  };
  for (const Run& run : runs) {
    const std::string text = "\u0392\u0393 " + run.text + "\u0394\u0395 \u0396";
    const size_t limit = run.piece_units - 1;
    try {
      unicode_limits::to_lower(text, {4, limit});
      ADD_FAILURE() << run.text;
    } catch (const TextTooLong& e) {
      const std::string n = std::to_string(limit);
      EXPECT_EQ(std::string(e.what()),
                "text too long: a run of more than " + n + " UTF-16 code units with no place "
                "to cut it for lower-casing (two neighbouring chars, neither case-ignorable nor "
                "capital sigma) exceeds the limit of " + n);
    }
    // A piece of exactly the limit is taken.
    EXPECT_EQ(unicode_limits::to_lower(text, {4, run.piece_units}), icu_lower_whole(text))
        << run.text;
  }
  // The same length with places to cut.
  std::string cuttable;
  for (int i = 0; i < 40; ++i) cuttable += "\u0391";
  EXPECT_EQ(unicode_limits::to_lower(cuttable, {4, 16}), icu_lower_whole(cuttable));
}

TEST(Unicode, CanonicalDecompositionRefusesTextsBeyondTheLimit) {
  std::string accents;
  for (int i = 0; i < 11; ++i) accents += "\u00E9";
  EXPECT_THROW(unicode_limits::nfd(accents, 10), TextTooLong);
  EXPECT_EQ(unicode_limits::nfd(accents.substr(0, 20), 20), nfd(accents.substr(0, 20)));
  // Four-byte chars are two units each.
  std::string bold;
  for (int i = 0; i < 5; ++i) bold += "\U0001D400";
  // The refusal's message, or "" when none is thrown.
  auto refusal = [](std::string_view text, size_t max_units) -> std::string {
    try {
      unicode_limits::nfd(text, max_units);
    } catch (const TextTooLong& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(unicode_limits::nfd(bold, 10), bold);
  EXPECT_EQ(refusal(bold, 9),
            "text too long: 10 UTF-16 code units exceed the limit of 9 of canonical "
            "decomposition (NFD)");
  // The decomposition too: three units into twelve.
  const std::string text = "\u1F82\u1F82\u1F82";
  const std::string decomposed =
      "\u03B1\u0313\u0300\u0345\u03B1\u0313\u0300\u0345\u03B1\u0313\u0300\u0345";
  EXPECT_EQ(unicode_limits::nfd(text, 12), decomposed);
  EXPECT_EQ(refusal(text, 11),
            "text too long: its canonical decomposition (NFD) exceeds the limit of 11 "
            "UTF-16 code units");
  // ASCII needs no ICU.
  EXPECT_EQ(unicode_limits::nfd("plain text", 3), "plain text");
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
