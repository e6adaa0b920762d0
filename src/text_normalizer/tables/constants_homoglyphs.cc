// HOMOGLYPH_MAP: 663 insertions in a fixed order, 623 keys. The letter groups interleave listed
// look-alikes with the mathematical small letters of a per-letter style set, generated here from
// the styles' first code points; the rest are listed pairs. A repeated key keeps its later value,
// which turns 24 Cyrillic and Greek capitals from lower-case letters into capitals.
//
// Tested by tests/cpp/text_normalizer/tables/constants_homoglyphs_test.cc.
#include "text_normalizer/tables/constants.h"

#include "common/no_destructor.h"

namespace qsr::text_normalizer {
namespace {

using Entry = CharMap::Entry;

// First code point (small a) of each style of mathematical small letters.
enum MathStyle : char32_t {
  kBold = 0x1D41A,
  kItalic = 0x1D44E,
  kBoldItalic = 0x1D482,
  kScript = 0x1D4B6,
  kBoldScript = 0x1D4EA,
  kFraktur = 0x1D51E,
  kDoubleStruck = 0x1D552,
  kBoldFraktur = 0x1D586,
  kSansSerif = 0x1D5BA,
  kSansSerifBold = 0x1D5EE,
  kSansSerifItalic = 0x1D622,
  kSansSerifBoldItalic = 0x1D656,
  kMonospace = 0x1D68A,
};

// Style sets, styles in insertion order. Letters whose set leaves a style out may have that
// style's look-alike among their listed keys (the italic h is U+210E, the script o U+2134).
constexpr MathStyle kStyleSet1[] = {kBold,          kItalic,          kBoldItalic,
                                    kBoldScript,    kFraktur,         kDoubleStruck,
                                    kBoldFraktur,   kSansSerif,       kSansSerifBold,
                                    kSansSerifItalic, kSansSerifBoldItalic, kMonospace};
constexpr MathStyle kStyleSet2[] = {kBold,          kBoldItalic,      kBoldScript,
                                    kFraktur,       kDoubleStruck,    kBoldFraktur,
                                    kSansSerif,     kSansSerifBold,   kSansSerifItalic,
                                    kSansSerifBoldItalic, kMonospace};
constexpr MathStyle kStyleSet3[] = {kBold,           kScript,         kBoldScript,
                                    kFraktur,        kDoubleStruck,   kBoldFraktur,
                                    kSansSerif,      kSansSerifBold,  kSansSerifItalic,
                                    kSansSerifBoldItalic, kMonospace};
constexpr MathStyle kStyleSet4[] = {kBold,          kBoldScript,     kFraktur,
                                    kDoubleStruck,  kBoldFraktur,    kSansSerif,
                                    kSansSerifBold, kSansSerifItalic, kSansSerifBoldItalic,
                                    kMonospace};

struct LetterGroup {
  char letter;
  std::u32string_view before;  // listed keys inserted before the mathematical letters
  std::span<const MathStyle> styles;
  std::u32string_view after;  // listed keys inserted after them
};

// Insertions 1-487: every key maps to the group's lower-case letter.
constexpr LetterGroup kLetterGroups[] = {
    {'a', U"\u0391\u0410\uFF21\u2200\u0245\u15C5\u1D00\u20B3\u0251", kStyleSet1,
     U"\u2C65\u03B1\u03AC"},
    {'b', U"\u0412\u0392\uFF22\u15F7\u0299\u1D47", kStyleSet1, U"\u15AF\u1E03"},
    {'c', U"\u0421\u03F9\uFF23\u1D04\u1D9C", kStyleSet1, U"\u2102\u1E09\u010B"},
    {'d', U"\u0189\uFF24\u1D05\u1D48", kStyleSet1, U"\u010F\u1E0D\u1E0B\u0111"},
    {'e', U"\u0415\u0395\uFF25\u1D07\u1D49\u2091", kStyleSet1, U"\u212F\u2130\u0454\u03B5\u03AD"},
    {'f', U"\uA730\uFF26\u1DA0", kStyleSet1, U"\u1E1F"},
    {'g', U"\u050C\uFF27\u0262\u1D4D", kStyleSet1, U"\u0123\u01E7"},
    {'h', U"\u041D\u0397\uFF28\u029C\u1D34\u2095", kStyleSet2, U"\u210E\u0127\u1E27"},
    {'i', U"\u0406\u0399\uFF29\u026A\u2071\u1D62\u1DA4", kStyleSet2,
     U"\u2139\u00ED\u00EC\u0129\u012B\u03AF"},
    {'j', U"\uFF2A\u2C7C", kStyleSet3, U"\u0135"},
    {'k', U"\u041A\u039A\uFF2B\u1D0B\u1D4F", kStyleSet3, U"\u045C\u1E33"},
    {'l', U"\uFF2C\u029F\u02E1", kStyleSet3, U"\u2113\u0140\u013A\u013E"},
    {'m', U"\u041C\u039C\uFF2D\u1D0D\u1D50", kStyleSet3, U"\u2133\u1E3F"},
    {'n', U"\u039D\uFF2E\u0274\u207F", kStyleSet3, U"\u2115\u00F1\u0144\u0148"},
    {'o', U"\u041E\u039F\uFF2F\u1D0F\u1D52\u2092", kStyleSet4,
     U"\u2134\u00F2\u00F3\u00F4\u00F5\u00F6\u03BF"},
    {'p', U"\u0420\u03A1\uFF30\u1D18\u1D56", kStyleSet3, U"\u2119\u1E57\u03C1"},
    {'q', U"\uFF31", kStyleSet3, U"\u211A"},
    {'r', U"\uFF32\u0280\u02B3", kStyleSet3, U"\u211B\u211C\u0155\u0159\u1E5B"},
    {'s', U"\u0405\uFF33\uA731\u02E2", kStyleSet3, U"\u0161\u015F\u015B\u1E61"},
    {'t', U"\u0422\u03A4\uFF34\u1D1B\u1D57", kStyleSet3, U"\u0165\u0163\u1E6B"},
    {'u', U"\uFF35\u1D1C\u1D58\u1D64", kStyleSet3, U"\u00F9\u00FA\u00FB\u00FC\u0169"},
    {'v', U"\u0474\uFF36\u1D20\u1D5B\u2C7D", kStyleSet3, U""},
    {'w', U"\uFF37\u1D21\u02B7", kStyleSet3, U"\u1E85"},
    {'x', U"\u0425\u03A7\uFF38\u02E3", kStyleSet3, U"\u03C7"},
    {'y', U"\u03A5\uFF39\u028F\u02B8", kStyleSet3, U"\u00FD\u00FF\u0177"},
    {'z', U"\uFF3A\u1D22\u1DBB", kStyleSet3, U"\u2124\u017E\u017A\u017C"},
};

// First code points of the digit styles, in insertion order after the fullwidth digit:
// bold, double-struck, sans-serif, sans-serif bold, monospace.
constexpr char32_t kFullwidthZero = 0xFF10;
constexpr char32_t kMathDigitStyles[] = {0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6};

// Insertions 548-577: Cyrillic capitals, then small letters (у twice).
constexpr Entry kCyrillic[] = {
    {0x0410, 'A'}, {0x0412, 'B'}, {0x0415, 'E'}, {0x0417, '3'}, {0x0418, 'N'}, {0x041A, 'K'},
    {0x041C, 'M'}, {0x041D, 'H'}, {0x041E, 'O'}, {0x0420, 'P'}, {0x0421, 'C'}, {0x0422, 'T'},
    {0x0423, 'y'}, {0x0425, 'X'},

    {0x0430, 'a'}, {0x0432, 'b'}, {0x0441, 'c'}, {0x0435, 'e'}, {0x0456, 'i'}, {0x0458, 'j'},
    {0x043A, 'k'}, {0x043C, 'm'}, {0x043D, 'h'}, {0x043E, 'o'}, {0x0440, 'p'}, {0x0455, 's'},
    {0x0442, 't'}, {0x0443, 'y'}, {0x0445, 'x'}, {0x0443, 'y'},
};

// Insertions 578-609: each Roman numeral to the first letter of its Roman form.
constexpr char32_t kRomanCapitals = 0x2160;
constexpr char32_t kRomanSmall = 0x2170;
constexpr std::string_view kRomanCapitalValues = "IIIIVVVVIXXXLCDM";
constexpr std::string_view kRomanSmallValues = "iiiivvvvixxxlcdm";

// Insertions 610-646: Greek capitals, then small letters.
constexpr Entry kGreek[] = {
    {0x0391, 'A'}, {0x0392, 'B'}, {0x0393, 'G'}, {0x0394, 'D'}, {0x0395, 'E'}, {0x0396, 'Z'},
    {0x0397, 'H'}, {0x0399, 'I'}, {0x039A, 'K'}, {0x039B, 'L'}, {0x039C, 'M'}, {0x039D, 'N'},
    {0x039F, 'O'}, {0x03A1, 'P'}, {0x03A3, 'S'}, {0x03A4, 'T'}, {0x03A5, 'Y'}, {0x03A7, 'X'},

    {0x03B1, 'a'}, {0x03B2, 'b'}, {0x03B3, 'g'}, {0x03B4, 'd'}, {0x03B5, 'e'}, {0x03B6, 'z'},
    {0x03B7, 'h'}, {0x03B9, 'i'}, {0x03BA, 'k'}, {0x03BB, 'l'}, {0x03BC, 'm'}, {0x03BD, 'n'},
    {0x03BF, 'o'}, {0x03C1, 'p'}, {0x03C3, 's'}, {0x03C4, 't'}, {0x03C5, 'u'}, {0x03C7, 'x'},
    {0x03C9, 'w'},
};

// Insertions 657-663.
constexpr Entry kPunctuation[] = {
    {0x2014, '-'},  {0x2013, '-'},  {0x2018, '\''}, {0x2019, '\''},
    {0x201C, '"'},  {0x201D, '"'},  {0x201A, ','},
};

std::vector<Entry> homoglyph_insertions() {
  std::vector<Entry> out;
  out.reserve(663);
  for (const LetterGroup& group : kLetterGroups) {
    const char32_t value = static_cast<unsigned char>(group.letter);
    const char32_t offset = value - 'a';
    for (char32_t key : group.before) out.push_back({key, value});
    for (MathStyle style : group.styles) out.push_back({style + offset, value});
    for (char32_t key : group.after) out.push_back({key, value});
  }
  for (char32_t d = 0; d < 10; ++d) {
    out.push_back({kFullwidthZero + d, '0' + d});
    for (char32_t style : kMathDigitStyles) out.push_back({style + d, '0' + d});
  }
  out.insert(out.end(), std::begin(kCyrillic), std::end(kCyrillic));
  for (size_t i = 0; i < kRomanCapitalValues.size(); ++i) {
    out.push_back({kRomanCapitals + static_cast<char32_t>(i),
                   static_cast<unsigned char>(kRomanCapitalValues[i])});
  }
  for (size_t i = 0; i < kRomanSmallValues.size(); ++i) {
    out.push_back({kRomanSmall + static_cast<char32_t>(i),
                   static_cast<unsigned char>(kRomanSmallValues[i])});
  }
  out.insert(out.end(), std::begin(kGreek), std::end(kGreek));
  // The fullwidth digits once more, 1 to 9 and then 0, with the same values.
  for (char32_t d = 1; d <= 10; ++d) out.push_back({kFullwidthZero + d % 10, '0' + d % 10});
  out.insert(out.end(), std::begin(kPunctuation), std::end(kPunctuation));
  return out;
}

}  // namespace

const CharMap& HOMOGLYPH_MAP() {
  static const NoDestructor<CharMap> map(homoglyph_insertions());
  return *map;
}

}  // namespace qsr::text_normalizer
