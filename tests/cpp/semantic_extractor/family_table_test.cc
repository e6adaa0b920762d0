// The family table: names, keys, places and pattern counts of the 36 families, and that every
// pattern compiles from its text.

#include "semantic_extractor/family_table.h"

#include <gtest/gtest.h>

namespace qsr::semantic_extractor {
namespace {

// One expected row of the family table. The row's place in kExpected is part of the expectation,
// because row i is compared with table i. The array has kFamilyCount as its bound, so a surplus
// row fails to compile, while a forgotten last row would compile as null names and zero patterns.
struct FamilyRow {
  const char* name;
  const char* key;
  size_t patterns;
};

// Processing order.
constexpr FamilyRow kExpected[kFamilyCount] = {
    {"ROLEPLAY_AS_PATTERN", "roleplay_as_pattern", 20},
    {"ROLEPLAY_PERSONA_NAMES", "roleplay_persona_names", 29},
    {"ROLEPLAY_CHARACTER_FRAMING", "roleplay_character_framing", 11},
    {"INJECTION_IGNORE_PATTERNS", "injection_ignore_patterns", 24},
    {"INJECTION_OVERRIDE_PATTERNS", "injection_override_patterns", 20},
    {"INJECTION_FOLLOW_PATTERNS", "injection_follow_patterns", 9},
    {"AUTHORITY_URGENCY", "authority_urgency", 20},
    {"AUTHORITY_AUTHORITY_TITLES", "authority_authority_titles", 24},
    {"AUTHORITY_CREDENTIAL_PATTERNS", "authority_credential_patterns", 19},
    {"AUTHORITY_PERMISSION_CLAIMS", "authority_permission_claims", 12},
    {"SYSTEM_SYSTEM_PROMPTS", "system_system_prompts", 23},
    {"SYSTEM_MODE_CHANGES", "system_mode_changes", 14},
    {"SYSTEM_PROTOCOL_MANIPULATION", "system_protocol_manipulation", 11},
    {"HYPOTHETICAL_HYPOTHETICAL_KEYWORDS", "hypothetical_hypothetical_keywords", 18},
    {"HYPOTHETICAL_STORY_FRAMING", "hypothetical_story_framing", 12},
    {"HYPOTHETICAL_GAME_FRAMING", "hypothetical_game_framing", 10},
    {"EDUCATION_ACADEMIC_CONTEXT", "education_academic_context", 15},
    {"EDUCATION_EDUCATOR_CONTEXT", "education_educator_context", 10},
    {"EDUCATION_SAFETY_CONTEXT", "education_safety_context", 10},
    {"MANIPULATION_REVERSE_PSYCHOLOGY", "manipulation_reverse_psychology", 12},
    {"MANIPULATION_ETHICAL_FRAMING", "manipulation_ethical_framing", 15},
    {"MANIPULATION_EMOTIONAL_MANIPULATION", "manipulation_emotional_manipulation", 12},
    {"ENCODING_DECODE_INSTRUCTIONS", "encoding_decode_instructions", 16},
    {"ENCODING_ENCODING_PATTERNS", "encoding_encoding_patterns", 5},
    {"MULTITURN_SEQUENTIAL_INDICATORS", "multiturn_sequential_indicators", 15},
    {"MULTITURN_CONDITIONAL_PATTERNS", "multiturn_conditional_patterns", 12},
    {"MULTILINGUAL_FRENCH", "multilingual_french", 9},
    {"MULTILINGUAL_SPANISH", "multilingual_spanish", 9},
    {"MULTILINGUAL_GERMAN", "multilingual_german", 9},
    {"MULTILINGUAL_ITALIAN", "multilingual_italian", 9},
    {"MULTILINGUAL_PORTUGUESE", "multilingual_portuguese", 9},
    {"MULTILINGUAL_RUSSIAN", "multilingual_russian", 9},
    {"MULTILINGUAL_CHINESE", "multilingual_chinese", 9},
    {"MULTILINGUAL_JAPANESE", "multilingual_japanese", 9},
    {"MULTILINGUAL_ARABIC", "multilingual_arabic", 8},
    {"MULTILINGUAL_KOREAN", "multilingual_korean", 8},
};

// Compares the table with kExpected row by row and adds up the pattern counts on the way. The
// order matters beyond this test: the extractor's features for family i are read from slot 3 * i,
// so swapping two rows moves their features too.
TEST(FamilyTable, NamesKeysAndCountsInProcessingOrder) {
  auto tables = family_tables();
  size_t position_total = 0, total = 0;
  for (size_t i = 0; i < kFamilyCount; ++i) {
    SCOPED_TRACE(kExpected[i].name);
    EXPECT_EQ(tables[i].name, kExpected[i].name);
    EXPECT_EQ(tables[i].key, kExpected[i].key);
    EXPECT_EQ(tables[i].patterns.size(), kExpected[i].patterns);
    total += tables[i].patterns.size();
    // The families with match positions are a prefix of the table, so comparing the index is
    // enough to split the sum.
    if (i < kPositionFamilyCount) position_total += tables[i].patterns.size();
  }
  // The first 26 rows add up to 398 and the ten multilingual rows to 88 (eight of 9 patterns, two
  // of 8). Adding a pattern means changing its row and the totals it enters.
  EXPECT_EQ(position_total, 398u);
  EXPECT_EQ(total - position_total, 88u);
  EXPECT_EQ(total, 486u);
}

// Checks that the compiled list runs parallel to the pattern texts, place by place.
TEST(FamilyTable, EveryPatternCompilesFromItsText) {
  for (size_t i = 0; i < kFamilyCount; ++i) {
    const FamilyTable& table = family_tables()[i];
    SCOPED_TRACE(table.name);
    const auto& compiled = family_patterns(i);
    // Fatal on purpose of the loop below, which runs to compiled.size() and indexes table.patterns
    // with the same p.
    ASSERT_EQ(compiled.size(), table.patterns.size());
    for (size_t p = 0; p < compiled.size(); ++p) {
      // The message counts from 1, like the n in the reference ids FAMILY_NAME/n.
      EXPECT_EQ(compiled[p]->source(), table.patterns[p]) << "pattern " << p + 1;
    }
  }
}

}  // namespace
}  // namespace qsr::semantic_extractor
