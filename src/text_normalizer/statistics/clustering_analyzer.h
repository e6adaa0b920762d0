// ClusteringAnalyzer: whether a prompt's obfuscated characters sit together or are spread
// out. The caller fills both fields; get_metrics only reads them.
//
// A plain per-call value that owns its position list.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_CLUSTERING_ANALYZER_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_CLUSTERING_ANALYZER_H_

#include <cstdint>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// Ordered as the statistics keys that report them. A cluster's size is its span (last
// member - first member + 1), not its number of members.
struct ClusteringMetrics {
  uint64_t obfuscation_cluster_count = 0;
  uint64_t max_obfuscation_cluster_size = 0;
  double avg_obfuscation_cluster_size = 0.0;
  double clustering_coefficient = 0.0;
};

struct ClusteringAnalyzer {
  ScratchVector<uint64_t> positions;  // ascending character indices, without repeats
  uint64_t total_chars = 0;

  ClusteringMetrics get_metrics() const;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_CLUSTERING_ANALYZER_H_
