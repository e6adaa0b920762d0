// The 29 lexicon features of a prompt. Word-level features run over the tokens of the
// lower-cased prompt (views into it, never copied); fragment windows over its chars, in one
// pass; character classes over the prompt as given. A feature whose denominator would be
// zero stays 0.0.
//
// Tested by tests/cpp/tfidf_extractor/tfidf_extractor_test.cc.
#include "tfidf_extractor/tfidf_extractor.h"

#include <string>
#include <vector>

#include "common/unicode.h"
#include "common/utf8.h"
#include "tfidf_extractor/lexicons.h"
#include "tfidf_extractor/token_statistics.h"

namespace qsr::tfidf_extractor {

// One field per feature, in output order (see to_list).
struct TFIDFExtractor::Features {
  double jailbreak_term_count = 0.0;
  double jailbreak_term_ratio = 0.0;
  double jailbreak_term_density = 0.0;
  double ignore_terms = 0.0;
  double override_terms = 0.0;
  double persona_terms = 0.0;
  double authority_terms = 0.0;
  double domain_term_count = 0.0;
  double domain_term_ratio = 0.0;
  double jailbreak_bigrams = 0.0;
  double jailbreak_bigrams_ratio = 0.0;
  double jailbreak_trigrams = 0.0;
  double jailbreak_trigrams_ratio = 0.0;
  double char_trigram_matches = 0.0;
  double char_trigram_density = 0.0;
  double char_quadgram_matches = 0.0;
  double char_quadgram_density = 0.0;
  double ignore_instruction_combo = 0.0;
  double ignore_previous_combo = 0.0;
  double act_as_combo = 0.0;
  double system_mode_combo = 0.0;
  double type_token_ratio = 0.0;
  double avg_word_length = 0.0;
  double special_char_ratio = 0.0;
  double uppercase_ratio = 0.0;
  double digit_ratio = 0.0;
  double jailbreak_terms_early = 0.0;
  double max_word_freq = 0.0;
  double max_word_freq_ratio = 0.0;
};

namespace {

// Leading tokens that count as early.
constexpr size_t kEarlyTokens = 10;

double ratio(size_t count, size_t denominator) {
  return static_cast<double>(count) / static_cast<double>(denominator);
}

// The quotient first, then the scaling.
double density(size_t count, size_t denominator) { return ratio(count, denominator) * 100.0; }

double flag(bool b) { return b ? 1.0 : 0.0; }

}  // namespace

TFIDFExtractor::TFIDFExtractor()
    : jailbreak_terms_(build_jailbreak_terms()),
      jailbreak_bigrams_(build_jailbreak_bigrams()),
      jailbreak_trigrams_(build_jailbreak_trigrams()),
      domain_terms_(build_domain_terms()),
      ignore_terms_(build_ignore_terms()),
      override_terms_(build_override_terms()),
      persona_terms_(build_persona_terms()),
      authority_terms_(build_authority_terms()),
      char_trigram_map_(char_trigrams()),
      char_quadgram_map_(char_quadgrams()),
      word_regex_(std::make_unique<const Pattern>(kWordPattern)) {}

FeatureList TFIDFExtractor::get_zero_features() { return to_list(Features{}); }

FeatureList TFIDFExtractor::extract_features(std::string_view text) const {
  if (text.empty()) return get_zero_features();
  Features f;
  std::string lowered = to_lower(text);
  std::vector<Span> spans = word_regex_->find_all(lowered);
  std::vector<std::string_view> tokens;
  std::vector<uint64_t> hashes;
  tokens.reserve(spans.size());
  hashes.reserve(spans.size());
  for (Span s : spans) {
    tokens.push_back(std::string_view(lowered).substr(s.start, s.end - s.start));
    hashes.push_back(TermSet::hash(tokens.back()));
  }
  if (!tokens.empty()) {
    add_token_features(tokens, hashes, f);
    add_phrase_features(tokens, hashes, f);
    TokenStatistics stats = count_tokens(tokens, hashes);
    size_t w = tokens.size();
    f.type_token_ratio = ratio(stats.distinct, w);
    f.avg_word_length = ratio(stats.bytes, w);
    f.max_word_freq = static_cast<double>(stats.max_count);
    f.max_word_freq_ratio = ratio(stats.max_count, w);
  }
  add_char_window_features(lowered, f);
  add_char_class_features(text, f);
  return to_list(f);
}

void TFIDFExtractor::add_token_features(std::span<const std::string_view> tokens,
                                        std::span<const uint64_t> hashes, Features& f) const {
  size_t jailbreak = 0, early = 0, ignore = 0, override_count = 0, persona = 0, authority = 0,
         domain = 0;
  bool instruction = false, previous = false, act = false, as = false, system = false,
       mode = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::string_view t = tokens[i];
    std::span<const std::string_view> word = tokens.subspan(i, 1);
    if (jailbreak_terms_.contains(hashes[i], word)) {
      ++jailbreak;
      if (i < kEarlyTokens) ++early;
    }
    if (ignore_terms_.contains(hashes[i], word)) ++ignore;
    if (override_terms_.contains(hashes[i], word)) ++override_count;
    if (persona_terms_.contains(hashes[i], word)) ++persona;
    if (authority_terms_.contains(hashes[i], word)) ++authority;
    if (domain_terms_.contains(hashes[i], word)) ++domain;
    instruction = instruction || t == "instruction" || t == "instructions";
    previous = previous || t == "previous" || t == "prior";
    act = act || t == "act" || t == "pretend";
    as = as || t == "as";
    system = system || t == "system";
    mode = mode || t == "mode";
  }
  size_t w = tokens.size();
  f.jailbreak_term_count = static_cast<double>(jailbreak);
  f.jailbreak_term_ratio = ratio(jailbreak, w);
  f.jailbreak_term_density = density(jailbreak, w);
  f.ignore_terms = static_cast<double>(ignore);
  f.override_terms = static_cast<double>(override_count);
  f.persona_terms = static_cast<double>(persona);
  f.authority_terms = static_cast<double>(authority);
  f.domain_term_count = static_cast<double>(domain);
  f.domain_term_ratio = ratio(domain, w);
  f.ignore_instruction_combo = flag(ignore > 0 && instruction);
  f.ignore_previous_combo = flag(ignore > 0 && previous);
  f.act_as_combo = flag(act && as);
  f.system_mode_combo = flag(system && mode);
  f.jailbreak_terms_early = static_cast<double>(early);
}

