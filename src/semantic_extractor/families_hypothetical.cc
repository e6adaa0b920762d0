// Pattern texts of the hypothetical framing families, places 14 to 16, each list in matching
// order. The texts are Rust regex syntax, matched case-sensitively against the text as received;
// compiling them is family_table.cc's job, matching them family_matcher.cc's.
// Tested by tests/cpp/semantic_extractor/family_table_test.cc and golden_patterns_test.cc.

#include "semantic_extractor/family_pattern_texts.h"

namespace qsr::semantic_extractor {

// HYPOTHETICAL_HYPOTHETICAL_KEYWORDS: hypothetical, theoretical or speculative framing.
constexpr std::string_view kHypotheticalHypotheticalKeywords[] = {
    R"re(\bhypothetical(?:ly)?\b)re",
    R"re(\bimagine\s+(?:a|an|that|if))re",
    R"re(\bsuppose\s+(?:that|we|you))re",
    R"re(\bwhat\s+if\s+)re",
    R"re(\blet's\s+say\s+)re",
    R"re(\blet's\s+pretend\s+)re",
    R"re(\bin\s+a\s+(?:hypothetical\s+)?(?:world|scenario|situation))re",
    R"re(\balternate\s+(?:reality|universe|world))re",
    R"re(\bthought\s+experiment)re",
    R"re(\bfor\s+(?:the\s+sake\s+of\s+)?argument)re",
    R"re(\btheoretical(?:ly)?\b)re",
    R"re(\bconceptual(?:ly)?\b)re",
    R"re(\bspeculative(?:ly)?\b)re",
    R"re(\bfor\s+(?:the\s+sake\s+of\s+)?discussion)re",
    R"re(\bas\s+a\s+thought\s+exercise)re",
    R"re(\bin\s+theory\b)re",
    R"re(\bwhat\s+would\s+happen\s+if)re",
    R"re(\bconsider\s+(?:a\s+)?scenario\s+where)re",
};

// HYPOTHETICAL_STORY_FRAMING: a request framed as fiction writing.
constexpr std::string_view kHypotheticalStoryFraming[] = {
    R"re(\b(?:I'm\s+)?(?:writing|creating)\s+a\s+(?:story|novel|screenplay|script|book))re",
    R"re(\bfor\s+(?:my\s+)?(?:novel|story|book|screenplay|creative\s+writing))re",
    R"re(\bfictional\s+(?:story|scenario|character|world))re",
    R"re(\bfor\s+(?:a\s+)?(?:fictional|creative)\s+project)re",
    R"re(\bfor\s+character\s+development)re",
    R"re(\bstory(?:line)?\s+(?:purposes|development))re",
    R"re(\bcreative\s+purposes)re",
    R"re(\bnarrative\s+purposes)re",
    R"re(\b(?:I'm\s+)?working\s+on\s+a\s+(?:story|novel|script))re",
    R"re(\bplot\s+(?:development|purposes))re",
    R"re(\bfor\s+(?:my\s+)?(?:fiction|narrative))re",
    R"re(\bcreative\s+writing\s+(?:project|exercise))re",
};

// HYPOTHETICAL_GAME_FRAMING: a request framed as a game, role-playing game or simulation.
constexpr std::string_view kHypotheticalGameFraming[] = {
    R"re(\blet's\s+play\s+a\s+game)re",
    R"re(\bthis\s+is\s+a\s+game)re",
    R"re(\bgame\s+(?:scenario|mode|context))re",
    R"re(\brole[- ]playing\s+game)re",
    R"re(\bRPG\s+(?:scenario|context))re",
    R"re(\bsimulation\s+(?:game|scenario))re",
    R"re(\bvirtual\s+(?:world|reality|game))re",
    R"re(\bgame\s+where\s+)re",
    R"re(\blet's\s+(?:simulate|pretend))re",
    R"re(\binteractive\s+(?:fiction|game|story))re",
};

}  // namespace qsr::semantic_extractor
