/*
 * Checks normalize_super_subscripts on a table of input and expected strings: mapped raised and
 * lowered characters turn into plain ones, while ASCII and characters outside the maps come back
 * as they were. EXPECT_EQ lets the later rows run after a failure, and the label tells which row
 * failed.
 */
#include <gtest/gtest.h>

#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  const char* what;
  const char* in;
  const char* want;
};

TEST(NormalizeSuperSubscripts, Cases) {
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii", "x2 + y", "x2 + y"},
      {"superscript digit", "x\u00B2", "x2"},
      {"subscript digit", "H\u2082O", "H2O"},
      {"superscript word", "\u02B0\u1D49\u02E1\u02E1\u1D52", "hello"},
      {"subscript word", "\u209A\u2090\u209B\u209B", "pass"},
      {"greek subscripts and schwa", "\u1D66\u1D67\u1D69\u1D6A\u1D68\u2094", "bgfxre"},
      {"superscript i and subscript i", "\u2071\u1D62", "ii"},
      {"neither map", "\u1D60\u00E9\u2C7D", "\u1D60\u00E9\u2C7D"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalize_super_subscripts(c.in), c.want) << c.what;
}

}  // namespace
}  // namespace qsr::text_normalizer
