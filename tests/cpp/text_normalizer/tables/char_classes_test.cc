// The direct tests of the deletion classes answer as their patterns do, on every code point.
#include "text_normalizer/tables/char_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "common/utf8.h"
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {
namespace {

TEST(CharClasses, AgreeWithTheirPatternsOnEveryCodePoint) {
  struct Class {
    const Pattern& pattern;
    bool (*test)(char32_t);
    size_t members;
  };
  const Class classes[] = {
      {INVISIBLE_CHAR_REGEX(), is_invisible_char, 38},
      {DIRECTIONALITY_REGEX(), is_directionality_char, 176},
      {STRIKETHROUGH_REGEX(), is_strikethrough_char, 3},
  };
  for (const Class& cls : classes) {
    size_t members = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      std::string text;
      append_utf8(text, c);
      ASSERT_EQ(cls.test(c), cls.pattern.is_match(text)) << static_cast<uint32_t>(c);
      members += cls.test(c);
    }
    EXPECT_EQ(members, cls.members) << cls.pattern.source();
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
