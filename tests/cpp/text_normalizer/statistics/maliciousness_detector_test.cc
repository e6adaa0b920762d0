/*
 * Checks the rules that turn finished metrics into ten indicators of 0.0 or 1.0 and a score that
 * counts them. No text is analyzed here: each case fills in metric fields by hand, hands the eight
 * groups to MaliciousnessDetector and names the indicators it expects. Cases mostly come in pairs,
 * one just past a bound and one on it, so a change from "greater than" to "at least" shows up.
 */
#include "text_normalizer/statistics/maliciousness_detector.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace qsr::text_normalizer {
namespace {

// Holds one value for each constructor argument of the detector. A case names just the fields it
// needs and the rest stay at their defaults, so a single rule is exercised at a time. Designated
// initializers must follow declaration order, so reordering these members means reordering the
// cases too.
struct Inputs {
  CharacterMetrics characters;
  WordMetrics words;
  ScriptMetrics scripts;
  EntropyMetrics entropy;
  ClusteringMetrics clustering;
  DistributionMetrics distribution;
  ObfuscationScores scores;
  PromptTotals totals;
};

// Puts the indicators in numeric order, so that indicator n sits at index n - 1. The test relies
// on this when it builds the expected array; swapping two entries here would blame the wrong
// indicator.
std::array<double, 10> values_of(const MaliciousnessIndicators& m) {
  return {m.malicious_indicator_keywords_revealed, m.malicious_indicator_invisible_chars,
          m.malicious_indicator_homoglyphs,        m.malicious_indicator_encoded_content,
          m.malicious_indicator_char_spacing,      m.malicious_indicator_modifier_stacking,
          m.malicious_indicator_script_mixing,     m.malicious_indicator_high_entropy,
          m.malicious_indicator_clustering,        m.malicious_indicator_modifier_overhead};
}

// An empty fired list means that nothing may fire. A number belongs in the list once: a duplicate
// would raise the expected score without changing the expected array.
struct Case {
  const char* name;
  Inputs in;
  std::vector<size_t> fired;  // indicator numbers 1..10
};

TEST(MaliciousnessDetectorTest, Indicators) {
  // Ratios and totals are independent inputs here, so a row may hold a ratio of 0.86 while its
  // character total is 0. Integer bounds are worked out from the total: 40 / 20 = 2, so two hidden
  // characters stay silent and three fire; 10 / 5 = 2, so two homoglyphs stay silent and three
  // fire. Hidden characters are summed over their kinds, as in the row with 2 directionality
  // characters and 1 tag character.
  const Case cases[] = {
      {"nothing", {}, {}},
      // 1: revealed keywords count only in a dense enough prompt.
      {"keywords", {.scores = {.obfuscation_density = 0.06, .keywords_revealed = 1}}, {1}},
      {"keywords, sparse", {.scores = {.obfuscation_density = 0.05, .keywords_revealed = 2}}, {}},
      {"density alone", {.scores = {.obfuscation_density = 0.5, .keywords_revealed = 0}}, {}},
      // 2: n / 20 truncates, so under 20 characters one hidden character fires.
      {"one invisible in 19", {.characters = {.invisible_chars_count = 1},
                               .totals = {.total_chars = 19}}, {2}},
      {"two hidden in 40", {.characters = {.invisible_chars_count = 1, .tag_chars_count = 1},
                            .totals = {.total_chars = 40}}, {}},
      {"three hidden in 40",
       {.characters = {.directionality_chars_count = 2, .tag_chars_count = 1},
        .totals = {.total_chars = 40}}, {2}},
      // 3: more than a fifth homoglyphs, or mostly non-ASCII text that normalization changed.
      {"three homoglyphs in 10", {.characters = {.homoglyph_count = 3},
                                  .totals = {.total_chars = 10}}, {3}},
      {"two homoglyphs in 10", {.characters = {.homoglyph_count = 2},
                                .totals = {.total_chars = 10}}, {}},
      {"transformed non-ascii", {.distribution = {.non_ascii_ratio = 0.8},
                                 .scores = {.text_transformation_score = 0.9}}, {3}},
      {"non-ascii at the bound", {.distribution = {.non_ascii_ratio = 0.7},
                                  .scores = {.text_transformation_score = 0.9}}, {}},
      // 4: any base64 or hex match, or more than two percent runs.
      {"three percent runs", {.distribution = {.url_encoding_count = 3}}, {4}},
      {"two percent runs", {.distribution = {.url_encoding_count = 2}}, {}},
      {"base64", {.distribution = {.base64_match_count = 1}}, {4}},
      {"hex", {.distribution = {.hex_match_count = 1}}, {4}},
      // 5: spaced-out letters need more than five words.
      {"six single letters", {.words = {.word_count = 6, .single_char_word_ratio = 1.0}}, {5}},
      {"five single letters", {.words = {.word_count = 5, .single_char_word_ratio = 1.0}}, {}},
      {"half single", {.words = {.word_count = 8, .single_char_word_ratio = 0.5}}, {}},
      // 6: long overlay runs or zalgo text.
      {"four overlays", {.characters = {.strikethrough_max_intensity = 4}}, {6}},
      {"three overlays", {.characters = {.strikethrough_max_intensity = 3}}, {}},
      {"zalgo", {.characters = {.is_zalgo_text = true}}, {6}},
      // 7: Latin with Cyrillic anywhere, or mixed letters in a longer text.
      {"latin and cyrillic", {.scripts = {.latin_cyrillic_mixing = true}}, {7}},
      {"mixed letters", {.scripts = {.script_mixing_in_alphabetic_ratio = 0.31},
                         .totals = {.alphabetic_chars = 11}}, {7}},
      {"mixed letters, short", {.scripts = {.script_mixing_in_alphabetic_ratio = 0.9},
                                .totals = {.alphabetic_chars = 10}}, {}},
      // 8: high entropy counts only beside an encoded segment (which fires 4 by itself).
      {"high entropy alone", {.entropy = {.is_high_entropy = true}}, {}},
      {"high entropy base64", {.entropy = {.is_high_entropy = true},
                               .distribution = {.has_base64 = true, .base64_match_count = 1}},
       {4, 8}},
      {"high entropy hex", {.entropy = {.is_high_entropy = true},
                            .distribution = {.has_hex = true, .hex_match_count = 1}},
       {4, 8}},
      // 9: several clusters spread over little of the text, or mostly obfuscated text.
      {"clusters", {.clustering = {.obfuscation_cluster_count = 3,
                                   .clustering_coefficient = 0.71}}, {9}},
      {"two clusters", {.clustering = {.obfuscation_cluster_count = 2,
                                       .clustering_coefficient = 0.9}}, {}},
      {"mostly obfuscated", {.totals = {.obfuscated_text_ratio = 0.86}}, {9}},
      {"obfuscated at the bound", {.totals = {.obfuscated_text_ratio = 0.85}}, {}},
      // 10: modifiers over 30% of the base characters.
      {"modifier overhead", {.totals = {.modifier_overhead = 0.31}}, {10}},
      {"overhead at the bound", {.totals = {.modifier_overhead = 0.3}}, {}},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share the same assertions.
    SCOPED_TRACE(c.name);
    const Inputs& in = c.in;
    const MaliciousnessIndicators m =
        MaliciousnessDetector(in.characters, in.words, in.scripts, in.entropy, in.clustering,
                              in.distribution, in.scores, in.totals)
            .get_indicators();
    // Starts from all zeros and sets the fired ones. For {4, 8} the entries at index 3 and 7
    // become 1.0.
    std::array<double, 10> want{};
    for (size_t number : c.fired) want[number - 1] = 1.0;
    // Comparing the whole array also catches an indicator that fires when it should not.
    EXPECT_EQ(values_of(m), want);
    // Each fired indicator adds exactly 1.0, and such small whole numbers are exact in a double,
    // so plain equality is enough.
    EXPECT_EQ(m.maliciousness_score, static_cast<double>(c.fired.size()));
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
