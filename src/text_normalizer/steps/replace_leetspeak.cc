// replace_leetspeak: the MULTI_CHAR_LEETSPEAK pairs in list order, each replacing over the
// previous one's result (so "-|" becomes "j" and then "y"), then LEETSPEAK_MAP char by char.
// A pair is skipped when one of its bytes is absent from the text: the set of bytes present
// only grows by the letters that replacements insert.
// Tested by tests/cpp/text_normalizer/steps/replace_leetspeak_test.cc.
#include <bitset>

#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/steps/literal_replace.h"
#include "text_normalizer/steps/word_steps.h"

namespace qsr::text_normalizer {
namespace {

using ByteSet = std::bitset<256>;

ByteSet bytes_of(std::string_view text) {
  ByteSet set;
  for (unsigned char b : text) set.set(b);
  return set;
}

bool may_occur(std::string_view sequence, const ByteSet& present) {
  for (unsigned char b : sequence) {
    if (!present.test(b)) return false;
  }
  return true;
}

}  // namespace

std::string replace_leetspeak(std::string_view text) {
  std::string current(text);
  ByteSet present = bytes_of(current);
  for (const LeetSequence& pair : MULTI_CHAR_LEETSPEAK()) {
    if (!may_occur(pair.sequence, present)) continue;
    if (replace_literal(current, pair.sequence, pair.replacement)) {
      present |= bytes_of(pair.replacement);
    }
  }

  const CharMap& leet = LEETSPEAK_MAP();
  std::string out;
  out.reserve(current.size());
  size_t pos = 0;
  while (pos < current.size()) {
    char32_t c = next_char(current, pos);
    append_utf8(out, leet.map(c));
  }
  return out;
}

}  // namespace qsr::text_normalizer
