// lowered_bytes: the one byte per char stands for what the full lower-case mapping makes of
// the char, as the word-list scans and the plausibility counts see it.
#include "text_normalizer/tables/lowered_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "common/unicode.h"
#include "common/utf8.h"

namespace qsr::text_normalizer {
namespace {

// What the scans see of a lower-cased text: its ASCII bytes, and every other char as "a
// non-ASCII char, White_Space or not" (runs of those read like one).
std::string seen_by_scans(std::string_view lowered) {
  std::string seen;
  for (size_t pos = 0; pos < lowered.size();) {
    auto b = static_cast<unsigned char>(lowered[pos]);
    if (b < 0x80) {
      seen.push_back(static_cast<char>(b));
      ++pos;
      continue;
    }
    char other = is_white_space(next_char(lowered, pos)) ? 'S' : 'O';
    if (seen.empty() || seen.back() != other) seen.push_back(other);
  }
  return seen;
}

std::string stand_in_seen(unsigned char b) {
  switch (b) {
    case kLoweredOther: return "O";
    case kLoweredOtherSpace: return "S";
    case kLoweredDottedI: return "iO";
    case kLoweredKelvin: return "k";
    default: return std::string(1, static_cast<char>(b));
  }
}

TEST(LoweredBytes, EveryCharAgreesWithTheFullLowerCaseMapping) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string text;
    append_utf8(text, c);
    ASSERT_EQ(stand_in_seen(lowered_byte(c)), seen_by_scans(to_lower(text)))
        << static_cast<uint32_t>(c);
  }
}

// Final_Sigma picks between two non-ASCII chars: the context changes nothing the scans see.
TEST(LoweredBytes, TextsAgreeWithTheirLowerCaseMapping) {
  const char* texts[] = {"", "ABC def", "\u03A3\u039F\u03A3 \u03A3", "A\u03A3 \u0130STANBUL \u212A",
                         "\u00C9t\u00C9\u2003x\u00A0Y", "\u1E9E\u0149\u01C5"};
  for (const char* t : texts) {
    std::string seen;
    for_each_lowered_byte(t, [&](unsigned char b) {
      std::string more = stand_in_seen(b);
      for (char ch : more) {
        bool other = ch == 'O' || ch == 'S';
        if (!(other && !seen.empty() && seen.back() == ch)) seen.push_back(ch);
      }
    });
    EXPECT_EQ(seen, seen_by_scans(to_lower(t))) << t;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
