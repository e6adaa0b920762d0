// Pattern: a compiled regular expression written in the Rust regex crate's syntax, matched
// with that crate's semantics: Unicode-aware \b \w \s \d, leftmost-first alternation,
// non-overlapping find iteration with Rust's empty-match rule, byte offsets into the UTF-8
// text, and time linear in the text.
//
// Every regular expression in the module goes through this class; nothing else includes a
// regex library. The engine is chosen once per pattern (common/rust_syntax.h): RE2 for
// patterns without \b/\B, PCRE2 for the others unless backtracking could turn quadratic on
// them, which go to RE2 too; Rust's Unicode classes are spelled out for either engine.
//
// Ownership and sharing: a Pattern is immutable after construction and may be used from many
// threads at once (search scratch space is per thread). Copy and move are deleted; hold
// patterns in function-local statics (built once, never freed) or in std::unique_ptr.
//
// Texts passed in are borrowed for the call and must be valid UTF-8 (see common/utf8.h).
//
// Failures: a pattern that does not compile throws InternalFailure with kUnwrapOnErr; an
// engine that hits a resource limit during a search throws InternalFailure, never reports a
// non-match.
//
// Tested by tests/cpp/common/pattern_test.cc and tests/cpp/common/pattern_golden_test.cc.
#ifndef QSR_COMMON_PATTERN_H_
#define QSR_COMMON_PATTERN_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr {

struct Span {
  size_t start = 0;
  size_t end = 0;
  bool operator==(const Span&) const = default;
};

// One match during an iteration. Views into the searched text; valid only inside the callback.
class Match {
 public:
  Span span() const { return {spans_[0].start, spans_[0].end}; }
  size_t start() const { return spans_[0].start; }
  size_t end() const { return spans_[0].end; }
  std::string_view str() const { return group(0); }
  // Group i (0 = whole match); an empty view with matched(i) false when it did not take part.
  bool matched(size_t i) const { return i < spans_.size() && spans_[i].start != kUnset; }
  std::string_view group(size_t i) const {
    if (!matched(i)) return {};
    return text_.substr(spans_[i].start, spans_[i].end - spans_[i].start);
  }

  static constexpr size_t kUnset = static_cast<size_t>(-1);

 private:
  friend class Pattern;
  std::string_view text_;
  std::vector<Span> spans_;
};

class Pattern {
 public:
  // Compiles rust_syntax. Throws InternalFailure(kUnwrapOnErr) when it does not compile.
  explicit Pattern(std::string_view rust_syntax);
  ~Pattern();
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  std::string_view source() const { return source_; }
  // Number of capture groups, not counting group 0.
  size_t capture_count() const;

  bool is_match(std::string_view text) const;
  // The leftmost-first match that starts at or after byte offset pos (a char boundary), the
  // text before pos serving as context; nullopt when there is none. For callers that know no
  // match starts between pos and where they ask.
  std::optional<Span> find_from(std::string_view text, size_t pos) const;
  // Number of matches of the find iteration; allocates nothing.
  size_t count(std::string_view text) const;
  // Spans of every match, in order.
  ScratchVector<Span> find_all(std::string_view text) const;
  // Calls fn for each match in order (captures filled). Return false from fn to stop early.
  void for_each_match(std::string_view text, const std::function<bool(const Match&)>& fn) const;

  // Replaces every match by the fixed text `with` (no $-expansion).
  ScratchString replace_all(std::string_view text, std::string_view with) const;
  // Replaces every match by what fn appends to `out`.
  ScratchString replace_all(std::string_view text,
                          const std::function<void(const Match&, ScratchString& out)>& fn) const;
  // The pieces between matches (Rust's Regex::split).
  ScratchVector<std::string_view> split(std::string_view text) const;

  class Engine;  // private implementation, one per engine

 private:
  // Calls step(start, end) for each match of the iteration; step returns false to stop.
  // When want_groups is set, match->spans_ holds the groups for the current match.
  template <class Step>
  void iterate(std::string_view text, Match* match, bool want_groups, Step&& step) const;

  std::string source_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace qsr

#endif  // QSR_COMMON_PATTERN_H_
