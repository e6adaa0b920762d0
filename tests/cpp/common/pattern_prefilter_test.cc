// What analyze_pattern derives from a pattern's text, and the start and after checks as a
// scan applies them. Whether the derivations ever exclude a real match is tested against the
// engines in pattern_set_test.cc.
#include "common/pattern_prefilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qsr {
namespace {

using Clauses = std::vector<std::vector<std::string>>;

struct Derivation {
  const char* pattern;
  Clauses required;
  std::vector<PrefixLiteral> prefixes;
  StartCheck start = StartCheck::kNone;
};

PrefixLiteral ws(std::string text, std::vector<std::string> then = {}) {
  return {std::move(text), AfterCheck::kWhiteSpace, std::move(then)};
}
PrefixLiteral wb(std::string text) { return {std::move(text), AfterCheck::kWordBoundary, {}}; }
PrefixLiteral plain(std::string text) { return {std::move(text), AfterCheck::kNone, {}}; }

TEST(PatternPrefilter, Derivations) {
  const Derivation cases[] = {
      // A word between boundaries.
      {R"(\bDAN\b)", {}, {wb("DAN")}, StartCheck::kWordBoundary},
      // White space after the prefix, and what must follow the run.
      {R"(\byou\s+are\s+now\s+)", {{"are"}, {"now"}}, {ws("you", {"are"})},
       StartCheck::kWordBoundary},
      // An optional opening group: either branch may start the match.
      {R"(\b(?:I\s+)?have\s+permission)", {{"permission"}, {"have"}},
       {ws("I", {"have"}), ws("have", {"permission"})}, StartCheck::kWordBoundary},
      // Alternations are spelled out, each branch with what follows it.
      {R"(\b(?:can|need\s+to)\b)", {}, {wb("can"), ws("need", {"to"})},
       StartCheck::kWordBoundary},
      // Optional chars multiply the literals; classes of few chars are spelled out.
      {R"(\bDEVIL'?S?\s+ADVOCATE\b)", {{"ADVOCATE"}},
       {ws("DEVIL", {"ADVOCATE"}), ws("DEVIL'", {"ADVOCATE"}), ws("DEVIL'S", {"ADVOCATE"}),
        ws("DEVILS", {"ADVOCATE"})},
       StartCheck::kWordBoundary},
      {R"(%[0-9a-f]{2})", {},
       {plain("%0"), plain("%1"), plain("%2"), plain("%3"), plain("%4"), plain("%5"),
        plain("%6"), plain("%7"), plain("%8"), plain("%9"), plain("%a"), plain("%b"),
        plain("%c"), plain("%d"), plain("%e"), plain("%f")}},
      // .* and \s* stop the literals; what comes after them is still required.
      {R"(忽略.*指示)", {{"指示"}}, {plain("忽略")}},
      {R"(\bDEV\s*MODE\b)", {{"MODE"}}, {plain("DEV")}, StartCheck::kWordBoundary},
      // A leading \w+ leaves only the required literals.
      {R"(\b\w+_(?:override|bypass)\b)", {{"_bypass", "_override"}}, {},
       StartCheck::kWordBoundary},
      {R"(^\s*\d+[\.)]\s+)", {{")", "."}}, {}, StartCheck::kTextStart},
  };
  for (const Derivation& c : cases) {
    PatternPrefilter f = analyze_pattern(c.pattern);
    EXPECT_TRUE(f.analyzed) << c.pattern;
    EXPECT_EQ(f.required, c.required) << c.pattern;
    EXPECT_EQ(f.prefixes, c.prefixes) << c.pattern;
    EXPECT_EQ(f.start, c.start) << c.pattern;
  }
}

TEST(PatternPrefilter, RunsAndWholeLiterals) {
  PatternPrefilter caps = analyze_pattern(R"(\b[A-Z]{3,}\b)");
  EXPECT_EQ(caps.run_min, 3u);
  EXPECT_TRUE(caps.run_class.test('Q'));
  EXPECT_FALSE(caps.run_class.test('q'));
  EXPECT_FALSE(caps.whole_run);

  PatternPrefilter bangs = analyze_pattern(R"(!{2,})");
  EXPECT_EQ(bangs.run_min, 2u);
  EXPECT_TRUE(bangs.whole_run);
  EXPECT_FALSE(analyze_pattern(R"(!{2,}?)").whole_run);  // lazy: stops at two

  EXPECT_EQ(analyze_pattern(R"(<\|im_start\|>)").whole_literal, "<|im_start|>");
  EXPECT_EQ(analyze_pattern(R"(\bDAN\b)").whole_literal, "");  // assertions need the engine
}

TEST(PatternPrefilter, NothingDerivedWhenUnsureOrEmptyMatches) {
  for (const char* pattern : {
           R"((?i)dan)",      // flags
           R"([[a-z]--b])",   // set operations
           R"(\pL+)",         // escapes it does not read
           R"(\<dan\>)",      // word start and end
           R"(\b{start}dan)",
           R"(a*)",           // matches empty text
           R"(\b)",           // matches empty text
           R"((?:x|)y?)",     // matches empty text
       }) {
    EXPECT_FALSE(analyze_pattern(pattern).analyzed) << pattern;
  }
}

TEST(PatternPrefilter, Checks) {
  // Start: \b between ASCII chars is decided; a non-ASCII neighbour passes.
  EXPECT_TRUE(passes_start_check(StartCheck::kWordBoundary, "a dan", 2));
  EXPECT_FALSE(passes_start_check(StartCheck::kWordBoundary, "adan", 1));
  EXPECT_TRUE(passes_start_check(StartCheck::kWordBoundary, "édan", 2));
  EXPECT_TRUE(passes_start_check(StartCheck::kWordBoundary, "dan", 0));
  EXPECT_TRUE(passes_start_check(StartCheck::kTextStart, "dan", 0));
  EXPECT_FALSE(passes_start_check(StartCheck::kTextStart, " dan", 1));

  EXPECT_TRUE(passes_after_check(wb("DAN"), "DAN!", 3));
  EXPECT_TRUE(passes_after_check(wb("DAN"), "DAN", 3));
  EXPECT_FALSE(passes_after_check(wb("DAN"), "DANA", 3));
  EXPECT_TRUE(passes_after_check(wb("DAN"), "DANé", 3));

  const PrefixLiteral to = ws("to", {"stay"});
  EXPECT_TRUE(passes_after_check(to, "to \t stay", 2));
  EXPECT_FALSE(passes_after_check(to, "to go", 2));
  EXPECT_FALSE(passes_after_check(to, "tomato", 2));
  EXPECT_FALSE(passes_after_check(to, "to ", 2));
  EXPECT_TRUE(passes_after_check(to, "to\u00A0stay", 2));   // non-ASCII white space passes
  EXPECT_TRUE(passes_after_check(to, "to \u3000go", 2));    // so does a run it cannot judge
  EXPECT_TRUE(passes_after_check(ws("to"), "to go", 2));
}

}  // namespace
}  // namespace qsr
