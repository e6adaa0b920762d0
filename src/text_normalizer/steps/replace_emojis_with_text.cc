// replace_emojis_with_text: finds, in one scan of the input, every record whose emoji text
// occurs in it (at each char that starts some record, the records starting with that char are
// compared), then replaces those records' texts in the working text in record order. Records
// absent from the input change nothing, so skipping them gives the result of testing every
// record in turn; the working text is still searched afresh for each record found, since an
// earlier replacement can remove or complete occurrences of a later record.
// Tested by tests/cpp/text_normalizer/steps/replace_emojis_with_text_test.cc.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/no_destructor.h"
#include "common/utf8.h"
#include "text_normalizer/tables/emoji_table.h"
#include "text_normalizer/steps/literal_replace.h"
#include "text_normalizer/steps/word_steps.h"

namespace qsr::text_normalizer {
namespace {

struct FirstChar {
  char32_t first;
  uint16_t record;
};

// The records ordered by their first char, and which ASCII chars start a record (the keycaps
// "#", "*" and the digits); built once, immutable afterwards.
struct RecordIndex {
  std::vector<FirstChar> by_first;
  std::array<bool, 128> ascii_starts{};
};

const RecordIndex& record_index() {
  static const NoDestructor<RecordIndex> index([] {
    RecordIndex built;
    built.by_first.reserve(kEmojiRecordCount);
    for (size_t r = 0; r < kEmojiRecordCount; ++r) {
      size_t pos = 0;
      char32_t first = next_char(kEmojiRecords[r].text, pos);
      built.by_first.push_back({first, static_cast<uint16_t>(r)});
      if (first < 0x80) built.ascii_starts[first] = true;
    }
    std::stable_sort(built.by_first.begin(), built.by_first.end(),
                     [](const FirstChar& a, const FirstChar& b) { return a.first < b.first; });
    return built;
  }());
  return *index;
}

// Indices of the records whose text occurs in text, ascending.
ScratchVector<uint16_t> records_in(std::string_view text) {
  const RecordIndex& index = record_index();
  ScratchVector<uint16_t> found;
  size_t pos = 0;
  while (pos < text.size()) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80 && !index.ascii_starts[b]) {
      ++pos;
      continue;
    }
    size_t start = pos;
    char32_t c = next_char(text, pos);
    auto [lo, hi] = std::equal_range(
        index.by_first.begin(), index.by_first.end(), FirstChar{c, 0},
        [](const FirstChar& a, const FirstChar& b) { return a.first < b.first; });
    std::string_view rest = text.substr(start);
    for (auto it = lo; it != hi; ++it) {
      if (rest.starts_with(kEmojiRecords[it->record].text)) found.push_back(it->record);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace

ScratchString replace_emojis_with_text(std::string_view text) {
  ScratchString working(text);
  ScratchString replacement;
  const ScratchVector<uint16_t> found = records_in(text);
  for (uint16_t r : found) {
    replacement.clear();
    replacement.push_back(':');
    replacement.append(kEmojiRecords[r].name);
    replace_literal(working, kEmojiRecords[r].text, replacement);
  }
  return working;
}

}  // namespace qsr::text_normalizer
