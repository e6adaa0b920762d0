/*
 * Checks how ascending positions are grouped into clusters by the gaps between them, and the
 * count, sizes and coefficient that follow.
 */
#include "text_normalizer/statistics/clustering_analyzer.h"

#include <gtest/gtest.h>

#include <vector>

namespace qsr::text_normalizer {
namespace {

TEST(ClusteringAnalyzerTest, Metrics) {
  struct Case {
    const char* name;
    ScratchVector<uint64_t> positions;
    uint64_t total_chars;
    ClusteringMetrics want;
  };
  // The coefficient is one minus the span from first to last position over the text length:
  // positions 2 to 10 cover 9 of 20 chars. A single position gives 0.0 instead of 1 - 1/10.
  const Case cases[] = {
      {"none", {}, 10, {0, 0, 0.0, 0.0}},
      {"single position", {7}, 10, {1, 1, 1.0, 0.0}},
      {"neighbours", {3, 4}, 10, {1, 2, 2.0, 1.0 - 2.0 / 10.0}},
      // A gap of 3 joins, a gap of 4 splits; sizes are spans (4 and 2), not member counts.
      {"two clusters", {2, 5, 9, 10}, 20, {2, 4, 3.0, 1.0 - 9.0 / 20.0}},
      {"three clusters", {0, 4, 8, 9, 10}, 11, {3, 3, 5.0 / 3.0, 1.0 - 11.0 / 11.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClusteringMetrics m = ClusteringAnalyzer{c.positions, c.total_chars}.get_metrics();
    EXPECT_EQ(m.obfuscation_cluster_count, c.want.obfuscation_cluster_count);
    EXPECT_EQ(m.max_obfuscation_cluster_size, c.want.max_obfuscation_cluster_size);
    EXPECT_EQ(m.avg_obfuscation_cluster_size, c.want.avg_obfuscation_cluster_size);
    EXPECT_EQ(m.clustering_coefficient, c.want.clustering_coefficient);
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
