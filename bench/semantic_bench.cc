// Times SemanticExtractor's two operations on the bench texts, and their parts: the family
// counts and the text-shape features, each through the one-pass scan and the plain search,
// and the lowering and word count around them. Reports the best of 9 rounds (the machine is
// shared).
// Usage: semantic_bench [bench/texts directory] [red-team text file]
// Build: cmake -S bench -B build/bench && cmake --build build/bench (see bench/CMakeLists.txt).
#include <cstdio>
#include <string>

#include "timing.h"

#include "common/feature_list.h"
#include "common/unicode.h"
#include "semantic_extractor/family_matcher.h"
#include "semantic_extractor/family_table.h"
#include "semantic_extractor/semantic_extractor.h"
#include "semantic_extractor/text_shape.h"

namespace se = qsr::semantic_extractor;

namespace {

// Cuts at a char boundary at or below n bytes.
std::string cut(std::string text, size_t n) {
  if (text.size() <= n) return text;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  text.resize(n);
  return text;
}

volatile size_t sink;

void report(const char* name, const std::string& text) {
  const qsr::ScratchString lowered = qsr::to_lower(text);
  const uint64_t words = qsr::count_words(text);
  auto shape = [&](se::ShapeSearch search) {
    return time_us([&] {
      qsr::FeatureList features;
      se::extract_additional_features(features, text, lowered, words, search);
      sink = features.size();
    });
  };
  double all = time_us([&] { sink = se::extract_features(text).size(); });
  double positions = time_us([&] { sink = se::extract_match_positions(text).size(); });
  double scanned = time_us([&] {
    se::FamilyScan scan(text);
    size_t n = 0;
    for (size_t i = 0; i < se::kFamilyCount; ++i) n += scan.count(i);
    sink = n;
  });
  double plain = time_us([&] {
    size_t n = 0;
    for (size_t i = 0; i < se::kFamilyCount; ++i) n += se::count_family_matches(i, text);
    sink = n;
  });
  double shape_scanned = shape(se::ShapeSearch::kScan);
  double shape_plain = shape(se::ShapeSearch::kPlain);
  double lowering = time_us([&] { sink = qsr::to_lower(text).size() + qsr::count_words(text); });
  std::printf("%-13s %7zu B  extract_features %9.1f us %6.1f MB/s  extract_match_positions %9.1f us\n"
              "    families: scan %8.1f  plain %9.1f   text shape: scan %8.1f  plain %8.1f   "
              "to_lower+count_words %7.1f\n",
              name, text.size(), all, text.size() / all, positions, scanned, plain, shape_scanned,
              shape_plain, lowering);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "bench/texts";
  std::string red_team =
      argc > 2 ? argv[2] : "tests/data/regex-golden/red-team-prompts.txt";
  std::string english = read_file(dir + "/english-1k.txt");
  std::string jailbreak = read_file(dir + "/jailbreak-1k.txt");
  std::string prose = read_file(dir + "/prose-5k.txt");
  std::string long_text;
  const std::string pieces[] = {prose, english, read_file(red_team), jailbreak};
  for (size_t i = 0; long_text.size() < 100 * 1024; ++i) long_text += pieces[i % 4];
  long_text = cut(long_text, 100 * 1024);
  std::string prose_100k;
  while (prose_100k.size() < 100 * 1024) prose_100k += prose;
  prose_100k = cut(prose_100k, 100 * 1024);

  report("english-1k", english);
  report("jailbreak-1k", jailbreak);
  report("mixed-100k", long_text);
  report("prose-100k", prose_100k);
  return 0;
}
