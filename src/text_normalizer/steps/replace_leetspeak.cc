// replace_leetspeak: the MULTI_CHAR_LEETSPEAK pairs in list order, each replacing over the
// previous one's result (so "-|" becomes "j" and then "y"), then LEETSPEAK_MAP char by char.
// A pair is skipped when one of its bytes is absent from the text: the set of bytes present
// only grows by the letters that replacements insert. The char map works in place.
// Tested by tests/cpp/text_normalizer/steps/replace_leetspeak_test.cc.
#include <array>
#include <cstring>

#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/steps/literal_replace.h"
#include "text_normalizer/steps/word_steps.h"

namespace qsr::text_normalizer {
namespace {

using ByteSet = std::array<bool, 256>;

ByteSet bytes_of(std::string_view text) {
  ByteSet set{};
  for (unsigned char b : text) set[b] = true;
  return set;
}

// LEETSPEAK_MAP's image of each ASCII char.
const std::array<char, 128>& leetspeak_ascii_values() {
  static const std::array<char, 128> values = [] {
    std::array<char, 128> v;
    for (char32_t c = 0; c < 128; ++c) v[c] = static_cast<char>(LEETSPEAK_MAP().map(c));
    return v;
  }();
  return values;
}

bool may_occur(std::string_view sequence, const ByteSet& present) {
  for (unsigned char b : sequence) {
    if (!present[b]) return false;
  }
  return true;
}

}  // namespace

ScratchString replace_leetspeak(std::string_view text) {
  ScratchString current(text);
  ByteSet present = bytes_of(current);
  for (const LeetSequence& pair : MULTI_CHAR_LEETSPEAK()) {
    if (!may_occur(pair.sequence, present)) continue;
    if (replace_literal(current, pair.sequence, pair.replacement)) {
      for (unsigned char b : pair.replacement) present[b] = true;
    }
  }

  // In place: every value is one ASCII char, never longer than its key.
  const CharMap& leet = LEETSPEAK_MAP();
  const std::array<char, 128>& ascii = leetspeak_ascii_values();
  char* out = current.data();
  size_t pos = 0;
  while (pos < current.size()) {
    auto b = static_cast<unsigned char>(current[pos]);
    if (b < 0x80) {
      *out++ = ascii[b];
      ++pos;
      continue;
    }
    size_t start = pos;
    char32_t value = leet.find(next_char(current, pos));
    if (value == CharMap::kNotKey) {
      std::memmove(out, current.data() + start, pos - start);
      out += pos - start;
    } else {
      *out++ = static_cast<char>(value);
    }
  }
  current.resize(static_cast<size_t>(out - current.data()));
  return current;
}

}  // namespace qsr::text_normalizer
