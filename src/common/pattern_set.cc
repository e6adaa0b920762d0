// The set's one-pass scan and the exact searches it narrows. A pattern's find iteration is
// replayed over its candidate starts in ascending order: from the current offset, the first
// candidate where an anchored match exists is where an unanchored search would have found the
// leftmost match, since every start a match can have is a candidate. The derived patterns
// never match empty text, so the empty-match rule of the iteration never applies to them.
// Candidate starts are worked out per pattern only when it is asked for and still possible.
//
// Tested by tests/cpp/common/pattern_set_test.cc.
#include "common/pattern_set.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace qsr {
namespace {

// A required literal this short is in most texts; a pattern with prefix literals gains less
// from checking it than the scan spends reporting it.
constexpr size_t kMinClauseLiteralWithPrefixes = 3;

}  // namespace

PatternSet::PatternSet(std::vector<const Pattern*> patterns) {
  std::map<std::string, uint32_t> ids;
  std::vector<std::string> literals;
  auto intern = [&](const std::string& literal) {
    auto [it, inserted] = ids.emplace(literal, static_cast<uint32_t>(literals.size()));
    if (inserted) literals.push_back(literal);
    return it->second;
  };

  plans_.reserve(patterns.size());
  for (const Pattern* pattern : patterns) {
    Plan plan;
    plan.pattern = pattern;
    plan.filter = analyze_pattern(pattern->source());
    const PatternPrefilter& f = plan.filter;
    if (f.analyzed) {
      if (f.start == StartCheck::kTextStart) {
        plan.starts = Starts::kTextStart;
      } else if (f.run_min >= 2 || f.whole_run) {
        plan.starts = Starts::kRun;
        for (size_t b = 0; b < 0x80; ++b) plan.in_run[b] = f.run_class.test(b);
        if (f.run_class.count() == 1) {
          for (size_t b = 0; b < 0x80; ++b) {
            if (plan.in_run[b]) plan.run_byte = static_cast<int>(b);
          }
        }
      } else if (!f.prefixes.empty()) {
        plan.starts = Starts::kLiterals;
        plan.first_prefix = static_cast<uint32_t>(prefixes_.size());
        for (uint32_t k = 0; k < f.prefixes.size(); ++k) {
          const std::string& literal = f.prefixes[k].text;
          prefixes_.push_back({intern(literal), static_cast<uint32_t>(literal.size()), k});
        }
        plan.prefixes = static_cast<uint32_t>(f.prefixes.size());
      }
      plan.first_clause = static_cast<uint32_t>(clause_end_.size());
      for (const auto& clause : f.required) {
        bool weak = std::any_of(clause.begin(), clause.end(), [](const std::string& literal) {
          return literal.size() < kMinClauseLiteralWithPrefixes;
        });
        if (weak && plan.starts == Starts::kLiterals) continue;
        for (const auto& literal : clause) clause_ids_.push_back(intern(literal));
        clause_end_.push_back(static_cast<uint32_t>(clause_ids_.size()));
        ++plan.clauses;
      }
    }
    plans_.push_back(std::move(plan));
  }

  literal_count_ = literals.size();
  is_prefix_.assign(literal_count_, 0);
  for (const Prefix& prefix : prefixes_) is_prefix_[prefix.literal] = 1;
  scanner_ = std::make_unique<LiteralScanner>(literals);
}

PatternSet::~PatternSet() = default;

PatternSet::Candidates PatternSet::candidates(std::string_view text) const {
  Candidates c;
  std::vector<uint8_t> seen(literal_count_, 0);
  struct Occurrence {
    uint32_t literal;
    size_t end;
  };
  ScratchVector<Occurrence> found;
  scanner_->scan(text, [&](uint32_t id, size_t end) {
    seen[id] = 1;
    if (is_prefix_[id]) found.push_back({id, end});
  });

  // Occurrences grouped by literal, each group ascending; only the literals found get a
  // group, so the work follows the text rather than the size of the set.
  c.first_ = std::make_unique_for_overwrite<size_t[]>(literal_count_);
  c.count_.assign(literal_count_, 0);
  ScratchVector<uint32_t> order;
  for (const Occurrence& o : found) {
    if (c.count_[o.literal]++ == 0) order.push_back(o.literal);
  }
  size_t offset = 0;
  for (uint32_t id : order) {
    c.first_[id] = offset;
    offset += c.count_[id];
  }
  // Each group filled from its start, which then stands at the group's end.
  c.ends_.resize(found.size());
  for (const Occurrence& o : found) c.ends_[c.first_[o.literal]++] = o.end;
  for (uint32_t id : order) c.first_[id] -= c.count_[id];

  c.possible_.assign(plans_.size(), 0);
  for (size_t i = 0; i < plans_.size(); ++i) {
    const Plan& plan = plans_[i];
    bool possible = true;
    uint32_t from = plan.first_clause == 0 ? 0 : clause_end_[plan.first_clause - 1];
    for (uint32_t k = plan.first_clause; possible && k < plan.first_clause + plan.clauses; ++k) {
      const uint32_t to = clause_end_[k];
      possible = std::any_of(clause_ids_.begin() + from, clause_ids_.begin() + to,
                             [&](uint32_t id) { return seen[id] != 0; });
      from = to;
    }
    if (possible && plan.starts == Starts::kLiterals) {
      const auto first = prefixes_.begin() + plan.first_prefix;
      possible = std::any_of(first, first + plan.prefixes,
                             [&](const Prefix& p) { return seen[p.literal] != 0; });
    }
    c.possible_[i] = possible;
  }
  return c;
}

