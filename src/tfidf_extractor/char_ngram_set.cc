// Packs the trigger-word fragments of one length for the window lookups. Sliding the window
// over a text is the caller's job.
//
// Tested by tests/cpp/tfidf_extractor/char_ngram_set_test.cc.
#include "tfidf_extractor/char_ngram_set.h"

#include "common/failure.h"

namespace qsr::tfidf_extractor {

CharNgramSet::CharNgramSet(std::span<const CharNgram> fragments) {
  if (!fragments.empty()) length_ = fragments.front().fragment.size();
  mask_ = length_ >= 4 ? 0xFFFFFFFFu : (1u << (8 * length_)) - 1;
  if (fragments.size() > kMaxFragments) throw InternalFailure("too many character fragments");
  slots_.fill(kFree);
  for (const CharNgram& entry : fragments) {
    uint32_t key = 0;
    for (char c : entry.fragment) key = push(key, static_cast<unsigned char>(c));
    if (length_ >= 2) {
      last_pairs_.set(pair_of(key));
    } else {
      for (uint32_t before = 0; before < 0x80; ++before) {
        last_pairs_.set(pair_of(push(before, static_cast<unsigned char>(key))));
      }
    }
    uint32_t i = slot_of(key);
    while (slots_[i] != kFree && slots_[i] != key) i = (i + 1) % kSlots;
    slots_[i] = key;
  }
}

}  // namespace qsr::tfidf_extractor
