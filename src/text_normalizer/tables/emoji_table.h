// Emoji tables taken from the emojis crate 0.5.3 (licences: EMOJIS-LICENSE-APACHE.txt,
// EMOJIS-LICENSE-MIT.txt beside this file), generated into emoji_table_data.cc by
// tools/gen_emoji_tables.py. Constant data, initialised before any code runs: shareable by
// every thread without locking.
//
// Tested by tests/cpp/text_normalizer/tables/emoji_table_test.cc.
#ifndef QSR_TEXT_NORMALIZER_TABLES_EMOJI_TABLE_H_
#define QSR_TEXT_NORMALIZER_TABLES_EMOJI_TABLE_H_

#include <cstddef>
#include <string_view>

namespace qsr::text_normalizer {

// One emoji of the crate's list: its UTF-8 text (one or more chars, always at least one
// non-ASCII) and its name, the first shortcode ("emoji" for a record without one).
struct EmojiRecord {
  std::string_view text;
  std::string_view name;
};

// The records without skin tone or with the default tone, in the crate's list order; the
// other tones are left out.
extern const EmojiRecord kEmojiRecords[];
extern const size_t kEmojiRecordCount;

// Every char c for which the crate's lookup accepts the one-char text c, ascending.
extern const char32_t kSingleCharEmojis[];
extern const size_t kSingleCharEmojiCount;

// Whether the crate's lookup knows c alone as an emoji (binary search of kSingleCharEmojis).
bool is_single_char_emoji(char32_t c);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_TABLES_EMOJI_TABLE_H_
