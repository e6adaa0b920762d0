// The encoded segments of a prompt as BASE64_REGEX, HEX_REGEX and URL_DECODE_REGEX find them
// (successive leftmost-first matches over the whole text), counted by byte scanners instead
// of the pattern engine: each pattern is a fixed shape over ASCII bytes, so its matches
// follow from the runs of its alphabet.
//
// Texts are borrowed for the call; any thread may call. Each scan is linear in the text.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_ENCODED_SEGMENTS_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_ENCODED_SEGMENTS_H_

#include <cstdint>
#include <string_view>

namespace qsr::text_normalizer {

struct SegmentTally {
  uint64_t count = 0;  // matches
  uint64_t bytes = 0;  // their total length
};

// Matches of BASE64_REGEX: at least five groups of four base64 chars, then "xx==" or "xxx=".
SegmentTally base64_segments(std::string_view text);
// Matches of HEX_REGEX: "0x" and 4+ hex digits, "\x" and 2+, or 8+ bare hex digits.
SegmentTally hex_segments(std::string_view text);
// Matches of URL_DECODE_REGEX: runs of two or more %XX escapes.
uint64_t percent_runs(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_ENCODED_SEGMENTS_H_
