// Counts and lists the matches of the families over a text. Every family search of the
// extractor goes through here: FamilyScan through one pattern set of all 486 patterns (built
// on first use, families in processing order), the plain functions pattern by pattern.
// Tested by tests/cpp/semantic_extractor/family_matcher_test.cc.

#include "semantic_extractor/family_matcher.h"

#include <array>

#include "common/no_destructor.h"
#include "semantic_extractor/family_table.h"

namespace qsr::semantic_extractor {
namespace {

struct AllFamilies {
  AllFamilies() : set(patterns()) {}

  static std::vector<const Pattern*> patterns() {
    std::vector<const Pattern*> all;
    for (size_t i = 0; i < kFamilyCount; ++i) {
      for (const auto& pattern : family_patterns(i)) all.push_back(pattern.get());
    }
    return all;
  }

  // Family i's patterns are set entries first[i] .. first[i + 1].
  std::array<size_t, kFamilyCount + 1> first = [] {
    std::array<size_t, kFamilyCount + 1> bounds{};
    for (size_t i = 0; i < kFamilyCount; ++i) {
      bounds[i + 1] = bounds[i] + family_patterns(i).size();
    }
    return bounds;
  }();
  PatternSet set;
};

const AllFamilies& all_families() {
  static const NoDestructor<AllFamilies> families;
  return *families;
}

}  // namespace

FamilyScan::FamilyScan(std::string_view text)
    : text_(text), candidates_(all_families().set.candidates(text)) {}

size_t FamilyScan::count(size_t index) const {
  const AllFamilies& families = all_families();
  size_t total = 0;
  for (size_t i = families.first[index]; i < families.first[index + 1]; ++i) {
    total += families.set.count(i, text_, candidates_);
  }
  return total;
}

ScratchVector<Span> FamilyScan::spans(size_t index) const {
  const AllFamilies& families = all_families();
  ScratchVector<Span> spans;
  for (size_t i = families.first[index]; i < families.first[index + 1]; ++i) {
    ScratchVector<Span> found = families.set.find_all(i, text_, candidates_);
    spans.insert(spans.end(), found.begin(), found.end());
  }
  return spans;
}

size_t count_family_matches(size_t index, std::string_view text) {
  size_t total = 0;
  for (const auto& pattern : family_patterns(index)) total += pattern->count(text);
  return total;
}

ScratchVector<Span> family_match_spans(size_t index, std::string_view text) {
  ScratchVector<Span> spans;
  for (const auto& pattern : family_patterns(index)) {
    ScratchVector<Span> found = pattern->find_all(text);
    spans.insert(spans.end(), found.begin(), found.end());
  }
  return spans;
}

}  // namespace qsr::semantic_extractor
