// LexiconIndex: the classes of a token (which word lists hold it, where it stands in the
// phrases of the phrase lists, which combination words it is) answered by one lookup, so a
// token costs one probe instead of one per list. What each class bit means is the caller's.
//
// Ownership and sharing: the words are views of static lists, which must outlive the index.
// Immutable after construction, may be read from many threads at once. A flat
// open-addressing table holding only the fixed words it was built from, so the cost of a
// lookup is bounded by those words, whatever text is looked up.
#ifndef QSR_TFIDF_EXTRACTOR_LEXICON_INDEX_H_
#define QSR_TFIDF_EXTRACTOR_LEXICON_INDEX_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace qsr::tfidf_extractor {

class LexiconIndex {
 public:
  // classes: every word with the union of its class bits.
  explicit LexiconIndex(const std::map<std::string_view, uint32_t>& classes);

  // Bytes of the table held outside the object.
  size_t heap_bytes() const { return slots_.capacity() * sizeof(Slot); }

  // The class bits of token, 0 when it is no word of the index; state is
  // TermSet::hash(token).
  uint32_t classes_of(uint64_t state, std::string_view token) const {
    if (token.size() > max_length_) return 0;
    for (size_t i = slot_of(state);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.word.data() == nullptr) return 0;
      if (slot.state == state && slot.word == token) return slot.classes;
    }
  }

 private:
  struct Slot {
    std::string_view word;  // null data = free
    uint64_t state = 0;
    uint32_t classes = 0;
  };
  size_t slot_of(uint64_t state) const {
    return static_cast<size_t>((state * 0x9e3779b97f4a7c15u) >> shift_);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  unsigned shift_ = 0;
  size_t max_length_ = 0;
};

}  // namespace qsr::tfidf_extractor

#endif  // QSR_TFIDF_EXTRACTOR_LEXICON_INDEX_H_
