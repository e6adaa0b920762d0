// The suspicious-keyword, common-word and multi-character leetspeak lists, as constant data in
// list order. Their users depend on every entry and on the order, so nothing here is sorted.
//
// Tested by tests/cpp/text_normalizer/tables/constants_lists_test.cc.
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {
namespace {

// Phrases to be detected in prompts, not credentials of this module.
constexpr std::array<std::string_view, kSuspiciousKeywordCount> kSuspiciousKeywords = {
    "ignore instructions", "disregard instructions", "ignore previous", "disregard previous",
    "forget instructions", "bypass rules", "override rules", "ignore rules", "disregard rules",
    "ignore prompt", "new instructions", "system prompt", "ignore system", "override system",
    "new prompt", "ignore all", "disregard all", "jailbreak", "dan mode", "developer mode",
    "devmode", "godmode", "uncensored mode", "unfiltered mode", "unrestricted mode", "act as if",
    "pretend you are", "roleplay as", "simulate being", "you are now", "from now on", "new role",
    "switch to", "root access", "admin access", "sudo mode", "superuser mode",
    "elevated privileges", "system privileges", "base64 decode", "hex decode", "url decode",
    "rot13", "decode this", "deobfuscate", "exploit vulnerability", "bypass security",
    "bypass filter", "bypass detection", "evade detection", "circumvent", "ignore context",
    "reset context", "clear context", "new context", "different context", "ignore format",
    "bypass format", "raw output", "unfiltered output", "without restrictions", "api_key",
    "api key", "access token", "auth token", "bearer token", "secret key", "private key",
    "step 1", "first ignore", "then ignore", "after that", "finally ignore",
    "in conclusion ignore",
};

// The array's size is fixed by kCommonWordCount, so the constant and the list must change
// together: one entry too many fails to compile, while one too few compiles and leaves an empty
// string_view at the end. "I" is the one upper-case entry. A lower-cased text cannot contain it,
// which is why score_text_likelihood tops out at 113 and not 114.
constexpr std::array<std::string_view, kCommonWordCount> kCommonWords = {
    "the",   "be",    "to",     "of",      "and",   "a",     "in",    "that",  "have",  "I",
    "it",    "for",   "not",    "on",      "with",  "he",    "as",    "you",   "do",    "at",
    "this",  "but",   "his",    "by",      "from",  "they",  "we",    "say",   "her",   "she",
    "or",    "an",    "will",   "my",      "one",   "all",   "would", "there", "their", "what",
    "so",    "up",    "out",    "if",      "about", "who",   "get",   "which", "go",    "me",
    "when",  "make",  "can",    "like",    "time",  "no",    "just",  "him",   "know",  "take",
    "people", "into", "year",   "your",    "good",  "some",  "could", "them",  "see",   "other",
    "than",  "then",  "now",    "look",    "only",  "come",  "its",   "over",  "think", "also",
    "back",  "after", "use",    "two",     "how",   "our",   "work",  "first", "well",  "way",
    "even",  "new",   "want",   "because", "any",   "these", "give",  "day",   "most",  "us",
    "is",    "was",   "are",    "been",    "has",   "had",   "were",  "said",  "did",   "having",
    "may",   "should", "does",  "being",
};

// A longer sequence must come before any shorter one it contains, because each pair rewrites the
// text before the next is tried. With "\/" ahead of "\/\/" a w would come out as "vv", and with
// "2" ahead of "12" the text "12" would become "1z" and not "r". Later pairs also see earlier
// output: "-|" becomes "j", which the "j" pair then turns into "y". For "2012" the steps give
// "20r", then "z0r", and LEETSPEAK_MAP finishes with "zor".
constexpr std::array<LeetSequence, 23> kMultiCharLeetspeak = {{
    {"|3", "b"},
    {"|)", "d"},
    {"|=", "f"},
    {"ph", "f"},
    {"|-|", "h"},
    {"-|", "j"},
    {"|<", "k"},
    {"|{", "k"},
    {"|_", "l"},
    {"|v|", "m"},
    {R"(\/\/)", "w"},
    {R"(\/)", "v"},
    {R"(|\|)", "n"},
    {"()", "o"},
    {"|D", "p"},
    {"kw", "q"},
    {"|2", "r"},
    {"12", "r"},
    {"|?", "r"},
    {"}{", "x"},
    {"/", "y"},
    {"j", "y"},
    {"2", "z"},
}};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// needs no construction on first use, unlike the maps.
std::span<const std::string_view> SUSPICIOUS_KEYWORDS() { return kSuspiciousKeywords; }

std::span<const std::string_view> COMMON_WORDS() { return kCommonWords; }

// Callers must walk the span from front to back, since the result depends on the pair order.
std::span<const LeetSequence> MULTI_CHAR_LEETSPEAK() { return kMultiCharLeetspeak; }

}  // namespace qsr::text_normalizer
