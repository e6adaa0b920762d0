// Each scanner walks the text once, trying at each position what the pattern would try there
// and skipping past a match as the pattern's next search would.
//
// Tested by tests/cpp/text_normalizer/statistics/distribution_analyzer_test.cc, against the
// patterns themselves.
#include "text_normalizer/statistics/encoded_segments.h"

#include <array>

namespace qsr::text_normalizer {
namespace {

enum : uint8_t { kHexDigit = 1, kBase64Char = 2 };

constexpr std::array<uint8_t, 256> kByteClasses = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const bool digit = b >= '0' && b <= '9';
    const bool lower = b >= 'a' && b <= 'z';
    const bool upper = b >= 'A' && b <= 'Z';
    t[b] = ((digit || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F')) ? kHexDigit : 0) |
           ((digit || lower || upper || b == '+' || b == '/') ? kBase64Char : 0);
  }
  return t;
}();

bool is_hex_digit(char ch) { return kByteClasses[static_cast<unsigned char>(ch)] & kHexDigit; }
bool is_base64_char(char ch) {
  return kByteClasses[static_cast<unsigned char>(ch)] & kBase64Char;
}

// Length of the run of hex digits that starts at pos.
size_t hex_run(std::string_view text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && is_hex_digit(text[end])) ++end;
  return end - pos;
}

}  // namespace

// '=' is no base64 char, so a match starting at p takes the whole rest of p's run, R chars,
// as 4k + 2 chars before "==" or 4k + 3 before "=", k >= 5 (the engine backtracks to the
// only k that fits). Starts further into the run only shorten R, so the first of the run's
// first four starts that fits is the match; if none does, the run holds none.
SegmentTally base64_segments(std::string_view text) {
  SegmentTally tally;
  // Most prompts hold no padding at all.
  if (text.find('=') == std::string_view::npos) return tally;
  const size_t n = text.size();
  for (size_t pos = 0; pos < n;) {
    if (!is_base64_char(text[pos])) {
      ++pos;
      continue;
    }
    size_t run_end = pos;
    while (run_end < n && is_base64_char(text[run_end])) ++run_end;
    if (run_end - pos < 22) {
      pos = run_end;
      continue;
    }
    const size_t padding = run_end < n && text[run_end] == '='
                               ? (run_end + 1 < n && text[run_end + 1] == '=' ? 2 : 1)
                               : 0;
    size_t next = run_end;
    for (size_t start = pos; start < run_end && start < pos + 4; ++start) {
      const size_t r = run_end - start;
      const bool two = r % 4 == 2 && r >= 22 && padding == 2;
      const bool three = r % 4 == 3 && r >= 23 && padding >= 1;
      if (two || three) {
        const size_t length = r + (two ? 2 : 1);
        ++tally.count;
        tally.bytes += length;
        next = start + length;
        break;
      }
    }
    pos = next;
  }
  return tally;
}

// The alternatives in the pattern's order at each position; the first that fits wins.
SegmentTally hex_segments(std::string_view text) {
  SegmentTally tally;
  const size_t n = text.size();
  for (size_t pos = 0; pos < n;) {
    size_t length = 0;
    const bool prefixed = pos + 1 < n && text[pos + 1] == 'x';
    if (prefixed && text[pos] == '0') {
      const size_t digits = hex_run(text, pos + 2);
      if (digits >= 4) length = 2 + digits;
    } else if (prefixed && text[pos] == '\\') {
      const size_t digits = hex_run(text, pos + 2);
      if (digits >= 2) length = 2 + digits;
    }
    if (length == 0 && is_hex_digit(text[pos])) {
      const size_t digits = hex_run(text, pos);
      if (digits >= 8) {
        length = digits;
      } else {
        // Inside a short run every alternative fails (the runs from there are shorter and
        // no 'x' follows); its last digit may still begin "0x".
        pos += digits > 1 ? digits - 1 : 1;
        continue;
      }
    }
    if (length == 0) {
      ++pos;
      continue;
    }
    ++tally.count;
    tally.bytes += length;
    pos += length;
  }
  return tally;
}

uint64_t percent_runs(std::string_view text) {
  uint64_t runs = 0;
  const size_t n = text.size();
  for (size_t pct = text.find('%'); pct != std::string_view::npos;) {
    size_t end = pct;
    size_t escapes = 0;
    while (end + 2 < n && text[end] == '%' && is_hex_digit(text[end + 1]) &&
           is_hex_digit(text[end + 2])) {
      end += 3;
      ++escapes;
    }
    if (escapes >= 2) {
      ++runs;
    } else {
      end = pct + 1;
    }
    pct = text.find('%', end);
  }
  return runs;
}

}  // namespace qsr::text_normalizer
