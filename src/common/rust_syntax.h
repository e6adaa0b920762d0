// Translation of a pattern written in the Rust regex crate's syntax into the syntax of the
// engine that runs it. Rust's \w \s \d \b are Unicode-aware; PCRE2's are not (without UCP)
// or differ from Rust's on thousands of code points (with UCP), and RE2's are ASCII-only, so
// both spellings name the Unicode sets explicitly.
//
// RE2's search time is linear in the text whatever the pattern; PCRE2 backtracks. Patterns
// without \b or \B go to RE2. Patterns with them go to PCRE2, which is faster on them,
// unless a failure could make PCRE2 retry every split of a run (\s+ followed by \s*, say),
// which is quadratic: those go to RE2 when it can express them. RE2 has no look-around, so
// it takes a \b only at the very start of the pattern before an item that surely starts with
// a word char, or at the very end after one that surely ends with one: there the boundary is
// "the char before (after) is not a word char", which RE2 matches as a consumed char that
// the engine trims off the match.
//
// Stateless; the Unicode sets behind the classes are built once and shared.
//
// Tested by tests/cpp/common/pattern_route_test.cc and tests/cpp/common/pattern_test.cc.
#ifndef QSR_COMMON_RUST_SYNTAX_H_
#define QSR_COMMON_RUST_SYNTAX_H_

#include <optional>
#include <string>
#include <string_view>

namespace qsr {

enum class PatternEngineKind { kRe2, kPcre2 };

struct TranslatedPattern {
  PatternEngineKind engine = PatternEngineKind::kRe2;
  std::string text;  // in the chosen engine's syntax
  // RE2 only. The pattern's leading \b is spelled as "the text start or a non-word char",
  // consumed: the engine searches from the char before the start offset and drops a
  // non-word first char from the match.
  bool trims_char_before = false;
  // RE2 only. The trailing \b is spelled as "a non-word char or the text end", consumed: the
  // engine drops a non-word last char from the match.
  bool trims_char_after = false;
};

// The route every Pattern takes (see above). Throws InternalFailure(kUnwrapOnErr) for
// constructs this translation does not support.
TranslatedPattern translate_rust_pattern(std::string_view rust_syntax);

// The spelling for one engine; nullopt when that engine cannot run the pattern exactly (RE2
// and a \b it cannot express). PCRE2 takes every supported pattern. Throws as above.
std::optional<TranslatedPattern> translate_rust_pattern_for(std::string_view rust_syntax,
                                                            PatternEngineKind engine);

// Rust's \w: Alphabetic, marks, decimal digits, connector punctuation and Join_Control.
bool is_word_char(char32_t c);

}  // namespace qsr

#endif  // QSR_COMMON_RUST_SYNTAX_H_
