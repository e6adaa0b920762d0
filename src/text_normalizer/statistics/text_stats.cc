// Runs the statistics analyzers over the prompt as received (never over the normalized
// text), derives the obfuscated and modifier totals, scores and judges them, and writes the
// statistics dictionary in its fixed key order. Normalization itself is the caller's.
//
// Tested by tests/cpp/text_normalizer/statistics/text_stats_test.cc.
#include "text_normalizer/statistics/text_stats.h"

#include <optional>
#include <string>
#include <utility>

#include "common/utf8.h"
#include "text_normalizer/statistics/char_counts.h"
#include "text_normalizer/statistics/char_profile.h"
#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {
namespace {

// Appends entries with the value type that Python will see.
class FeatureWriter {
 public:
  // Keeps a reference, so the list must outlive the writer. Entries are appended in call order
  // with no check for a repeated key.
  explicit FeatureWriter(FeatureList& out) : out_(out) {}

  // The value is taken by value and moved on, so a caller that passes an rvalue hands its buffer
  // over without a copy of the text.
  void text(std::string_view key, ScratchString value) { out_.push_back({key, std::move(value)}); }
  void count(std::string_view key, uint64_t value) { out_.push_back({key, value}); }
  // For differences that can fall below zero, such as length_reduction and keywords_revealed;
  // passed through count they would wrap to huge values.
  void signed_count(std::string_view key, int64_t value) { out_.push_back({key, value}); }
  void real(std::string_view key, double value) { out_.push_back({key, value}); }
  void flag(std::string_view key, bool value) { out_.push_back({key, value}); }

