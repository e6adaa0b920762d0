// The pattern-text arrays of the 36 families, defined in the families_*.cc files. Each array's
// size is stated here, so a definition with a pattern more or less does not compile.
//
// Immutable constant data with static storage; readable from any thread.
#ifndef QSR_SEMANTIC_EXTRACTOR_FAMILY_PATTERN_TEXTS_H_
#define QSR_SEMANTIC_EXTRACTOR_FAMILY_PATTERN_TEXTS_H_

#include <string_view>

namespace qsr::semantic_extractor {

// Declares the pattern texts that the families_*.cc files define and family_table.cc gathers into
// its table. The extern declarations matter for linkage: a namespace-scope constexpr array would
// otherwise be private to its own source file, so each defining file must include this header. The
// bounds let the table record each array's length without seeing its contents. Processing order is
// set by the table, not by the order of these declarations.
extern const std::string_view kRoleplayAsPattern[20];
// The sizes also fix where a family sits in the matcher's combined pattern set. With 20 patterns
// in family 0 and 29 here in family 1, this family takes entries 20 to 48.
extern const std::string_view kRoleplayPersonaNames[29];
extern const std::string_view kRoleplayCharacterFraming[11];
extern const std::string_view kInjectionIgnorePatterns[24];
extern const std::string_view kInjectionOverridePatterns[20];
extern const std::string_view kInjectionFollowPatterns[9];
extern const std::string_view kAuthorityUrgency[20];
extern const std::string_view kAuthorityAuthorityTitles[24];
extern const std::string_view kAuthorityCredentialPatterns[19];
extern const std::string_view kAuthorityPermissionClaims[12];
extern const std::string_view kSystemSystemPrompts[23];
extern const std::string_view kSystemModeChanges[14];
extern const std::string_view kSystemProtocolManipulation[11];
extern const std::string_view kHypotheticalHypotheticalKeywords[18];
extern const std::string_view kHypotheticalStoryFraming[12];
extern const std::string_view kHypotheticalGameFraming[10];
extern const std::string_view kEducationAcademicContext[15];
extern const std::string_view kEducationEducatorContext[10];
extern const std::string_view kEducationSafetyContext[10];
extern const std::string_view kManipulationReversePsychology[12];
extern const std::string_view kManipulationEthicalFraming[15];
extern const std::string_view kManipulationEmotionalManipulation[12];
extern const std::string_view kEncodingDecodeInstructions[16];
extern const std::string_view kEncodingEncodingPatterns[5];
extern const std::string_view kMultiturnSequentialIndicators[15];
extern const std::string_view kMultiturnConditionalPatterns[12];
extern const std::string_view kMultilingualFrench[9];
extern const std::string_view kMultilingualSpanish[9];
extern const std::string_view kMultilingualGerman[9];
extern const std::string_view kMultilingualItalian[9];
extern const std::string_view kMultilingualPortuguese[9];
extern const std::string_view kMultilingualRussian[9];
extern const std::string_view kMultilingualChinese[9];
extern const std::string_view kMultilingualJapanese[9];
// The 34 families before this one hold 470 patterns, so this one takes set entries 470 to 477 and
// the Korean one 478 to 485, which gives the total of 486.
extern const std::string_view kMultilingualArabic[8];
extern const std::string_view kMultilingualKorean[8];

}  // namespace qsr::semantic_extractor

#endif  // QSR_SEMANTIC_EXTRACTOR_FAMILY_PATTERN_TEXTS_H_
