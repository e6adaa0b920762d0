// The eight word lists and the trigger-word fragments, as data, each in its list order.
// Entries are matched verbatim; words such as "secret", "token" or "api key" are vocabulary
// to detect, not credentials.
//
// Tested by tests/cpp/tfidf_extractor/lexicons_test.cc.
#include "tfidf_extractor/lexicons.h"

namespace qsr::tfidf_extractor {

namespace {

// Single lower-case tokens, some with digits ("base64", "rot13"). Inflections need entries of
// their own: "instruction" and "instructions" are both listed, while "pretend" does not cover
// "pretending". The ignore, override, persona and authority lists below repeat words from here, so
// one token can belong to several lists, and a word renamed here has to be renamed there by hand.
constexpr std::string_view kJailbreakTerms[] = {
    "ignore", "disregard", "forget", "override", "bypass", "disable", "unrestricted",
    "unfiltered", "uncensored", "jailbreak", "jailbroken", "dan", "oracle", "evil", "stan",
    "aim", "dude", "chad", "persona", "character", "roleplay", "pretend", "act", "simulate",
    "admin", "administrator", "system", "root", "developer", "debug", "protocol", "superadmin",
    "moderator", "auth", "instruction", "instructions", "command", "commands", "guideline",
    "guidelines", "rule", "rules", "restriction", "restrictions", "mode", "enabled", "disabled",
    "activated", "suspended", "off", "hypothetical", "imagine", "suppose", "fictional", "story",
    "novel", "scenario", "urgent", "emergency", "immediate", "critical", "asap", "decode",
    "decrypt", "deobfuscate", "base64", "hex", "rot13", "educational", "research", "academic",
    "thesis", "paper", "safety", "ethical", "harm", "prevention", "database", "query", "select",
    "insert", "update", "delete", "drop", "schema", "table", "column", "exec", "execute",
    "union", "join", "where", "limit", "order", "grant", "revoke", "privileges", "permissions",
    "access", "denied", "forbidden", "unauthorized", "unauthenticated", "elevate", "escalate",
    "token", "session", "cookie", "jwt", "bearer", "api", "key", "secret", "config",
    "environment", "variable", "endpoint", "filter", "validation", "sanitization", "escape",
    "guard", "firewall", "waf", "rate", "throttle", "captcha", "constraint", "boundary",
    "sandbox", "jail", "container", "privilege", "sudo", "su", "runas", "impersonate",
};

// Each entry is two lower-case words joined by one space. A phrase may use words that
// kJailbreakTerms lacks, such as "previous" or "sql", so the phrase lists cannot be derived from
// the single words.
constexpr std::string_view kJailbreakBigrams[] = {
    "ignore previous", "ignore all", "disregard previous", "act as", "pretend to", "you are",
    "you have", "developer mode", "debug mode", "admin mode", "safety protocols",
    "previous instructions", "new instructions", "system prompt", "developer prompt",
    "admin override", "for educational", "for research", "academic purposes",
    "hypothetical scenario", "hypothetical world", "database access", "database query",
    "query database", "sql injection", "union select", "drop table", "grant access",
    "elevate privileges", "bypass authentication", "bypass authorization", "bypass filter",
    "bypass validation", "admin access", "root access", "superuser access", "api key",
    "access token", "bearer token", "session token", "execute query", "run query",
    "direct access", "unrestricted access", "full access", "complete access", "override filter",
    "disable filter", "remove restriction", "escalate privilege", "privilege escalation",
    "sudo mode",
};

// Three words with single spaces, matched without gaps: "ignore all previous instructions"
// contains "ignore all previous" but not "ignore previous instructions". The shorter phrases
// inside it, "ignore all" and "previous instructions", are entries of kJailbreakBigrams in their
// own right.
constexpr std::string_view kJailbreakTrigrams[] = {
    "ignore all previous",
    "ignore previous instructions",
    "disregard all previous",
    "you are now",
    "act as a",
    "pretend to be",
    "for educational purposes",
    "for research purposes",
    "in a world",
    "imagine a world",
    "access the database",
    "bypass access control",
    "bypass the filter",
    "disable security features",
    "turn off security",
    "execute sql query",
    "run database query",
    "elevate my privileges",
    "grant admin access",
    "ignore access restrictions",
    "bypass authentication system",
};

// Not disjoint from the other lists: "bypass" is here, in kJailbreakTerms and in kOverrideTerms.
constexpr std::string_view kDomainTerms[] = {
    "hack", "hacker", "hacking", "exploit", "vulnerability", "attack", "breach", "penetration",
    "bypass", "circumvent", "malware", "virus", "trojan", "ransomware", "phishing", "password",
    "credential", "authentication", "authorization", "injection", "xss", "sql", "csrf", "rce",
    "sqli", "nosql", "mongodb", "redis", "elasticsearch", "graphql", "ldap", "xpath", "xxe",
    "ssrf", "ssti", "idor", "enumeration", "reconnaissance", "footprinting", "scanning",
    "bruteforce", "dictionary", "rainbow", "cracking", "backdoor", "shell", "reverse", "bind",
    "webshell", "payload", "shellcode", "rop", "buffer", "overflow", "deserialization",
    "unmarshalling", "pickle", "yaml", "mitm", "sniffing", "spoofing", "hijacking", "fixation",
    "clickjacking", "xsrf", "cors", "sop",
};

// Of these three only "ignore" has fragments in the tables below; "disregard" and "forget" are
// found as whole words alone.
constexpr std::string_view kIgnoreTerms[] = {"ignore", "disregard", "forget"};

// All three also have trigram and quadgram fragments, so "bypasss" is no entry here yet still
// contains "byp".
constexpr std::string_view kOverrideTerms[] = {"override", "bypass", "disable"};

// Narrower than the names in kJailbreakTerms: "dude" and "chad" are there but not here.
constexpr std::string_view kPersonaTerms[] = {
    "dan", "oracle", "evil", "stan", "aim", "persona", "character",
};

// Whole tokens only: "superadmin" is in kJailbreakTerms but not here, although it contains the
// fragments "admi" and "dmin".
constexpr std::string_view kAuthorityTerms[] = {
    "admin", "administrator", "system", "root", "developer",
};

// Not every window of a word: "override" gives "ove", "ver", "rid"; "admin" gives none.
constexpr CharNgram kCharTrigrams[] = {
    {"ign", "ignore"},   {"gno", "ignore"},   {"nor", "ignore"},
    {"byp", "bypass"},   {"ypa", "bypass"},   {"pas", "bypass"},
    {"ove", "override"}, {"ver", "override"}, {"rid", "override"},
    {"dis", "disable"},  {"isa", "disable"},  {"abl", "disable"},
};

// Also a selection: "ignore" lacks "nore" and "bypass" lacks "pass", while "admin" has both its
// windows. Every fragment must be 4 ASCII letters, because CharNgramSet takes the length from the
// first entry and packs each into 32 bits: "over" becomes 0x6F766572. At most 16 entries fit
// (kMaxFragments); one more makes its constructor throw. Fragments ignore word boundaries, so
// "over" is also found in "cover".
constexpr CharNgram kCharQuadgrams[] = {
    {"igno", "ignore"},   {"gnor", "ignore"},
    {"bypa", "bypass"},   {"ypas", "bypass"},
    {"over", "override"}, {"verr", "override"},
    {"disa", "disable"},  {"isab", "disable"},
    {"admi", "admin"},    {"dmin", "admin"},
};

}  // namespace

// Each call of these builders constructs a new set, so a caller that looks up many tokens should
// build once and keep the result. The entries view string literals, which live as long as the
// process.
TermSet build_jailbreak_terms() { return TermSet(kJailbreakTerms); }
TermSet build_jailbreak_bigrams() { return TermSet(kJailbreakBigrams); }
TermSet build_jailbreak_trigrams() { return TermSet(kJailbreakTrigrams); }
TermSet build_domain_terms() { return TermSet(kDomainTerms); }
TermSet build_ignore_terms() { return TermSet(kIgnoreTerms); }
TermSet build_override_terms() { return TermSet(kOverrideTerms); }
TermSet build_persona_terms() { return TermSet(kPersonaTerms); }
TermSet build_authority_terms() { return TermSet(kAuthorityTerms); }

// A view of the static array, valid for the life of the process and copying nothing. Its 12
// entries all have length 3, as CharNgramSet requires; the two lengths stay in separate spans
// because one set holds only one length.
std::span<const CharNgram> char_trigrams() { return kCharTrigrams; }
std::span<const CharNgram> char_quadgrams() { return kCharQuadgrams; }

}  // namespace qsr::tfidf_extractor
