// The plausibility scores (plausibility.h) of the five readings that normalize_flipped_text
// weighs, taken without building the readings or lower-casing anything. Stateless; reads
// shared immutable tables. The text is borrowed for the call.
//
// Tested by tests/cpp/text_normalizer/steps/normalize_flipped_text_test.cc and, the score of
// the text as it is, by text_plausibility_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_FLIPPED_READINGS_H_
#define QSR_TEXT_NORMALIZER_STEPS_FLIPPED_READINGS_H_

#include <array>
#include <string_view>

namespace qsr::text_normalizer {

// The readings, in the order in which they are weighed: each word reversed and flipped (one
// space between words); the text flipped; reversed and flipped; segment-wise (the stretches
// between white space and ASCII punctuation that hold a flipped char reversed and flipped,
// separators flipped in place); the text as it is.
enum FlippedReading { kPerWord, kFlipped, kReversed, kSegmentWise, kInput, kReadingCount };

using FlippedReadingScores = std::array<double, kReadingCount>;

FlippedReadingScores score_flipped_readings(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_FLIPPED_READINGS_H_
