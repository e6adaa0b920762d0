// Word-list containment by Aho-Corasick: one dense automaton over the suspicious keywords and
// two over both lists (entries forwards and backwards), each built on first use. The stand-in
// bytes of lowered_bytes.h are letters of the alphabet like any other: the Kelvin sign's
// shares the class of "k", and U+0130's has transitions of its own that take the automaton
// through "i" and then a non-ASCII char in one step.
//
// Tested by tests/cpp/text_normalizer/tables/keyword_scan_test.cc.
#include "text_normalizer/tables/keyword_scan.h"

#include <algorithm>
#include <string>

#include "common/aho_corasick.h"
#include "common/failure.h"
#include "common/no_destructor.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/lowered_bytes.h"

namespace qsr::text_normalizer {
namespace {

bool has_ascii_capital(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
}

std::vector<std::string_view> both_lists() {
  std::vector<std::string_view> entries(SUSPICIOUS_KEYWORDS().begin(),
                                        SUSPICIOUS_KEYWORDS().end());
  entries.insert(entries.end(), COMMON_WORDS().begin(), COMMON_WORDS().end());
  return entries;
}

}  // namespace

WordListAutomaton::WordListAutomaton(const std::vector<std::string_view>& entries,
                                     Direction direction) {
  // Backwards: each entry reversed, and U+0130 read as its two chars in reverse order.
  std::vector<std::string> written;
  std::vector<uint8_t> ids;
  for (size_t id = 0; id < entries.size(); ++id) {
    if (has_ascii_capital(entries[id])) continue;
    written.emplace_back(entries[id]);
    if (direction == Direction::kBackwards) {
      std::reverse(written.back().begin(), written.back().end());
    }
    ids.push_back(static_cast<uint8_t>(id));
  }

  byte_class_.fill(0);
  uint8_t classes = 1;
  for (const std::string& e : written) {
    for (char ch : e) {
      auto b = static_cast<unsigned char>(ch);
      if (byte_class_[b] == 0) byte_class_[b] = classes++;
    }
  }
  for (unsigned char b = 'A'; b <= 'Z'; ++b) byte_class_[b] = byte_class_[b - 'A' + 'a'];
  byte_class_[kLoweredKelvin] = byte_class_['k'];
  const uint8_t dotted_i_class = classes++;
  byte_class_[kLoweredDottedI] = dotted_i_class;
  class_count_ = classes;

  std::vector<std::vector<uint8_t>> patterns;
  for (const std::string& e : written) {
    std::vector<uint8_t>& symbols = patterns.emplace_back();
    for (char ch : e) symbols.push_back(byte_class_[static_cast<unsigned char>(ch)]);
  }
  AhoCorasick a = build_aho_corasick(patterns, class_count_);

  // U+0130 is "i" and then a char of no entry (class 0, which leads back to the start), or
  // the other way round backwards: one step through two states, of which only the one
  // after "i" can report.
  const size_t i_class = byte_class_['i'];
  std::vector<uint32_t> after_i(a.states);  // the state that reports on the U+0130 step
  for (size_t u = 0; u < a.states; ++u) {
    after_i[u] = a.next[(direction == Direction::kForwards ? u : 0) * class_count_ + i_class];
    a.next[u * class_count_ + dotted_i_class] =
        direction == Direction::kForwards ? 0 : after_i[u];
  }

  // Reporting states are numbered from 1 in state order; a transition packs the target's row
  // (low 16 bits) with the number of the reporting state the step passes (high 16 bits): the
  // target itself, except for the U+0130 steps.
  std::vector<uint32_t> reporter_number(a.states, 0);
  output_start_.assign(1, 0);  // reporter 0's empty run starts here
  for (size_t s = 0; s < a.states; ++s) {
    if (a.ended[s].empty()) continue;
    reporter_number[s] = static_cast<uint32_t>(output_start_.size());
    output_start_.push_back(static_cast<uint32_t>(outputs_.size()));
    for (uint32_t p : a.ended[s]) outputs_.push_back(ids[p]);
  }
  output_start_.push_back(static_cast<uint32_t>(outputs_.size()));
  if (a.states * class_count_ > kRowMask + 1 || output_start_.size() - 1 > kMaxReporters) {
    throw InternalFailure("word-list automaton too large");
  }
  transitions_.resize(a.next.size());
  for (size_t i = 0; i < a.next.size(); ++i) {
    uint32_t target = a.next[i];
    uint32_t reporter = i % class_count_ == dotted_i_class ? after_i[i / class_count_] : target;
    transitions_[i] =
        static_cast<uint32_t>(target * class_count_) | reporter_number[reporter] << 16;
  }
}

namespace {

const WordListAutomaton& keyword_automaton() {
  static const NoDestructor<WordListAutomaton> automaton(
      std::vector<std::string_view>(SUSPICIOUS_KEYWORDS().begin(), SUSPICIOUS_KEYWORDS().end()),
      WordListAutomaton::Direction::kForwards);
  return *automaton;
}

}  // namespace

const WordListAutomaton& word_list_automaton() {
  static const NoDestructor<WordListAutomaton> automaton(both_lists(), WordListAutomaton::Direction::kForwards);
  return *automaton;
}

const WordListAutomaton& reversed_word_list_automaton() {
  static const NoDestructor<WordListAutomaton> automaton(both_lists(), WordListAutomaton::Direction::kBackwards);
  return *automaton;
}

WordListHits split_word_list_bits(const WordListBits& bits) {
  WordListHits hits;
  for (size_t i = 0; i < kSuspiciousKeywordCount; ++i) hits.keywords[i] = bits[i];
  for (size_t i = 0; i < kCommonWordCount; ++i) {
    hits.common_words[i] = bits[kSuspiciousKeywordCount + i];
  }
  return hits;
}

size_t keyword_count(std::string_view text) {
  std::bitset<kSuspiciousKeywordCount> hits;
  keyword_automaton().scan_lowered(text, hits, [](unsigned char) {});
  return hits.count();
}

}  // namespace qsr::text_normalizer
