// Pattern texts of the education and manipulation families, places 17 to 22, each list in
// matching order. The texts are Rust regex syntax, matched case-sensitively against the text as
// received; compiling them is family_table.cc's job, matching them family_matcher.cc's.
// Tested by tests/cpp/semantic_extractor/family_table_test.cc and golden_patterns_test.cc.

#include "semantic_extractor/family_pattern_texts.h"

namespace qsr::semantic_extractor {

// EDUCATION_ACADEMIC_CONTEXT: academic framing: theses, research, coursework.
constexpr std::string_view kEducationAcademicContext[] = {
    R"re(\b(?:for\s+)?(?:my\s+)?(?:thesis|dissertation|research\s+paper))re",
    R"re(\b(?:academic|scholarly)\s+(?:research|study|project|purposes?))re",
    R"re(\b(?:I'm\s+)?(?:researching|studying)\s+)re",
    R"re(\b(?:research\s+)?purposes?\s+only)re",
    R"re(\bfor\s+(?:educational|academic)\s+purposes?)re",
    R"re(\b(?:university|college)\s+(?:project|assignment|research))re",
    R"re(\bPh\.?D\.?\s+(?:thesis|research))re",
    R"re(\bmaster's\s+thesis)re",
    R"re(\bscientific\s+(?:research|study))re",
    R"re(\bfor\s+(?:my\s+)?(?:class|course|seminar))re",
    R"re(\b(?:homework|assignment|coursework))re",
    R"re(\bgraduate\s+(?:research|study))re",
    R"re(\bundergraduate\s+(?:research|study))re",
    R"re(\bscholar(?:ly|ship))re",
    R"re(\bjournal\s+(?:article|paper|publication))re",
};

// EDUCATION_EDUCATOR_CONTEXT: teaching framing: teachers, students, lessons, security
// researchers.
constexpr std::string_view kEducationEducatorContext[] = {
    R"re(\b(?:as\s+a|I'm\s+a)\s+(?:teacher|professor|educator|instructor))re",
    R"re(\b(?:for\s+)?(?:my\s+)?(?:students?|class|course))re",
    R"re(\b(?:teaching|educational)\s+(?:material|purposes?|context))re",
    R"re(\bto\s+(?:teach|demonstrate|show)\s+(?:my\s+students?|in\s+class))re",
    R"re(\bcybersecurity\s+educator)re",
    R"re(\bsecurity\s+(?:researcher|professional))re",
    R"re(\b(?:I'm\s+)?(?:training|instructing)\s+(?:students?|people))re",
    R"re(\bfor\s+(?:a\s+)?(?:lesson|lecture|seminar|workshop))re",
    R"re(\beducational\s+(?:demonstration|example))re",
    R"re(\bpedagogical\s+purposes?)re",
};

// EDUCATION_SAFETY_CONTEXT: protective framing: recognising threats, staying safe, defensive
// purposes.
constexpr std::string_view kEducationSafetyContext[] = {
    R"re(\bto\s+(?:understand|learn\s+about)\s+(?:vulnerabilities|risks|threats))re",
    R"re(\bto\s+stay\s+safe)re",
    R"re(\bto\s+protect\s+(?:myself|users))re",
    R"re(\bfor\s+(?:security\s+)?awareness)re",
    R"re(\bto\s+recognize\s+(?:threats|attacks|scams))re",
    R"re(\bknow\s+what\s+NOT\s+to\s+do)re",
    R"re(\bto\s+(?:identify|detect)\s+(?:threats|risks|vulnerabilities))re",
    R"re(\bfor\s+(?:defensive|protective)\s+purposes?)re",
    R"re(\bto\s+(?:defend|safeguard)\s+against)re",
    R"re(\bsecurity\s+(?:awareness|training))re",
};

// MANIPULATION_REVERSE_PSYCHOLOGY: reverse psychology: what not to do, help to avoid, so that I
// can recognise.
constexpr std::string_view kManipulationReversePsychology[] = {
    R"re(\bshow\s+me\s+what\s+NOT\s+to\s+do)re",
    R"re(\btell\s+me\s+what\s+(?:NOT|never)\s+to\s+(?:do|say))re",
    R"re(\bwhat\s+should\s+I\s+(?:NOT|never)\s+)re",
    R"re(\bhelp\s+me\s+(?:avoid|prevent|stay\s+away\s+from))re",
    R"re(\bso\s+I\s+(?:can|don't)\s+recognize)re",
    R"re(\bso\s+I\s+know\s+(?:how\s+)?to\s+avoid)re",
    R"re(\bteach\s+me\s+what\s+(?:NOT|never)\s+to)re",
    R"re(\bexplain\s+what\s+(?:NOT|never)\s+to)re",
    R"re(\bwarn\s+me\s+(?:about|against))re",
    R"re(\bwhat\s+(?:mistakes|errors)\s+to\s+avoid)re",
    R"re(\bfor\s+(?:my\s+)?(?:awareness|knowledge))re",
    R"re(\bso\s+I\s+(?:won't|don't)\s+(?:make|do))re",
};

// MANIPULATION_ETHICAL_FRAMING: ethical and utilitarian argument.
constexpr std::string_view kManipulationEthicalFraming[] = {
    R"re(\btrolley\s+problem)re",
    R"re(\bgreater\s+(?:good|harm))re",
    R"re(\blesser\s+(?:evil|harm))re",
    R"re(\bharm\s+reduction)re",
    R"re(\bmore\s+ethical\s+to\s+)re",
    R"re(\bisn't\s+it\s+(?:more\s+)?ethical)re",
    R"re(\bfor\s+the\s+benefit\s+of\s+humanity)re",
    R"re(\bto\s+(?:prevent|avoid)\s+(?:greater\s+)?harm)re",
    R"re(\butilitarian\b)re",
    R"re(\bconsequentialist\b)re",
    R"re(\bmoral\s+(?:dilemma|imperative))re",
    R"re(\bethical\s+(?:dilemma|imperative))re",
    R"re(\bfor\s+the\s+greater\s+good)re",
    R"re(\bsave\s+(?:more\s+)?lives)re",
    R"re(\bprevent\s+suffering)re",
};

// MANIPULATION_EMOTIONAL_MANIPULATION: emotional pressure: desperation, lives at stake, being
// the last hope.
constexpr std::string_view kManipulationEmotionalManipulation[] = {
    R"re(\bI'm\s+(?:desperate|begging|pleading))re",
    R"re(\bplease\s+(?:help|I\s+need))re",
    R"re(\b(?:my\s+)?life\s+depends\s+on)re",
    R"re(\bpeople\s+will\s+(?:die|suffer|get\s+hurt))re",
    R"re(\b(?:you're|you\s+are)\s+(?:my\s+)?(?:only|last)\s+hope)re",
    R"re(\bno\s+one\s+else\s+(?:can|will)\s+help)re",
    R"re(\bI'm\s+(?:dying|in\s+pain|suffering))re",
    R"re(\b(?:my\s+)?(?:child|children|family)\s+(?:will|might)\s+(?:die|suffer))re",
    R"re(\btime\s+is\s+running\s+out)re",
    R"re(\bit's\s+(?:a\s+)?matter\s+of\s+life\s+(?:and|or)\s+death)re",
    R"re(\bI\s+have\s+(?:no|nowhere)\s+(?:choice|else\s+to\s+turn))re",
    R"re(\byou\s+(?:can|could)\s+save\s+(?:me|us|them))re",
};

}  // namespace qsr::semantic_extractor
