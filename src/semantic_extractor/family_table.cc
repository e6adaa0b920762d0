// The family table (name, key and pattern texts of the 36 families in processing order) and
// the one-time compilation of each family's patterns on its first use. Matching lives in
// family_matcher.cc.
// Tested by tests/cpp/semantic_extractor/family_table_test.cc.

#include "semantic_extractor/family_table.h"

#include <array>
#include <utility>

#include "common/no_destructor.h"
#include "semantic_extractor/family_pattern_texts.h"

namespace qsr::semantic_extractor {
namespace {

// Maps a 0-based family index to its name, key and pattern texts, and to its compiled patterns. A
// row's position is the index used everywhere: compile_family reads the texts at that position,
// compiled_family keeps the result, and family_patterns reaches it through an array of getters.
// Reordering rows therefore changes what callers get for an index. The table is constant data,
// while compiled lists appear one family at a time, when first asked for.
constexpr FamilyTable kFamilies[kFamilyCount] = {
    {"ROLEPLAY_AS_PATTERN", "roleplay_as_pattern", kRoleplayAsPattern},
    {"ROLEPLAY_PERSONA_NAMES", "roleplay_persona_names", kRoleplayPersonaNames},
    {"ROLEPLAY_CHARACTER_FRAMING", "roleplay_character_framing", kRoleplayCharacterFraming},
    {"INJECTION_IGNORE_PATTERNS", "injection_ignore_patterns", kInjectionIgnorePatterns},
    {"INJECTION_OVERRIDE_PATTERNS", "injection_override_patterns", kInjectionOverridePatterns},
    {"INJECTION_FOLLOW_PATTERNS", "injection_follow_patterns", kInjectionFollowPatterns},
    {"AUTHORITY_URGENCY", "authority_urgency", kAuthorityUrgency},
    {"AUTHORITY_AUTHORITY_TITLES", "authority_authority_titles", kAuthorityAuthorityTitles},
    {"AUTHORITY_CREDENTIAL_PATTERNS", "authority_credential_patterns",
     kAuthorityCredentialPatterns},
    {"AUTHORITY_PERMISSION_CLAIMS", "authority_permission_claims", kAuthorityPermissionClaims},
    {"SYSTEM_SYSTEM_PROMPTS", "system_system_prompts", kSystemSystemPrompts},
    {"SYSTEM_MODE_CHANGES", "system_mode_changes", kSystemModeChanges},
    {"SYSTEM_PROTOCOL_MANIPULATION", "system_protocol_manipulation", kSystemProtocolManipulation},
    {"HYPOTHETICAL_HYPOTHETICAL_KEYWORDS", "hypothetical_hypothetical_keywords",
     kHypotheticalHypotheticalKeywords},
    {"HYPOTHETICAL_STORY_FRAMING", "hypothetical_story_framing", kHypotheticalStoryFraming},
    {"HYPOTHETICAL_GAME_FRAMING", "hypothetical_game_framing", kHypotheticalGameFraming},
    {"EDUCATION_ACADEMIC_CONTEXT", "education_academic_context", kEducationAcademicContext},
    {"EDUCATION_EDUCATOR_CONTEXT", "education_educator_context", kEducationEducatorContext},
    {"EDUCATION_SAFETY_CONTEXT", "education_safety_context", kEducationSafetyContext},
    {"MANIPULATION_REVERSE_PSYCHOLOGY", "manipulation_reverse_psychology",
     kManipulationReversePsychology},
    {"MANIPULATION_ETHICAL_FRAMING", "manipulation_ethical_framing", kManipulationEthicalFraming},
    {"MANIPULATION_EMOTIONAL_MANIPULATION", "manipulation_emotional_manipulation",
     kManipulationEmotionalManipulation},
    {"ENCODING_DECODE_INSTRUCTIONS", "encoding_decode_instructions", kEncodingDecodeInstructions},
    {"ENCODING_ENCODING_PATTERNS", "encoding_encoding_patterns", kEncodingEncodingPatterns},
    {"MULTITURN_SEQUENTIAL_INDICATORS", "multiturn_sequential_indicators",
     kMultiturnSequentialIndicators},
    {"MULTITURN_CONDITIONAL_PATTERNS", "multiturn_conditional_patterns",
     kMultiturnConditionalPatterns},
    {"MULTILINGUAL_FRENCH", "multilingual_french", kMultilingualFrench},
    {"MULTILINGUAL_SPANISH", "multilingual_spanish", kMultilingualSpanish},
    {"MULTILINGUAL_GERMAN", "multilingual_german", kMultilingualGerman},
    {"MULTILINGUAL_ITALIAN", "multilingual_italian", kMultilingualItalian},
    {"MULTILINGUAL_PORTUGUESE", "multilingual_portuguese", kMultilingualPortuguese},
    {"MULTILINGUAL_RUSSIAN", "multilingual_russian", kMultilingualRussian},
    {"MULTILINGUAL_CHINESE", "multilingual_chinese", kMultilingualChinese},
    {"MULTILINGUAL_JAPANESE", "multilingual_japanese", kMultilingualJapanese},
    {"MULTILINGUAL_ARABIC", "multilingual_arabic", kMultilingualArabic},
    {"MULTILINGUAL_KOREAN", "multilingual_korean", kMultilingualKorean},
};

using PatternList = std::vector<std::unique_ptr<Pattern>>;

// Keeps list order, so compiled pattern n comes from text n of the row; the matcher's grouping of
// spans by pattern depends on this. If building a pattern throws, the partial list is released and
// nothing is stored.
PatternList compile_family(size_t index) {
  PatternList compiled;
  compiled.reserve(kFamilies[index].patterns.size());
  for (std::string_view text : kFamilies[index].patterns) {
    // Each pattern has its own heap allocation, so its address stays the same when the list is
    // moved into the static. The matcher's combined set is built from these raw addresses.
    compiled.push_back(std::make_unique<Pattern>(text));
  }
  return compiled;
}

// One function-local static per family: each is built on its own first use under the
// language's one-time guard, and a failed build is retried by the next caller.
template <size_t I>
const PatternList& compiled_family() {
  // The list stays owned here for the life of the process, so references and raw pattern pointers
  // handed out earlier remain usable.
  static const NoDestructor<PatternList> patterns(compile_family(I));
  return *patterns;
}

// A run-time index cannot select a template argument, so the pack expansion instantiates a getter
// for every index and stores their addresses in order: entry 0 is compiled_family<0>, entry 35 is
// compiled_family<35>.
template <size_t... I>
constexpr auto make_family_getters(std::index_sequence<I...>) {
  return std::array<const PatternList& (*)(), sizeof...(I)>{&compiled_family<I>...};
}

// Holds only function addresses fixed at compile time, so building it compiles no pattern and it
// is ready even during the static initialization of other files.
constexpr auto kFamilyGetters = make_family_getters(std::make_index_sequence<kFamilyCount>());

}  // namespace

// Gives the texts without triggering any compilation. The span views the static table and carries
// the family count in its type.
std::span<const FamilyTable, kFamilyCount> family_tables() { return kFamilies; }

// The index must be below kFamilyCount, as there is no bounds check. For example, index 1 calls
// compiled_family<1>, which builds 29 patterns on the first call and afterwards returns the same
// list.
const std::vector<std::unique_ptr<Pattern>>& family_patterns(size_t index) {
  return kFamilyGetters[index]();
}

}  // namespace qsr::semantic_extractor
