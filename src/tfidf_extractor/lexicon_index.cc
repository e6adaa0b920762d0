// Lays out the word table: at most half full, so probe runs stay short.
//
// Tested by tests/cpp/tfidf_extractor/lexicon_index_test.cc.
#include "tfidf_extractor/lexicon_index.h"

#include <algorithm>
#include <bit>

#include "tfidf_extractor/term_set.h"

namespace qsr::tfidf_extractor {

LexiconIndex::LexiconIndex(const std::map<std::string_view, uint32_t>& classes) {
  const size_t capacity = std::bit_ceil(std::max<size_t>(2, 2 * classes.size()));
  slots_.resize(capacity);
  mask_ = capacity - 1;
  shift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
  for (const auto& [word, bits] : classes) {
    max_length_ = std::max(max_length_, word.size());
    const uint64_t state = TermSet::hash(word);
    size_t i = slot_of(state);
    while (slots_[i].word.data() != nullptr) i = (i + 1) & mask_;
    slots_[i] = {word, state, bits};
  }
}

}  // namespace qsr::tfidf_extractor
