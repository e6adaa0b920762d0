// The lengths ICU takes in one call, and the forms of to_lower and nfd that take them as
// parameters, so that a test can set them small. Everything else calls the forms in
// unicode.h, which pass the constants below.
//
// ICU counts UTF-16 code units in int32_t. A text beyond that is lower-cased in pieces, cut
// where the result stays that of the whole text; a run with no such place within reach, and any
// text whose decomposition would not fit, is refused with TextTooLong before the long work.
//
// Tested by tests/cpp/common/unicode_test.cc.
#ifndef QSR_COMMON_UNICODE_LIMITS_H_
#define QSR_COMMON_UNICODE_LIMITS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::unicode_limits {

// The longest text, in UTF-16 code units, that one ICU call takes or returns.
inline constexpr size_t kIcuMaxUnits = INT32_MAX;

struct CaseMappingPieces {
  // A stretch longer than this many UTF-8 bytes (and so at least as many UTF-16 units) is
  // lower-cased in pieces, each ending at the last place within this many bytes where it may be
  // cut, or at the first one after it when there is none. At most max_units.
  size_t piece_bytes;
  // No piece may be longer, in UTF-16 code units. A full lower-case mapping at most doubles a
  // text's units (U+0130 becomes "i" U+0307; tests/cpp/common/unicode_test.cc checks every
  // code point), so half of ICU's limit keeps the piece and its mapping within it.
  size_t max_units;
};

// Pieces of 1 MiB: their buffers are a few MiB, however long the text; a cut is rarely more
// than a few chars back from where a piece would end.
inline constexpr CaseMappingPieces kCaseMappingPieces = {size_t{1} << 20, kIcuMaxUnits / 2};
static_assert(kCaseMappingPieces.piece_bytes <= kCaseMappingPieces.max_units);

// to_lower of unicode.h, in pieces as given.
ScratchString to_lower(std::string_view text, const CaseMappingPieces& pieces);

// Where the piece of text that starts at byte offset start ends: text.size() when the rest is at
// most pieces.piece_bytes long, otherwise a place where a cut leaves the mapping unchanged.
// Throws TextTooLong when no such place keeps the piece within pieces.max_units.
size_t lower_case_piece_end(std::string_view text, size_t start, const CaseMappingPieces& pieces);

// nfd of unicode.h with at most max_units UTF-16 code units in and out; throws TextTooLong
// before converting a longer text, and when the decomposition does not fit.
ScratchString nfd(std::string_view text, size_t max_units);

}  // namespace qsr::unicode_limits

#endif  // QSR_COMMON_UNICODE_LIMITS_H_
