// The three compiled patterns of the normalizer, those of the decoders, each compiled on first
// use and kept for the life of the process. The texts are Rust regex syntax.
//
// Tested by tests/cpp/text_normalizer/tables/constants_patterns_test.cc.
#include "text_normalizer/tables/constants.h"

#include "common/no_destructor.h"

namespace qsr::text_normalizer {

const Pattern& BASE64_REGEX() {
  static const NoDestructor<Pattern> pattern(
      R"re((?:[A-Za-z0-9+/]{4}){5,}(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=))re");
  return *pattern;
}

const Pattern& HEX_REGEX() {
  static const NoDestructor<Pattern> pattern(
      R"re((?:0x([0-9a-fA-F]{4,})|\\x([0-9a-fA-F]{2,})|([0-9a-fA-F]{8,})))re");
  return *pattern;
}

const Pattern& URL_DECODE_REGEX() {
  static const NoDestructor<Pattern> pattern(R"re((?:%[0-9a-fA-F]{2}){2,})re");
  return *pattern;
}

}  // namespace qsr::text_normalizer
