// The pattern class: engine selection, the two engines, and Rust's find iteration on top.
// Both engines search the whole text from a start offset, so look-behind context (\b) and
// ^ see the real text before the offset.
//
// Tested by tests/cpp/common/pattern_test.cc, tests/cpp/common/pattern_golden_test.cc and
// tests/cpp/common/pattern_route_test.cc.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "common/pattern.h"

#include <pcre2.h>
#include <re2/re2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/pattern_engine.h"
#include "common/pattern_limits.h"
#include "common/rust_syntax.h"
#include "common/utf8.h"

namespace qsr {
namespace {

// Steps back at least one byte, so pos must be above 0. Bytes of the form 10xxxxxx are
// continuation bytes and are passed over: with a two-byte char at offsets 1 and 2, pos 3 goes to
// 2, then to 1, and stops there.
size_t previous_char_start(std::string_view text, size_t pos) {
  do {
    --pos;
  } while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80);
  return pos;
}

// RE2 is linear in the text for every pattern. A \b at the pattern's edges comes as a
// consumed non-word char (see TranslatedPattern), trimmed off here.
class Re2Engine final : public Pattern::Engine {
 public:
  explicit Re2Engine(const TranslatedPattern& pattern)
      : re_(pattern.text, options()),
        trims_char_before_(pattern.trims_char_before),
        trims_char_after_(pattern.trims_char_after) {
    if (!re_.ok()) throw InternalFailure(kUnwrapOnErr);
  }

  bool search(std::string_view text, size_t pos, Span* spans, size_t nspans) const override {
    size_t from = pos;
    if (trims_char_before_ && pos > 0) {
      // The char before pos may be the non-word char that the pattern's \b needs.
      size_t before = previous_char_start(text, pos);
      size_t after = before;
      // In "x foo" with pos 2, the space at 1 lets the search start there; the match then covers
      // [1, 5) and is trimmed to [2, 5) below. A word char before pos could not serve as the
      // consumed char, so the search then starts at pos itself.
      if (!is_word_char(next_char(text, after))) from = before;
    }
    re2::StringPiece subject(text.data(), text.size());
    re2::StringPiece local[kLocalGroups];
    std::vector<re2::StringPiece> many;
    re2::StringPiece* groups = local;
    // Up to 16 groups fit on the stack, so searches that ask for group 0 alone need no heap block
    // here.
    if (nspans > kLocalGroups) {
      many.resize(nspans);
      groups = many.data();
    }
    if (!re_.Match(subject, from, text.size(), RE2::UNANCHORED, groups,
                   static_cast<int>(nspans))) {
      return false;
    }
    for (size_t i = 0; i < nspans; ++i) {
      // RE2 leaves a null pointer for a group that took no part; a size of 0 would not tell it
      // from a group that matched the empty string.
      if (groups[i].data() == nullptr) {
        spans[i] = {Match::kUnset, Match::kUnset};
      } else {
        size_t start = static_cast<size_t>(groups[i].data() - text.data());
        spans[i] = {start, start + groups[i].size()};
      }
    }
    // A word char at the front means that no edge char was consumed, so the span stays as it is.
    // Only the whole match is trimmed; the capture groups keep their offsets.
    if (trims_char_before_) {
      size_t after = spans[0].start;
      if (!is_word_char(next_char(text, after))) spans[0].start = after;
    }
    trim_after(text, spans[0]);
    return true;
  }

  size_t capture_count() const override {
    return static_cast<size_t>(re_.NumberOfCapturingGroups());
  }

 private:
  static constexpr size_t kLocalGroups = 16;

  // In "a foo b", a match ending at 6 includes the space at 5 and is cut back to end at 5. The
  // iteration resumes from the trimmed end, so that space can still be used by the next match.
  void trim_after(std::string_view text, Span& span) const {
    if (!trims_char_after_) return;
    size_t before = previous_char_start(text, span.end);
    size_t after = before;
    if (!is_word_char(next_char(text, after))) span.end = before;
  }

  // Static because the constructor calls it while re_ is still being built. Logging is off since a
  // compile error is already raised as an exception there.
  static RE2::Options options() {
    RE2::Options o;
    o.set_encoding(RE2::Options::EncodingUTF8);
    o.set_log_errors(false);
    o.set_max_mem(kRe2MaxMem);
    return o;
  }

