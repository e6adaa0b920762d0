// Counts character classes in one walk over a prompt and the matches of BASE64_REGEX,
// HEX_REGEX and URL_DECODE_REGEX over the whole text. Match lengths are byte lengths of
// pure-ASCII matches, hence character counts. Nothing is decoded here.
//
// Tested by tests/cpp/text_normalizer/statistics/distribution_analyzer_test.cc.
#include "text_normalizer/statistics/distribution_analyzer.h"

#include "common/pattern.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {
namespace {

struct MatchTally {
  uint64_t count = 0;
  uint64_t chars = 0;
};

MatchTally tally_matches(const Pattern& pattern, std::string_view text) {
  MatchTally tally;
  pattern.for_each_match(text, [&](const Match& match) {
    ++tally.count;
    tally.chars += match.end() - match.start();
    return true;
  });
  return tally;
}

}  // namespace

DistributionAnalyzer::DistributionAnalyzer(std::string_view text, const CharCounts& counts) {
  DistributionMetrics& m = metrics_;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = next_char(text, pos);
    m.non_ascii_count += c >= 0x80;
    m.ascii_printable_count += c >= 0x20 && c <= 0x7E;
    m.ascii_control_count += c <= 0x1F || c == 0x7F;
    m.whitespace_count += is_white_space(c);
    m.punctuation_count += is_ascii_punctuation(c);
    m.digit_count += c >= '0' && c <= '9';
    m.alpha_count += is_alphabetic(c);
  }
  const uint64_t total = counts.total();
  m.non_ascii_ratio = ratio(m.non_ascii_count, total);
  m.unique_char_count = counts.distinct();
  m.char_repetition_ratio = 1.0 - ratio(m.unique_char_count, total);

  const MatchTally base64 = tally_matches(BASE64_REGEX(), text);
  m.has_base64 = base64.count > 0;
  m.base64_match_count = base64.count;
  m.base64_char_count = base64.chars;
  const MatchTally hex = tally_matches(HEX_REGEX(), text);
  m.has_hex = hex.count > 0;
  m.hex_match_count = hex.count;
  m.hex_char_count = hex.chars;
  m.url_encoding_count = URL_DECODE_REGEX().count(text);
  m.has_url_encoding = m.url_encoding_count > 0;
  // Each percent run weighs 3, however many escapes it holds.
  m.encoding_char_ratio =
      ratio(m.base64_char_count + m.hex_char_count + 3 * m.url_encoding_count, total);
}

}  // namespace qsr::text_normalizer
