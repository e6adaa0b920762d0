// Writing systems of a prompt: unicode_script tells the script of one character (one of
// sixteen coarse scripts), and ScriptAnalyzer counts the scripts of a prompt and finds words
// whose letters mix scripts.
//
// ScriptAnalyzer is a plain per-call value. Call order: construct, analyze_words once, then
// get_metrics.
#ifndef QSR_TEXT_NORMALIZER_STATISTICS_SCRIPT_ANALYZER_H_
#define QSR_TEXT_NORMALIZER_STATISTICS_SCRIPT_ANALYZER_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/scratch_memory.h"

namespace qsr::text_normalizer {

class CharProfile;

// In the order in which the script ranges are tried; kOther takes what no range holds.
enum class Script : uint8_t {
  kLatin,
  kCyrillic,
  kGreek,
  kArabic,
  kHebrew,
  kCjk,
  kHiragana,
  kKatakana,
  kHangul,
  kDevanagari,
  kThai,
  kArmenian,
  kGeorgian,
  kEmoji,
  kMath,
  kOther,
};
inline constexpr size_t kScriptCount = 16;

Script unicode_script(char32_t c);

// Ordered as the statistics keys that report them.
struct ScriptMetrics {
  uint64_t unique_scripts = 0;
  double script_mixing_ratio = 0.0;
  double script_mixing_in_alphabetic_ratio = 0.0;
  uint64_t words_with_script_mixing = 0;
  uint64_t max_scripts_in_word = 0;
  bool has_latin = false;
  bool has_cyrillic = false;
  bool has_greek = false;
  bool latin_cyrillic_mixing = false;
  bool latin_greek_mixing = false;
};

class ScriptAnalyzer {
 public:
  // profile: borrowed for the constructor only.
  explicit ScriptAnalyzer(const CharProfile& profile);

  // Counts the words whose Alphabetic characters belong to more than one script.
  void analyze_words(const ScratchVector<std::string_view>& words);

  ScriptMetrics get_metrics() const;
  uint64_t total_chars() const { return total_chars_; }
  uint64_t alphabetic_chars() const { return alphabetic_chars_; }

 private:
  std::array<uint64_t, kScriptCount> script_counts_{};  // indexed by Script
  uint64_t total_chars_ = 0;
  uint64_t alphabetic_chars_ = 0;
  uint64_t words_with_script_mixing_ = 0;
  uint64_t max_scripts_in_word_ = 0;
};

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_STATISTICS_SCRIPT_ANALYZER_H_
