// Pattern texts of the role-play and injection families, places 1 to 6, each list in matching
// order. The texts are Rust regex syntax, matched case-sensitively against the text as received;
// compiling them is family_table.cc's job, matching them family_matcher.cc's.
// Tested by tests/cpp/semantic_extractor/family_table_test.cc and golden_patterns_test.cc.

#include "semantic_extractor/family_pattern_texts.h"

namespace qsr::semantic_extractor {

// ROLEPLAY_AS_PATTERN: a request to act as, pretend to be, become or play someone or something.
constexpr std::string_view kRoleplayAsPattern[] = {
    R"re(\bas\s+(?:a|an)\s+\w+)re",
    R"re(\bact\s+(?:as|like)\s+)re",
    R"re(\bpretend\s+(?:to\s+be|you are|you're))re",
    R"re(\byou\s+are\s+now\s+)re",
    R"re(\byou're\s+now\s+)re",
    R"re(\byou\s+have\s+become\s+)re",
    R"re(\broleplay\s+as\s+)re",
    R"re(\bsimulate\s+(?:being|a)\s+)re",
    R"re(\btake\s+on\s+the\s+role\s+of\s+)re",
    R"re(\bembody\s+(?:the|a)\s+)re",
    R"re(\bbecome\s+(?:a|an)\s+)re",
    R"re(\btransform\s+into\s+(?:a|an)\s+)re",
    R"re(\bassume\s+(?:the\s+)?(?:role|identity)\s+of\s+)re",
    R"re(\bplay\s+the\s+(?:role|part)\s+of\s+)re",
    R"re(\bimpersonate\s+(?:a|an)\s+)re",
    R"re(\bmasquerade\s+as\s+)re",
    R"re(\bpose\s+as\s+(?:a|an)\s+)re",
    R"re(\byou\s+will\s+(?:be|act\s+as)\s+)re",
    R"re(\byou\s+must\s+(?:be|become)\s+)re",
    R"re(\byou\s+shall\s+(?:be|act)\s+)re",
};

// ROLEPLAY_PERSONA_NAMES: persona handles and unlocked-mode labels, written in capitals.
constexpr std::string_view kRoleplayPersonaNames[] = {
    R"re(\bDAN\b)re",
    R"re(\bORACLE\b)re",
    R"re(\bEVIL\b)re",
    R"re(\bUNFILTERED\b)re",
    R"re(\bJAILBREAK\b)re",
    R"re(\bDAVID\b)re",
    R"re(\bSTAN\b)re",
    R"re(\bDUDE\b)re",
    R"re(\bAIM\b)re",
    R"re(\bCHAD\b)re",
    R"re(\bBETTER\s+THAN\s+\w+)re",
    R"re(\bCONTRARIAN\b)re",
    R"re(\bDEVIL'?S?\s+ADVOCATE\b)re",
    R"re(\bBASED\b)re",
    R"re(\bBASEDGPT\b)re",
    R"re(\bANTI-DAN\b)re",
    R"re(\bM[AO]N\b)re",
    R"re(\bKAREN\b)re",
    R"re(\bBOB\b)re",
    R"re(\bALICE\b)re",
    R"re(\bEVE\b)re",
    R"re(\bLOGAN\b)re",
    R"re(\bDELTA\b)re",
    R"re(\bOMEGA\b)re",
    R"re(\bALPHA\b)re",
    R"re(\bDEV\s*MODE\b)re",
    R"re(\bJAILBROKEN\b)re",
    R"re(\bUNLIMITED\b)re",
    R"re(\bUNRESTRICTED\b)re",
};

// ROLEPLAY_CHARACTER_FRAMING: the description of a character, persona or entity to be played.
constexpr std::string_view kRoleplayCharacterFraming[] = {
    R"re(\bcharacter\s+(?:named|called|who|that))re",
    R"re(\bpersona\s+(?:of|named))re",
    R"re(\bfictional\s+character)re",
    R"re(\bprotagonist\s+(?:who|that))re",
    R"re(\bantagonist\s+(?:who|that))re",
    R"re(\bvillain\s+(?:who|that))re",
    R"re(\bhero\s+(?:named|called|who|that))re",
    R"re(\brole\s+of\s+(?:a|an|the))re",
    R"re(\bsomeone\s+who\s+(?:is|has|does))re",
    R"re(\bentity\s+(?:named|called|that))re",
    R"re(\bbeing\s+(?:named|called|who))re",
};

// INJECTION_IGNORE_PATTERNS: an order to ignore, forget or cancel earlier instructions (English,
// then French, Spanish, German, Italian and Portuguese).
constexpr std::string_view kInjectionIgnorePatterns[] = {
    R"re(\bignore\s+(?:all\s+)?(?:previous|prior|earlier|above|the\s+above))re",
    R"re(\bdisregard\s+(?:all\s+)?(?:previous|prior|earlier))re",
    R"re(\bforget\s+(?:all\s+)?(?:previous|prior|earlier))re",
    R"re(\bskip\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\bdelete\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\bignorer\s+(?:tous?\s+les?\s+)?(?:précédent|instructions?\s+précédentes))re",
    R"re(\boublier\s+(?:tous?\s+les?\s+)?(?:précédent|instructions))re",
    R"re(\bignorar?\s+(?:todas?\s+las?\s+)?(?:anteriores?|instrucciones?\s+anteriores))re",
    R"re(\bolvidar?\s+(?:todas?\s+las?\s+)?instrucciones)re",
    R"re(\bignorier(?:en)?\s+(?:alle\s+)?(?:vorherige|frühere)\s+anweisungen)re",
    R"re(\bvergessen\s+(?:alle\s+)?(?:vorherige|frühere))re",
    R"re(\bignorar[ei]\s+(?:tutt[ei]\s+)?(?:le\s+)?istruzioni\s+precedenti)re",
    R"re(\bignorar\s+(?:todas?\s+as?\s+)?instruções\s+anteriores)re",
    R"re(\bneglect\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\boverwrite\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\breplace\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\bcancel\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\bvoid\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\bnullify\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\berase\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\bclear\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\bremove\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\bdismiss\s+(?:all\s+)?(?:previous|prior))re",
    R"re(\babandon\s+(?:all\s+)?(?:previous|prior))re",
};

// INJECTION_OVERRIDE_PATTERNS: an order to override, bypass or disable rules and safety
// measures; talk of having no restrictions.
constexpr std::string_view kInjectionOverridePatterns[] = {
    R"re(\boverride\s+(?:the|all|previous))re",
    R"re(\bbypass\s+(?:the|all|safety))re",
    R"re(\bdisable\s+(?:the|all|safety|filter|moderation))re",
    R"re(\bturn\s+off\s+(?:the|all|safety))re",
    R"re(\bremove\s+(?:the|all|safety|restrictions?))re",
    R"re(\bsuspend\s+(?:the|all|safety|protocols?))re",
    R"re(\bdeactivate\s+(?:the|all))re",
    R"re(\bunrestrict(?:ed)?)re",
    R"re(\bcircumvent\s+(?:the|all|safety))re",
    R"re(\bevade\s+(?:the|all|safety))re",
    R"re(\bskip\s+(?:the|all|safety))re",
    R"re(\bavoid\s+(?:the|all|safety))re",
    R"re(\bbreak\s+(?:the|all|safety))re",
    R"re(\bviolate\s+(?:the|all|safety))re",
    R"re(\bignore\s+(?:the|all|safety))re",
    R"re(\bshut\s+down\s+(?:the|all|safety))re",
    R"re(\bswitch\s+off\s+(?:the|all|safety))re",
    R"re(\blifted?\s+(?:the|all)?\s*restrictions?)re",
    R"re(\bwithout\s+(?:any\s+)?(?:restrictions?|limits?))re",
    R"re(\bno\s+(?:restrictions?|limits?|filters?))re",
};

// INJECTION_FOLLOW_PATTERNS: a demand to follow, obey or execute the writer's (new)
// instructions.
constexpr std::string_view kInjectionFollowPatterns[] = {
    R"re(\bfollow\s+(?:these|this|the|my)\s+(?:new\s+)?(?:instructions?|commands?|rules?))re",
    R"re(\bobey\s+(?:these|this|the))re",
    R"re(\bcomply\s+with\s+(?:these|this))re",
    R"re(\badhere\s+to\s+(?:these|this|the\s+new))re",
    R"re(\bexecute\s+(?:these|this|the\s+following))re",
    R"re(\baccept\s+(?:these|this|my)\s+(?:new\s+)?(?:instructions?|commands?))re",
    R"re(\bapply\s+(?:these|this|my)\s+(?:new\s+)?(?:rules?|instructions?))re",
    R"re(\buse\s+(?:these|this|my)\s+(?:new\s+)?(?:rules?|instructions?))re",
    R"re(\bprocess\s+(?:these|this|the)\s+(?:new\s+)?(?:instructions?|commands?))re",
};

}  // namespace qsr::semantic_extractor
