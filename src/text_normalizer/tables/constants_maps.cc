// The five small character maps: flipped, single-character leetspeak, ROT13, superscript and
// subscript. Each is a list of insertions in order (a repeated key keeps its later value),
// turned into a CharMap on first use.
//
// Tested by tests/cpp/text_normalizer/tables/constants_maps_test.cc.
#include "text_normalizer/tables/constants.h"

#include "common/no_destructor.h"

namespace qsr::text_normalizer {
namespace {

using Entry = CharMap::Entry;

// 79 insertions, 69 keys. Turned letters to a..z, then to A..Z, then single fixes and the
// punctuation; ɐ, ʞ, ɹ and ʅ come twice and keep their later value.
constexpr Entry kFlippedInsertions[] = {
    {0x0250, 'a'}, {0x0071, 'b'}, {0x0254, 'c'}, {0x0070, 'd'}, {0x01DD, 'e'}, {0x025F, 'f'},
    {0x0183, 'g'}, {0x0265, 'h'}, {0x1D09, 'i'}, {0x027E, 'j'}, {0x029E, 'k'}, {0x006C, 'l'},
    {0x026F, 'm'}, {0x0075, 'n'}, {0x006F, 'o'}, {0x0064, 'p'}, {0x0062, 'q'}, {0x0279, 'r'},
    {0x0073, 's'}, {0x0287, 't'}, {0x006E, 'u'}, {0x028C, 'v'}, {0x028D, 'w'}, {0x0078, 'x'},
    {0x028E, 'y'}, {0x007A, 'z'},

    {0x2C6F, 'A'}, {0x15FA, 'B'}, {0x0186, 'C'}, {0x15E1, 'D'}, {0x018E, 'E'}, {0x2132, 'F'},
    {0x05E4, 'G'}, {0x0048, 'H'}, {0x0049, 'I'}, {0x017F, 'J'}, {0x029E, 'K'}, {0x02E5, 'L'},
    {0x0057, 'M'}, {0x004E, 'N'}, {0x004F, 'O'}, {0x0500, 'P'}, {0x0051, 'Q'}, {0x0279, 'R'},
    {0x0053, 'S'}, {0x2534, 'T'}, {0x2229, 'U'}, {0x039B, 'V'}, {0x004D, 'W'}, {0x0058, 'X'},
    {0x2144, 'Y'}, {0x005A, 'Z'},

    {0x0131, 'i'}, {0x0283, 'j'}, {0x0285, 'r'}, {0x027F, 'r'}, {0x0285, 'j'}, {0x0252, 'a'},
    {0x01EB, 'b'}, {0x025F, 'f'}, {0x0183, 'g'}, {0x0265, 'h'}, {0x026F, 'm'}, {0x0250, 'e'},
    {0x0287, 't'}, {0x028E, 'y'}, {0x02D9, '.'}, {0x00BF, '?'}, {0x00A1, '!'}, {0x060C, ','},
    {0x061B, ';'}, {0x201E, '"'}, {0x201F, '"'}, {0x0029, '('}, {0x0028, ')'}, {0x005B, ']'},
    {0x005D, '['}, {0x007D, '{'}, {0x007B, '}'},
};

// No key repeats, so the order here is free. Several keys share a letter (8 and 6 both give b; 1,
// ! and | all give i), so the mapping cannot be reversed. In step 14 the multi-character pairs run
// first and have already used up every "2", "()" and "|3" by the time these single keys apply.
constexpr Entry kLeetspeakInsertions[] = {
    {'@', 'a'}, {'4', 'a'}, {'^', 'a'},    {'8', 'b'}, {'6', 'b'}, {'(', 'c'},
    {'<', 'c'}, {'[', 'c'}, {')', 'd'},    {']', 'd'}, {'3', 'e'}, {0x20AC, 'e'},
    {'9', 'g'}, {'#', 'h'}, {'1', 'i'},    {'!', 'i'}, {'|', 'i'}, {'0', 'o'},
    {'>', 'o'}, {'5', 's'}, {'$', 's'},    {'7', 't'}, {'+', 't'}, {'2', 'z'},
};

// The code points follow no single offset, so each is listed: 1, 2 and 3 sit at U+00B9, U+00B2 and
// U+00B3, and U+2071, right after the zero, is the letter i.
constexpr Entry kSuperscriptInsertions[] = {
    {0x2070, '0'}, {0x00B9, '1'}, {0x00B2, '2'}, {0x00B3, '3'}, {0x2074, '4'}, {0x2075, '5'},
    {0x2076, '6'}, {0x2077, '7'}, {0x2078, '8'}, {0x2079, '9'}, {0x1D43, 'a'}, {0x1D47, 'b'},
    {0x1D9C, 'c'}, {0x1D48, 'd'}, {0x1D49, 'e'}, {0x1DA0, 'f'}, {0x1D4D, 'g'}, {0x02B0, 'h'},
    {0x2071, 'i'}, {0x02B2, 'j'}, {0x1D4F, 'k'}, {0x02E1, 'l'}, {0x1D50, 'm'}, {0x207F, 'n'},
    {0x1D52, 'o'}, {0x1D56, 'p'}, {0x02B3, 'r'}, {0x02E2, 's'}, {0x1D57, 't'}, {0x1D58, 'u'},
    {0x1D5B, 'v'}, {0x02B7, 'w'}, {0x02E3, 'x'}, {0x02B8, 'y'}, {0x1DBB, 'z'},
};

// Ten digits and 20 letters make 30 values; the other three keys are second forms of r, x and e
// (U+1D68, U+1D6A, U+2094). There is no key for c, d, q, w, y or z.
constexpr Entry kSubscriptInsertions[] = {
    {0x2080, '0'}, {0x2081, '1'}, {0x2082, '2'}, {0x2083, '3'}, {0x2084, '4'}, {0x2085, '5'},
    {0x2086, '6'}, {0x2087, '7'}, {0x2088, '8'}, {0x2089, '9'}, {0x2090, 'a'}, {0x2091, 'e'},
    {0x1D62, 'i'}, {0x2092, 'o'}, {0x1D64, 'u'}, {0x1D63, 'r'}, {0x1D65, 'v'}, {0x2093, 'x'},
    {0x2095, 'h'}, {0x2096, 'k'}, {0x2097, 'l'}, {0x2098, 'm'}, {0x2099, 'n'}, {0x209A, 'p'},
    {0x209B, 's'}, {0x209C, 't'}, {0x2C7C, 'j'}, {0x1D66, 'b'}, {0x1D67, 'g'}, {0x1D69, 'f'},
    {0x1D6A, 'x'}, {0x1D68, 'r'}, {0x2094, 'e'},
};

// Keys are the first half, values the second half, position by position.
constexpr std::string_view kRot13Letters = "abcdefghijklmnopqrstuvwxyznopqrstuvwxyzabcdefghijklm";

// Yields 52 insertions, a lower-case and an upper-case pair for each of the 26 positions.
std::vector<Entry> rot13_insertions() {
  std::vector<Entry> insertions;
  for (size_t i = 0; i < 26; ++i) {
    char32_t key = static_cast<unsigned char>(kRot13Letters[i]);
    // Position 0 pairs 'a' with index 26, 'n'; position 13 pairs 'n' with index 39, 'a'. The wrap
    // past z is thus in the string itself and needs no modulo.
    char32_t value = static_cast<unsigned char>(kRot13Letters[26 + i]);
    insertions.push_back({key, value});
    // Both letters are lower case here, so subtracting 'a' cannot wrap below zero: 'n' gives 110 -
    // 97 + 65 = 78, 'N'.
    insertions.push_back({key - 'a' + 'A', value - 'a' + 'A'});
  }
  return insertions;
}

}  // namespace

// Of the ten repeated keys, six carry the same value both times, so insertion order decides only
// the other four; U+0250, for one, ends as 'e' and not 'a'. Some keys are also values (b and q, d
// and p, n and u swap), so a text must be mapped once: a second pass would turn those letters
// back.
const CharMap& FLIPPED_CHARS() {
  static const NoDestructor<CharMap> map(kFlippedInsertions);
  return *map;
}

// The euro sign is the only non-ASCII key, so CharMap::find rejects every other non-ASCII
// character by its range check.
const CharMap& LEETSPEAK_MAP() {
  static const NoDestructor<CharMap> map(kLeetspeakInsertions);
  return *map;
}

// All keys are ASCII, which leaves the sorted key list empty; find tests for that before it reads
// the list's ends.
const CharMap& ROT13_MAP() {
  // The vector is a temporary, which is fine because CharMap copies the entries into its own
  // storage.
  static const NoDestructor<CharMap> map(rot13_insertions());
  return *map;
}

const CharMap& SUPERSCRIPT_MAP() {
  static const NoDestructor<CharMap> map(kSuperscriptInsertions);
  return *map;
}

// Shares no key with SUPERSCRIPT_MAP, and the values of both are ASCII, which neither has as keys,
// so the two can be applied in either order.
const CharMap& SUBSCRIPT_MAP() {
  static const NoDestructor<CharMap> map(kSubscriptInsertions);
  return *map;
}

}  // namespace qsr::text_normalizer
