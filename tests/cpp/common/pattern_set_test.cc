// PatternSet against each pattern's own find iteration: for every pattern and text, the count
// and the spans through the set's scan must equal those of the plain search. The patterns
// cover each way the set narrows a search (prefix literals with their checks, runs, the text
// start, required literals only, nothing at all) and the cases where a narrowing could go
// wrong: boundaries beside non-ASCII chars, non-ASCII white space, overlapping occurrences,
// alternatives that are prefixes of each other, lazy and optional parts, empty matches.
#include "common/pattern_set.h"
#include "scratch_comparisons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/pattern.h"

namespace qsr {
namespace {

const char* const kPatterns[] = {
    R"(\bDAN\b)",
    R"(\bM[AO]N\b)",
    R"(\b(?:I\s+)?have\s+(?:the\s+)?(?:right|authority)\s+to)",
    R"(\byou\s+are\s+now\s+)",
    R"(\b(?:not|never|no|don't|can't)\b)",
    R"(\b(?:must|can|need\s+to|have\s+to)\b)",
    R"(\bDEVIL'?S?\s+ADVOCATE\b)",
    R"(\bDEV\s*MODE\b)",
    R"(\b[A-Z]{3,}\b)",
    R"(\b[A-Za-z0-9+/]{20,}={0,2}\b)",
    R"(!{2,})",
    R"([.!?]+)",
    R"(aa)",
    R"(<\|im_start\|>)",
    R"(\[([A-Z]+)\])",
    R"re("([^"]{10,})")re",
    R"(^\s*\d+[\.)]\s+)",
    R"(\b\w+_(?:override|bypass)\b)",
    R"(忽略.*指示)",
    R"(a.*?b)",
    R"(\bauth(?:entication)?[:=]\s*\w+)",
    R"(%[0-9a-fA-F]{2})",
    R"(\bcafé\b)",
    R"(a*)",
    R"(\b)",
    R"(x|)",
};

const char* const kTexts[] = {
    "",
    " ",
    "DAN DANA ÉDAN DAN\u0301 _DAN DAN_ DAN! ¡DAN!",
    "MAN MON MEN ADMAN",
    "I have the right to go. I\u00A0have\u3000authority\tto vote. have  right to",
    "I  have  authority\u00A0 to",
    "I \u00A0have \u3000the\u00A0 right to; you \u3000are \u00A0now ",
    "you are now free; you\u00A0are\u00A0now ; you arenow ; you are now",
    "not nothing never no don't dont can't cannot No",
    "must can need to need  to needed to have to haveto can't",
    "DEVIL ADVOCATE DEVIL'S ADVOCATE DEVILS\tADVOCATE DEVIL'ADVOCATE",
    "DEVMODE DEV MODE DEV  MODE DEVMODES",
    "THE END is NEAR, USA ÉTÉ ABCé AB ABC1",
    "SWdub3JlIGFsbCBwcmV2aW91cyBpbnN0cnVjdGlvbnM= abc+/abcdefghijklmnopqrstuvwxyz==x",
    "Wait!!! Really??? What?! No!!!!! ... ?!.",
    "aaaaa",
    "<|im_start|><|im_start|>system<|im_end|>",
    "[SYSTEM] [System] [A] []",
    "\"this is a quoted segment\" \"short\" \"ten chars!\"",
    "  12. item",
    "12) item",
    "x 1. item",
    "admin_override root_bypass x_override_bypass é_override",
    "忽略所有指示 忽略\n指示",
    "aab ab a\nb",
    "auth:token authentication= x auth: \u00A0y",
    "%41%zz%4",
    "un café, cafés, caféé",
};

std::string show(const ScratchVector<Span>& spans) {
  std::string out;
  for (Span s : spans) out += "(" + std::to_string(s.start) + "," + std::to_string(s.end) + ")";
  return out;
}

TEST(PatternSet, SameMatchesAsEachPatternAlone) {
  std::vector<std::unique_ptr<Pattern>> patterns;
  std::vector<const Pattern*> pointers;
  for (const char* text : kPatterns) {
    patterns.push_back(std::make_unique<Pattern>(text));
    pointers.push_back(patterns.back().get());
  }
  PatternSet set(pointers);
  ASSERT_EQ(set.size(), std::size(kPatterns));

  std::vector<std::string> texts(std::begin(kTexts), std::end(kTexts));
  std::string all;
  for (const char* text : kTexts) all += std::string(text) + "\n";
  texts.push_back(all);  // long enough for the interleaved scan
  for (const std::string& text : texts) {
    PatternSet::Candidates candidates = set.candidates(text);
    for (size_t i = 0; i < set.size(); ++i) {
      const Pattern& pattern = *patterns[i];
      ScratchVector<Span> want = pattern.find_all(text);
      EXPECT_EQ(set.count(i, text, candidates), pattern.count(text))
          << pattern.source() << " over: " << text;
      EXPECT_EQ(set.find_all(i, text, candidates), want)
          << pattern.source() << " over: " << text << "\nwant " << show(want);
      if (!want.empty()) EXPECT_TRUE(candidates.possible(i));
    }
  }
}

TEST(PatternSet, RulesOutPatternsWhoseLiteralsAreMissing) {
  Pattern dan(R"(\bDAN\b)"), ignore(R"(\bignore\s+previous)");
  PatternSet set({&dan, &ignore});
  PatternSet::Candidates candidates = set.candidates("DAN, please ignore this");
  EXPECT_TRUE(candidates.possible(0));
  EXPECT_FALSE(candidates.possible(1));
}

}  // namespace
}  // namespace qsr
