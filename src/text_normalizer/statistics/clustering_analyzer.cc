// Groups ascending obfuscation positions into clusters (a gap of up to 3 joins, so at most
// two unmarked characters lie between neighbours) and measures how much of the text the
// marked span covers.
//
// Tested by tests/cpp/text_normalizer/statistics/clustering_analyzer_test.cc.
#include "text_normalizer/statistics/clustering_analyzer.h"

#include <algorithm>

#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {

ClusteringMetrics ClusteringAnalyzer::get_metrics() const {
  ClusteringMetrics m;
  if (positions.empty()) return m;

  uint64_t size_sum = 0;
  uint64_t cluster_first = positions.front();
  auto close_cluster = [&](uint64_t last) {
    const uint64_t size = last - cluster_first + 1;
    ++m.obfuscation_cluster_count;
    m.max_obfuscation_cluster_size = std::max(m.max_obfuscation_cluster_size, size);
    size_sum += size;
  };
  for (size_t i = 1; i < positions.size(); ++i) {
    if (positions[i] > positions[i - 1] + 3) {
      close_cluster(positions[i - 1]);
      cluster_first = positions[i];
    }
  }
  close_cluster(positions.back());

  m.avg_obfuscation_cluster_size = ratio(size_sum, m.obfuscation_cluster_count);
  if (positions.size() > 1) {
    m.clustering_coefficient =
        1.0 - ratio(positions.back() - positions.front() + 1, total_chars);
  }
  return m;
}

}  // namespace qsr::text_normalizer
