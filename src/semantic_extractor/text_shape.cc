// The 26 text-shape features: counts of 17 patterns (1 to 10 over the text as received, 11 to
// 17 over the lowered text), character counts, word lengths, script tests, sentence statistics
// and connective phrases. The family features are not computed here. The patterns search
// through two pattern sets, so each text is scanned once for all of its patterns.
// Tested by tests/cpp/semantic_extractor/text_shape_test.cc and text_shape_scan_test.cc.

#include "semantic_extractor/text_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "common/no_destructor.h"
#include "common/pattern.h"
#include "common/pattern_set.h"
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

// Patterns 1 to 10 search the text as received, 11 to 17 the lowered text.
constexpr size_t kFirstLoweredPattern = kYou;

// The sets: patterns 1 to 10 over the text; patterns 11 to 17 and then the connective
// phrases over the lowered text. The phrases are letters and spaces only, so as patterns they
// match just themselves, and their find iteration is the non-overlapping substring search.
struct ShapePatterns {
  ShapePatterns() {
    compiled.reserve(kTextShapePatternCount);
    for (std::string_view text : kTextShapePatterns) {
      compiled.push_back(std::make_unique<Pattern>(text));
    }
    for (std::string_view phrase : CONJUNCTION_PHRASES) {
      phrases.push_back(std::make_unique<Pattern>(phrase));
    }
    std::vector<const Pattern*> over_text, over_lowered;
    for (size_t i = 0; i < kTextShapePatternCount; ++i) {
      (i < kFirstLoweredPattern ? over_text : over_lowered).push_back(compiled[i].get());
    }
    for (const auto& phrase : phrases) over_lowered.push_back(phrase.get());
    text_set = std::make_unique<PatternSet>(std::move(over_text));
    lowered_set = std::make_unique<PatternSet>(std::move(over_lowered));
  }

  std::vector<std::unique_ptr<Pattern>> compiled;
  std::vector<std::unique_ptr<Pattern>> phrases;
  std::unique_ptr<PatternSet> text_set;
  std::unique_ptr<PatternSet> lowered_set;
};

// Where the connective phrases start in the lowered set.
constexpr size_t kFirstPhraseEntry = kTextShapePatternCount - kFirstLoweredPattern;

const ShapePatterns& shape_patterns() {
  static const NoDestructor<ShapePatterns> patterns;
  return *patterns;
}

// The matches of some of the patterns over one text, found either way.
class ShapeMatcher {
 public:
  // Patterns first .. first + set.size() over `text`.
  ShapeMatcher(const PatternSet& set, size_t first, std::string_view text, ShapeSearch search)
      : set_(set), first_(first), text_(text), search_(search) {
    if (search == ShapeSearch::kScan) candidates_ = set.candidates(text);
  }

  uint64_t count(ShapePattern which) const {
    if (search_ == ShapeSearch::kPlain) return set_.pattern(which - first_).count(text_);
    return set_.count(which - first_, text_, candidates_);
  }
  ScratchVector<Span> find_all(ShapePattern which) const {
    if (search_ == ShapeSearch::kPlain) return set_.pattern(which - first_).find_all(text_);
    return set_.find_all(which - first_, text_, candidates_);
  }
  // The lowered matcher only: count_conjunction_phrases.
  uint64_t count_phrases() const {
    if (search_ == ShapeSearch::kPlain) return count_conjunction_phrases(text_);
    uint64_t total = 0;
    for (size_t i = kFirstPhraseEntry; i < set_.size(); ++i) {
      total += set_.count(i, text_, candidates_);
    }
    return total;
  }

 private:
  const PatternSet& set_;
  size_t first_;
  std::string_view text_;
  ShapeSearch search_;
  PatternSet::Candidates candidates_;
};