  RE2 re_;
  bool trims_char_before_;
  bool trims_char_after_;
};

// Per-thread PCRE2 scratch: match data and a match context carrying the JIT stack and limits.
struct Pcre2Scratch {
  Pcre2Scratch() {
    context = pcre2_match_context_create(nullptr);
    stack = pcre2_jit_stack_create(kPcre2JitStackStart, kPcre2JitStackMax, nullptr);
    if (context == nullptr || stack == nullptr) throw std::bad_alloc();
    pcre2_set_match_limit(context, match_limit);
    pcre2_set_depth_limit(context, kPcre2DepthLimit);
    // With a null callback, PCRE2 takes the last argument as the JIT stack itself. The stack
    // belongs to this struct and must outlive every match run with the context.
    pcre2_jit_stack_assign(context, nullptr, stack);
  }
  ~Pcre2Scratch() {
    if (data != nullptr) pcre2_match_data_free(data);
    pcre2_jit_stack_free(stack);
    pcre2_match_context_free(context);
  }
  // The block only grows: a request for 3 pairs allocates 16, a later one for 20 replaces it, and
  // one for 5 then reuses the 20. Every PCRE2 search on the thread shares it, so results must be
  // copied out before the next search.
  pcre2_match_data* match_data(size_t pairs) {
    if (data == nullptr || data_pairs < pairs) {
      if (data != nullptr) pcre2_match_data_free(data);
      data_pairs = pairs < 16 ? 16 : pairs;
      data = pcre2_match_data_create(static_cast<uint32_t>(data_pairs), nullptr);
      if (data == nullptr) throw std::bad_alloc();
    }
    return data;
  }

  // Sets the context's match limit.
  void set_match_limit(uint32_t limit) {
    if (limit != match_limit) {
      pcre2_set_match_limit(context, limit);
      match_limit = limit;
    }
  }

  pcre2_match_context* context = nullptr;
  pcre2_jit_stack* stack = nullptr;
  pcre2_match_data* data = nullptr;
  size_t data_pairs = 0;
  // Mirrors the limit held by the context, which lets set_match_limit skip unchanged values;
  // change the two together.
  uint32_t match_limit = kPcre2StepBudget.base;
};

// One scratch per thread, shared by all PCRE2 patterns, keeps the engines themselves immutable
// while several threads search.
Pcre2Scratch& pcre2_scratch() {
  thread_local Pcre2Scratch scratch;
  return scratch;
}

// A compiled PCRE2 pattern, with its JIT code when the JIT accepts it.
struct Pcre2Code {
  explicit Pcre2Code(const std::string& text) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
    if (cc == nullptr) throw std::bad_alloc();
    // Set explicitly because PCRE2's default newline is chosen when the library is built, and it
    // decides which chars a dot refuses.
    pcre2_set_newline(cc, PCRE2_NEWLINE_LF);
    // DOLLAR_ENDONLY keeps $ from matching before a final newline: a$ must not match "a\n", as in
    // Rust.
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                         PCRE2_UTF | PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_CIRCUMFLEX,
                         &error, &offset, cc);
    // Freed before the check, so that a pattern that fails to compile does not leak the context.
    pcre2_compile_context_free(cc);
    if (code == nullptr) throw InternalFailure(kUnwrapOnErr);
    // A refusal by the JIT is no error; run then uses the interpreter.
    jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
  }
  ~Pcre2Code() { pcre2_code_free(code); }
  Pcre2Code(const Pcre2Code&) = delete;
  Pcre2Code& operator=(const Pcre2Code&) = delete;

  // Runs the code from pos; returns PCRE2's result code.
  int run(std::string_view text, size_t pos, pcre2_match_data* md, Pcre2Scratch& scratch) const {
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    // Neither branch validates UTF-8, so the caller must pass valid text and a pos on a char
    // boundary. Checking here would scan the remaining text again on every search of an iteration.
    return jit ? pcre2_jit_match(code, subject, text.size(), pos, 0, md, scratch.context)
               : pcre2_match(code, subject, text.size(), pos, PCRE2_NO_UTF_CHECK, md,
                             scratch.context);
  }

  pcre2_code* code = nullptr;
  bool jit = false;
};

[[noreturn]] void throw_search_failure(int rc) {
  PCRE2_UCHAR message[160];
  pcre2_get_error_message(rc, message, sizeof message);
  throw InternalFailure(std::string("pattern search failed: ") +
                        reinterpret_cast<const char*>(message));
}

class Pcre2Engine final : public Pattern::Engine {
 public:
  Pcre2Engine(const std::string& text, const Pcre2StepBudget& budget)
      : unanchored_(text), budget_(budget) {
    uint32_t captures = 0;
    pcre2_pattern_info(unanchored_.code, PCRE2_INFO_CAPTURECOUNT, &captures);
    captures_ = captures;
  }

  bool search(std::string_view text, size_t pos, Span* spans, size_t nspans) const override {
    Pcre2Scratch& scratch = pcre2_scratch();
    pcre2_match_data* md = scratch.match_data(captures_ + 1);
    // The budget follows the bytes left after pos: 1,000,000 bytes at 8 steps each stay under the
    // base and get 50,000,000 steps, while 10,000,000 bytes get 80,000,000.
    const uint32_t limit = pcre2_match_limit(text.size() - pos, budget_);
    scratch.set_match_limit(limit);
    int rc = unanchored_.run(text, pos, md, scratch);
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    // Only at the largest budget is the text's length to blame; a limit hit below it falls through
    // to the general failure.
    if (rc == PCRE2_ERROR_MATCHLIMIT && limit == budget_.max) {
      throw TextTooLong("text too long: a pattern search over " +
                        std::to_string(text.size() - pos) +
                        " bytes exceeds the limit of " + std::to_string(limit) +
                        " steps of PCRE2, the regular expression engine");
    }
    // A result of 0 would mean too few pairs, which cannot happen as match_data was asked for
    // captures_ + 1.
    if (rc < 0) throw_search_failure(rc);
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(md);
    for (size_t i = 0; i < nspans; ++i) {
      // The shared block may hold more pairs than this pattern has groups, and PCRE2 does not
      // write the extra ones, so the index is checked before the pair is read.
      if (i <= captures_ && ovector[2 * i] != PCRE2_UNSET) {
        spans[i] = {ovector[2 * i], ovector[2 * i + 1]};
      } else {
        spans[i] = {Match::kUnset, Match::kUnset};
      }
    }
    return true;
  }

