// The engines behind Pattern, for the pattern class itself and for tests that run one pattern
// on both engines. Nothing else should include this: analyzers use common/pattern.h.
//
// An engine is immutable after construction and may be searched from many threads at once.
// Texts are borrowed for the call and must be valid UTF-8.
//
// Tested by tests/cpp/common/pattern_route_test.cc.
#ifndef QSR_COMMON_PATTERN_ENGINE_H_
#define QSR_COMMON_PATTERN_ENGINE_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "common/pattern.h"
#include "common/pattern_limits.h"
#include "common/rust_syntax.h"
#include "common/utf8.h"

namespace qsr {

class Pattern::Engine {
 public:
  virtual ~Engine() = default;
  // Leftmost-first search starting at byte offset pos (a char boundary); look-behind and ^
  // see the text before pos. On a match fills spans[0 .. nspans) (unset groups get
  // Match::kUnset) and returns true. Throws InternalFailure when the engine hits a limit.
  virtual bool search(std::string_view text, size_t pos, Span* spans, size_t nspans) const = 0;
  virtual size_t capture_count() const = 0;
};

// Compiles a translation; a PCRE2 one searches within budget (tests set it small). Throws
// InternalFailure(kUnwrapOnErr) when the engine refuses it.
std::unique_ptr<Pattern::Engine> make_pattern_engine(
    const TranslatedPattern& pattern, const Pcre2StepBudget& budget = kPcre2StepBudget);

// Rust's find iteration: after a match ending at e, search from e; an empty match that ends
// where the previous match ended is skipped by searching once more one char further on.
// step(spans[0]) returns false to stop; spans holds the groups of the current match.
template <class Step>
void iterate_matches(const Pattern::Engine& engine, std::string_view text, Span* spans,
                     size_t nspans, Step&& step) {
  size_t pos = 0;
  size_t last_end = Match::kUnset;
  while (pos <= text.size()) {
    if (!engine.search(text, pos, spans, nspans)) return;
    if (spans[0].start == spans[0].end && spans[0].end == last_end) {
      if (pos >= text.size()) return;
      pos += utf8_sequence_length(static_cast<unsigned char>(text[pos]));
      if (!engine.search(text, pos, spans, nspans)) return;
    }
    pos = spans[0].end;
    last_end = spans[0].end;
    if (!step(spans[0])) return;
  }
}

}  // namespace qsr

#endif  // QSR_COMMON_PATTERN_ENGINE_H_
