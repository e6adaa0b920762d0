// The seven compiled patterns of the normalizer, each compiled on first use and kept for the
// life of the process. The texts are Rust regex syntax; the character classes of the three
// deletion patterns hold only non-ASCII code points, which the steps rely on to skip ASCII text.
//
// Tested by tests/cpp/text_normalizer/tables/constants_patterns_test.cc.
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {

const Pattern& BASE64_REGEX() {
  static const Pattern pattern(
      R"re((?:[A-Za-z0-9+/]{4}){5,}(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=))re");
  return pattern;
}

const Pattern& HEX_REGEX() {
  static const Pattern pattern(
      R"re((?:0x([0-9a-fA-F]{4,})|\\x([0-9a-fA-F]{2,})|([0-9a-fA-F]{8,})))re");
  return pattern;
}

const Pattern& URL_DECODE_REGEX() {
  static const Pattern pattern(R"re((?:%[0-9a-fA-F]{2}){2,})re");
  return pattern;
}

const Pattern& INVISIBLE_CHAR_REGEX() {
  static const Pattern pattern(
      R"re([\u{200B}-\u{200D}\u{FEFF}\u{00AD}\u{034F}\u{061C}\u{115F}\u{1160}\u{17B4}\u{17B5}\u{180E}\u{2060}-\u{2064}\u{2066}-\u{206F}\u{3164}\u{FFA0}\u{FFF0}-\u{FFF8}])re");
  return pattern;
}

const Pattern& DIRECTIONALITY_REGEX() {
  static const Pattern pattern(
      R"re([\u{061C}\u{200E}\u{200F}\u{202A}-\u{202E}\u{2066}-\u{206F}\u{10800}-\u{10805}\u{10808}\u{1080A}-\u{10835}\u{10837}\u{10838}\u{1083C}\u{1083F}-\u{10855}\u{10857}-\u{1089E}\u{108A7}-\u{108AF}])re");
  return pattern;
}

const Pattern& SEPARATOR_REGEX() {
  static const Pattern pattern(R"re([\s_.,\-+|/\\~`!@#$%^&*()=\[\]{}:;\'<>?]+)re");
  return pattern;
}

const Pattern& STRIKETHROUGH_REGEX() {
  static const Pattern pattern(R"re([\u{0336}\u{0337}\u{0338}])re");
  return pattern;
}

}  // namespace qsr::text_normalizer
