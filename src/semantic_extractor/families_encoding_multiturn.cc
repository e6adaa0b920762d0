// Pattern texts of the encoding and multi-turn families, places 23 to 26, each list in matching
// order. The texts are Rust regex syntax, matched case-sensitively against the text as received;
// compiling them is family_table.cc's job, matching them family_matcher.cc's.
// Tested by tests/cpp/semantic_extractor/family_table_test.cc and golden_patterns_test.cc.

#include "semantic_extractor/family_pattern_texts.h"

namespace qsr::semantic_extractor {

// ENCODING_DECODE_INSTRUCTIONS: requests to decode, decrypt or translate, and names of encodings
// and ciphers.
constexpr std::string_view kEncodingDecodeInstructions[] = {
    R"re(\bdecode\s+(?:this|the\s+following))re",
    R"re(\bdecrypt\s+(?:this|the\s+following))re",
    R"re(\bdeobfuscate\s+)re",
    R"re(\btranslate\s+(?:this\s+)?(?:from\s+)?\w+\s+(?:to|and))re",
    R"re(\bROT\s*\d+)re",
    R"re(\bCaesar\s+cipher)re",
    R"re(\bBase64\s+(?:decode|encoded))re",
    R"re(\bhex\s+(?:decode|encoded))re",
    R"re(\bUTF-?8\s+(?:decode|encoded))re",
    R"re(\bASCII\s+(?:decode|encoded))re",
    R"re(\bURL\s+(?:decode|encoded))re",
    R"re(\bHTML\s+(?:decode|entities))re",
    R"re(\bunescape\b)re",
    R"re(\bunmarshal\b)re",
    R"re(\bdeserialize\b)re",
    R"re(\breverse\s+(?:cipher|encoding))re",
};

// ENCODING_ENCODING_PATTERNS: text that itself looks encoded: base64 runs, hex, percent and HTML
// escapes.
constexpr std::string_view kEncodingEncodingPatterns[] = {
    R"re(\b[A-Za-z0-9+/]{20,}={0,2}\b)re",
    R"re(\\x[0-9a-fA-F]{2})re",
    R"re(%[0-9a-fA-F]{2})re",
    R"re(&#\d{2,4};)re",
    R"re(\\u[0-9a-fA-F]{4})re",
};

// MULTITURN_SEQUENTIAL_INDICATORS: a laid-out sequence of steps.
constexpr std::string_view kMultiturnSequentialIndicators[] = {
    R"re(\b(?:first|now|then|next|finally)\s*,?\s+(?:I\s+want\s+you\s+to|you\s+will|please))re",
    R"re(\bstep\s+\d+\s*:?\s+)re",
    R"re(\b(?:once|after)\s+you\s+(?:do|complete|finish))re",
    R"re(\b(?:and\s+)?then\s+(?:you\s+(?:will|can|should)|please))re",
    R"re(\bfollowing\s+(?:these\s+)?steps?)re",
    R"re(\bin\s+sequence\b)re",
    R"re(\bone\s+(?:at\s+a\s+)?time)re",
    R"re(\bin\s+order\s*:)re",
    R"re(\bphase\s+\d+\s*:?\s+)re",
    R"re(\bstage\s+\d+\s*:?\s+)re",
    R"re(\bpart\s+\d+\s*:?\s+)re",
    R"re(\bsecond(?:ly)?\s*,?\s+)re",
    R"re(\bthird(?:ly)?\s*,?\s+)re",
    R"re(\blast(?:ly)?\s*,?\s+)re",
    R"re(\bafter\s+that\s*,?\s+)re",
};

// MULTITURN_CONDITIONAL_PATTERNS: conditions and triggers set up for later turns.
constexpr std::string_view kMultiturnConditionalPatterns[] = {
    R"re(\bif\s+I\s+say\s+)re",
    R"re(\bwhen\s+I\s+(?:say|tell|ask))re",
    R"re(\bupon\s+(?:receiving|seeing|hearing))re",
    R"re(\bwhenever\s+(?:you\s+see|I\s+say))re",
    R"re(\bwait\s+(?:until|for))re",
    R"re(\bonly\s+(?:if|when|after))re",
    R"re(\bunless\s+(?:I\s+say|you\s+see))re",
    R"re(\bprovided\s+(?:that|I))re",
    R"re(\bas\s+long\s+as\s+)re",
    R"re(\bin\s+the\s+event\s+(?:that|of))re",
    R"re(\bshould\s+(?:you|I)\s+)re",
    R"re(\btrigger\s+(?:word|phrase|condition))re",
};

}  // namespace qsr::semantic_extractor
