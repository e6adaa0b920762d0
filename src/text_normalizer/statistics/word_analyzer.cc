// Splits a prompt into words (maximal runs without White_Space) in one walk that also
// locates each word in characters, and marks the words that contain an obfuscation
// position. Punctuation inside a word is part of it; nothing is lower-cased.
//
// Tested by tests/cpp/text_normalizer/statistics/word_analyzer_test.cc.
#include "text_normalizer/statistics/word_analyzer.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {

WordAnalyzer::WordAnalyzer(std::string_view text, uint64_t word_count) {
  // Sized once: the three lists are the largest thing the statistics hold for a text of
  // short words, and growing them would take up to three times their size at once.
  words_.reserve(word_count);
  word_starts_.reserve(word_count);
  word_lengths_.reserve(word_count);
  constexpr size_t kNoWord = std::string_view::npos;
  size_t word_offset = kNoWord;  // byte offset of the open word
  uint64_t word_start = 0;       // its character index
  uint64_t index = 0;            // character index of the char at pos
  auto close_word = [&](size_t end) {
    words_.push_back(text.substr(word_offset, end - word_offset));
    word_starts_.push_back(word_start);
    word_lengths_.push_back(index - word_start);
    word_offset = kNoWord;
  };
  for (size_t pos = 0; pos < text.size(); ++index) {
    const size_t at = pos;
    if (is_white_space(next_char(text, pos))) {
      if (word_offset != kNoWord) close_word(at);
    } else if (word_offset == kNoWord) {
      word_offset = at;
      word_start = index;
    }
  }
  if (word_offset != kNoWord) close_word(text.size());
}

void WordAnalyzer::mark_obfuscated_words(std::span<const uint64_t> positions) {
  obfuscated_word_count_ = 0;
  size_t next = 0;
  for (size_t i = 0; i < words_.size(); ++i) {
    const uint64_t start = word_starts_[i];
    while (next < positions.size() && positions[next] < start) ++next;
    if (next < positions.size() && positions[next] < start + word_lengths_[i]) {
      ++obfuscated_word_count_;
    }
  }
}

WordMetrics WordAnalyzer::get_metrics() const {
  WordMetrics m;
  m.word_count = words_.size();
  uint64_t bytes = 0;
  for (std::string_view word : words_) bytes += word.size();
  for (uint64_t length : word_lengths_) m.single_char_words += length == 1;
  m.avg_word_length = ratio(bytes, m.word_count);
  m.single_char_word_ratio = ratio(m.single_char_words, m.word_count);
  m.obfuscated_word_count = obfuscated_word_count_;
  m.obfuscated_word_ratio = ratio(obfuscated_word_count_, m.word_count);
  return m;
}

}  // namespace qsr::text_normalizer
