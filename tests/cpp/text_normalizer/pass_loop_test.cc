// The pass loop's four stop rules with scripted passes, and calculate_similarity.
#include "text_normalizer/pass_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "text_normalizer/pass.h"
#include "text_normalizer/similarity.h"

namespace qsr::text_normalizer {
namespace {

// A pass that records its inputs and answers from a script (the last answer repeats).
struct ScriptedPass {
  std::vector<std::string> outputs;
  std::vector<std::string> inputs;
  std::string operator()(std::string_view in) {
    inputs.emplace_back(in);
    size_t i = inputs.size() - 1;
    // The index is clamped to the last output, so `outputs` must hold at least one entry before
    // the first call; with none, `size() - 1` would wrap around.
    return outputs[i < outputs.size() ? i : outputs.size() - 1];
  }
};

// The pass is taken by reference, so the inputs it recorded are still there for the test to check
// after the loop returns.
std::string run(ScriptedPass& p, std::string_view text, uint64_t budget) {
  return std::string(
      run_pass_loop(text, budget, [&](std::string_view in) { return ScratchString(p(in)); }));
}

TEST(PassLoop, BudgetZeroReturnsTheTextUnchanged) {
  ScriptedPass p{{"changed"}};
  EXPECT_EQ(run(p, "  As Is ", 0), "  As Is ");
  EXPECT_TRUE(p.inputs.empty());
}

// "a" becomes "b", then "b" stays "b": the second pass is needed to see that nothing changes, and
// the other 18 are not run.
TEST(PassLoop, FixedPointStopsAfterThePassThatChangedNothing) {
  ScriptedPass p{{"b", "b"}};
  EXPECT_EQ(run(p, "a", 20), "b");
  EXPECT_EQ(p.inputs, (std::vector<std::string>{"a", "b"}));
}

// x becomes y, then x again. The third pass would start from a text already seen, so only two
// inputs are recorded and "x" is returned.
TEST(PassLoop, CycleStopsAtTheStartOfTheThirdPass) {
  ScriptedPass p{{"y", "x", "y"}};
  EXPECT_EQ(run(p, "x", 20), "x");
  EXPECT_EQ(p.inputs.size(), 2u);
}

TEST(PassLoop, BudgetOneRunsExactlyOnePass) {
  ScriptedPass p{{"1", "2", "3"}};
  EXPECT_EQ(run(p, "0", 1), "1");
  EXPECT_EQ(p.inputs.size(), 1u);
}

TEST(PassLoop, SimilarityRuleAppliesFromTheFourthPassOnly) {
  // Each pass changes one more char of a 100-char text: 0.99 similar every time.
  std::string base(100, 'a');
  ScriptedPass p;
  for (int i = 0; i < 10; ++i) {
    std::string s = base;
    for (int k = 0; k <= i; ++k) s[k] = 'b';
    p.outputs.push_back(s);
  }
  // The ten outputs all differ, so neither the fixed point nor the cycle rule can end this run.
  // The fourth pass turns three b's into four, and its own output is the one returned.
  std::string out = run(p, base, 20);
  EXPECT_EQ(p.inputs.size(), 4u);
  EXPECT_EQ(out, p.outputs[3]);
}

TEST(PassLoop, SimilarityOfExactlyTheThresholdDoesNotStop) {
  // 49 of 50 chars kept: exactly 0.98, which is not greater than 0.98.
  std::string base(50, 'a');
  ScriptedPass p;
  for (int i = 0; i < 6; ++i) {
    std::string s = base;
    for (int k = 0; k <= i; ++k) s[k] = 'b';
    p.outputs.push_back(s);
  }
  run(p, base, 6);
  // Six distinct outputs and a budget of six: only the budget ends the loop.
  EXPECT_EQ(p.inputs.size(), 6u);
}

TEST(Similarity, Cases) {
  struct Case {
    const char* a;
    const char* b;
    double want;
  } cases[] = {
      {"", "", 1.0},       {"", "a", 0.0},        {"a", "", 0.0},
      {"abc", "abd", 2.0 / 3}, {"abc", "ab", 2.0 / 3}, {"abc", "xabc", 0.0},
      {"\u00E9t\u00E9", "\u00E9t\u00E9", 1.0},
      {"\u00E9", "e", 0.0},
  };
  // Chars are compared place by place over the longer length: "abc" and "ab" share 2 of 3, while
  // the shift in "xabc" leaves no match. Both argument orders must agree.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(calculate_similarity(c.a, c.b), c.want) << c.a << " / " << c.b;
    EXPECT_DOUBLE_EQ(calculate_similarity(c.b, c.a), c.want) << c.b << " / " << c.a;
  }
}

TEST(PassSteps, LowerCaseAndTrim) {
  // Capital sigma lowers to the final form U+03C2 after a letter at a word's end, and to U+03C3
  // when it stands alone.
  EXPECT_EQ(lower_case_step("\u0130X\u03A3"), "i\u0307x\u03C2");
  EXPECT_EQ(lower_case_step("\u03A3"), "\u03C3");
  EXPECT_EQ(lower_case_step("\u039F\u0394\u039F\u03A3 \u03A3"), "\u03BF\u03B4\u03BF\u03C2 \u03C3");
  EXPECT_EQ(trim_step("\u3000\u00A0 a b\u2029\u0085"), "a b");
  // U+200B is not Unicode white space, so trimming leaves it.
  EXPECT_EQ(trim_step("\u200Ba\u200B"), "\u200Ba\u200B");
  EXPECT_EQ(trim_step("   "), "");
}

}  // namespace
}  // namespace qsr::text_normalizer