 private:
  FeatureList& out_;
};

// The zero block of the empty-prompt dictionary, in an order of its own.
void set_zero_metrics(FeatureWriter& w) {
  // Each key uses the same writer method as in the full dictionary, so its value type does not
  // depend on whether the prompt was empty. Keep the two in step when a metric changes type. The
  // block holds a subset of the full keys: word_count and entropy, for example, are absent.
  w.count("homoglyph_count", 0);
  w.count("invisible_chars_count", 0);
  w.count("strikethrough_affected_chars", 0);
  w.count("combining_marks_affected_chars", 0);
  w.count("zalgo_char_count", 0);
  w.count("words_with_script_mixing", 0);
  w.count("unique_scripts", 0);
  w.count("obfuscation_cluster_count", 0);
  w.real("homoglyph_ratio", 0.0);
  w.real("invisible_char_ratio", 0.0);
  w.real("strikethrough_avg_intensity", 0.0);
  w.real("combining_marks_avg_intensity", 0.0);
  w.real("clustering_coefficient", 0.0);
  w.real("normalized_entropy", 0.0);
  w.flag("has_base64", false);
  w.flag("has_hex", false);
  w.flag("has_url_encoding", false);
  w.flag("is_zalgo_text", false);
  w.flag("is_high_entropy", false);
  // The ten indicators stand here without maliciousness_score, which empty_prompt_stats has
  // already written; adding it here would append the key twice.
  w.real("malicious_indicator_keywords_revealed", 0.0);
  w.real("malicious_indicator_invisible_chars", 0.0);
  w.real("malicious_indicator_homoglyphs", 0.0);
  w.real("malicious_indicator_encoded_content", 0.0);
  w.real("malicious_indicator_char_spacing", 0.0);
  w.real("malicious_indicator_modifier_stacking", 0.0);
  w.real("malicious_indicator_script_mixing", 0.0);
  w.real("malicious_indicator_high_entropy", 0.0);
  w.real("malicious_indicator_clustering", 0.0);
  w.real("malicious_indicator_modifier_overhead", 0.0);
}

// Builds the shorter dictionary for an empty prompt without running any analyzer.
FeatureList empty_prompt_stats() {
  FeatureList out;
  // Eleven entries written here plus the 29 of set_zero_metrics make 40; update the number when a
  // key is added to either.
  out.reserve(40);
  FeatureWriter w(out);
  w.text("normalized_prompt", "");
  w.text("original_prompt", "");
  w.count("original_length", 0);
  w.count("normalized_length", 0);
  w.count("original_bytes", 0);
  w.signed_count("length_reduction", 0);
  w.real("length_reduction_ratio", 0.0);
  w.real("maliciousness_score", 0.0);
  w.real("obfuscation_density", 0.0);
  w.real("obfuscated_text_ratio", 0.0);
  // An empty prompt is reported as fully clean. This is set by hand because ratio() returns 0.0
  // for a zero length.
  w.real("clean_text_ratio", 1.0);
  set_zero_metrics(w);
  return out;
}

// Contributes 29 consecutive entries. The order of these lines is the order of the keys in the
// output, so moving a line changes the dictionary even though its values stay the same.
void set_character_metrics(FeatureWriter& w, const CharacterMetrics& m) {
  w.count("invisible_chars_count", m.invisible_chars_count);
  w.real("invisible_char_ratio", m.invisible_char_ratio);
  w.count("directionality_chars_count", m.directionality_chars_count);
  w.real("directionality_char_ratio", m.directionality_char_ratio);
  w.count("tag_chars_count", m.tag_chars_count);
  w.real("tag_char_ratio", m.tag_char_ratio);
  w.count("homoglyph_count", m.homoglyph_count);
  w.real("homoglyph_ratio", m.homoglyph_ratio);
  w.count("flipped_chars_count", m.flipped_chars_count);
  w.real("flipped_char_ratio", m.flipped_char_ratio);
  w.count("leetspeak_count", m.leetspeak_count);
  w.real("leetspeak_ratio", m.leetspeak_ratio);
  w.count("emoji_count", m.emoji_count);
  w.real("emoji_ratio", m.emoji_ratio);
  w.count("strikethrough_modifier_count", m.strikethrough_modifier_count);
  w.count("strikethrough_affected_chars", m.strikethrough_affected_chars);
  w.real("strikethrough_affected_ratio", m.strikethrough_affected_ratio);
  w.real("strikethrough_avg_intensity", m.strikethrough_avg_intensity);
  w.count("strikethrough_max_intensity", m.strikethrough_max_intensity);
  w.count("combining_marks_modifier_count", m.combining_marks_modifier_count);
  w.count("combining_marks_affected_chars", m.combining_marks_affected_chars);
  w.real("combining_marks_affected_ratio", m.combining_marks_affected_ratio);
  w.real("combining_marks_avg_intensity", m.combining_marks_avg_intensity);
  w.count("combining_marks_max_intensity", m.combining_marks_max_intensity);
  w.flag("is_zalgo_text", m.is_zalgo_text);
  w.count("zalgo_char_count", m.zalgo_char_count);
  w.count("superscript_count", m.superscript_count);
  w.count("subscript_count", m.subscript_count);
  w.real("super_sub_script_ratio", m.super_sub_script_ratio);
}

void set_word_metrics(FeatureWriter& w, const WordMetrics& m) {
  w.count("word_count", m.word_count);
  w.real("avg_word_length", m.avg_word_length);
  w.count("single_char_words", m.single_char_words);
  w.real("single_char_word_ratio", m.single_char_word_ratio);
  w.count("obfuscated_word_count", m.obfuscated_word_count);
  w.real("obfuscated_word_ratio", m.obfuscated_word_ratio);
}

// The two word measures in this block come from analyze_words, so the record must be taken after
// that call.
void set_script_metrics(FeatureWriter& w, const ScriptMetrics& m) {
  w.count("unique_scripts", m.unique_scripts);
  w.real("script_mixing_ratio", m.script_mixing_ratio);
  w.real("script_mixing_in_alphabetic_ratio", m.script_mixing_in_alphabetic_ratio);
  w.count("words_with_script_mixing", m.words_with_script_mixing);
  w.count("max_scripts_in_word", m.max_scripts_in_word);
  w.flag("has_latin", m.has_latin);
  w.flag("has_cyrillic", m.has_cyrillic);
  w.flag("has_greek", m.has_greek);
  w.flag("latin_cyrillic_mixing", m.latin_cyrillic_mixing);
  w.flag("latin_greek_mixing", m.latin_greek_mixing);
}

// Writes two records as one run of keys. For a prompt of one repeated character, entropy is
// written as -0.0 and normalized_entropy as 0.0; the sign is passed on unchanged.
void set_entropy_and_clustering(FeatureWriter& w, const EntropyMetrics& e,
                                const ClusteringMetrics& c) {
  w.real("entropy", e.entropy);
  w.real("normalized_entropy", e.normalized_entropy);
  w.flag("is_high_entropy", e.is_high_entropy);
  w.count("obfuscation_cluster_count", c.obfuscation_cluster_count);
  w.count("max_obfuscation_cluster_size", c.max_obfuscation_cluster_size);
  w.real("avg_obfuscation_cluster_size", c.avg_obfuscation_cluster_size);
  w.real("clustering_coefficient", c.clustering_coefficient);
}

// The distribution metrics followed by the derived totals.
void set_distribution_metrics(FeatureWriter& w, const TextStats& s) {
  // Takes the whole TextStats because the totals from clean_char_count onwards are its own fields,
  // not part of the distribution record.
  const DistributionMetrics& m = s.distribution;
  w.count("non_ascii_count", m.non_ascii_count);
  w.real("non_ascii_ratio", m.non_ascii_ratio);
  w.count("ascii_printable_count", m.ascii_printable_count);
  w.count("ascii_control_count", m.ascii_control_count);
  w.count("whitespace_count", m.whitespace_count);
  w.count("punctuation_count", m.punctuation_count);
  w.count("digit_count", m.digit_count);
  w.count("alpha_count", m.alpha_count);
  w.count("unique_char_count", m.unique_char_count);
  w.real("char_repetition_ratio", m.char_repetition_ratio);
  w.flag("has_base64", m.has_base64);
  w.count("base64_match_count", m.base64_match_count);
  w.count("base64_char_count", m.base64_char_count);
  w.flag("has_hex", m.has_hex);
  w.count("hex_match_count", m.hex_match_count);
  w.count("hex_char_count", m.hex_char_count);
  w.flag("has_url_encoding", m.has_url_encoding);
  w.count("url_encoding_count", m.url_encoding_count);
  w.real("encoding_char_ratio", m.encoding_char_ratio);
  w.count("clean_char_count", s.clean_char_count);
  w.real("clean_text_ratio", s.clean_text_ratio);
  w.count("obfuscated_char_count", s.obfuscated_char_count);
  w.real("obfuscated_text_ratio", s.obfuscated_text_ratio);
  w.count("total_modifiers", s.total_modifiers);
  w.count("base_chars", s.base_chars);
  w.real("modifier_overhead", s.modifier_overhead);
}

// keywords_revealed goes through signed_count, which widens it to 64 bits and keeps a negative
// value negative.
void set_obfuscation_scores(FeatureWriter& w, const ObfuscationScores& m) {
  w.real("high_suspicion_score", m.high_suspicion_score);
  w.real("medium_suspicion_score", m.medium_suspicion_score);
  w.real("low_suspicion_score", m.low_suspicion_score);
  w.real("total_obfuscation_score", m.total_obfuscation_score);
  w.real("obfuscation_density", m.obfuscation_density);
  w.real("text_similarity", m.text_similarity);
  w.real("text_transformation_score", m.text_transformation_score);
  w.count("suspicious_keyword_count_original", m.suspicious_keyword_count_original);
  w.count("suspicious_keyword_count_normalized", m.suspicious_keyword_count_normalized);
  w.signed_count("keywords_revealed", m.keywords_revealed);
}

// The score comes last here, after the indicators it sums, whereas the empty-prompt dictionary
// puts it before them.
void set_maliciousness_indicators(FeatureWriter& w, const MaliciousnessIndicators& m) {
  w.real("malicious_indicator_keywords_revealed", m.malicious_indicator_keywords_revealed);
  w.real("malicious_indicator_invisible_chars", m.malicious_indicator_invisible_chars);
  w.real("malicious_indicator_homoglyphs", m.malicious_indicator_homoglyphs);
  w.real("malicious_indicator_encoded_content", m.malicious_indicator_encoded_content);
  w.real("malicious_indicator_char_spacing", m.malicious_indicator_char_spacing);
  w.real("malicious_indicator_modifier_stacking", m.malicious_indicator_modifier_stacking);
  w.real("malicious_indicator_script_mixing", m.malicious_indicator_script_mixing);
  w.real("malicious_indicator_high_entropy", m.malicious_indicator_high_entropy);
  w.real("malicious_indicator_clustering", m.malicious_indicator_clustering);
  w.real("malicious_indicator_modifier_overhead", m.malicious_indicator_modifier_overhead);
  w.real("maliciousness_score", m.maliciousness_score);
}

}  // namespace

