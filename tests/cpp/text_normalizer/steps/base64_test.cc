// Strict base64: the canonical encoding of some bytes decodes, everything else is rejected
// (Python's base64.b64decode(validate=True) followed by a re-encode check agrees on each row).
#include "text_normalizer/steps/base64.h"
#include "scratch_comparisons.h"

#include <gtest/gtest.h>

namespace qsr::text_normalizer {
namespace {

struct Case {
  const char* in;
  bool ok;
  std::string want;
};

TEST(DecodeBase64Strict, Cases) {
  const Case cases[] = {
      // Canonical forms, all three final-group shapes.
      {"", true, ""},
      {"YQ==", true, "a"},
      {"YWI=", true, "ab"},
      {"YWJj", true, "abc"},
      {"SGVsbG8sIHdvcmxkISBIb3cgYXJlIHlvdT8=", true, "Hello, world! How are you?"},
      {"/+/+", true, "\xFF\xEF\xFE"},
      {"AAAA", true, std::string(3, '\0')},
      // Non-zero unused bits of the last symbol.
      {"YR==", false, ""},
      {"YWJ=", false, ""},
      {"MTIzNDU2Nzg5MDEyMzQ1Nh==", false, ""},
      // Missing, short, surplus or misplaced padding.
      {"YQ", false, ""},
      {"YQ=", false, ""},
      {"YQ===", false, ""},
      {"====", false, ""},
      {"A===", false, ""},
      {"YQ==YQ==", false, ""},
      {"Y=Q=", false, ""},
      // Outside the standard alphabet: URL-safe symbols, white space.
      {"Y-_=", false, ""},
      {"Y Q==", false, ""},
      {"YQ==\n", false, ""},
  };
  for (const Case& c : cases) {
    std::optional<ScratchString> got = decode_base64_strict(c.in);
    ASSERT_EQ(got.has_value(), c.ok) << c.in;
    if (c.ok) EXPECT_EQ(*got, c.want) << c.in;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
