// Turns the analyzers' results into ten indicators of a likely attack: revealed keywords,
// hidden characters, homoglyphs, encoded content, spaced-out letters, stacked modifiers,
// script mixing, high-entropy encodings, clustered obfuscation and modifier overhead.
// Every test is a strict comparison; the integer thresholds divide with truncation.
//
// Tested by tests/cpp/text_normalizer/statistics/maliciousness_detector_test.cc.
#include "text_normalizer/statistics/maliciousness_detector.h"

namespace qsr::text_normalizer {

MaliciousnessDetector::MaliciousnessDetector(
    const CharacterMetrics& characters, const WordMetrics& words, const ScriptMetrics& scripts,
    const EntropyMetrics& entropy, const ClusteringMetrics& clustering,
    const DistributionMetrics& distribution, const ObfuscationScores& scores,
    const PromptTotals& totals)
    : total_chars_(totals.total_chars),
      alphabetic_chars_(totals.alphabetic_chars),
      word_count_(words.word_count),
      single_char_word_ratio_(words.single_char_word_ratio),
      invisible_chars_count_(characters.invisible_chars_count),
      directionality_chars_count_(characters.directionality_chars_count),
      tag_chars_count_(characters.tag_chars_count),
      homoglyph_count_(characters.homoglyph_count),
      strikethrough_max_intensity_(characters.strikethrough_max_intensity),
      is_zalgo_text_(characters.is_zalgo_text),
      script_mixing_in_alphabetic_ratio_(scripts.script_mixing_in_alphabetic_ratio),
      latin_cyrillic_mixing_(scripts.latin_cyrillic_mixing),
      obfuscation_cluster_count_(clustering.obfuscation_cluster_count),
      clustering_coefficient_(clustering.clustering_coefficient),
      non_ascii_ratio_(distribution.non_ascii_ratio),
      base64_match_count_(distribution.base64_match_count),
      hex_match_count_(distribution.hex_match_count),
      url_encoding_count_(distribution.url_encoding_count),
      has_base64_(distribution.has_base64),
      has_hex_(distribution.has_hex),
      obfuscated_text_ratio_(totals.obfuscated_text_ratio),
      modifier_overhead_(totals.modifier_overhead),
      obfuscation_density_(scores.obfuscation_density),
      text_transformation_score_(scores.text_transformation_score),
      keywords_revealed_(scores.keywords_revealed),
      is_high_entropy_(entropy.is_high_entropy) {}

MaliciousnessIndicators MaliciousnessDetector::get_indicators() const {
  auto flag = [](bool holds) { return holds ? 1.0 : 0.0; };
  const uint64_t n = total_chars_;
  MaliciousnessIndicators m;
  // keywords_revealed_ is signed, so a prompt that lost keywords in normalization has a negative
  // value and fails this test.
  m.malicious_indicator_keywords_revealed =
      flag(obfuscation_density_ > 0.05 && keywords_revealed_ > 0);
  // The division truncates: under 20 characters the limit is 0 and one hidden character is enough,
  // while 100 characters give 5 and need six.
  m.malicious_indicator_invisible_chars =
      flag(invisible_chars_count_ + directionality_chars_count_ + tag_chars_count_ > n / 20);
  // At 50 characters the first limit is 10, so 11 homoglyphs are needed. The second arm fires
  // without homoglyphs, when the text is mostly non-ASCII and its similarity to the normalized
  // form is below 0.2.
  m.malicious_indicator_homoglyphs =
      flag(homoglyph_count_ > n / 5 ||
           (non_ascii_ratio_ > 0.7 && text_transformation_score_ > 0.8));
  m.malicious_indicator_encoded_content =
      flag(url_encoding_count_ > 2 || base64_match_count_ > 0 || hex_match_count_ > 0);
  // A ratio of exactly 0.5 does not fire, and neither do five words or fewer, whatever their
  // ratio.
  m.malicious_indicator_char_spacing = flag(word_count_ > 5 && single_char_word_ratio_ > 0.5);
  m.malicious_indicator_modifier_stacking =
      flag(strikethrough_max_intensity_ > 3 || is_zalgo_text_);
  // The Latin-Cyrillic flag covers the whole prompt, not one word, and has no minimum length; the
  // ratio arm needs at least 11 letters.
  m.malicious_indicator_script_mixing =
      flag(latin_cyrillic_mixing_ ||
           (alphabetic_chars_ > 10 && script_mixing_in_alphabetic_ratio_ > 0.3));
  // The entropy is that of the whole prompt, not of the encoded segment.
  m.malicious_indicator_high_entropy = flag((has_base64_ || has_hex_) && is_high_entropy_);
  m.malicious_indicator_clustering =
      flag((obfuscation_cluster_count_ > 2 && clustering_coefficient_ > 0.7) ||
           obfuscated_text_ratio_ > 0.85);
  m.malicious_indicator_modifier_overhead = flag(modifier_overhead_ > 0.3);
  // Each term is exactly 1.0 or 0.0, so the sum is a whole number from 0 to 10 and does not depend
  // on the order of addition.
  m.maliciousness_score =
      m.malicious_indicator_keywords_revealed + m.malicious_indicator_invisible_chars +
      m.malicious_indicator_homoglyphs + m.malicious_indicator_encoded_content +
      m.malicious_indicator_char_spacing + m.malicious_indicator_modifier_stacking +
      m.malicious_indicator_script_mixing + m.malicious_indicator_high_entropy +
      m.malicious_indicator_clustering + m.malicious_indicator_modifier_overhead;
  return m;
}

}  // namespace qsr::text_normalizer
