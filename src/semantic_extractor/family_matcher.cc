// Counts and lists the matches of one family over a text, pattern by pattern. Every family
// search of the extractor goes through here, so this is the one place to skip patterns that
// cannot match a given text.
// Tested by tests/cpp/semantic_extractor/semantic_extractor_test.cc.

#include "semantic_extractor/family_matcher.h"

#include "semantic_extractor/family_table.h"

namespace qsr::semantic_extractor {

size_t count_family_matches(size_t index, std::string_view text) {
  size_t total = 0;
  for (const auto& pattern : family_patterns(index)) total += pattern->count(text);
  return total;
}

std::vector<Span> family_match_spans(size_t index, std::string_view text) {
  std::vector<Span> spans;
  for (const auto& pattern : family_patterns(index)) {
    std::vector<Span> found = pattern->find_all(text);
    spans.insert(spans.end(), found.begin(), found.end());
  }
  return spans;
}

}  // namespace qsr::semantic_extractor
