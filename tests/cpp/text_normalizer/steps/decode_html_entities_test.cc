// decode_html_entities and the HTML_ENTITIES table: the named sweeps (checked against a plain
// pair-by-pair replacement over random texts), then the four numeric forms.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "common/utf8.h"
#include "text_normalizer/steps/decoders.h"
#include "text_normalizer/tables/html_entities.h"
#include "scratch_comparisons.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  std::string in;
  std::string want;
};

TEST(HtmlEntities, TableShape) {
  std::set<std::string_view> seen;
  for (const HtmlEntity& e : HTML_ENTITIES) {
    EXPECT_TRUE(seen.insert(e.entity).second) << e.entity;
    ASSERT_GE(e.entity.size(), 4u);
    EXPECT_EQ(e.entity.front(), '&');
    EXPECT_EQ(e.entity.back(), ';');
    EXPECT_EQ(e.entity.substr(1, e.entity.size() - 2).find_first_of("&;"), std::string::npos);
    EXPECT_EQ(char_count(e.replacement), 1u) << e.entity;
  }
  // Pairs 8 to 102 are the Latin-1 supplement in code-point order.
  for (size_t k = 7; k < 102; ++k) {
    std::string want;
    append_utf8(want, static_cast<char32_t>(0xA1 + (k - 7)));
    EXPECT_EQ(HTML_ENTITIES[k].replacement, want) << HTML_ENTITIES[k].entity;
  }
  EXPECT_EQ(HTML_ENTITIES[2].entity, "&amp;");
  EXPECT_EQ(HTML_ENTITIES[129].entity, "&tilde;");
}

TEST(DecodeHtmlEntities, Cases) {
  const Case cases[] = {
      {"", ""},
      {"no references here", "no references here"},
      {"a & b; c", "a & b; c"},
      // Named references; case matters.
      {"&lt;b&gt; &quot;x&quot; &apos;y&#39;", "<b> \"x\" 'y'"},
      {"a&nbsp;b", "a b"},  // a plain space, not U+00A0
      {"&ETH;&eth;&THORN;&thorn;", "\xC3\x90\xC3\xB0\xC3\x9E\xC3\xBE"},
      {"&Tab;&NewLine;&grave;&Hat;&shy;", "\t\n`^\xC2\xAD"},
      {"&AMP;&Lt;&amp", "&AMP;&Lt;&amp"},
      // Nested escapes: at most three sweeps, "&lt;" and "&gt;" run before "&amp;".
      {"&amp;lt;", "<"},
      {"&amp;amp;lt;", "<"},
      {"&amp;amp;amp;lt;", "&lt;"},
      {"&amp;lcub;", "{"},  // "&lcub;" comes after "&amp;": same sweep
      {"&amp;amp;amp;tilde;", "~"},  // the third sweep's "&" completes "&tilde;"
      {"&tilde&semi;", "~"},
      {"&lt&semi;", "<"},
      {"&&num;39;", "'"},
      {"&amp;#39;", "'"},
      // Named sweeps before numeric passes.
      {"&amp;#65;", "A"},
      {"&#38;lt;", "&lt;"},
      // Numeric references with semicolon.
      {"&#65;&#x41;&#X41;&#0065;", "AAAA"},
      {"&#x1F600;", "\xF0\x9F\x98\x80"},
      {"&#9;&#10;&#160;", "\t\n\xC2\xA0"},
      {"&#13;&#0;&#127;&#128;&#159;", "&#13;&#0;&#127;&#128;&#159;"},
      {"&#55357;&#1114112;&#4294967295;&#4294967296;",
       "&#55357;&#1114112;&#4294967295;&#4294967296;"},
      {"&#000000000000000000065;", "A"},
      {"&#\xD9\xA4\xD9\xA5;", "&#\xD9\xA4\xD9\xA5;"},  // Arabic-Indic digits
      // Without semicolon: the terminator stays.
      {"&#65 x", "A x"},
      {"&#65", "A"},
      {"&#65x", "Ax"},
      {"&#65\n", "A\n"},
      {"&#9 ", "&#9 "},
      {"&#x9 ", "\t "},
      {"&#x41g", "Ag"},
      {"&#1234567 ", "&#1234567 "},
      {"&#72&#105", "H&#105"},
      {"&#13 ", "&#13 "},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_html_entities(c.in), c.want) << c.in;
}

// The sweeps as written: every pair in table order over the whole text, at most three times,
// stopping after a sweep that changes nothing.
std::string reference_sweeps(std::string text) {
  for (int sweep = 0; sweep < 3; ++sweep) {
    std::string start = text;
    for (const HtmlEntity& e : HTML_ENTITIES) {
      std::string out;
      size_t from = 0;
      for (size_t at = text.find(e.entity); at != std::string::npos;
           at = text.find(e.entity, from)) {
        out.append(text, from, at - from);
        out.append(e.replacement);
        from = at + e.entity.size();
      }
      out.append(text, from);
      text = out;
    }
    if (text == start) break;
  }
  return text;
}

TEST(DecodeHtmlEntities, SweepsMatchPairByPairReplacement) {
  const char* fragments[] = {"&",     ";",      "amp",   "lt",      "gt",     "#",
                             "39",    "num",    "semi",  "lcub",    "tilde",  "eacute",
                             "a",     " ",      "&amp;", "&lt;",    "&num;",  "&semi;",
                             "&Tab;", "&quot",  "&gt;",  "NewLine", "&tilde", "&#39;",
                             "amp;",  "tilde;", "lt;",   "&amp;amp;"};
  std::mt19937 rng(20240601);
  std::uniform_int_distribution<size_t> pick(0, std::size(fragments) - 1);
  std::uniform_int_distribution<int> length(1, 14);
  int compared = 0;
  for (int i = 0; i < 30000; ++i) {
    std::string text;
    for (int n = length(rng); n > 0; --n) text += fragments[pick(rng)];
    std::string want = reference_sweeps(text);
    // Leftover "&#" would bring in the numeric passes, which the reference leaves out.
    if (want.find("&#") != std::string::npos) continue;
    ++compared;
    ASSERT_EQ(decode_html_entities(text), want) << text;
  }
  EXPECT_GT(compared, 20000);
}

}  // namespace
}  // namespace qsr::text_normalizer
