// PatternSet: a fixed list of patterns searched together. One pass over a text (candidates)
// finds the literals the patterns need and the places where their matches could start; the
// exact searches then run only where a match is possible, and give the same matches, counts
// and spans as each pattern's own find iteration over the whole text.
//
// Typical use, per text:
//   PatternSet::Candidates c = set.candidates(text);
//   for (size_t i = 0; i < set.size(); ++i) total += set.count(i, text, c);
//
// Ownership and sharing: the set borrows its patterns, which must outlive it; it is immutable
// after construction and may be used from many threads at once. Candidates belongs to one
// text and one call; the text must stay unchanged while it is used.
//
// Tested by tests/cpp/common/pattern_set_test.cc.
#ifndef QSR_COMMON_PATTERN_SET_H_
#define QSR_COMMON_PATTERN_SET_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/literal_scanner.h"
#include "common/pattern.h"
#include "common/pattern_prefilter.h"

namespace qsr {

class PatternSet {
 public:
  explicit PatternSet(std::vector<const Pattern*> patterns);
  ~PatternSet();
  PatternSet(const PatternSet&) = delete;
  PatternSet& operator=(const PatternSet&) = delete;

  size_t size() const { return plans_.size(); }
  const Pattern& pattern(size_t i) const { return *plans_[i].pattern; }

  // What one pass over a text found: which patterns can match, and where their prefix
  // literals occur.
  class Candidates {
   public:
    // False when pattern i surely has no match in the text.
    bool possible(size_t i) const { return possible_[i] != 0; }

   private:
    friend class PatternSet;
    std::vector<uint8_t> possible_;
    // End offsets of the occurrences of prefix literal id, ascending:
    // ends_[first_[id] .. first_[id] + count_[id]); first_[id] is set only where count_[id]
    // is not 0.
    std::unique_ptr<size_t[]> first_;
    std::vector<size_t> count_;
    ScratchVector<size_t> ends_;
  };

  Candidates candidates(std::string_view text) const;

  // Pattern i's find iteration over text, limited to the places c allows.
  size_t count(size_t i, std::string_view text, const Candidates& c) const;
  ScratchVector<Span> find_all(size_t i, std::string_view text, const Candidates& c) const;

 private:
  // How a pattern's possible starts are found.
  enum class Starts : uint8_t {
    kAnywhere,   // unknown: the whole text is searched
    kTextStart,  // only offset 0
    kLiterals,   // where one of its prefix literals occurs and passes its checks
    kRun,        // where a run of its class chars at least run_min long begins
  };

  struct Prefix {
    uint32_t literal;  // scanner literal id
    uint32_t length;   // bytes
    uint32_t which;    // index into the plan's filter.prefixes
  };

  struct Plan {
    const Pattern* pattern = nullptr;
    PatternPrefilter filter;
    Starts starts = Starts::kAnywhere;
    // The pattern is possible only if each of its clauses has a literal seen: clauses
    // clause_end_[first_clause .. first_clause + clauses), each a range of clause_ids_.
    uint32_t first_clause = 0, clauses = 0;
    // For kLiterals: prefixes_[first_prefix .. first_prefix + prefixes).
    uint32_t first_prefix = 0, prefixes = 0;
    std::array<bool, 256> in_run{};  // for kRun: which bytes are run chars
    int run_byte = -1;               // for kRun: the one run char, when there is one
  };

  // The ascending offsets where a match of pattern i may start.
  ScratchVector<size_t> starts(size_t i, std::string_view text, const Candidates& c) const;
  template <class Step>
  void iterate(size_t i, std::string_view text, const Candidates& c, Step&& step) const;

  std::vector<Plan> plans_;
  std::vector<uint32_t> clause_ids_;  // scanner literal ids, clause after clause
  std::vector<uint32_t> clause_end_;  // per clause, its end in clause_ids_
  std::vector<Prefix> prefixes_;
  std::unique_ptr<LiteralScanner> scanner_;
  std::vector<uint8_t> is_prefix_;  // per scanner literal id
  size_t literal_count_ = 0;
};

}  // namespace qsr

#endif  // QSR_COMMON_PATTERN_SET_H_
