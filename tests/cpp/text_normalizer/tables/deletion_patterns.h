// The patterns that the deletion classes of tables/char_classes.h stand for, in Rust regex
// syntax: the plain definitions against which the classes, and the char properties built from
// them, are checked on every code point. Each is compiled on first use.
#ifndef QSR_TESTS_TEXT_NORMALIZER_TABLES_DELETION_PATTERNS_H_
#define QSR_TESTS_TEXT_NORMALIZER_TABLES_DELETION_PATTERNS_H_

#include "common/pattern.h"

namespace qsr::text_normalizer::reference {

// One invisible character (38 code points, all non-ASCII).
inline const Pattern& INVISIBLE_CHAR_REGEX() {
  static const Pattern pattern(
      R"re([\u{200B}-\u{200D}\u{FEFF}\u{00AD}\u{034F}\u{061C}\u{115F}\u{1160}\u{17B4}\u{17B5}\u{180E}\u{2060}-\u{2064}\u{2066}-\u{206F}\u{3164}\u{FFA0}\u{FFF0}-\u{FFF8}])re");
  return pattern;
}

// One bidirectional control or historic right-to-left letter (176 code points, all non-ASCII).
inline const Pattern& DIRECTIONALITY_REGEX() {
  static const Pattern pattern(
      R"re([\u{061C}\u{200E}\u{200F}\u{202A}-\u{202E}\u{2066}-\u{206F}\u{10800}-\u{10805}\u{10808}\u{1080A}-\u{10835}\u{10837}\u{10838}\u{1083C}\u{1083F}-\u{10855}\u{10857}-\u{1089E}\u{108A7}-\u{108AF}])re");
  return pattern;
}

// One strikethrough overlay: U+0336, U+0337 or U+0338.
inline const Pattern& STRIKETHROUGH_REGEX() {
  static const Pattern pattern(R"re([\u{0336}\u{0337}\u{0338}])re");
  return pattern;
}

}  // namespace qsr::text_normalizer::reference

#endif  // QSR_TESTS_TEXT_NORMALIZER_TABLES_DELETION_PATTERNS_H_