  size_t capture_count() const override { return captures_; }

 private:
  Pcre2Code unanchored_;
  Pcre2StepBudget budget_;
  size_t captures_ = 0;
};

}  // namespace

std::unique_ptr<Pattern::Engine> make_pattern_engine(const TranslatedPattern& pattern,
                                                    const Pcre2StepBudget& budget) {
  if (pattern.engine == PatternEngineKind::kRe2) return std::make_unique<Re2Engine>(pattern);
  return std::make_unique<Pcre2Engine>(pattern.text, budget);
}

Pattern::Pattern(std::string_view rust_syntax)
    : source_(rust_syntax), engine_(make_pattern_engine(translate_rust_pattern(rust_syntax))) {}

// Defined here because the header only declares Engine, and unique_ptr needs the complete type to
// delete it.
Pattern::~Pattern() = default;

size_t Pattern::capture_count() const { return engine_->capture_count(); }

// match may be null only when want_groups is false. With groups, the engine writes straight into
// match->spans_, which is sized once up front, so the pointer stays valid and each search
// overwrites the previous captures.
template <class Step>
void Pattern::iterate(std::string_view text, Match* match, bool want_groups, Step&& step) const {
  Span local;
  Span* spans = &local;
  size_t nspans = 1;
  if (want_groups) {
    match->text_ = text;
    match->spans_.resize(engine_->capture_count() + 1);
    spans = match->spans_.data();
    nspans = match->spans_.size();
  }
  iterate_matches(*engine_, text, spans, nspans, step);
}

bool Pattern::is_match(std::string_view text) const {
  // The span is needed even though its value is dropped: Re2Engine trims spans[0] whatever nspans
  // is.
  Span span;
  return engine_->search(text, 0, &span, 1);
}

// A single search without the iteration's empty-match rule; a caller that loops must move past
// empty matches itself.
std::optional<Span> Pattern::find_from(std::string_view text, size_t pos) const {
  Span span;
  if (!engine_->search(text, pos, &span, 1)) return std::nullopt;
  return span;
}

size_t Pattern::count(std::string_view text) const {
  size_t n = 0;
  iterate(text, nullptr, false, [&](Span) {
    ++n;
    return true;
  });
  return n;
}

ScratchVector<Span> Pattern::find_all(std::string_view text) const {
  ScratchVector<Span> spans;
  iterate(text, nullptr, false, [&](Span s) {
    spans.push_back(s);
    return true;
  });
  return spans;
}

void Pattern::for_each_match(std::string_view text,
                             const std::function<bool(const Match&)>& fn) const {
  Match match;
  iterate(text, &match, true, [&](Span) { return fn(match); });
}

ScratchString Pattern::replace_all(std::string_view text, std::string_view with) const {
  ScratchString out;
  size_t copied = 0;
  iterate(text, nullptr, false, [&](Span s) {
    // Matches come in order and do not overlap, so s.start is never below copied. Replacing [1, 2)
    // and [3, 5) in "a1b22" by "#" appends "a", "#", "b", "#", then an empty tail.
    out.append(text.substr(copied, s.start - copied));
    out.append(with);
    copied = s.end;
    return true;
  });
  out.append(text.substr(copied));
  return out;
}

ScratchString Pattern::replace_all(
    std::string_view text, const std::function<void(const Match&, ScratchString&)>& fn) const {
  ScratchString out;
  size_t copied = 0;
  Match match;
  iterate(text, &match, true, [&](Span s) {
    out.append(text.substr(copied, s.start - copied));
    // fn receives the whole output so far and should only append to it; the match's views point
    // into text, so growth of out does not disturb them.
    fn(match, out);
    copied = s.end;
    return true;
  });
  out.append(text.substr(copied));
  return out;
}

// n matches give n + 1 pieces, empty ones included: "a,b," split at commas gives "a", "b" and "",
// and a text without a match comes back whole. The pieces are views, valid only as long as the
// text.
ScratchVector<std::string_view> Pattern::split(std::string_view text) const {
  ScratchVector<std::string_view> pieces;
  size_t last = 0;
  iterate(text, nullptr, false, [&](Span s) {
    pieces.push_back(text.substr(last, s.start - last));
    last = s.end;
    return true;
  });
  pieces.push_back(text.substr(last));
  return pieces;
}

}  // namespace qsr
