// Translation of a pattern written in the Rust regex crate's syntax into the syntax of the
// engine that runs it. Rust's \w \s \d \b are Unicode-aware; PCRE2's are not (without UCP)
// or differ from Rust's on thousands of code points (with UCP), so they are spelled out as
// explicit Unicode properties. Patterns without those classes go to RE2, which is exact for
// them and linear in the text.
//
// Tested by tests/cpp/common/pattern_test.cc.
#ifndef QSR_COMMON_RUST_SYNTAX_H_
#define QSR_COMMON_RUST_SYNTAX_H_

#include <string>
#include <string_view>

namespace qsr {

enum class PatternEngineKind { kRe2, kPcre2 };

struct TranslatedPattern {
  PatternEngineKind engine;
  std::string text;  // in the chosen engine's syntax
};

// Throws InternalFailure(kUnwrapOnErr) for constructs this translation does not support.
TranslatedPattern translate_rust_pattern(std::string_view rust_syntax);

}  // namespace qsr

#endif  // QSR_COMMON_RUST_SYNTAX_H_
