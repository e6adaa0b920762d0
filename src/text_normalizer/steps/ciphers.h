// Steps 11 to 13 of a pass: trials of three letter ciphers (ROT13, atbash, Caesar shifts).
// A trial keeps the deciphered text only when it reveals suspicious keywords. Only the 52
// ASCII letters ever change, each keeping its case. Stateless; the functions only read shared
// immutable tables and may run on any number of threads at once. Input texts are valid UTF-8,
// borrowed for the call; results are new texts.
//
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_CIPHERS_H_
#define QSR_TEXT_NORMALIZER_STEPS_CIPHERS_H_

#include <string>
#include <string_view>

namespace qsr::text_normalizer {

// Step 11: the ROT13_MAP image of text when it holds more keywords than text, else text.
std::string try_rot13(std::string_view text);

// Step 12: the atbash image of text (a<->z, b<->y, ...) when it holds more keywords than
// text, else text.
std::string try_atbash(std::string_view text);

// Step 13: the back-shift by s (1..25) whose image holds the most keywords, the smallest s
// among equals; text itself when no shift finds any keyword. The keywords of text itself are
// not weighed: any shift that finds one wins.
std::string try_caesar_shifts(std::string_view text);

// Steps 11 to 13 in one call: try_caesar_shifts(try_atbash(try_rot13(text))), from one count
// of the keywords of every image of text.
std::string try_ciphers(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_CIPHERS_H_