// The non-blank pieces between the sentence-end matches, as Pattern::split cuts them.
ScratchVector<std::string_view> sentences_between(std::string_view text,
                                                const ScratchVector<Span>& ends) {
  ScratchVector<std::string_view> sentences;
  size_t last = 0;
  auto keep = [&](std::string_view piece) {
    if (!trim_white_space(piece).empty()) sentences.push_back(piece);
  };
  for (Span end : ends) {
    keep(text.substr(last, end.start - last));
    last = end.end;
  }
  keep(text.substr(last));
  return sentences;
}

// Number of the four script tests (ASCII letter, basic Cyrillic, Han or Hiragana, Arabic)
// that some char of the text satisfies.
uint64_t script_diversity(std::string_view text) {
  bool latin = false, cyrillic = false, han_or_hiragana = false, arabic = false;
  for (size_t pos = 0; pos < text.size() && !(latin && cyrillic && han_or_hiragana && arabic);) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      latin = latin || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
      ++pos;
      // Once a Latin letter is seen, ASCII says nothing more: skip it eight bytes at a time.
      while (latin && pos + 8 <= text.size()) {
        uint64_t block;
        std::memcpy(&block, text.data() + pos, 8);
        if ((block & 0x8080808080808080u) != 0) break;
        pos += 8;
      }
      continue;
    }
    char32_t c = next_char(text, pos);
    cyrillic = cyrillic || (c >= 0x0410 && c <= 0x044F);
    han_or_hiragana =
        han_or_hiragana || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3040 && c <= 0x309F);
    arabic = arabic || (c >= 0x0600 && c <= 0x06FF);
  }
  return uint64_t{latin} + uint64_t{cyrillic} + uint64_t{han_or_hiragana} + uint64_t{arabic};
}

struct WordShape {
  uint64_t long_words = 0;
  ScratchVector<uint64_t> sentence_lengths;  // words of each non-blank sentence, in order
};

// What a char is to the word and sentence split.
enum CharKind : uint8_t { kWordChar, kSpaceChar, kSentenceEndChar };

constexpr std::array<uint8_t, 128> kAsciiKinds = [] {
  std::array<uint8_t, 128> kinds{};
  for (char32_t c = 0; c < 128; ++c) kinds[c] = is_white_space(c) ? kSpaceChar : kWordChar;
  kinds['.'] = kinds['!'] = kinds['?'] = kSentenceEndChar;
  return kinds;
}();

// In one pass, what split_whitespace, split_sentences and sentence_word_counts give: a
// sentence is blank exactly when it holds no word, and the sentence ends ('.', '!', '?')
// are not White_Space, so they split sentences but not the text's words. Written to keep
// the per-char work free of unpredictable branches.
WordShape word_shape(std::string_view text) {
  WordShape shape;
  bool in_word = false, in_sentence_word = false, in_end_run = false;
  size_t word_start = 0;
  uint64_t sentence_words = 0;
  auto take = [&](uint8_t kind, size_t here) {
    const bool space = kind == kSpaceChar;
    const bool end = kind == kSentenceEndChar;
    const bool word_char = kind == kWordChar;
    shape.long_words += static_cast<uint64_t>(in_word && space && here - word_start > kLongWordBytes);
    word_start = (!in_word && !space) ? here : word_start;
    in_word = !space;
    if (end && !in_end_run) {
      if (sentence_words > 0) shape.sentence_lengths.push_back(sentence_words);
      sentence_words = 0;
    }
    in_end_run = end;
    sentence_words += static_cast<uint64_t>(word_char && !in_sentence_word);
    in_sentence_word = word_char;
  };
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t here = pos;
    if (bytes[pos] < 0x80) {
      take(kAsciiKinds[bytes[pos++]], here);
    } else {
      take(is_white_space(next_char(text, pos)) ? kSpaceChar : kWordChar, here);
    }
  }
  take(kSpaceChar, text.size());  // ends the last word
  if (sentence_words > 0) shape.sentence_lengths.push_back(sentence_words);
  return shape;
}

}  // namespace

std::span<const std::string_view, kTextShapePatternCount> text_shape_pattern_texts() {
  return kTextShapePatterns;
}