ScratchVector<size_t> PatternSet::starts(size_t i, std::string_view text,
                                       const Candidates& c) const {
  const Plan& plan = plans_[i];
  const PatternPrefilter& f = plan.filter;
  ScratchVector<size_t> out;
  switch (plan.starts) {
    case Starts::kAnywhere:
      break;
    case Starts::kTextStart:
      out.push_back(0);
      break;
    case Starts::kLiterals:
      for (uint32_t p = plan.first_prefix; p < plan.first_prefix + plan.prefixes; ++p) {
        const Prefix& prefix = prefixes_[p];
        const size_t before = out.size();
        const size_t count = c.count_[prefix.literal];
        if (count == 0) continue;
        const size_t begin = c.first_[prefix.literal];
        for (size_t k = begin; k < begin + count; ++k) {
          const size_t end = c.ends_[k];
          const size_t start = end - prefix.length;
          if (passes_after_check(f.prefixes[prefix.which], text, end) &&
              passes_start_check(f.start, text, start)) {
            out.push_back(start);
          }
        }
        if (before != 0) std::inplace_merge(out.begin(), out.begin() + before, out.end());
      }
      out.erase(std::unique(out.begin(), out.end()), out.end());
      break;
    case Starts::kRun: {
      const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
      const size_t size = text.size();
      const size_t min = f.run_min;
      auto take_run = [&](size_t run_start, size_t run_end) {
        if (run_end - run_start < min) return;
        if (f.whole_run) {
          out.push_back(run_start);
          return;
        }
        for (size_t s = run_start; s + min <= run_end; ++s) {
          if (passes_start_check(f.start, text, s)) out.push_back(s);
        }
      };
      if (plan.run_byte >= 0) {
        for (size_t k = 0; k < size;) {
          const void* found = std::memchr(bytes + k, plan.run_byte, size - k);
          if (found == nullptr) break;
          const size_t run_start = static_cast<size_t>(static_cast<const unsigned char*>(found) - bytes);
          size_t run_end = run_start + 1;
          while (run_end < size && bytes[run_end] == plan.run_byte) ++run_end;
          take_run(run_start, run_end);
          k = run_end;
        }
        break;
      }
      // A run at least min long that starts at k or later covers k + min - 1: when that byte
      // is not a run char, skip past it. Invariant: k is 0 or follows a byte not in a run.
      for (size_t k = 0; k + min <= size;) {
        const size_t probe = k + min - 1;
        if (!plan.in_run[bytes[probe]]) {
          k = probe + 1;
          continue;
        }
        size_t run_start = probe, run_end = probe + 1;
        while (run_start > k && plan.in_run[bytes[run_start - 1]]) --run_start;
        while (run_end < size && plan.in_run[bytes[run_end]]) ++run_end;
        take_run(run_start, run_end);
        k = run_end + 1;
      }
      break;
    }
  }
  return out;
}

template <class Step>
void PatternSet::iterate(size_t i, std::string_view text, const Candidates& c, Step&& step) const {
  const Plan& plan = plans_[i];
  const PatternPrefilter& f = plan.filter;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t pos = 0;
  for (size_t start : starts(i, text, c)) {
    if (start < pos) continue;
    Span span;
    if (f.whole_run) {
      size_t end = start;
      while (end < text.size() && plan.in_run[bytes[end]]) ++end;
      span = {start, end};
    } else if (!f.whole_literal.empty()) {
      span = {start, start + f.whole_literal.size()};
    } else if (auto found = plan.pattern->find_from(text, start)) {
      // No match starts between pos and start, so this is the iteration's next match; an
      // anchored try per candidate could run ahead and fail once per candidate instead.
      span = *found;
    } else {
      break;
    }
    pos = std::max(span.end, start + 1);
    step(span);
  }
}

size_t PatternSet::count(size_t i, std::string_view text, const Candidates& c) const {
  if (!c.possible(i)) return 0;
  if (plans_[i].starts == Starts::kAnywhere) return plans_[i].pattern->count(text);
  size_t n = 0;
  iterate(i, text, c, [&n](Span) { ++n; });
  return n;
}

ScratchVector<Span> PatternSet::find_all(size_t i, std::string_view text,
                                       const Candidates& c) const {
  if (!c.possible(i)) return {};
  if (plans_[i].starts == Starts::kAnywhere) return plans_[i].pattern->find_all(text);
  ScratchVector<Span> spans;
  iterate(i, text, c, [&spans](Span s) { spans.push_back(s); });
  return spans;
}

}  // namespace qsr
