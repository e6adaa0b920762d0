// Counts the occurrences of every distinct character of a prompt. Characters are compared
// as scalar values, with no case folding or normalization.
//
// Tested by tests/cpp/text_normalizer/statistics/entropy_calculator_test.cc.
#include "text_normalizer/statistics/char_counts.h"

#include "common/utf8.h"

namespace qsr::text_normalizer {
namespace {

// Longest bucket of the ordering map that is still walked; the map's hash is the identity,
// so chars a multiple of its bucket count apart share a bucket.
constexpr size_t kMaxBucket = 16;

}  // namespace

CharCounts::CharCounts(std::string_view text) {
  uint64_t total = 0;
  for (size_t pos = 0; pos < text.size(); ++total) {
    const char32_t c = next_char(text, pos);
    if (c < latin1_.size()) {
      ++latin1_[c];
      continue;
    }
    if (page_numbers_.empty()) page_numbers_.resize((0x10FFFF >> 8) + 1);
    uint16_t& page = page_numbers_[c >> 8];
    if (page == 0) {
      pages_.emplace_back();
      page = static_cast<uint16_t>(pages_.size());
    }
    if (pages_[page - 1][c & 0xFF]++ == 0) first_seen_.push_back(c);
  }
  total_ = total;
  distinct_ = first_seen_.size();
  for (uint64_t count : latin1_) distinct_ += count > 0;
  // Filled in order of first occurrence, the map takes the layout that counting into it
  // would have given it.
  for (char32_t c : first_seen_) {
    order_.emplace(c, count_of(c));
    if (order_.bucket_size(order_.bucket(c)) > kMaxBucket) {
      in_map_order_ = false;
      order_.clear();
      break;
    }
  }
}

}  // namespace qsr::text_normalizer
