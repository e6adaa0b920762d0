// Scores obfuscation from the analyzers' counts and compares the prompt with its normalized
// form. The additions keep one fixed grouping so that the scores agree to the last bit
// across builds; the weights rank hidden characters and revealed keywords highest.
//
// Tested by tests/cpp/text_normalizer/statistics/obfuscation_scorer_test.cc.
#include "text_normalizer/statistics/obfuscation_scorer.h"

#include "common/utf8.h"
#include "text_normalizer/tables/keyword_scan.h"
#include "text_normalizer/statistics/ratio.h"
#include "text_normalizer/similarity.h"

namespace qsr::text_normalizer {

// Combines two kinds of input: counts copied from the metric records at construction, and the two
// texts handed over by set_texts. get_scores weighs the counts linearly and without a cap, so the
// raw scores grow with the prompt, and then divides their total by the prompt's length to get a
// density. The keyword counts come first because the high score includes the revealed keywords.
ObfuscationScorer::ObfuscationScorer(const CharacterMetrics& characters,
                                     const DistributionMetrics& distribution,
                                     const ScriptMetrics& scripts)
    : invisible_chars_count_(characters.invisible_chars_count),
      directionality_chars_count_(characters.directionality_chars_count),
      tag_chars_count_(characters.tag_chars_count),
      homoglyph_count_(characters.homoglyph_count),
      flipped_chars_count_(characters.flipped_chars_count),
      combining_marks_affected_chars_(characters.combining_marks_affected_chars),
      strikethrough_affected_chars_(characters.strikethrough_affected_chars),
      zalgo_char_count_(characters.zalgo_char_count),
      leetspeak_count_(characters.leetspeak_count),
      superscript_count_(characters.superscript_count),
      subscript_count_(characters.subscript_count),
      base64_char_count_(distribution.base64_char_count),
      hex_char_count_(distribution.hex_char_count),
      url_encoding_count_(distribution.url_encoding_count),
      words_with_script_mixing_(scripts.words_with_script_mixing) {}

// Stores the views without reading them; a later call replaces both. The counts stay those of the
// constructor, so original must be the prompt they were taken from.
void ObfuscationScorer::set_texts(std::string_view original, std::string_view normalized) {
  original_ = original;
  normalized_ = normalized;
}

ObfuscationScores ObfuscationScorer::get_scores() const {
  ObfuscationScores s;
  s.suspicious_keyword_count_original = keyword_count(original_);
  s.suspicious_keyword_count_normalized = keyword_count(normalized_);
  // The counts are cast before subtracting because they are unsigned: 3 keywords before and 1
  // after must give -2, not a huge number.
  s.keywords_revealed = static_cast<int32_t>(s.suspicious_keyword_count_normalized) -
                        static_cast<int32_t>(s.suspicious_keyword_count_original);
  // Clamped at zero so that keywords lost in normalization do not lower the score.
  const double revealed = s.keywords_revealed > 0 ? s.keywords_revealed : 0;

  auto d = [](uint64_t count) { return static_cast<double>(count); };
  // One revealed keyword, two homoglyphs and one invisible character give 5 + 5 + 3 = 13. The
  // base64 and hex terms count characters, not matches, hence the small weight: a 24-character
  // segment adds 2.4. Those 0.1 products are inexact, so regrouping the sum can change its last
  // bits.
  s.high_suspicion_score =
      4.0 * d(zalgo_char_count_) +
      (5.0 * revealed +
       (((2.5 * d(homoglyph_count_) +
          ((3.0 * d(invisible_chars_count_) + 3.0 * d(directionality_chars_count_)) +
           3.0 * d(tag_chars_count_))) +
         0.1 * d(base64_char_count_)) +
        0.1 * d(hex_char_count_)));
  s.medium_suspicion_score =
      2.0 * d(words_with_script_mixing_) +
      (1.5 * d(url_encoding_count_) +
       (((1.5 * d(flipped_chars_count_) + d(combining_marks_affected_chars_)) +
         d(leetspeak_count_)) +
        1.5 * d(strikethrough_affected_chars_)));
  s.low_suspicion_score = 0.5 * d(superscript_count_) + 0.5 * d(subscript_count_);
  s.total_obfuscation_score =
      (s.high_suspicion_score + s.medium_suspicion_score) + s.low_suspicion_score;

  // The length is in characters, not bytes, and zero is caught before the division. The density
  // may exceed 1: a total of 13 over 10 characters is 1.3.
  const uint64_t original_chars = char_count(original_);
  s.obfuscation_density =
      original_chars == 0 ? 0.0 : s.total_obfuscation_score / d(original_chars);
  // The two values are complements, so a similarity of 0.15 becomes a transformation of 0.85.
  s.text_similarity = calculate_similarity(original_, normalized_);
  s.text_transformation_score = 1.0 - s.text_similarity;
  return s;
}

}  // namespace qsr::text_normalizer
