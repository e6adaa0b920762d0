// TermSet: an exact, case-sensitive membership table over a fixed list of words and
// phrases (words joined by single spaces), answered without joining anything: a phrase
// is looked up from its words and the hash state of their joined text, which callers
// build word by word with hash() and extend() and reuse across sets and positions.
//
// Ownership and sharing: the members are views of the list passed in, which must have
// static storage duration. A TermSet is immutable after construction and may be read from
// many threads at once. It is a flat open-addressing table that only ever holds its fixed
// list, so the cost of a lookup is bounded by that list, whatever text is looked up.
#ifndef QSR_TFIDF_EXTRACTOR_TERM_SET_H_
#define QSR_TFIDF_EXTRACTOR_TERM_SET_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qsr::tfidf_extractor {

class TermSet {
 public:
  // Repeated entries are kept once.
  explicit TermSet(std::span<const std::string_view> list);

  // Hash state of a word; extend() appends " " + word, so the state of "a b c" is
  // extend(extend(hash("a"), "b"), "c").
  static uint64_t hash(std::string_view word) { return feed(kOffsetBasis, word); }
  static uint64_t extend(uint64_t state, std::string_view word) {
    return feed(step(state, ' '), word);
  }

  bool contains(std::string_view word) const { return contains(hash(word), {&word, 1}); }
  // Whether words joined by single spaces equal a member; state is the hash state of that
  // joined text.
  bool contains(uint64_t state, std::span<const std::string_view> words) const;

  // Number of distinct members.
  size_t size() const { return size_; }
  // The list as given, in its order.
  std::span<const std::string_view> list() const { return list_; }
  // Bytes of the table held outside the object.
  size_t heap_bytes() const { return slots_.capacity() * sizeof(Slot); }

 private:
  // 64-bit FNV-1a: a byte-wise state that can be resumed, which joined lookups rely on.
  static constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325u;
  static constexpr uint64_t kPrime = 0x100000001b3u;
  static uint64_t step(uint64_t state, char c) {
    return (state ^ static_cast<unsigned char>(c)) * kPrime;
  }
  static uint64_t feed(uint64_t state, std::string_view word) {
    for (char c : word) state = step(state, c);
    return state;
  }
  size_t slot_of(uint64_t state) const;

  struct Slot {
    std::string_view member;  // null data = free
    uint64_t state = 0;       // hash state of member, compared before the text
  };

  std::span<const std::string_view> list_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  unsigned shift_ = 0;
  size_t size_ = 0;
  size_t max_length_ = 0;
};

}  // namespace qsr::tfidf_extractor

#endif  // QSR_TFIDF_EXTRACTOR_TERM_SET_H_
