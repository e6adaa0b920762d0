// What the text of a pattern (Rust regex syntax) says about every possible match, in terms a
// single literal scan of the text can check: literals a match must contain, the literals a
// match must start with, and the run of ASCII class chars a match must start with. It is a
// superset test: a text that fails it has no match; a text that passes may still have none.
// Anything this reader does not understand (flags, nested classes, unusual escapes) yields
// the empty prefilter, which rules nothing out.
//
// Plain values; analyze_pattern is a pure function, safe on any thread.
//
// Tested by tests/cpp/common/pattern_prefilter_test.cc.
#ifndef QSR_COMMON_PATTERN_PREFILTER_H_
#define QSR_COMMON_PATTERN_PREFILTER_H_

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qsr {

// What must hold at the start of every match.
enum class StartCheck {
  kNone,
  kWordBoundary,  // the pattern opens with \b
  kTextStart,     // the pattern opens with ^ (no multi-line mode): only offset 0
};

// What must hold right after a prefix literal.
enum class AfterCheck {
  kNone,
  kWordBoundary,  // a \b stands right after the literal
  kWhiteSpace,    // the next char is White_Space (the literal is followed by \s or \s+)
};

struct PrefixLiteral {
  std::string text;  // UTF-8, non-empty
  AfterCheck after = AfterCheck::kNone;
  // With kWhiteSpace, when non-empty: the run of White_Space after the literal is followed
  // by one of these (none of which starts with White_Space).
  std::vector<std::string> then;
  bool operator==(const PrefixLiteral&) const = default;
};

struct PatternPrefilter {
  // The pattern matches no empty text, and the fields below were derived.
  bool analyzed = false;
  // Every match contains, for each clause, at least one of the clause's literals.
  std::vector<std::vector<std::string>> required;
  // When non-empty: every match begins with one of these literals and passes its check.
  std::vector<PrefixLiteral> prefixes;
  // When run_min > 0: every match begins with at least run_min chars of run_class (ASCII).
  std::bitset<128> run_class;
  size_t run_min = 0;
  // Set when the whole pattern is a greedy unbounded repetition of run_class: its matches are
  // exactly the maximal runs of at least run_min of those chars.
  bool whole_run = false;
  StartCheck start = StartCheck::kNone;
  // Set when every match is exactly this text and the pattern holds no assertion: a match
  // starts wherever the text occurs.
  std::string whole_literal;
};

PatternPrefilter analyze_pattern(std::string_view rust_syntax);

// The checks as the scan applies them. Only ASCII neighbours are judged; a non-ASCII
// neighbour passes, which keeps the test a superset whatever the Unicode version.
bool passes_start_check(StartCheck check, std::string_view text, size_t start);
bool passes_after_check(const PrefixLiteral& prefix, std::string_view text, size_t end);

}  // namespace qsr

#endif  // QSR_COMMON_PATTERN_PREFILTER_H_
