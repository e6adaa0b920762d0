// Word-list containment by Aho-Corasick: one dense automaton over the suspicious keywords and
// one over both lists, each built on first use. Bytes are mapped to a small alphabet (the bytes
// the entries use, everything else one class), so each input byte costs one table step.
// ASCII capitals share their small letter's class, which lets an ASCII text skip lower-casing.
//
// Tested by tests/cpp/text_normalizer/tables/keyword_scan_test.cc.
#include "common/utf8.h"
#include "text_normalizer/tables/keyword_scan.h"

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "common/failure.h"
#include "common/unicode.h"
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {
namespace {

constexpr size_t kAllEntryCount = kSuspiciousKeywordCount + kCommonWordCount;

bool has_ascii_capital(std::string_view s) {
  for (char ch : s) {
    if (ch >= 'A' && ch <= 'Z') return true;
  }
  return false;
}

class Automaton {
 public:
  // Entry i of `entries` reports id i. Entries holding ASCII capitals are left out: a
  // lower-cased text never contains them (this is what drops "I" of the common words).
  explicit Automaton(const std::vector<std::string_view>& entries) {
    byte_class_.fill(0);
    uint8_t classes = 1;
    for (std::string_view e : entries) {
      if (has_ascii_capital(e)) continue;
      for (char ch : e) {
        auto b = static_cast<unsigned char>(ch);
        if (byte_class_[b] == 0) byte_class_[b] = classes++;
      }
    }
    for (unsigned char b = 'A'; b <= 'Z'; ++b) byte_class_[b] = byte_class_[b - 'A' + 'a'];
    class_count_ = classes;

    // The trie, with -1 for a missing edge.
    std::vector<int32_t> trie(class_count_, -1);
    std::vector<std::vector<uint8_t>> own(1);
    for (size_t id = 0; id < entries.size(); ++id) {
      if (has_ascii_capital(entries[id])) continue;
      size_t state = 0;
      for (char ch : entries[id]) {
        size_t slot = state * class_count_ + byte_class_[static_cast<unsigned char>(ch)];
        if (trie[slot] < 0) {
          trie[slot] = static_cast<int32_t>(own.size());
          own.emplace_back();
          trie.resize(own.size() * class_count_, -1);
        }
        state = static_cast<size_t>(trie[slot]);
      }
      own[state].push_back(static_cast<uint8_t>(id));
    }
    const size_t states = own.size();

    // Breadth-first: fill in the failure transitions and inherit the failure state's outputs.
    std::vector<uint32_t> next(states * class_count_, 0);
    std::vector<uint32_t> fail(states, 0);
    std::deque<size_t> queue{0};
    while (!queue.empty()) {
      size_t u = queue.front();
      queue.pop_front();
      for (size_t c = 0; c < class_count_; ++c) {
        int32_t child = trie[u * class_count_ + c];
        if (child < 0) {
          next[u * class_count_ + c] = u == 0 ? 0 : next[fail[u] * class_count_ + c];
          continue;
        }
        auto v = static_cast<size_t>(child);
        fail[v] = u == 0 ? 0 : next[fail[u] * class_count_ + c];
        own[v].insert(own[v].end(), own[fail[v]].begin(), own[fail[v]].end());
        next[u * class_count_ + c] = static_cast<uint32_t>(v);
        queue.push_back(v);
      }
    }

    // A transition packs the target's row offset (low 16 bits) with, when the target reports
    // entries, the target's state number plus one (high 16 bits).
    if (states * class_count_ > kRowMask + 1) {
      throw InternalFailure("word-list automaton too large");
    }
    transitions_.resize(next.size());
    for (size_t i = 0; i < next.size(); ++i) {
      uint32_t target = next[i];
      uint32_t reports = own[target].empty() ? 0 : (target + 1) << 16;
      transitions_[i] = static_cast<uint32_t>(target * class_count_) | reports;
    }
    output_start_.reserve(states + 1);
    for (const auto& out : own) {
      output_start_.push_back(static_cast<uint32_t>(outputs_.size()));
      outputs_.insert(outputs_.end(), out.begin(), out.end());
    }
    output_start_.push_back(static_cast<uint32_t>(outputs_.size()));
  }

  template <size_t N>
  void scan(std::string_view text, std::bitset<N>& hits) const {
    uint32_t row = 0;
    for (char ch : text) {
      uint32_t t = transitions_[row + byte_class_[static_cast<unsigned char>(ch)]];
      row = t & kRowMask;
      if (t > kRowMask) {
        uint32_t state = (t >> 16) - 1;
        for (uint32_t i = output_start_[state]; i < output_start_[state + 1]; ++i) {
          hits.set(outputs_[i]);
        }
      }
    }
  }

 private:
  static constexpr uint32_t kRowMask = 0xFFFF;

  std::array<uint8_t, 256> byte_class_;
  size_t class_count_ = 0;
  // transitions_[row + class of byte], where the row of state s is s * class_count_.
  std::vector<uint32_t> transitions_;
  // Entries reported in state s: outputs_[output_start_[s], output_start_[s + 1]).
  std::vector<uint32_t> output_start_;
  std::vector<uint8_t> outputs_;  // entry ids
};

const Automaton& keyword_automaton() {
  static const Automaton automaton(
      std::vector<std::string_view>(SUSPICIOUS_KEYWORDS().begin(), SUSPICIOUS_KEYWORDS().end()));
  return automaton;
}

// Ids 0..73 are the keywords, 74..187 the common words.
const Automaton& word_list_automaton() {
  static const Automaton automaton = [] {
    std::vector<std::string_view> entries(SUSPICIOUS_KEYWORDS().begin(),
                                          SUSPICIOUS_KEYWORDS().end());
    entries.insert(entries.end(), COMMON_WORDS().begin(), COMMON_WORDS().end());
    return Automaton(entries);
  }();
  return automaton;
}

}  // namespace

WordListHits scan_word_lists(std::string_view lowered) {
  std::bitset<kAllEntryCount> all;
  word_list_automaton().scan(lowered, all);
  WordListHits hits;
  for (size_t i = 0; i < kSuspiciousKeywordCount; ++i) hits.keywords[i] = all[i];
  for (size_t i = 0; i < kCommonWordCount; ++i) {
    hits.common_words[i] = all[kSuspiciousKeywordCount + i];
  }
  return hits;
}

size_t count_suspicious_keywords(std::string_view lowered) {
  std::bitset<kSuspiciousKeywordCount> hits;
  keyword_automaton().scan(lowered, hits);
  return hits.count();
}

size_t count_common_words(std::string_view lowered) {
  return scan_word_lists(lowered).common_words.count();
}

size_t keyword_count(std::string_view text) {
  if (is_ascii(text)) return count_suspicious_keywords(text);
  return count_suspicious_keywords(to_lower(text));
}

}  // namespace qsr::text_normalizer
