// Builds the scanner: a trie of the literals, failure links by breadth-first walk, and from
// them the full transition table, so a scan takes one table step per byte. Bytes that occur
// in no literal share one class, which keeps the table narrow.
//
// Tested by tests/cpp/common/literal_scanner_test.cc.
#include "common/literal_scanner.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace qsr {

LiteralScanner::LiteralScanner(const std::vector<std::string>& literals) {
  // Byte classes: class 0 for bytes in no literal, one class per byte that occurs.
  for (const std::string& literal : literals) {
    for (unsigned char b : literal) {
      if (byte_class_[b] == 0) byte_class_[b] = static_cast<uint8_t>(class_count_++);
    }
  }
  if (class_count_ > 256) throw std::length_error("too many byte classes");

  // The trie; goto_ holds 0 for "no edge" (the root is never a target).
  std::vector<uint32_t> go(class_count_, 0);
  std::vector<std::vector<uint32_t>> own(1);
  for (uint32_t id = 0; id < literals.size(); ++id) {
    if (literals[id].empty()) continue;
    warm_up_ = std::max(warm_up_, literals[id].size() - 1);
    uint32_t state = 0;
    for (unsigned char b : literals[id]) {
      uint32_t& edge = go[state * class_count_ + byte_class_[b]];
      if (edge == 0) {
        edge = static_cast<uint32_t>(own.size());
        own.emplace_back();
        go.resize(own.size() * class_count_, 0);
      }
      state = go[state * class_count_ + byte_class_[b]];
    }
    own[state].push_back(id);
  }
  const size_t states = own.size();

  // Breadth-first: each state's failure target is finished before the state itself, so its
  // reports and transitions can be copied.
  std::vector<uint32_t> fail(states, 0);
  std::vector<std::vector<uint32_t>> reports(states);
  next_.assign(states * class_count_, 0);
  std::deque<uint32_t> queue;
  for (size_t c = 0; c < class_count_; ++c) {
    uint32_t child = go[c];
    next_[c] = child;
    if (child != 0) queue.push_back(child);
  }
  while (!queue.empty()) {
    uint32_t state = queue.front();
    queue.pop_front();
    reports[state] = own[state];
    const auto& inherited = reports[fail[state]];
    reports[state].insert(reports[state].end(), inherited.begin(), inherited.end());
    for (size_t c = 0; c < class_count_; ++c) {
      uint32_t child = go[state * class_count_ + c];
      uint32_t fallback = next_[fail[state] * class_count_ + c];
      if (child != 0) {
        fail[child] = fallback;
        next_[state * class_count_ + c] = child;
        queue.push_back(child);
      } else {
        next_[state * class_count_ + c] = fallback;
      }
    }
  }

  // Reporting states get slots 1, 2, ... in state order.
  state_count_ = states;
  std::vector<uint32_t> slot(states, 0);
  report_begin_.push_back(0);
  for (size_t s = 0; s < states; ++s) {
    if (reports[s].empty()) continue;
    reports_.insert(reports_.end(), reports[s].begin(), reports[s].end());
    report_begin_.push_back(static_cast<uint32_t>(reports_.size()));
    slot[s] = static_cast<uint32_t>(report_begin_.size() - 1);
  }
  const uint64_t rows = static_cast<uint64_t>(states) * class_count_;
  while ((uint64_t{1} << row_bits_) < rows) ++row_bits_;
  if (row_bits_ >= 32 || (uint64_t{report_begin_.size()} >> (32 - row_bits_)) != 0) {
    throw std::length_error("literal scanner too large");
  }
  row_mask_ = static_cast<uint32_t>((uint64_t{1} << row_bits_) - 1);
  for (uint32_t& target : next_) {
    target = static_cast<uint32_t>(target * class_count_) | (slot[target] << row_bits_);
  }
}

}  // namespace qsr
