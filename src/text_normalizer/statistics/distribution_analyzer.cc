// Counts character classes in one walk over a prompt's CharProfile and the matches of
// BASE64_REGEX, HEX_REGEX and URL_DECODE_REGEX over the whole text. Each pattern is searched
// only when a cheap byte scan finds what every one of its matches must hold, which plain
// prose rarely does. Match lengths are byte lengths of pure-ASCII matches, hence character
// counts. Nothing is decoded here.
//
// Tested by tests/cpp/text_normalizer/statistics/distribution_analyzer_test.cc.
#include "text_normalizer/statistics/distribution_analyzer.h"

#include "common/pattern.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/statistics/ratio.h"

namespace qsr::text_normalizer {
namespace {

struct MatchTally {
  uint64_t count = 0;
  uint64_t chars = 0;
};

constexpr bool is_hex_digit(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

constexpr bool is_base64_char(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
         ch == '+' || ch == '/';
}

// A base64 match ends in '=' right after at least 5 * 4 + 2 chars of its alphabet.
bool may_hold_base64(std::string_view text) {
  constexpr size_t kRunBeforePadding = 22;
  for (size_t eq = text.find('='); eq != std::string_view::npos; eq = text.find('=', eq + 1)) {
    size_t run = 0;
    while (run < kRunBeforePadding && run < eq && is_base64_char(text[eq - 1 - run])) ++run;
    if (run == kRunBeforePadding) return true;
  }
  return false;
}

// A hex match holds "0x", "\x" or eight hex digits in a row.
bool may_hold_hex(std::string_view text) {
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (is_hex_digit(ch)) {
      if (++run == 8) return true;
      continue;
    }
    if (ch == 'x' && i > 0 && (text[i - 1] == '0' || text[i - 1] == '\\')) return true;
    run = 0;
  }
  return false;
}

// A percent-escape run starts with two escapes in a row.
bool may_hold_url_encoding(std::string_view text) {
  for (size_t pct = text.find('%'); pct != std::string_view::npos;
       pct = text.find('%', pct + 1)) {
    if (text.size() - pct >= 6 && is_hex_digit(text[pct + 1]) && is_hex_digit(text[pct + 2]) &&
        text[pct + 3] == '%' && is_hex_digit(text[pct + 4]) && is_hex_digit(text[pct + 5])) {
      return true;
    }
  }
  return false;
}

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

DistributionAnalyzer::DistributionAnalyzer(std::string_view text, const CharCounts& counts)
    : DistributionAnalyzer(text, CharProfile(text), counts) {}

DistributionAnalyzer::DistributionAnalyzer(std::string_view text, const CharProfile& profile,
                                           const CharCounts& counts) {
  DistributionMetrics& m = metrics_;
  for (uint32_t p : profile.properties()) {
    m.non_ascii_count += (p & kNonAscii) != 0;
    m.ascii_printable_count += (p & kAsciiPrintable) != 0;
    m.ascii_control_count += (p & kAsciiControl) != 0;
    m.whitespace_count += (p & kWhiteSpace) != 0;
    m.punctuation_count += (p & kAsciiPunctuation) != 0;
    m.digit_count += (p & kAsciiDigit) != 0;
    m.alpha_count += (p & kAlphabetic) != 0;
  }
  const uint64_t total = counts.total();
  m.non_ascii_ratio = ratio(m.non_ascii_count, total);
  m.unique_char_count = counts.distinct();
  m.char_repetition_ratio = 1.0 - ratio(m.unique_char_count, total);

  const MatchTally base64 =
      may_hold_base64(text) ? tally_matches(BASE64_REGEX(), text) : MatchTally{};
  m.has_base64 = base64.count > 0;
  m.base64_match_count = base64.count;
  m.base64_char_count = base64.chars;
  const MatchTally hex = may_hold_hex(text) ? tally_matches(HEX_REGEX(), text) : MatchTally{};
  m.has_hex = hex.count > 0;
  m.hex_match_count = hex.count;
  m.hex_char_count = hex.chars;
  m.url_encoding_count = may_hold_url_encoding(text) ? URL_DECODE_REGEX().count(text) : 0;
  m.has_url_encoding = m.url_encoding_count > 0;
  // Each percent run weighs 3, however many escapes it holds.
  m.encoding_char_ratio =
      ratio(m.base64_char_count + m.hex_char_count + 3 * m.url_encoding_count, total);
}

}  // namespace qsr::text_normalizer
