// The pattern class: engine selection, the two engines, and Rust's find iteration on top.
// Both engines search the whole text from a start offset, so look-behind context (\b) and
// ^ see the real text before the offset.
//
// Tested by tests/cpp/common/pattern_test.cc and tests/cpp/common/pattern_golden_test.cc.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "common/pattern.h"

#include <pcre2.h>
#include <re2/re2.h>

#include <string>

#include "common/failure.h"
#include "common/pattern_limits.h"
#include "common/rust_syntax.h"
#include "common/utf8.h"

namespace qsr {

class Pattern::Engine {
 public:
  virtual ~Engine() = default;
  // Leftmost-first search starting at byte offset pos (a char boundary). On a match fills
  // spans[0 .. nspans) (unset groups get Match::kUnset) and returns true.
  virtual bool search(std::string_view text, size_t pos, Span* spans, size_t nspans) const = 0;
  virtual size_t capture_count() const = 0;
};

namespace {

class Re2Engine final : public Pattern::Engine {
 public:
  explicit Re2Engine(const std::string& text) : re_(text, options()) {
    if (!re_.ok()) throw InternalFailure(kUnwrapOnErr);
  }

  bool search(std::string_view text, size_t pos, Span* spans, size_t nspans) const override {
    re2::StringPiece subject(text.data(), text.size());
    re2::StringPiece groups[kMaxGroups];
    size_t n = nspans < kMaxGroups ? nspans : kMaxGroups;
    if (!re_.Match(subject, pos, text.size(), RE2::UNANCHORED, groups, static_cast<int>(n))) {
      return false;
    }
    for (size_t i = 0; i < n; ++i) {
      if (groups[i].data() == nullptr) {
        spans[i] = {Match::kUnset, Match::kUnset};
      } else {
        size_t start = static_cast<size_t>(groups[i].data() - text.data());
        spans[i] = {start, start + groups[i].size()};
      }
    }
    return true;
  }

  size_t capture_count() const override { return static_cast<size_t>(re_.NumberOfCapturingGroups()); }

 private:
  static constexpr size_t kMaxGroups = 16;

  static RE2::Options options() {
    RE2::Options o;
    o.set_encoding(RE2::Options::EncodingUTF8);
    o.set_log_errors(false);
    o.set_max_mem(kRe2MaxMem);
    return o;
  }

  RE2 re_;
};

// Per-thread PCRE2 scratch: match data and a match context carrying the JIT stack and limits.
struct Pcre2Scratch {
  Pcre2Scratch() {
    context = pcre2_match_context_create(nullptr);
    stack = pcre2_jit_stack_create(kPcre2JitStackStart, kPcre2JitStackMax, nullptr);
    if (context == nullptr || stack == nullptr) throw std::bad_alloc();
    pcre2_set_match_limit(context, kPcre2MatchLimit);
    pcre2_set_depth_limit(context, kPcre2DepthLimit);
    pcre2_jit_stack_assign(context, nullptr, stack);
  }
  ~Pcre2Scratch() {
    if (data != nullptr) pcre2_match_data_free(data);
    pcre2_jit_stack_free(stack);
    pcre2_match_context_free(context);
  }
  pcre2_match_data* match_data(size_t pairs) {
    if (data == nullptr || data_pairs < pairs) {
      if (data != nullptr) pcre2_match_data_free(data);
      data_pairs = pairs < 16 ? 16 : pairs;
      data = pcre2_match_data_create(static_cast<uint32_t>(data_pairs), nullptr);
      if (data == nullptr) throw std::bad_alloc();
    }
    return data;
  }

