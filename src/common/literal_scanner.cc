// Builds the scanner: the Aho-Corasick automaton of the literals over byte classes, packed so
// that a scan takes one table step per byte. Bytes that occur in no literal share one class,
// which keeps the table narrow.
//
// Tested by tests/cpp/common/literal_scanner_test.cc.
#include "common/literal_scanner.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/aho_corasick.h"

namespace qsr {

LiteralScanner::LiteralScanner(const std::vector<std::string>& literals) {
  // Byte classes: class 0 for bytes in no literal, one class per byte that occurs.
  for (const std::string& literal : literals) {
    for (unsigned char b : literal) {
      if (byte_class_[b] == 0) byte_class_[b] = static_cast<uint8_t>(class_count_++);
    }
  }
  if (class_count_ > 256) throw std::length_error("too many byte classes");

  std::vector<std::vector<uint8_t>> patterns;
  std::vector<uint32_t> ids;  // literal id of each pattern
  for (uint32_t id = 0; id < literals.size(); ++id) {
    if (literals[id].empty()) continue;
    warm_up_ = std::max(warm_up_, literals[id].size() - 1);
    std::vector<uint8_t>& symbols = patterns.emplace_back();
    for (unsigned char b : literals[id]) symbols.push_back(byte_class_[b]);
    ids.push_back(id);
  }
  AhoCorasick automaton = build_aho_corasick(patterns, class_count_);
  const size_t states = automaton.states;
  next_ = std::move(automaton.next);
  std::vector<std::vector<uint32_t>> reports(states);
  for (size_t s = 0; s < states; ++s) {
    for (uint32_t p : automaton.ended[s]) reports[s].push_back(ids[p]);
  }

  // Reporting states get slots 1, 2, ... in state order.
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
