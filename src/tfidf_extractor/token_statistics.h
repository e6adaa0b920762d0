// Token statistics: how many distinct texts a list of tokens holds, how often the most
// frequent one occurs, and their total byte length.
//
// Ownership: borrows the tokens and their hashes for the call; keeps nothing. Any thread
// may call.
#ifndef QSR_TFIDF_EXTRACTOR_TOKEN_STATISTICS_H_
#define QSR_TFIDF_EXTRACTOR_TOKEN_STATISTICS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qsr::tfidf_extractor {

struct TokenStatistics {
  size_t distinct = 0;   // distinct token texts
  size_t max_count = 0;  // occurrences of the most frequent text
  size_t bytes = 0;      // sum of the tokens' byte lengths
};

// hashes[i] is any hash of tokens[i] that equal texts share (TermSet::hash); the result
// does not depend on it, only the speed. Costs about n for ordinary tokens and at most
// n log n whatever the tokens; memory grows with the distinct texts, or with n when tokens
// are crafted to collide.
TokenStatistics count_tokens(std::span<const std::string_view> tokens,
                             std::span<const uint64_t> hashes);

}  // namespace qsr::tfidf_extractor

#endif  // QSR_TFIDF_EXTRACTOR_TOKEN_STATISTICS_H_