  pcre2_match_context* context = nullptr;
  pcre2_jit_stack* stack = nullptr;
  pcre2_match_data* data = nullptr;
  size_t data_pairs = 0;
};

Pcre2Scratch& pcre2_scratch() {
  thread_local Pcre2Scratch scratch;
  return scratch;
}

class Pcre2Engine final : public Pattern::Engine {
 public:
  explicit Pcre2Engine(const std::string& text) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
    if (cc == nullptr) throw std::bad_alloc();
    pcre2_set_newline(cc, PCRE2_NEWLINE_LF);
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                          PCRE2_UTF | PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_CIRCUMFLEX, &error,
                          &offset, cc);
    pcre2_compile_context_free(cc);
    if (code_ == nullptr) throw InternalFailure(kUnwrapOnErr);
    jit_ = pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0;
    uint32_t captures = 0;
    pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &captures);
    captures_ = captures;
  }
  ~Pcre2Engine() override { pcre2_code_free(code_); }

  bool search(std::string_view text, size_t pos, Span* spans, size_t nspans) const override {
    Pcre2Scratch& scratch = pcre2_scratch();
    pcre2_match_data* md = scratch.match_data(captures_ + 1);
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    int rc = jit_ ? pcre2_jit_match(code_, subject, text.size(), pos, 0, md, scratch.context)
                  : pcre2_match(code_, subject, text.size(), pos, PCRE2_NO_UTF_CHECK, md,
                                scratch.context);
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc < 0) {
      PCRE2_UCHAR message[160];
      pcre2_get_error_message(rc, message, sizeof message);
      throw InternalFailure(std::string("pattern search failed: ") +
                            reinterpret_cast<const char*>(message));
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(md);
    for (size_t i = 0; i < nspans; ++i) {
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
  pcre2_code* code_ = nullptr;
  bool jit_ = false;
  size_t captures_ = 0;
};

}  // namespace

Pattern::Pattern(std::string_view rust_syntax) : source_(rust_syntax) {
  TranslatedPattern t = translate_rust_pattern(rust_syntax);
  if (t.engine == PatternEngineKind::kRe2) {
    engine_ = std::make_unique<Re2Engine>(t.text);
  } else {
    engine_ = std::make_unique<Pcre2Engine>(t.text);
  }
}

Pattern::~Pattern() = default;

size_t Pattern::capture_count() const { return engine_->capture_count(); }

// Rust's iteration: after a match ending at e, search from e; an empty match that ends
// where the previous match ended is skipped by searching once more one char further on.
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
  size_t pos = 0;
  size_t last_end = Match::kUnset;
  while (pos <= text.size()) {
    if (!engine_->search(text, pos, spans, nspans)) return;
    if (spans[0].start == spans[0].end && spans[0].end == last_end) {
      if (pos >= text.size()) return;
      pos += utf8_sequence_length(static_cast<unsigned char>(text[pos]));
      if (!engine_->search(text, pos, spans, nspans)) return;
    }
    pos = spans[0].end;
    last_end = spans[0].end;
    if (!step(spans[0])) return;
  }
}

bool Pattern::is_match(std::string_view text) const {
  Span span;
  return engine_->search(text, 0, &span, 1);
}

size_t Pattern::count(std::string_view text) const {
  size_t n = 0;
  iterate(text, nullptr, false, [&](Span) {
    ++n;
    return true;
  });
  return n;
}

std::vector<Span> Pattern::find_all(std::string_view text) const {
  std::vector<Span> spans;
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

std::string Pattern::replace_all(std::string_view text, std::string_view with) const {
  std::string out;
  size_t copied = 0;
  iterate(text, nullptr, false, [&](Span s) {
    out.append(text.substr(copied, s.start - copied));
    out.append(with);
    copied = s.end;
    return true;
  });
  out.append(text.substr(copied));
  return out;
}

std::string Pattern::replace_all(
    std::string_view text, const std::function<void(const Match&, std::string&)>& fn) const {
  std::string out;
  size_t copied = 0;
  Match match;
  iterate(text, &match, true, [&](Span s) {
    out.append(text.substr(copied, s.start - copied));
    fn(match, out);
    copied = s.end;
    return true;
  });
  out.append(text.substr(copied));
  return out;
}

std::vector<std::string_view> Pattern::split(std::string_view text) const {
  std::vector<std::string_view> pieces;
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
