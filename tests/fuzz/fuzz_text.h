// Helpers shared by the fuzz targets: turning fuzzer bytes into the text a Python str can
// carry, and checking what the analyzers promise about their results.
//
// A str holds any scalar value but the surrogates, so every target sees valid UTF-8 of all
// seventeen planes. Well-formed sequences pass through unchanged (seeds stay what they are,
// and mutations that keep a sequence whole reach every plane); each byte that starts no
// well-formed sequence becomes U+FFFD, as a lenient decode would make it. The decoder here is
// deliberately independent of src/common/utf8.h, which the targets exercise.
#ifndef QSR_TESTS_FUZZ_FUZZ_TEXT_H_
#define QSR_TESTS_FUZZ_FUZZ_TEXT_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "common/feature_list.h"

namespace qsr::fuzz {

// Length of the well-formed UTF-8 sequence at s[0..n), or 0 if there is none.
inline size_t well_formed_length(const uint8_t* s, size_t n) {
  uint8_t b = s[0];
  if (b < 0x80) return 1;
  size_t len;
  uint8_t lo = 0x80, hi = 0xBF;  // bounds of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;        // no overlongs
    else if (b == 0xED) hi = 0x9F;   // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;        // no overlongs
    else if (b == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (n < len || s[1] < lo || s[1] > hi) return 0;
  for (size_t i = 2; i < len; ++i) {
    if (s[i] < 0x80 || s[i] > 0xBF) return 0;
  }
  return len;
}

inline std::string to_text(const uint8_t* data, size_t size) {
  std::string text;
  text.reserve(size);
  size_t pos = 0;
  while (pos < size) {
    size_t len = well_formed_length(data + pos, size - pos);
    if (len == 0) {
      text += "\xEF\xBF\xBD";
      ++pos;
    } else {
      text.append(reinterpret_cast<const char*>(data + pos), len);
      pos += len;
    }
  }
  return text;
}

inline bool is_well_formed(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t len = well_formed_length(s + pos, text.size() - pos);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

// A broken promise is a finding: abort, so that libFuzzer keeps the input.
inline void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

// Every string value is valid UTF-8 (it becomes a Python str) and every float is finite.
inline void require_sound_values(const FeatureList& features) {
  for (const Feature& f : features) {
    if (const auto* s = std::get_if<ScratchString>(&f.value)) {
      require(is_well_formed(*s), "string value is not valid UTF-8");
    } else if (const auto* d = std::get_if<double>(&f.value)) {
      require(std::isfinite(*d), "float value is not finite");
    }
  }
}

}  // namespace qsr::fuzz

#endif  // QSR_TESTS_FUZZ_FUZZ_TEXT_H_