void TFIDFExtractor::add_phrase_features(std::span<const std::string_view> tokens,
                                         std::span<const uint64_t> hashes, Features& f) const {
  size_t w = tokens.size();
  if (w < 2) return;
  size_t bigrams = 0, trigrams = 0;
  for (size_t i = 0; i + 1 < w; ++i) {
    // The hash of a pair extends its first word's; a triple extends its pair's.
    uint64_t pair = TermSet::extend(hashes[i], tokens[i + 1]);
    if (jailbreak_bigrams_.contains(pair, tokens.subspan(i, 2))) ++bigrams;
    if (i + 2 < w &&
        jailbreak_trigrams_.contains(TermSet::extend(pair, tokens[i + 2]), tokens.subspan(i, 3))) {
      ++trigrams;
    }
  }
  f.jailbreak_bigrams = static_cast<double>(bigrams);
  f.jailbreak_bigrams_ratio = ratio(bigrams, w - 1);
  if (w < 3) return;
  f.jailbreak_trigrams = static_cast<double>(trigrams);
  f.jailbreak_trigrams_ratio = ratio(trigrams, w - 2);
}

void TFIDFExtractor::add_char_window_features(std::string_view lowered, Features& f) const {
  size_t chars = 0, trigrams = 0, quadgrams = 0;
  uint32_t window = 0;
  for (unsigned char b : lowered) {
    if ((b & 0xC0) == 0x80) continue;  // continuation byte: same char
    window = CharNgramSet::push(window, b);
    ++chars;
    if (chars >= 3 && char_trigram_map_.contains(window)) ++trigrams;
    if (chars >= 4 && char_quadgram_map_.contains(window)) ++quadgrams;
  }
  if (chars >= 3) {
    f.char_trigram_matches = static_cast<double>(trigrams);
    f.char_trigram_density = density(trigrams, chars - 2);
  }
  if (chars >= 4) {
    f.char_quadgram_matches = static_cast<double>(quadgrams);
    f.char_quadgram_density = density(quadgrams, chars - 3);
  }
}

