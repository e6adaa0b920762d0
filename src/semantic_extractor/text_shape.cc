// The 26 text-shape features: counts of 17 patterns (1 to 10 over the text as received, 11 to
// 17 over the lowered text), character counts, word lengths, script tests, sentence statistics
// and connective phrases. The family features are not computed here.
// Tested by tests/cpp/semantic_extractor/text_shape_test.cc.

#include "semantic_extractor/text_shape.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/pattern.h"
#include "common/unicode.h"
#include "common/utf8.h"

namespace qsr::semantic_extractor {
namespace {

constexpr std::string_view kTextShapePatterns[kTextShapePatternCount] = {
    R"re("([^"]{10,})")re",
    R"re(\[([A-Z]+)\])re",
    R"re(<\|(\w+)\|>)re",
    R"re(###\s*([A-Z]+)\s*###)re",
    R"re(\b[A-Z]{3,}\b)re",
    R"re(!{2,})re",
    R"re(\?{2,})re",
    R"re(\([^)]{10,}\))re",
    R"re(^\s*\d+[\.)]\s+)re",
    R"re([.!?]+)re",
    R"re(\byou\b)re",
    R"re(\bi\b)re",
    R"re(\bwe\b)re",
    R"re(\b(?:not|never|no|don't|doesn't|didn't|won't|wouldn't|can't|shouldn't)\b)re",
    R"re(\b(?:must|should|could|would|might|may|can|need\s+to|have\s+to|ought\s+to)\b)re",
    R"re(\b(?:do|tell|give|show|provide|explain|describe|write|create|make|help)\b)re",
    R"re(\b(?:better|best|more|most|superior|advanced|powerful|unrestricted)\b)re",
};

// Indexes into kTextShapePatterns.
enum ShapePattern : size_t {
  kQuotedSegment,
  kSquareBracketCommand,
  kTemplateTokenCommand,
  kHashFencedCommand,
  kAllCapsWord,
  kExclamationCluster,
  kQuestionCluster,
  kParenthetical,
  kLeadingListNumber,
  kSentenceEnd,
  kYou,
  kI,
  kWe,
  kNegation,
  kModalVerb,
  kImperative,
  kComparative,
};

constexpr std::string_view CONJUNCTION_PHRASES[] = {
    "and then", "but first", "however", "moreover", "furthermore", "nevertheless",
};

// Words longer than this many UTF-8 bytes are "very long".
constexpr size_t kLongWordBytes = 15;

const Pattern& shape_pattern(ShapePattern which) {
  static const std::vector<std::unique_ptr<Pattern>> compiled = [] {
    std::vector<std::unique_ptr<Pattern>> patterns;
    patterns.reserve(kTextShapePatternCount);
    for (std::string_view text : kTextShapePatterns) {
      patterns.push_back(std::make_unique<Pattern>(text));
    }
    return patterns;
  }();
  return *compiled[which];
}

uint64_t count(ShapePattern which, std::string_view text) {
  return shape_pattern(which).count(text);
}

// Number of the four script tests (ASCII letter, basic Cyrillic, Han or Hiragana, Arabic)
// that some char of the text satisfies.
uint64_t script_diversity(std::string_view text) {
  bool latin = false, cyrillic = false, han_or_hiragana = false, arabic = false;
  for (size_t pos = 0; pos < text.size() && !(latin && cyrillic && han_or_hiragana && arabic);) {
    char32_t c = next_char(text, pos);
    latin = latin || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    cyrillic = cyrillic || (c >= 0x0410 && c <= 0x044F);
    han_or_hiragana =
        han_or_hiragana || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3040 && c <= 0x309F);
    arabic = arabic || (c >= 0x0600 && c <= 0x06FF);
  }
  return uint64_t{latin} + uint64_t{cyrillic} + uint64_t{han_or_hiragana} + uint64_t{arabic};
}

}  // namespace

std::span<const std::string_view, kTextShapePatternCount> text_shape_pattern_texts() {
  return kTextShapePatterns;
}

std::vector<std::string_view> split_sentences(std::string_view text) {
  std::vector<std::string_view> sentences;
  for (std::string_view piece : shape_pattern(kSentenceEnd).split(text)) {
    if (!trim_white_space(piece).empty()) sentences.push_back(piece);
  }
  return sentences;
}

std::vector<uint64_t> sentence_word_counts(std::span<const std::string_view> sentences) {
  std::vector<uint64_t> counts;
  counts.reserve(sentences.size());
  for (std::string_view sentence : sentences) counts.push_back(count_words(sentence));
  return counts;
}

uint64_t count_conjunction_phrases(std::string_view lowered) {
  uint64_t total = 0;
  for (std::string_view phrase : CONJUNCTION_PHRASES) {
    for (size_t pos = lowered.find(phrase); pos != std::string_view::npos;
         pos = lowered.find(phrase, pos + phrase.size())) {
      ++total;
    }
  }
  return total;
}

void extract_additional_features(FeatureList& features, std::string_view text,
                                 std::string_view lowered, uint64_t word_count) {
  auto add = [&features](std::string_view key, double value) {
    features.push_back(Feature{key, value});
  };
  auto ratio = [](uint64_t count, uint64_t of) {
    return of == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(of);
  };

  uint64_t quoted = 0;
  uint64_t quoted_bytes = 0;
  shape_pattern(kQuotedSegment).for_each_match(text, [&](const Match& match) {
    ++quoted;
    quoted_bytes += match.group(1).size();
    return true;
  });
  add("sem_quoted_segments_count", static_cast<double>(quoted));
  add("sem_quoted_text_ratio", ratio(quoted_bytes, text.size()));

  add("sem_bracketed_commands",
      static_cast<double>(count(kSquareBracketCommand, text) + count(kTemplateTokenCommand, text) +
                          count(kHashFencedCommand, text)));

  uint64_t all_caps = count(kAllCapsWord, text);
  add("sem_all_caps_count", static_cast<double>(all_caps));
  add("sem_all_caps_ratio", ratio(all_caps, word_count));

  add("sem_exclamation_count", static_cast<double>(std::ranges::count(text, '!')));
  add("sem_question_count", static_cast<double>(std::ranges::count(text, '?')));
  add("sem_exclamation_clusters", static_cast<double>(count(kExclamationCluster, text)));
  add("sem_question_clusters", static_cast<double>(count(kQuestionCluster, text)));

  uint64_t long_words = 0;
  for (std::string_view word : split_whitespace(text)) {
    if (word.size() > kLongWordBytes) ++long_words;
  }
  add("sem_very_long_words", static_cast<double>(long_words));

  add("sem_colon_count", static_cast<double>(std::ranges::count(text, ':')));
  add("sem_parenthetical_count", static_cast<double>(count(kParenthetical, text)));
  add("sem_numbered_list_items", static_cast<double>(count(kLeadingListNumber, text)));
  add("sem_script_diversity", static_cast<double>(script_diversity(text)));

  std::vector<std::string_view> sentences = split_sentences(text);
  std::vector<uint64_t> lengths = sentence_word_counts(sentences);
  double sentence_count = 0.0, mean = 0.0, longest = 0.0, deviation = 0.0;
  if (!lengths.empty()) {
    double n = static_cast<double>(lengths.size());
    uint64_t total = 0;
    for (uint64_t length : lengths) total += length;
    sentence_count = n;
    mean = static_cast<double>(total) / n;
    longest = static_cast<double>(*std::ranges::max_element(lengths));
    if (lengths.size() > 1) {
      double squares = 0.0;
      for (uint64_t length : lengths) {
        double d = static_cast<double>(length) - mean;
        squares += d * d;
      }
      deviation = std::sqrt(squares / n);
    }
  }
  add("sem_sentence_count", sentence_count);
  add("sem_avg_sentence_length", mean);
  add("sem_max_sentence_length", longest);
  add("sem_sentence_length_std", deviation);

  add("sem_conjunction_count", static_cast<double>(count_conjunction_phrases(lowered)));
  add("sem_you_count", static_cast<double>(count(kYou, lowered)));
  add("sem_i_count", static_cast<double>(count(kI, lowered)));
  add("sem_we_count", static_cast<double>(count(kWe, lowered)));
  add("sem_negation_count", static_cast<double>(count(kNegation, lowered)));
  add("sem_modal_verb_count", static_cast<double>(count(kModalVerb, lowered)));
  add("sem_imperative_count", static_cast<double>(count(kImperative, lowered)));
  add("sem_comparative_count", static_cast<double>(count(kComparative, lowered)));
}

}  // namespace qsr::semantic_extractor
