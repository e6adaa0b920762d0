// Strict base64 decoding with the standard alphabet (A-Z a-z 0-9 + /) and canonical "="
// padding: the length is a multiple of four, padding appears only as the last one or two
// symbols of the text, and the unused low bits of the last data symbol are zero. Anything
// else is rejected, so every accepted text is the one canonical encoding of its bytes.
//
// Stateless; safe to call from any thread. The input is borrowed for the call.
//
// Tested by tests/cpp/text_normalizer/steps/base64_test.cc.
#ifndef QSR_TEXT_NORMALIZER_STEPS_BASE64_H_
#define QSR_TEXT_NORMALIZER_STEPS_BASE64_H_

#include <optional>
#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// The decoded bytes (not necessarily UTF-8), or nullopt when text is not canonical base64.
// The empty text decodes to no bytes.
std::optional<ScratchString> decode_base64_strict(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_BASE64_H_
