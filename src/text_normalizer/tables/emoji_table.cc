// The single-char emoji test over the generated table; the tables themselves are in
// emoji_table_data.cc.
// Tested by tests/cpp/text_normalizer/tables/emoji_table_test.cc.
#include "text_normalizer/tables/emoji_table.h"

#include <algorithm>

namespace qsr::text_normalizer {

bool is_single_char_emoji(char32_t c) {
  return std::binary_search(kSingleCharEmojis, kSingleCharEmojis + kSingleCharEmojiCount, c);
}

}  // namespace qsr::text_normalizer
