// CharNgramSet: the fragments of one length (3 or 4 ASCII letters) packed into integers, so
// that a window sliding over a text is looked up without building a text per position.
//
// A window is the last n chars of the text, one byte per char, the oldest in the highest
// byte: an ASCII char as itself, any other char as 0, which no fragment holds. Callers
// roll all lengths at once with push().
//
// Ownership and sharing: holds its own copy of the packed fragments; immutable after
// construction, may be read from many threads at once.
//
// Failures: more than kMaxFragments fragments throw InternalFailure.
#ifndef QSR_TFIDF_EXTRACTOR_CHAR_NGRAM_SET_H_
#define QSR_TFIDF_EXTRACTOR_CHAR_NGRAM_SET_H_

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>

#include "tfidf_extractor/lexicons.h"

namespace qsr::tfidf_extractor {

class CharNgramSet {
 public:
  static constexpr size_t kMaxFragments = 16;

  // The fragments share one length n, 1 to 4 bytes, and hold no NUL byte.
  explicit CharNgramSet(std::span<const CharNgram> fragments);

  // Window after one more char, given the first byte of its UTF-8 form.
  static uint32_t push(uint32_t window, unsigned char lead_byte) {
    return (window << 8) | (lead_byte < 0x80 ? lead_byte : 0u);
  }

  size_t length() const { return length_; }
  // Whether the last length() chars of window form a fragment. Runs once per char of a
  // text: nearly every window ends in two chars that end no fragment and is refused by one
  // bit test; the rest cost one multiply and, nearly always, one probe.
  bool contains(uint32_t window) const {
    if (!last_pairs_.test(pair_of(window))) return false;
    uint32_t w = window & mask_;
    for (uint32_t i = slot_of(w);; i = (i + 1) % kSlots) {
      if (slots_[i] == w) return true;
      if (slots_[i] == kFree) return false;
    }
  }

 private:
  // A quarter full at most, so probe runs stay short.
  static constexpr uint32_t kSlots = 4 * kMaxFragments;
  // No masked window equals kFree: a window byte is never 0xFF.
  static constexpr uint32_t kFree = 0xFFFFFFFFu;
  static uint32_t slot_of(uint32_t w) { return (w * 0x9e3779b1u) >> 26; }
  // The last two window bytes, each below 0x80.
  static size_t pair_of(uint32_t window) { return ((window >> 1) & 0x3F80) | (window & 0x7F); }
  static_assert(kSlots == 64, "slot_of yields 6 bits");

  std::array<uint32_t, kSlots> slots_;
  std::bitset<128 * 128> last_pairs_;  // bit pair_of(w): some fragment ends as w does
  size_t length_ = 0;
  uint32_t mask_ = 0;
};

}  // namespace qsr::tfidf_extractor

#endif  // QSR_TFIDF_EXTRACTOR_CHAR_NGRAM_SET_H_
