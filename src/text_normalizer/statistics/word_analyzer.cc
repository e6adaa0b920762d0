// Splits a prompt into words (maximal runs without White_Space), locates each word in
// characters, and marks the words that contain an obfuscation position. Punctuation inside
// a word is part of it; nothing is lower-cased.
//
// Tested by tests/cpp/text_normalizer/statistics/word_analyzer_test.cc.
#include "text_normalizer/statistics/word_analyzer.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {

WordAnalyzer::WordAnalyzer(std::string_view text) : words_(split_whitespace(text)) {
  word_starts_.reserve(words_.size());
  word_lengths_.reserve(words_.size());
  size_t byte_cursor = 0;
  uint64_t char_cursor = 0;
  for (std::string_view word : words_) {
    const size_t word_offset = static_cast<size_t>(word.data() - text.data());
    char_cursor += char_count(text.substr(byte_cursor, word_offset - byte_cursor));
    const uint64_t length = char_count(word);
    word_starts_.push_back(char_cursor);
    word_lengths_.push_back(length);
    char_cursor += length;
    byte_cursor = word_offset + word.size();
  }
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
