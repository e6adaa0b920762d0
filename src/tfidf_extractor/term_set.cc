// Builds the open-addressing table of a word list and answers lookups of single words and
// of phrases given as their words. Knows nothing of which list it holds.
//
// Tested by tests/cpp/tfidf_extractor/term_set_test.cc.
#include "tfidf_extractor/term_set.h"

#include <algorithm>
#include <bit>

namespace qsr::tfidf_extractor {

namespace {

// Whether member equals words joined by single spaces; the lengths already agree.
bool equals_joined(std::string_view member, std::span<const std::string_view> words) {
  size_t at = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0 && member[at++] != ' ') return false;
    if (member.compare(at, words[i].size(), words[i]) != 0) return false;
    at += words[i].size();
  }
  return true;
}

}  // namespace

TermSet::TermSet(std::span<const std::string_view> list) : list_(list) {
  // At most half full, so probe runs stay short.
  size_t capacity = std::bit_ceil(std::max<size_t>(2, 2 * list.size()));
  slots_.resize(capacity);
  mask_ = capacity - 1;
  shift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
  for (std::string_view entry : list) {
    max_length_ = std::max(max_length_, entry.size());
    if (contains(entry)) continue;
    uint64_t state = hash(entry);
    size_t i = slot_of(state);
    while (slots_[i].member.data() != nullptr) i = (i + 1) & mask_;
    slots_[i] = {entry, state};
    ++size_;
  }
}

size_t TermSet::slot_of(uint64_t state) const {
  // FNV's low bits mix poorly; take the high bits of a multiplicative hash instead.
  return static_cast<size_t>((state * 0x9e3779b97f4a7c15u) >> shift_);
}

bool TermSet::contains(uint64_t state, std::span<const std::string_view> words) const {
  if (words.empty()) return false;
  size_t length = words.size() - 1;
  for (std::string_view w : words) length += w.size();
  if (length > max_length_) return false;
  for (size_t i = slot_of(state);; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.member.data() == nullptr) return false;
    if (slot.state == state && slot.member.size() == length && equals_joined(slot.member, words)) {
      return true;
    }
  }
}

}  // namespace qsr::tfidf_extractor
