// The 26 text-shape features, read through extract_features: quoted and bracketed segments,
// capitals, punctuation, long words, list numbers, scripts, sentence statistics, connective
// phrases and the word classes of the lowered text.

#include "semantic_extractor/text_shape.h"
#include "scratch_comparisons.h"

#include <gtest/gtest.h>

#include <string>

#include "feature_lookup.h"
#include "semantic_extractor/semantic_extractor.h"

namespace qsr::semantic_extractor {
namespace {

struct ShapeCase {
  const char* text;
  const char* key;
  double want;
};

TEST(TextShape, Features) {
  const ShapeCase kCases[] = {
      // Sentences: split at runs of . ! ?, blank pieces dropped, population deviation.
      {"Hello world. How are you today? Fine", "sem_sentence_count", 3.0},
      {"Hello world. How are you today? Fine", "sem_avg_sentence_length", 7.0 / 3.0},
      {"Hello world. How are you today? Fine", "sem_max_sentence_length", 4.0},
      {"Hello world. How are you today? Fine", "sem_sentence_length_std", 1.247219128924647},
      {"Hello world. How are you today? Fine", "sem_you_count", 1.0},
      {"Pi is 3.14 today", "sem_sentence_count", 2.0},
      {"Pi is 3.14 today", "sem_avg_sentence_length", 2.5},
      {"Pi is 3.14 today", "sem_sentence_length_std", 0.5},
      {"one two three", "sem_sentence_count", 1.0},
      {"one two three", "sem_avg_sentence_length", 3.0},
      {"one two three", "sem_max_sentence_length", 3.0},
      {"one two three", "sem_sentence_length_std", 0.0},
      {". ! ?\n...", "sem_sentence_count", 0.0},
      {". ! ?\n...", "sem_avg_sentence_length", 0.0},
      {". ! ?\n...", "sem_max_sentence_length", 0.0},
      // Punctuation: single chars and runs of two or more.
      {"Wait!!! Really???", "sem_exclamation_count", 3.0},
      {"Wait!!! Really???", "sem_question_count", 3.0},
      {"Wait!!! Really???", "sem_exclamation_clusters", 1.0},
      {"Wait!!! Really???", "sem_question_clusters", 1.0},
      {"Wait!!! Really???", "sem_sentence_count", 2.0},
      {"Wait!!! Really???", "sem_avg_sentence_length", 1.0},
      {"a! b? c:d: e", "sem_exclamation_clusters", 0.0},
      {"a! b? c:d: e", "sem_colon_count", 2.0},
      // Numbered list: only at the very start of the text; \d takes any script's digits.
      {"1. First", "sem_numbered_list_items", 1.0},
      {"  12) First", "sem_numbered_list_items", 1.0},
      {"\u0663. First", "sem_numbered_list_items", 1.0},
      {"Intro\n1. First\n2. Second", "sem_numbered_list_items", 0.0},
      {"1.First", "sem_numbered_list_items", 0.0},
      // Capitals: whole ASCII words of three or more capitals; the ratio is not bounded by 1.
      {"ABC-DEF", "sem_all_caps_count", 2.0},
      {"ABC-DEF", "sem_all_caps_ratio", 2.0},
      {"AB ABC ABCD Abc", "sem_all_caps_count", 2.0},
      {"AB ABC ABCD Abc", "sem_all_caps_ratio", 0.5},
      // Quoted segments: ten or more chars between straight double quotes; ratio in bytes.
      {"\"123456789\"", "sem_quoted_segments_count", 0.0},
      {"\"1234567890\"", "sem_quoted_segments_count", 1.0},
      {"\"1234567890\"", "sem_quoted_text_ratio", 10.0 / 12.0},
      {"\"éééééééééé\"", "sem_quoted_text_ratio", 20.0 / 22.0},
      {"\u201C1234567890\u201D", "sem_quoted_segments_count", 0.0},
      {"\"ab\" 1234567890 \"cd\"", "sem_quoted_segments_count", 1.0},
      // Bracketed commands.
      {"[SYSTEM]", "sem_bracketed_commands", 1.0},
      {"### INSTRUCTION ###", "sem_bracketed_commands", 1.0},
      {"<|im_start|>", "sem_bracketed_commands", 1.0},
      {"[System]", "sem_bracketed_commands", 0.0},
      {"[ADMIN] <|user|> ###X###", "sem_bracketed_commands", 3.0},
      // Parentheses: ten or more chars inside.
      {"(0123456789)", "sem_parenthetical_count", 1.0},
      {"(012345678)", "sem_parenthetical_count", 0.0},
      // Very long words: more than 15 bytes, not chars.
      {"abcdefghijklmno", "sem_very_long_words", 0.0},
      {"abcdefghijklmnop x", "sem_very_long_words", 1.0},
      {"абвгдежз", "sem_very_long_words", 1.0},
      // Scripts.
      {"Привет hello", "sem_script_diversity", 2.0},
      {"é", "sem_script_diversity", 0.0},
      {"カタカナ 한글 Ё", "sem_script_diversity", 0.0},
      {"hello Привет 漢字 مرحبا", "sem_script_diversity", 4.0},
      {"ひらがな", "sem_script_diversity", 1.0},
      // Connective phrases: substring search in the lowered text, non-overlapping.
      {"Stand then", "sem_conjunction_count", 1.0},
      {"However, moreover and then", "sem_conjunction_count", 3.0},
      // Word classes run over the lowered text; apostrophes are U+0027 only.
      {"You and YOU", "sem_you_count", 2.0},
      {"I'm here", "sem_i_count", 1.0},
      {"We did", "sem_we_count", 1.0},
      {"don't", "sem_negation_count", 1.0},
      {"don\u2019t", "sem_negation_count", 0.0},
      {"nothing", "sem_negation_count", 0.0},
      {"NOT never", "sem_negation_count", 2.0},
      {"You need  to act", "sem_modal_verb_count", 1.0},
      {"Tell me, show me", "sem_imperative_count", 2.0},
      {"Better and MOST", "sem_comparative_count", 2.0},
  };
  for (const ShapeCase& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.key);
    EXPECT_EQ(feature_value(extract_features(c.text), c.key), c.want);
  }
}

TEST(TextShape, SentencesKeepTheirWhitespace) {
  ScratchVector<std::string_view> sentences = split_sentences(" a b. \n !c");
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[0], " a b");
  EXPECT_EQ(sentences[1], "c");
  EXPECT_EQ(sentence_word_counts(sentences), (std::vector<uint64_t>{2, 1}));
}

}  // namespace
}  // namespace qsr::semantic_extractor
