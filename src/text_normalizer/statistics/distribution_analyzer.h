// DistributionAnalyzer: counts of character classes in a prompt (ASCII, control, white
// space, punctuation, digits, letters), character repetition, and the base64, hex and
// percent-escape segments that the decoders look for.
//
// A plain per-call value: everything is measured in the constructor; the text, profile and
// counts are borrowed for the constructor only.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_DISTRIBUTION_ANALYZER_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_DISTRIBUTION_ANALYZER_H_

#include <cstdint>
#include <string_view>

#include "text_normalizer/statistics/char_counts.h"
#include "text_normalizer/statistics/char_profile.h"

namespace qsr::text_normalizer {

// Ordered as the statistics keys that report them. The class counts test each character
// independently, so one character may count in several.
struct DistributionMetrics {
  uint64_t non_ascii_count = 0;
  double non_ascii_ratio = 0.0;
  uint64_t ascii_printable_count = 0;  // U+0020..U+007E
  uint64_t ascii_control_count = 0;    // U+0000..U+001F and U+007F
  uint64_t whitespace_count = 0;       // White_Space
  uint64_t punctuation_count = 0;      // the 32 ASCII punctuation characters only
  uint64_t digit_count = 0;            // ASCII digits only
  uint64_t alpha_count = 0;            // Alphabetic
  uint64_t unique_char_count = 0;
  double char_repetition_ratio = 0.0;
  bool has_base64 = false;
  uint64_t base64_match_count = 0;
  uint64_t base64_char_count = 0;
  bool has_hex = false;
  uint64_t hex_match_count = 0;
  uint64_t hex_char_count = 0;  // whole matches, prefixes included
  bool has_url_encoding = false;
  uint64_t url_encoding_count = 0;  // runs of percent escapes, not escapes
  double encoding_char_ratio = 0.0;
};

class DistributionAnalyzer {
 public:
  // profile, counts: the character properties and counts of text.
  DistributionAnalyzer(std::string_view text, const CharProfile& profile,
                       const CharCounts& counts);

  const DistributionMetrics& get_metrics() const { return metrics_; }

 private:
  DistributionMetrics metrics_;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_DISTRIBUTION_ANALYZER_H_
