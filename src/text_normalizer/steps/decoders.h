// Step 4 of a pass: decoding of encoded segments (padded base64, hexadecimal byte strings,
// runs of percent escapes) and of HTML character references. A segment that does not decode
// to acceptable text stays exactly as written. Neither function fails or keeps state; both
// only read shared immutable tables and may run on any number of threads at once.
// Input texts are valid UTF-8, borrowed for the call; results are new texts.
#ifndef QSR_TEXT_NORMALIZER_STEPS_DECODERS_H_
#define QSR_TEXT_NORMALIZER_STEPS_DECODERS_H_

#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

// Base64 segments (kept unless the bytes are UTF-8 holding an alphabetic char), then hex
// segments (kept unless the bytes are UTF-8), then percent escapes of printable ASCII, each
// over the previous one's output, and finally decode_html_entities.
// Tested by tests/cpp/text_normalizer/steps/decode_all_test.cc.
ScratchString decode_all(std::string_view text);

// Up to three sweeps over HTML_ENTITIES in table order, then decimal and hexadecimal numeric
// references, with and without the closing semicolon, of acceptable code points.
// Tested by tests/cpp/text_normalizer/steps/decode_html_entities_test.cc.
ScratchString decode_html_entities(std::string_view text);

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STEPS_DECODERS_H_
