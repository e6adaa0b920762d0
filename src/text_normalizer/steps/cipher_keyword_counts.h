// The keyword counts (tables/keyword_scan.h, keyword_count) of a text's images under every
// letter cipher of the trials' family (letter_substitution.h: the 26 back-shifts, the text
// itself, ROT13 among them, and the 26 mirrors, atbash among them), from one scan of the text.
//
// A back-shift keeps the distance from each letter to the one before it, so an image holds a
// keyword exactly where the text holds a run of chars whose letters stand at the keyword's
// distances; the first letter of that run then tells the shift. One automaton over the
// keywords written as distances (and as negated distances, which a mirror turns them into)
// finds all of them at once. U+0130 and the Kelvin sign lower-case to letters that no cipher
// moves; for a text holding one, an image's count is taken from the image itself, when asked.
//
// A count is made for one text and owned by its caller; the text is borrowed and must outlive
// it.
//
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_CIPHER_KEYWORD_COUNTS_H_
#define QSR_TEXT_NORMALIZER_STEPS_CIPHER_KEYWORD_COUNTS_H_

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>

#include "text_normalizer/steps/letter_substitution.h"
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {

class CipherKeywordCounts {
 public:
  explicit CipherKeywordCounts(std::string_view text);

  // Keyword count of the text with `cipher` applied to its ASCII letters (case kept).
  size_t of(LetterCipher cipher);

 private:
  std::string_view text_;
  bool exact_ = false;  // found_ holds the keywords of every image
  // By cipher, back-shifts 0..25 then mirrors 0..25: the keywords each image holds, or
  // (when !exact_) the counts taken so far.
  std::array<std::bitset<kSuspiciousKeywordCount>, 52> found_;
  std::array<std::optional<size_t>, 52> counted_;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_CIPHER_KEYWORD_COUNTS_H_
