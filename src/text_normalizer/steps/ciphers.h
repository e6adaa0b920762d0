// Steps 11 to 13 of a pass: trials of three letter ciphers (ROT13, atbash, Caesar shifts),
// run as one step. A trial keeps the deciphered text only when it reveals suspicious keywords.
// Only the 52 ASCII letters ever change, each keeping its case. Stateless; the function only
// reads shared immutable tables and may run on any number of threads at once. Input texts are
// valid UTF-8, borrowed for the call; results are new texts.
//
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_CIPHERS_H_
#define QSR_TEXT_NORMALIZER_STEPS_CIPHERS_H_

#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// The three trials in turn, each on the text the one before left:
// - ROT13 (step 11): the ROT13_MAP image when it holds more keywords than the text, else the
//   text;
// - atbash (step 12): the atbash image (a<->z, b<->y, ...) when it holds more keywords, else
//   the text;
// - Caesar shifts (step 13): the back-shift by s (1..25) whose image holds the most keywords,
//   the smallest s among equals; the text itself when no shift finds any keyword. The
//   keywords of the text itself are not weighed: any shift that finds one wins.
// Every count is taken from one count of the keywords of every image of the input.
ScratchString try_ciphers(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_CIPHERS_H_
