// Containment of the SUSPICIOUS_KEYWORDS and COMMON_WORDS entries in a text, found in one pass
// over the text by a multi-string automaton (built once per process on first use, then
// immutable and shareable between threads). Each entry counts at most once, however often it
// occurs. Texts are read as their lowered bytes (lowered_bytes.h), which stand for their full
// lower-case mapping, so the entry "I" of COMMON_WORDS is never found.
//
// Texts are borrowed for the call. Nothing allocates per call.
#ifndef QSR_TEXT_NORMALIZER_TABLES_KEYWORD_SCAN_H_
#define QSR_TEXT_NORMALIZER_TABLES_KEYWORD_SCAN_H_

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/lowered_bytes.h"

namespace qsr::text_normalizer {

struct WordListHits {
  std::bitset<kSuspiciousKeywordCount> keywords;  // bit i: SUSPICIOUS_KEYWORDS()[i] occurs
  std::bitset<kCommonWordCount> common_words;     // bit i: COMMON_WORDS()[i] occurs
};

// Ids of the combined automata: 0..73 the keywords, 74..187 the common words.
inline constexpr size_t kWordListEntryCount = kSuspiciousKeywordCount + kCommonWordCount;
using WordListBits = std::bitset<kWordListEntryCount>;

// Aho-Corasick over a list of ASCII entries, fed one byte at a time from a state. Bytes are
// mapped to a small alphabet (the bytes the entries use, everything else one class, which
// leads back to the start state), so each byte costs one table step. ASCII capitals share
// their small letter's class, which lets an ASCII text skip lower-casing.
//
// A step does not report entries one by one: it marks, with one store and without a branch,
// which of the states that end entries it passed (Reached), and collect() turns those marks
// into entry ids once, at the end of a text.
class WordListAutomaton {
 public:
  using State = uint32_t;
  static constexpr State kStart = 0;
  // Backwards: finds the entries in a text fed back to front (char by char, the stand-in
  // bytes of lowered_bytes.h being chars).
  enum class Direction { kForwards, kBackwards };

  // [r]: the r-th state that ends entries was reached ([0]: a step that ended none).
  static constexpr size_t kMaxReporters = 1024;
  using Reached = std::array<bool, kMaxReporters>;

  // Entry i of `entries` reports id i. Entries holding ASCII capitals are left out: a
  // lower-cased text never contains them (this is what drops "I" of the common words).
  WordListAutomaton(const std::vector<std::string_view>& entries, Direction direction);

  // The state after byte b.
  State step(State state, unsigned char b, Reached& reached) const {
    const uint32_t t = transitions_[state + byte_class_[b]];
    reached[t >> 16] = true;
    return t & kRowMask;
  }

  // Sets the ids of the entries that the reached states end.
  template <size_t N>
  void collect(const Reached& reached, std::bitset<N>& hits) const {
    for (size_t reporter = 1; reporter + 1 < output_start_.size(); ++reporter) {
      if (!reached[reporter]) continue;
      for (uint32_t i = output_start_[reporter]; i < output_start_[reporter + 1]; ++i) {
        hits.set(outputs_[i]);
      }
    }
  }

  // Sets the ids of the entries found in the lowered bytes of any text (lowered_bytes.h),
  // without lower-casing it; on_byte(b) sees each lowered byte too.
  template <size_t N, class OnByte>
  void scan_lowered(std::string_view text, std::bitset<N>& hits, OnByte&& on_byte) const {
    Reached reached{};
    State state = kStart;
    for_each_lowered_byte(text, [&](unsigned char b) {
      state = step(state, b, reached);
      on_byte(b);
    });
    collect(reached, hits);
  }

 private:
  static constexpr uint32_t kRowMask = 0xFFFF;

  std::array<uint8_t, 256> byte_class_;
  size_t class_count_ = 0;
  // transitions_[row + class of byte], where the row of state s is s * class_count_: the
  // target's row (low 16 bits) and the number of the reporting state the step passes (high
  // 16 bits; 0 for none). A State is a row.
  std::vector<uint32_t> transitions_;
  // Entries ended by reporting state r: outputs_[output_start_[r], output_start_[r + 1]);
  // reporter 0 ends none.
  std::vector<uint32_t> output_start_;
  std::vector<uint8_t> outputs_;  // entry ids
};

// Both lists, with the ids above.
const WordListAutomaton& word_list_automaton();
// The same, backwards: feeding a text front to back to this one finds what feeding it back
// to front to word_list_automaton() finds.
const WordListAutomaton& reversed_word_list_automaton();

// The combined ids as the two lists' bits.
WordListHits split_word_list_bits(const WordListBits& bits);

// The keyword count of any text: the number of SUSPICIOUS_KEYWORDS entries in its full
// lower-case mapping (0..74), taken from its lowered bytes without building the mapping.
size_t keyword_count(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_TABLES_KEYWORD_SCAN_H_