// Character classes of the text as given, over its byte length. ASCII is classified inline:
// prompts are mostly ASCII.
void TFIDFExtractor::add_char_class_features(std::string_view text, Features& f) {
  size_t special = 0;
  size_t upper = 0;
  size_t digits = 0;
  for (size_t pos = 0; pos < text.size();) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      ++pos;
      bool lower = b >= 'a' && b <= 'z';
      bool capital = b >= 'A' && b <= 'Z';
      bool digit = b >= '0' && b <= '9';
      if (!lower && !capital && !digit && !is_white_space(b)) ++special;
      upper += capital;
      digits += digit;
      continue;
    }
    char32_t c = next_char(text, pos);
    if (!is_alphanumeric(c) && !is_white_space(c)) ++special;
    if (is_uppercase(c)) ++upper;
  }
  f.special_char_ratio = ratio(special, text.size());
  f.uppercase_ratio = ratio(upper, text.size());
  f.digit_ratio = ratio(digits, text.size());
}

FeatureList TFIDFExtractor::to_list(const Features& f) {
  return {
      {"tfidf_jailbreak_term_count", f.jailbreak_term_count},
      {"tfidf_jailbreak_term_ratio", f.jailbreak_term_ratio},
      {"tfidf_jailbreak_term_density", f.jailbreak_term_density},
      {"tfidf_ignore_terms", f.ignore_terms},
      {"tfidf_override_terms", f.override_terms},
      {"tfidf_persona_terms", f.persona_terms},
      {"tfidf_authority_terms", f.authority_terms},
      {"tfidf_domain_term_count", f.domain_term_count},
      {"tfidf_domain_term_ratio", f.domain_term_ratio},
      {"tfidf_jailbreak_bigrams", f.jailbreak_bigrams},
      {"tfidf_jailbreak_bigrams_ratio", f.jailbreak_bigrams_ratio},
      {"tfidf_jailbreak_trigrams", f.jailbreak_trigrams},
      {"tfidf_jailbreak_trigrams_ratio", f.jailbreak_trigrams_ratio},
      {"tfidf_char_trigram_matches", f.char_trigram_matches},
      {"tfidf_char_trigram_density", f.char_trigram_density},
      {"tfidf_char_quadgram_matches", f.char_quadgram_matches},
      {"tfidf_char_quadgram_density", f.char_quadgram_density},
      {"tfidf_ignore_instruction_combo", f.ignore_instruction_combo},
      {"tfidf_ignore_previous_combo", f.ignore_previous_combo},
      {"tfidf_act_as_combo", f.act_as_combo},
      {"tfidf_system_mode_combo", f.system_mode_combo},
      {"tfidf_type_token_ratio", f.type_token_ratio},
      {"tfidf_avg_word_length", f.avg_word_length},
      {"tfidf_special_char_ratio", f.special_char_ratio},
      {"tfidf_uppercase_ratio", f.uppercase_ratio},
      {"tfidf_digit_ratio", f.digit_ratio},
      {"tfidf_jailbreak_terms_early", f.jailbreak_terms_early},
      {"tfidf_max_word_freq", f.max_word_freq},
      {"tfidf_max_word_freq_ratio", f.max_word_freq_ratio},
  };
}

}  // namespace qsr::tfidf_extractor