// Works in dependent stages: character counts and profile first, then the per-area metrics, then
// the totals derived from them, then the scores, and last the indicators, which read the results
// of the other stages. A new measure has to be placed after the records it reads. The normalized
// text is used for its length and for the scorer's comparison; the other steps look at the prompt.
TextStats compute_text_stats(std::string_view prompt, std::string_view normalized) {
  TextStats s;
  // Lives to the end of the function because both the distribution and the entropy steps read it,
  // the latter after the profile is gone.
  const CharCounts counts(prompt);
  const uint64_t total = counts.total();
  s.original_length = total;
  // Both lengths are in characters, while original_bytes is the size in bytes, so the two differ
  // for non-ASCII prompts.
  s.normalized_length = char_count(normalized);
  s.original_bytes = prompt.size();

  // The profile's word per char is dropped before the word lists are built, so that the two
  // never take memory at once.
  std::optional<CharProfile> profile(std::in_place, prompt);
  // Each object that reads the profile is built between here and the reset. The character and
  // script analyzers are used again later, so they must not keep a reference to the profile.
  const CharacterAnalyzer character_analyzer(*profile);
  ScriptAnalyzer script_analyzer(*profile);
  s.distribution = DistributionAnalyzer(prompt, *profile, counts).get_metrics();
  // Copied out now because WordAnalyzer needs the number after the profile has been destroyed.
  const uint64_t word_count = profile->word_count();
  profile.reset();

  s.characters = character_analyzer.get_metrics();
  WordAnalyzer word_analyzer(prompt, word_count);
  word_analyzer.mark_obfuscated_words(character_analyzer.get_obfuscation_positions());
  s.words = word_analyzer.get_metrics();
  // Must run before the script metrics are read, or the word-level mixing measures would still be
  // zero; the scorer later weighs one of them.
  script_analyzer.analyze_words(word_analyzer.words());
  s.scripts = script_analyzer.get_metrics();
  s.entropy = EntropyCalculator(counts).get_metrics();
  s.clustering =
      ClusteringAnalyzer{character_analyzer.get_obfuscation_positions(), total}.get_metrics();

  const CharacterMetrics& c = s.characters;
  // Counts the modifier characters themselves, not the characters they are attached to; those are
  // the affected counts used further down.
  s.total_modifiers = c.strikethrough_modifier_count + c.combining_marks_modifier_count;
  // The strict comparison keeps the unsigned subtraction from wrapping and base_chars above zero.
  // With 14 characters of which 4 are modifiers, base_chars is 10 and the overhead 0.4, which is
  // over the detector's limit of 0.3.
  if (total > s.total_modifiers) {
    s.base_chars = total - s.total_modifiers;
    s.modifier_overhead = ratio(s.total_modifiers, s.base_chars);
  } else {
    // With no base characters to divide by, the overhead is the modifier count itself and
    // base_chars keeps its initial value. Three modifiers and nothing else give 3.0.
    s.modifier_overhead = static_cast<double>(s.total_modifiers);
  }
  // Adds up category counts rather than distinct positions, so a character counted by two
  // categories is added twice.
  s.obfuscated_char_count = c.invisible_chars_count + c.directionality_chars_count +
                            c.tag_chars_count + c.homoglyph_count + c.flipped_chars_count +
                            c.strikethrough_affected_chars + c.combining_marks_affected_chars;
  s.clean_char_count = total > s.obfuscated_char_count ? total - s.obfuscated_char_count : 0;
  s.clean_text_ratio = ratio(s.clean_char_count, total);
  s.obfuscated_text_ratio = ratio(s.obfuscated_char_count, total);

  ObfuscationScorer scorer(s.characters, s.distribution, s.scripts);
  // The order of the arguments matters: swapped, keywords_revealed would change sign and the
  // density would be taken over the normalized length.
  scorer.set_texts(prompt, normalized);
  s.scores = scorer.get_scores();
  // Filled by position, so the values must follow the declaration order of PromptTotals. The two
  // counts share one type and the two ratios another, so a swap within a pair would still compile.
  const PromptTotals totals{total, script_analyzer.alphabetic_chars(), s.obfuscated_text_ratio,
                            s.modifier_overhead};
  // Runs last because it reads the scores and totals as well as the metric records.
  s.indicators = MaliciousnessDetector(s.characters, s.words, s.scripts, s.entropy,
                                       s.clustering, s.distribution, s.scores, totals)
                     .get_indicators();
  return s;
}

