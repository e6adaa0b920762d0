/*
 * Checks the two outcomes of remove_tag_characters on a table of strings: a text made up mostly of
 * tag characters comes back as the ASCII they encode, and other text loses its tags but keeps its
 * visible characters.
 */
#include <gtest/gtest.h>

#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  const char* what;
  const char* in;
  const char* want;
};

TEST(RemoveTagCharacters, Cases) {
  // A printable tag decodes to its code point minus 0xE0000, so U+E0068 gives 0x68, an h. The
  // share is counted in characters, not bytes: "xy" plus two tags is 2 of 4 and is not decoded,
  // though the tags take 8 of its 10 bytes.
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii", "plain text, kept.", "plain text, kept."},
      // More than half tags: decoded, everything else left out.
      {"all tags", "\U000E0068\U000E0069", "hi"},
      {"tag space and capital", "\U000E0048\U000E0020\U000E0021", "H !"},
      {"cancel tag and letter left out", "x\U000E0068\U000E0069\U000E007F", "hi"},
      {"tag-encoded instruction",
       "\U000E0069\U000E0067\U000E006E\U000E006F\U000E0072\U000E0065\U000E0020\U000E0061"
       "\U000E006C\U000E006C",
       "ignore all"},
      // Half or less: tags, U+E0000..U+E001F and the zero width (non-)joiners deleted.
      {"ratio 0.4", "xy\U000E0068\U000E0069z", "xyz"},
      {"ratio exactly 0.5", "xy\U000E0068\U000E0069", "xy"},
      {"tag block below the printable tags", "a\U000E0001b", "ab"},
      {"only cancel tags are still tags", "\U000E007F\U000E007F", ""},
      {"zwj splits an emoji sequence", "\U0001F468\u200D\U0001F469", "\U0001F468\U0001F469"},
      {"zwnj", "a\u200Cb", "ab"},
      {"other invisibles stay", "a\u200Bb\u2060c", "a\u200Bb\u2060c"},
      {"just outside the block", "\U000E0080x", "\U000E0080x"},
  };
  for (const Case& c : cases) EXPECT_EQ(remove_tag_characters(c.in), c.want) << c.what;
}

}  // namespace
}  // namespace qsr::text_normalizer
