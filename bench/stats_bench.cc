// Times the statistics stage of normalize_with_stats (everything after the pass loop) and
// the lexicon features, per prompt file, with the statistics split into their analyzers.
// Reports the best of 9 rounds (the machine is shared).
// Usage: stats_bench FILE...   (e.g. bench/texts/*.txt)
// Build: cmake -S bench -B build/bench && cmake --build build/bench (see bench/CMakeLists.txt).
#include <cstdio>
#include <string>

#include "timing.h"

#include "text_normalizer/normalizer.h"
#include "text_normalizer/similarity.h"
#include "text_normalizer/statistics/char_counts.h"
#include "text_normalizer/statistics/char_profile.h"
#include "text_normalizer/statistics/character_analyzer.h"
#include "text_normalizer/statistics/distribution_analyzer.h"
#include "text_normalizer/statistics/script_analyzer.h"
#include "text_normalizer/statistics/text_stats.h"
#include "text_normalizer/statistics/word_analyzer.h"
#include "text_normalizer/tables/keyword_scan.h"
#include "tfidf_extractor/tfidf_extractor.h"

namespace tn = qsr::text_normalizer;

namespace {

// Each timed lambda stores its result here; the volatile write keeps the compiler from dropping
// the measured work.
volatile uint64_t sink;

// Whatever is built outside the lambdas is shared input and stays out of the timings; whatever is
// built inside one is paid for on each call.
void report(const std::string& name, const std::string& text) {
  const qsr::ScratchString normalized = tn::TextNormalizer().normalize(text, std::nullopt);
  const double kb = static_cast<double>(text.size()) / 1024.0;
  const double stats = time_us([&] {
    sink = tn::compute_text_stats(text, normalized).original_length;
  });
  const double dictionary = time_us([&] { sink = tn::build_stats(text, normalized).size(); });
  const tn::TextNormalizer normalizer;
  // The two normalizer runs are timed separately and subtracted when printing, so noise can shift
  // the difference, even below zero. With 300 us plain and 420 us with statistics on a 2048-byte
  // text, it prints 60 us/KB.
  const double plain = time_us([&] { sink = normalizer.normalize(text, std::nullopt).size(); });
  const double with_stats = time_us([&] {
    sink = normalizer.normalize_with_stats(text, std::nullopt).size();
  });
  // Built once as inputs for the analyzers timed below; the profile comes first because the word
  // analyzer needs its word count.
  const tn::CharProfile profile(text);
  const tn::CharCounts char_counts(text);
  const tn::WordAnalyzer word_analyzer(text, profile.word_count());
  const double counts = time_us([&] { sink = tn::CharCounts(text).distinct(); });
  const double properties = time_us([&] { sink = tn::CharProfile(text).size(); });
  const double characters = time_us([&] {
    sink = tn::CharacterAnalyzer(profile).get_obfuscation_positions().size();
  });
  const double words = time_us([&] {
    sink = tn::WordAnalyzer(text, profile.word_count()).words().size();
  });
  // A fresh analyzer per call, so no round starts from the state that analyze_words left in an
  // earlier one.
  const double scripts = time_us([&] {
    tn::ScriptAnalyzer s(profile);
    s.analyze_words(word_analyzer.words());
    sink = s.alphabetic_chars();
  });
  const double distribution = time_us([&] {
    sink = tn::DistributionAnalyzer(text, profile, char_counts).get_metrics().alpha_count;
  });
  const double keywords = time_us([&] {
    sink = tn::keyword_count(text) + tn::keyword_count(normalized);
  });
  // Scaled before the cast because converting to an integer drops the fraction: 0.5 is stored as
  // 500000, not 0.
  const double similarity = time_us([&] {
    sink = static_cast<uint64_t>(tn::calculate_similarity(text, normalized) * 1e6);
  });
  const qsr::tfidf_extractor::TFIDFExtractor tfidf;
  const double lexicon = time_us([&] { sink = tfidf.extract_features(text).size(); });
  std::printf("%-24s %8zu B  statistics %9.1f us (%6.1f us/KB, %6.1f with the entries, "
              "%6.1f normalize_with_stats - normalize)  lexicon %8.1f us (%6.1f us/KB)\n"
              "    counts %6.1f  profile %6.1f  characters %6.1f  words %6.1f  scripts %6.1f  "
              "distribution %6.1f  keywords %6.1f  similarity %6.1f\n",
              name.c_str(), text.size(), stats, stats / kb, dictionary / kb,
              (with_stats - plain) / kb, lexicon, lexicon / kb, counts,
              properties, characters, words, scripts, distribution, keywords, similarity);
}

}  // namespace

// Without arguments nothing is printed and the exit status is 0; an unreadable file ends the run,
// so the files after it are not reported.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    // For "bench/texts/a.txt" the last slash is at 11, so the name starts at 12. Without a slash,
    // npos + 1 wraps to 0 and the whole path is kept.
    report(path.substr(path.find_last_of('/') + 1), read_file(path));
  }
  return 0;
}
