// The engine route of each pattern: which engine takes it, RE2's spelling of Rust's Unicode
// classes and edge \b, RE2 against PCRE2 on every module pattern that both can run, and a
// PCRE2 limit hit that must surface as a failure, never as a count.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/memory_checkers.h"
#include "common/pattern.h"
#include "common/pattern_engine.h"
#include "common/pattern_limits.h"
#include "common/rust_syntax.h"
#include "regex_golden.h"
#include "scratch_comparisons.h"

namespace qsr {
namespace {

using Groups = std::vector<Span>;

// Every match of the find iteration with all its groups.
std::vector<Groups> all_matches(const Pattern::Engine& engine, std::string_view text) {
  Groups spans(engine.capture_count() + 1);
  std::vector<Groups> out;
  iterate_matches(engine, text, spans.data(), spans.size(), [&](Span) {
    out.push_back(spans);
    return true;
  });
  return out;
}

std::string show(const std::vector<Groups>& matches) {
  std::string out;
  for (const Groups& g : matches) {
    out += "[";
    for (const Span& s : g) {
      out += s.start == Match::kUnset ? std::string("-") : std::to_string(s.start) + ".." +
                                                               std::to_string(s.end);
      out += " ";
    }
    out += "] ";
  }
  return out;
}

struct RouteCase {
  const char* pattern;
  PatternEngineKind engine;
  bool trims_before;
  bool trims_after;
};

TEST(PatternRoute, EngineChoice) {
  const RouteCase cases[] = {
      // No \b: RE2, with the Unicode classes spelled out.
      {R"(忽略.*指示)", PatternEngineKind::kRe2, false, false},
      {R"([\d.]+)", PatternEngineKind::kRe2, false, false},
      {R"(^\s*\d+[\.)]\s+)", PatternEngineKind::kRe2, false, false},
      {R"(<\|(\w+)\|>)", PatternEngineKind::kRe2, false, false},
      // \b and no run that backtracking could split two ways: PCRE2.
      {R"(\bas\s+(?:a|an)\s+\w+)", PatternEngineKind::kPcre2, false, false},
      {R"(\b\w+\b)", PatternEngineKind::kPcre2, false, false},
      {R"(\bauth(?:entication)?[:=]\s*\w+)", PatternEngineKind::kPcre2, false, false},
      // \b and such a run: RE2, the edge \b spelled as a trimmed char.
      {R"(\bprotocol\s+(?:version|v)?\s*[\d.]+)", PatternEngineKind::kRe2, true, false},
      {R"(\bsecond(?:ly)?\s*,?\s+)", PatternEngineKind::kRe2, true, false},
      {R"(\b\w+_(?:override|bypass|access)\b)", PatternEngineKind::kRe2, true, true},
      {R"(\blifted?\s+(?:the|all)?\s*restrictions?)", PatternEngineKind::kRe2, true, false},
      // RE2 cannot spell these boundaries: PCRE2 whatever the runs.
      {R"(\b[+a]\s*\s+)", PatternEngineKind::kPcre2, false, false},
      {R"(a\s*\s+\bb)", PatternEngineKind::kPcre2, false, false},
      {R"(\b)", PatternEngineKind::kPcre2, false, false},
      {R"(\Bx\s*\s+)", PatternEngineKind::kPcre2, false, false},
  };
  for (const auto& c : cases) {
    TranslatedPattern t = translate_rust_pattern(c.pattern);
    EXPECT_EQ(t.engine, c.engine) << c.pattern;
    EXPECT_EQ(t.trims_char_before, c.trims_before) << c.pattern;
    EXPECT_EQ(t.trims_char_after, c.trims_after) << c.pattern;
  }
  EXPECT_FALSE(translate_rust_pattern_for(R"(\b[A-Za-z0-9+/]{20,}={0,2}\b)",
                                          PatternEngineKind::kRe2));
  EXPECT_TRUE(translate_rust_pattern_for(R"(\b[A-Za-z0-9+/]{20,}={0,2}\b)",
                                         PatternEngineKind::kPcre2));
}

TEST(PatternRoute, Re2SpellsTheUnicodeSetsOut) {
  const std::string space =
      R"([\x{9}-\x{D}\x{20}\x{85}\x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}-\x{2029}\x{202F}\x{205F}\x{3000}])";
  EXPECT_EQ(translate_rust_pattern(R"(a\s)").text, "a" + space);
  EXPECT_EQ(translate_rust_pattern(R"([^"])").text, R"([\x{0}-\x{21}\x{23}-\x{D7FF}\x{E000}-\x{10FFFF}])");
  std::string digits = translate_rust_pattern(R"(\d)").text;
  EXPECT_EQ(digits.substr(0, 18), R"([\x{30}-\x{39}\x{6)");  // ASCII, then Arabic-Indic
  // Word chars beyond letters: marks, connector punctuation, Join_Control, circled letters
  // (Other_Alphabetic); not other numbers or format chars.
  for (char32_t c : {U'\u0301', U'\u203F', U'\u200D', U'\u24B6', U'\u0663', U'_'}) {
    EXPECT_TRUE(is_word_char(c)) << static_cast<unsigned>(c);
  }
  for (char32_t c : {U'\u00B2', U'\u2460', U'\u200B', U'\u00A0', U'-', U'\''}) {
    EXPECT_FALSE(is_word_char(c)) << static_cast<unsigned>(c);
  }
}

TEST(PatternRoute, UnsupportedSyntaxIsRefused) {
  for (const char* bad : {"(?i)a", "(?P<n>a)", "(?=a)", "[[:alpha:]]", "[a&&b]", "[a--b]",
                          "a**", "+a", "a{2,1}", "a{,2}", R"(\é)", R"(\u{D800})", R"(\xZZ)",
                          "a)", R"([\b])"}) {
    EXPECT_THROW(translate_rust_pattern(bad), InternalFailure) << bad;
  }
}

// Edge \b on RE2: the trimmed char is context only, so matches may touch, and the text
// before the search offset decides the boundary.
TEST(PatternRoute, Re2EdgeBoundaries) {
  struct Case {
    const char* pattern;
    const char* text;
    std::vector<Span> want;
  };
  const Case cases[] = {
      {R"(\b\w+_(?:override|bypass|access)\b)", "éa_access a_bypass_x x_override",
       {{0, 10}, {22, 32}}},
      {R"(\b\w+_(?:override|bypass|access)\b)", "a_access\u0301 —b_access", {{14, 22}}},
      {R"(\bsecond(?:ly)?\s*,?\s+)", "second second,  xsecond \u00A0secondly ,x",
       {{0, 7}, {7, 16}, {26, 35}}},
      {R"(\bstep\s+\d+\s*:?\s+)", "step 1 step 2: step ٣ step3 ", {{0, 7}, {7, 15}, {15, 23}}},
  };
  for (const auto& c : cases) {
    Pattern p(c.pattern);
    EXPECT_EQ(p.find_all(c.text), c.want) << c.pattern << " over " << c.text;
  }
  Pattern step(R"(\bstep\s+\d+\s*:?\s+)");
  EXPECT_EQ(step.find_from("a step 1 x", 2), (Span{2, 9}));
  EXPECT_EQ(step.find_from("xstep 1 x", 1), std::nullopt);
  EXPECT_EQ(step.find_from("step 1 x", 0), (Span{0, 7}));
  EXPECT_EQ(step.find_from("a step 1 x", 3), std::nullopt);
}

// Texts that put a pattern's own matches side by side: glued, spaced, after and before word
// chars that are not ASCII, cut short, and over a line break.
std::vector<std::string> neighbour_texts(const std::vector<std::string>& samples) {
  std::vector<std::string> texts;
  if (samples.empty()) return texts;
  for (const char* sep : {"", " ", "é", "_", "\u0301", "\u00A0", "x", ".", "\n", "  , "}) {
    std::string joined = sep;
    std::string cut;
    for (const std::string& s : samples) {
      size_t last = s.size();
      do {
        --last;
      } while (last > 0 && (static_cast<unsigned char>(s[last]) & 0xC0) == 0x80);
      joined += s + sep;
      cut += s.substr(0, last) + sep;
    }
    texts.push_back(joined);
    texts.push_back(cut);
  }
  return texts;
}

TEST(PatternRoute, Re2AndPcre2AgreeOnEveryModulePattern) {
  std::map<std::string, std::string> patterns;                 // id -> text
  std::map<std::string, std::vector<std::string>> samples;     // id -> matched substrings
  for (const auto& c : testing::regex_golden_cases()) {
    patterns[c.id] = c.pattern;
    const std::string& text = testing::regex_golden_text(c.text_file);
    for (const Span& s : c.spans) {
      if (samples[c.id].size() < 40) samples[c.id].push_back(text.substr(s.start, s.end - s.start));
    }
  }
  ASSERT_EQ(patterns.size(), 515u);
  const std::string runs =
      "aaaa    1111 ____ ٣٣٣٣ \u00A0\u00A0\u3000 ééé\u0301\u0301 ,,, ::: ... === +++ /// "
      "A1+/A1+/A1+/A1+/A1+/A1+/A1+/A1+/== 0x0x0x %41%41 &#&#65; \\x41\\x";
  size_t compared = 0;
  for (const auto& [id, pattern] : patterns) {
    std::optional<TranslatedPattern> re2 =
        translate_rust_pattern_for(pattern, PatternEngineKind::kRe2);
    if (!re2) {
      EXPECT_EQ(id, "ENCODING_ENCODING_PATTERNS/1");
      continue;
    }
    auto re2_engine = make_pattern_engine(*re2);
    auto pcre2_engine =
        make_pattern_engine(*translate_rust_pattern_for(pattern, PatternEngineKind::kPcre2));
    ASSERT_EQ(re2_engine->capture_count(), pcre2_engine->capture_count()) << id;
    std::vector<std::string> texts = neighbour_texts(samples[id]);
    for (const char* f : {"edge-cases.txt", "red-team-prompts.txt", "unicode-intentional.txt"}) {
      texts.push_back(testing::regex_golden_text(f));
    }
    texts.push_back(runs);
    for (const std::string& text : texts) {
      std::vector<Groups> a = all_matches(*re2_engine, text);
      std::vector<Groups> b = all_matches(*pcre2_engine, text);
      ASSERT_EQ(show(a), show(b)) << id << " " << pattern << " over " << text.substr(0, 200);
      // Searches that start where a match starts, and one char later, agree too.
      for (const Groups& m : a) {
        Span at_a, at_b;
        size_t pos = m[0].start;
        ASSERT_TRUE(re2_engine->search(text, pos, &at_a, 1)) << id;
        ASSERT_TRUE(pcre2_engine->search(text, pos, &at_b, 1)) << id;
        EXPECT_EQ(at_a, at_b) << id << " from " << pos;
        if (pos < text.size()) {
          pos += utf8_sequence_length(static_cast<unsigned char>(text[pos]));
          bool ra = re2_engine->search(text, pos, &at_a, 1);
          bool rb = pcre2_engine->search(text, pos, &at_b, 1);
          ASSERT_EQ(ra, rb) << id << " from " << pos;
          if (ra) EXPECT_EQ(at_a, at_b) << id << " from " << pos;
        }
      }
    }
    ++compared;
  }
  EXPECT_EQ(compared, 514u);
}

// The PCRE2 route of a pattern with two whitespace runs in a row backtracks quadratically;
// at 10 KB it hits the match limit, which must end the search with a failure instead of
// passing for "no match". (The module's own route for it is RE2.)
TEST(PatternRoute, Pcre2LimitHitIsAFailureNotANonMatch) {
  const char* pattern = R"(\bprotocol\s+(?:version|v)?\s*[\d.]+)";
  std::string text = "protocol" + std::string(10000, ' ') + "x";
  auto pcre2 = make_pattern_engine(*translate_rust_pattern_for(pattern, PatternEngineKind::kPcre2));
  Span span;
  EXPECT_THROW(iterate_matches(*pcre2, text, &span, 1, [](Span) { return true; }),
               InternalFailure);
  EXPECT_EQ(Pattern(pattern).count(text), 0u);
}

// A greedy run that fails at its end is given back one char after another, about two PCRE2
// steps a char: over a run of 30 million letters that passes a fixed limit of 50 million
// steps, but the limit grows with the text searched, so the search ends with its answer.
// (This pattern has no RE2 route: its trailing \b may follow a non-word char.)
TEST(PatternRoute, Pcre2LimitGrowsWithTheText) {
  EXPECT_EQ(pcre2_match_limit(0), 50'000'000u);
  EXPECT_EQ(pcre2_match_limit(50'000'000 / 8), 50'000'000u);
  EXPECT_EQ(pcre2_match_limit(100'000'000), 800'000'000u);
  EXPECT_EQ(pcre2_match_limit(UINT32_MAX / 8 - 1), (UINT32_MAX / 8 - 1) * 8);
  EXPECT_EQ(pcre2_match_limit(UINT32_MAX / 8), UINT32_MAX);
  EXPECT_EQ(pcre2_match_limit(size_t{1} << 40), UINT32_MAX);
  if (running_on_valgrind()) GTEST_SKIP() << "30 MB through JIT code under valgrind";
  const char* pattern = R"(\b[A-Za-z0-9+/]{20,}={0,2}\b)";
  ASSERT_FALSE(translate_rust_pattern_for(pattern, PatternEngineKind::kRe2));
  auto pcre2 = make_pattern_engine(*translate_rust_pattern_for(pattern, PatternEngineKind::kPcre2));
  std::string text(30'000'000, 'a');
  text += "\u00C9";
  Span span;
  EXPECT_FALSE(pcre2->search(text, 0, &span, 1));
  // Ended by padding and a letter instead, the run and the padding match.
  text.resize(30'000'000);
  text += "==x";
  ASSERT_TRUE(pcre2->search(text, 0, &span, 1));
  EXPECT_EQ(span, (Span{0, 30'000'002}));
}

// A search that takes the whole budget at its maximum is a text too long; below the maximum,
// hitting the budget is a failure. The greedy run costs 2N - 39 steps over N letters, so with
// a maximum of 5000 a run of 2519 letters is searched and one of 2520 refused; at PCRE2's
// maximum, 2^31 + 18 letters are searched and 2^31 + 19 refused.
TEST(PatternRoute, Pcre2BudgetAtItsMaximumRefusesTheText) {
  const char* pattern = R"(\b[A-Za-z0-9+/]{20,}={0,2}\b)";
  const std::optional<TranslatedPattern> translated =
      translate_rust_pattern_for(pattern, PatternEngineKind::kPcre2);
  auto pcre2 = make_pattern_engine(*translated, {1000, 8, 5000});
  Span span;
  std::string text = std::string(2519, 'a') + "\u00C9";
  EXPECT_FALSE(pcre2->search(text, 0, &span, 1));
  text.insert(0, "a");
  try {
    pcre2->search(text, 0, &span, 1);
    ADD_FAILURE() << "searched";
  } catch (const TextTooLong& e) {
    EXPECT_EQ(std::string(e.what()),
              "text too long: a pattern search over 2522 bytes exceeds the limit of 5000 steps "
              "of PCRE2, the regular expression engine");
  }
  // One step a byte: the search's limit is 2522 steps, below the maximum.
  auto slower = make_pattern_engine(*translated, {1000, 1, 5000});
  EXPECT_THROW(slower->search(text, 0, &span, 1), InternalFailure);
}

}  // namespace
}  // namespace qsr
