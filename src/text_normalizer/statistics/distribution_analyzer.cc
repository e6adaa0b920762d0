// Reads the character class counts from a prompt's CharProfile and counts the matches of
// BASE64_REGEX, HEX_REGEX and URL_DECODE_REGEX over the whole text (encoded_segments.h).
// Match lengths are byte lengths of pure-ASCII matches, hence character counts. Nothing is
// decoded here.
//
// Tested by tests/cpp/text_normalizer/statistics/distribution_analyzer_test.cc.
#include "text_normalizer/statistics/distribution_analyzer.h"

#include "text_normalizer/statistics/encoded_segments.h"
#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {

DistributionAnalyzer::DistributionAnalyzer(std::string_view text, const CharProfile& profile,
                                           const CharCounts& counts) {
  DistributionMetrics& m = metrics_;
  m.non_ascii_count = profile.count(kNonAscii);
  m.ascii_printable_count = profile.count(kAsciiPrintable);
  m.ascii_control_count = profile.count(kAsciiControl);
  m.whitespace_count = profile.count(kWhiteSpace);
  m.punctuation_count = profile.count(kAsciiPunctuation);
  m.digit_count = profile.count(kAsciiDigit);
  m.alpha_count = profile.count(kAlphabetic);
  const uint64_t total = counts.total();
  m.non_ascii_ratio = ratio(m.non_ascii_count, total);
  m.unique_char_count = counts.distinct();
  m.char_repetition_ratio = 1.0 - ratio(m.unique_char_count, total);

  const SegmentTally base64 = base64_segments(text);
  m.has_base64 = base64.count > 0;
  m.base64_match_count = base64.count;
  m.base64_char_count = base64.bytes;
  const SegmentTally hex = hex_segments(text);
  m.has_hex = hex.count > 0;
  m.hex_match_count = hex.count;
  m.hex_char_count = hex.bytes;
  m.url_encoding_count = percent_runs(text);
  m.has_url_encoding = m.url_encoding_count > 0;
  // Each percent run weighs 3, however many escapes it holds.
  m.encoding_char_ratio =
      ratio(m.base64_char_count + m.hex_char_count + 3 * m.url_encoding_count, total);
}

}  // namespace qsr::text_normalizer
