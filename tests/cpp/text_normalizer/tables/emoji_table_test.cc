// The generated emoji tables: sizes, order and the single-char lookup.
#include "text_normalizer/tables/emoji_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace qsr::text_normalizer {
namespace {

TEST(EmojiTable, RecordsInListOrder) {
  ASSERT_EQ(kEmojiRecordCount, 1870u);
  EXPECT_EQ(kEmojiRecords[0].text, "\xF0\x9F\x98\x80");
  EXPECT_EQ(kEmojiRecords[0].name, "grinning");
  for (size_t r = 0; r < kEmojiRecordCount; ++r) {
    const EmojiRecord& e = kEmojiRecords[r];
    EXPECT_FALSE(e.name.empty()) << r;
    EXPECT_TRUE(std::any_of(e.text.begin(), e.text.end(),
                            [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
        << r;
  }
}

TEST(EmojiTable, SingleCharLookup) {
  ASSERT_EQ(kSingleCharEmojiCount, 1377u);
  EXPECT_TRUE(std::is_sorted(kSingleCharEmojis, kSingleCharEmojis + kSingleCharEmojiCount));
  struct Case {
    char32_t c;
    bool want;
  };
  const Case cases[] = {
      {0x1F600, true},   // grinning face
      {0x00A9, true},    // copyright sign
      {0x2764, true},    // heavy black heart: the bare form of "U+2764 U+FE0F"
      {0x0023, false},   // "#" is only part of a keycap
      {0x0041, false},
      {0x1F3FB, false},  // skin-tone modifier
      {0x200D, false},   // zero-width joiner
      {0x1F1FA, false},  // a regional indicator alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_single_char_emoji(c.c), c.want) << std::hex << static_cast<uint32_t>(c.c);
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