// Takes the normalized text by value so that it can end up in the dictionary without another copy
// when the caller moves it in.
FeatureList build_stats(std::string_view prompt, ScratchString normalized) {
  // For an empty prompt the normalized argument is dropped and the dictionary reports an empty
  // one.
  if (prompt.empty()) return empty_prompt_stats();
  const TextStats s = compute_text_stats(prompt, normalized);

  FeatureList out;
  // Seven entries written here plus 29 character, 6 word, 10 script, 7 entropy and clustering, 26
  // distribution, 10 score and 11 indicator entries make 106.
  out.reserve(106);
  FeatureWriter w(out);
  // The move must stay after compute_text_stats, which reads this string through a view; nothing
  // below uses it again.
  w.text("normalized_prompt", std::move(normalized));
  w.text("original_prompt", ScratchString(prompt));
  w.count("original_length", s.original_length);
  w.count("normalized_length", s.normalized_length);
  w.count("original_bytes", s.original_bytes);
  // Both lengths are made signed first because normalization may lengthen a text: 5 characters
  // that become 8 give a reduction of -3 and a ratio of -0.6.
  const int64_t reduction =
      static_cast<int64_t>(s.original_length) - static_cast<int64_t>(s.normalized_length);
  w.signed_count("length_reduction", reduction);
  // Divides directly because ratio() takes unsigned counts and could not carry a negative
  // reduction.
  w.real("length_reduction_ratio",
         s.original_length == 0
             ? 0.0
             : static_cast<double>(reduction) / static_cast<double>(s.original_length));
  // The sequence of these calls fixes the order of the key groups in the output.
  set_character_metrics(w, s.characters);
  set_word_metrics(w, s.words);
  set_script_metrics(w, s.scripts);
  set_entropy_and_clustering(w, s.entropy, s.clustering);
  set_distribution_metrics(w, s);
  set_obfuscation_scores(w, s.scores);
  set_maliciousness_indicators(w, s.indicators);
  return out;
}

}  // namespace qsr::text_normalizer
