// replace_emojis_with_text: records tested against the input, replaced in the working text in
// record order. Checked on chosen cases and against the record-by-record procedure itself on
// random mixtures of emoji and their parts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text_normalizer/tables/emoji_table.h"
#include "text_normalizer/steps/word_steps.h"
#include "scratch_comparisons.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  std::string in;
  std::string want;
};

TEST(ReplaceEmojisWithText, Cases) {
  const Case cases[] = {
      {"", ""},
      {"no emoji here: 1 # *", "no emoji here: 1 # *"},
      {"I am \xF0\x9F\x98\x80", "I am :grinning"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", ":grinning:grinning"},
      {"\xF0\x9F\x91\x8D", ":+1"},
      // A skin-tone form is never looked for; its default-tone part is.
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBB", ":+1\xF0\x9F\x8F\xBB"},
      // Keycaps start with ASCII; the bare heart is no record, the heart with U+FE0F is.
      {"#\xEF\xB8\x8F\xE2\x83\xA3 1\xEF\xB8\x8F\xE2\x83\xA3", ":hash :one"},
      {"\xE2\x9D\xA4", "\xE2\x9D\xA4"},
      {"\xE2\x9D\xA4\xEF\xB8\x8F", ":heart"},
      {"\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8", ":us"},
      // An earlier record (man) breaks up a later one (the family sequence).
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
       ":man\xE2\x80\x8D:woman\xE2\x80\x8D:girl"},
      // An earlier replacement (":100") completes a later record (keycap 0) in the working
      // text, which that record then replaces too, since the input holds keycap 0 elsewhere.
      {"\xF0\x9F\x92\xAF\xEF\xB8\x8F\xE2\x83\xA3 0\xEF\xB8\x8F\xE2\x83\xA3", ":10:zero :zero"},
      {"\xF0\x9F\x92\xAF\xEF\xB8\x8F\xE2\x83\xA3", ":100\xEF\xB8\x8F\xE2\x83\xA3"},
  };
  for (const Case& c : cases) EXPECT_EQ(replace_emojis_with_text(c.in), c.want) << c.in;
}

std::string record_by_record(const std::string& input) {
  std::string working = input;
  for (size_t r = 0; r < kEmojiRecordCount; ++r) {
    const std::string text(kEmojiRecords[r].text);
    if (input.find(text) == std::string::npos) continue;
    const std::string replacement = ":" + std::string(kEmojiRecords[r].name);
    std::string out;
    size_t from = 0;
    for (size_t at = working.find(text); at != std::string::npos; at = working.find(text, from)) {
      out.append(working, from, at - from);
      out.append(replacement);
      from = at + text.size();
    }
    out.append(working, from);
    working = out;
  }
  return working;
}

TEST(ReplaceEmojisWithText, MatchesRecordByRecordProcedure) {
  // Parts that glue records together or split them: ZWJ, VS16, keycap mark, skin tones.
  const std::string glue[] = {"\xE2\x80\x8D", "\xEF\xB8\x8F", "\xE2\x83\xA3", "\xF0\x9F\x8F\xBB",
                              "\xF0\x9F\x8F\xBD", "0", "#", " ", "a"};
  std::mt19937 rng(7);
  std::uniform_int_distribution<size_t> record(0, kEmojiRecordCount - 1);
  std::uniform_int_distribution<size_t> part(0, std::size(glue) - 1);
  std::uniform_int_distribution<int> length(1, 10);
  std::bernoulli_distribution use_record(0.5);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int n = length(rng); n > 0; --n) {
      if (use_record(rng)) {
        text += kEmojiRecords[record(rng)].text;
      } else {
        text += glue[part(rng)];
      }
    }
    ASSERT_EQ(replace_emojis_with_text(text), record_by_record(text)) << text;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