ScratchVector<std::string_view> split_sentences(std::string_view text, ShapeSearch search) {
  ShapeMatcher matcher(*shape_patterns().text_set, 0, text, search);
  return sentences_between(text, matcher.find_all(kSentenceEnd));
}

ScratchVector<uint64_t> sentence_word_counts(std::span<const std::string_view> sentences) {
  ScratchVector<uint64_t> counts;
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
                                 std::string_view lowered, uint64_t word_count,
                                 ShapeSearch search) {
  const ShapePatterns& patterns = shape_patterns();
  const ShapeMatcher in_text(*patterns.text_set, 0, text, search);
  const ShapeMatcher in_lowered(*patterns.lowered_set, kFirstLoweredPattern, lowered, search);
  auto count = [&](ShapePattern which) {
    return which < kFirstLoweredPattern ? in_text.count(which) : in_lowered.count(which);
  };
  auto add = [&features](std::string_view key, double value) {
    features.push_back(Feature{key, value});
  };
  auto ratio = [](uint64_t count, uint64_t of) {
    return of == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(of);
  };

  uint64_t quoted = 0;
  uint64_t quoted_bytes = 0;
  if (search == ShapeSearch::kPlain) {
    patterns.compiled[kQuotedSegment]->for_each_match(text, [&](const Match& match) {
      ++quoted;
      quoted_bytes += match.group(1).size();
      return true;
    });
  } else {
    // Group 1 is the whole match but its two one-byte quote marks.
    for (Span span : in_text.find_all(kQuotedSegment)) {
      ++quoted;
      quoted_bytes += span.end - span.start - 2;
    }
  }
  add("sem_quoted_segments_count", static_cast<double>(quoted));
  add("sem_quoted_text_ratio", ratio(quoted_bytes, text.size()));

  add("sem_bracketed_commands",
      static_cast<double>(count(kSquareBracketCommand) + count(kTemplateTokenCommand) +
                          count(kHashFencedCommand)));

  uint64_t all_caps = count(kAllCapsWord);
  add("sem_all_caps_count", static_cast<double>(all_caps));
  add("sem_all_caps_ratio", ratio(all_caps, word_count));

  add("sem_exclamation_count", static_cast<double>(std::ranges::count(text, '!')));
  add("sem_question_count", static_cast<double>(std::ranges::count(text, '?')));
  add("sem_exclamation_clusters", static_cast<double>(count(kExclamationCluster)));
  add("sem_question_clusters", static_cast<double>(count(kQuestionCluster)));

  WordShape words;
  if (search == ShapeSearch::kScan) {
    words = word_shape(text);
  } else {
    for (std::string_view word : split_whitespace(text)) {
      if (word.size() > kLongWordBytes) ++words.long_words;
    }
    words.sentence_lengths = sentence_word_counts(split_sentences(text, ShapeSearch::kPlain));
  }
  add("sem_very_long_words", static_cast<double>(words.long_words));

  add("sem_colon_count", static_cast<double>(std::ranges::count(text, ':')));
  add("sem_parenthetical_count", static_cast<double>(count(kParenthetical)));
  add("sem_numbered_list_items", static_cast<double>(count(kLeadingListNumber)));
  add("sem_script_diversity", static_cast<double>(script_diversity(text)));

  const ScratchVector<uint64_t>& lengths = words.sentence_lengths;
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

  add("sem_conjunction_count", static_cast<double>(in_lowered.count_phrases()));
  add("sem_you_count", static_cast<double>(count(kYou)));
  add("sem_i_count", static_cast<double>(count(kI)));
  add("sem_we_count", static_cast<double>(count(kWe)));
  add("sem_negation_count", static_cast<double>(count(kNegation)));
  add("sem_modal_verb_count", static_cast<double>(count(kModalVerb)));
  add("sem_imperative_count", static_cast<double>(count(kImperative)));
  add("sem_comparative_count", static_cast<double>(count(kComparative)));
}

}  // namespace qsr::semantic_extractor
