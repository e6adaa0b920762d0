// The 29 lexicon features of a prompt. The prompt is lower-cased once and tokenised once;
// word-level features run over the tokens (views into the lowered text, never copied), each
// classified by one lexicon lookup, and a phrase is looked up only when its words' classes
// allow it; fragment windows run over the lowered chars in one pass; character classes over
// the prompt as given. A feature whose denominator would be zero stays 0.0.
//
// Tested by tests/cpp/tfidf_extractor/tfidf_extractor_test.cc.
#include "tfidf_extractor/tfidf_extractor.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/unicode.h"
#include "common/utf8.h"
#include "tfidf_extractor/lexicons.h"
#include "tfidf_extractor/token_statistics.h"
#include "tfidf_extractor/tokenizer.h"

namespace qsr::tfidf_extractor {

// One field per feature, in output order (see to_list).
struct TFIDFExtractor::Features {
  // Counts are held as doubles because the output list is all doubles. The 0.0 initialisers
  // matter: get_zero_features() returns them unchanged, and a step skipped for lack of tokens or
  // chars leaves them in place.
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
  // The four combinations are flags, 0.0 or 1.0, not counts.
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

// The lexicon classes of a token.
enum TokenClass : uint32_t {
  // Classes are separate bits because one token may belong to several lists and also be a phrase
  // word.
  kJailbreakTerm = 1u << 0,
  kDomainTerm = 1u << 1,
  kIgnoreTerm = 1u << 2,
  kOverrideTerm = 1u << 3,
  kPersonaTerm = 1u << 4,
  kAuthorityTerm = 1u << 5,
  kInstructionWord = 1u << 6,  // "instruction", "instructions"
  kPreviousWord = 1u << 7,     // "previous", "prior"
  kActWord = 1u << 8,          // "act", "pretend"
  kAsWord = 1u << 9,
  kSystemWord = 1u << 10,
  kModeWord = 1u << 11,
  // Takes bits 12 and 13; the second has no name and is written kBigramWord << 1 where it is
  // tested.
  kBigramWord = 1u << 12,   // first word of a jailbreak bigram; the next bit the second
  // Takes bits 14 to 16, so a further class must start at bit 17.
  kTrigramWord = 1u << 14,  // first word of a jailbreak trigram; the next bits the others
};

// Merges all the lists into one map from word to class bits, so a token needs a single lookup. The
// keys stay valid after the temporary TermSets are gone, since they view the static lists and not
// the sets.
LexiconIndex build_lexicon_index() {
  std::map<std::string_view, uint32_t> classes;
  auto add_words = [&](const TermSet& set, uint32_t bit) {
    for (std::string_view word : set.list()) classes[word] |= bit;
  };
  // Word k of each phrase gets first_bit << k.
  auto add_phrase_words = [&](const TermSet& set, uint32_t first_bit) {
    // Splits each phrase at its spaces. For "a b c" with kTrigramWord, "a" gets bit 14, "b" bit 15
    // and "c" bit 16; start then becomes 6, past the size of 5, and the loop ends. A phrase longer
    // than its list allows would spill into the bits of the next class.
    for (std::string_view phrase : set.list()) {
      uint32_t bit = first_bit;
      for (size_t start = 0; start <= phrase.size(); bit <<= 1) {
        // On the last word find() gives npos, which is clamped to the phrase's size. Unclamped,
        // end + 1 would wrap to 0 and the loop would start over without end.
        size_t end = std::min(phrase.find(' ', start), phrase.size());
        classes[phrase.substr(start, end - start)] |= bit;
        start = end + 1;
      }
    }
  };
  add_words(build_jailbreak_terms(), kJailbreakTerm);
  add_words(build_domain_terms(), kDomainTerm);
  add_words(build_ignore_terms(), kIgnoreTerm);
  add_words(build_override_terms(), kOverrideTerm);
  add_words(build_persona_terms(), kPersonaTerm);
  add_words(build_authority_terms(), kAuthorityTerm);
  add_phrase_words(build_jailbreak_bigrams(), kBigramWord);
  add_phrase_words(build_jailbreak_trigrams(), kTrigramWord);
  const std::pair<std::string_view, uint32_t> combination_words[] = {
      {"instruction", kInstructionWord}, {"instructions", kInstructionWord},
      {"previous", kPreviousWord},       {"prior", kPreviousWord},
      {"act", kActWord},                 {"pretend", kActWord},
      {"as", kAsWord},                   {"system", kSystemWord},
      {"mode", kModeWord},
  };
  // OR keeps whatever classes the lists already gave the word; a word found in no list gets its
  // entry here.
  for (const auto& [word, bit] : combination_words) classes[word] |= bit;
  return LexiconIndex(classes);
}

// Both sides are converted before dividing, so no integer division occurs. Callers must rule out a
// zero denominator: 0 / 0 would put a NaN in the features.
double ratio(size_t count, size_t denominator) {
  return static_cast<double>(count) / static_cast<double>(denominator);
}

// The quotient first, then the scaling.
double density(size_t count, size_t denominator) { return ratio(count, denominator) * 100.0; }

double flag(bool b) { return b ? 1.0 : 0.0; }

}  // namespace

// The phrase lists are used twice: the index only knows which place a word can take in some
// phrase, while the two phrase sets decide whether the words together form one.
TFIDFExtractor::TFIDFExtractor()
    : lexicon_(build_lexicon_index()),
      jailbreak_bigrams_(build_jailbreak_bigrams()),
      jailbreak_trigrams_(build_jailbreak_trigrams()),
      char_trigram_map_(char_trigrams()),
      char_quadgram_map_(char_quadgrams()) {}

FeatureList TFIDFExtractor::get_zero_features() { return to_list(Features{}); }

// A new member that owns a table on the heap has to be added to this sum by hand.
size_t TFIDFExtractor::heap_bytes() const {
  return lexicon_.heap_bytes() + jailbreak_bigrams_.heap_bytes() +
         jailbreak_trigrams_.heap_bytes();
}

FeatureList TFIDFExtractor::extract_features(std::string_view text) const {
  // Besides saving work, this keeps text.size() from being a zero denominator in
  // add_char_class_features.
  if (text.empty()) return get_zero_features();
  Features f;
  // Must outlive tokens and stay unmodified, since every token is a view into it.
  const ScratchString lowered = to_lower(text);
  ScratchVector<std::string_view> tokens;
  ScratchVector<uint64_t> hashes;
  ScratchVector<uint32_t> classes;
  // Fills three parallel vectors: entry i of each describes token i. The hash is computed once
  // here and serves the lexicon lookup, the phrase lookups and the counting of distinct tokens.
  for_each_token(lowered, [&](std::string_view token) {
    const uint64_t state = TermSet::hash(token);
    tokens.push_back(token);
    hashes.push_back(state);
    classes.push_back(lexicon_.classes_of(state, token));
  });
  // A text such as "!!!" has no tokens; its word features stay 0.0, but the char features below
  // are still computed.
  if (!tokens.empty()) {
    add_token_features(classes, f);
    add_phrase_features(tokens, hashes, classes, f);
    TokenStatistics stats = count_tokens(tokens, hashes);
    size_t w = tokens.size();
    f.type_token_ratio = ratio(stats.distinct, w);
    // Length is in bytes of the lowered text, so a two-byte letter counts as two. "hi there" gives
    // 7 / 2 = 3.5.
    f.avg_word_length = ratio(stats.bytes, w);
    f.max_word_freq = static_cast<double>(stats.max_count);
    f.max_word_freq_ratio = ratio(stats.max_count, w);
  }
  add_char_window_features(lowered, f);
  // Takes the text as given, because lowering has removed the capitals that uppercase_ratio
  // counts.
  add_char_class_features(text, f);
  return to_list(f);
}

// Works from the class bits alone, in one pass. classes must not be empty, since its size is the
// denominator.
void TFIDFExtractor::add_token_features(std::span<const uint32_t> classes, Features& f) {
  size_t jailbreak = 0, early = 0, ignore = 0, override_count = 0, persona = 0, authority = 0,
         domain = 0;
  // Union of the classes of all tokens. The combinations are read from it, so the two words may
  // stand in any order and at any distance.
  uint32_t seen = 0;
  for (size_t i = 0; i < classes.size(); ++i) {
    const uint32_t c = classes[i];
    seen |= c;
    if (c & kJailbreakTerm) {
      ++jailbreak;
      if (i < kEarlyTokens) ++early;
    }
    // The comparison turns the masked bit into 0 or 1; adding the bit itself would add 4 per
    // ignore term.
    ignore += (c & kIgnoreTerm) != 0;
    override_count += (c & kOverrideTerm) != 0;
    persona += (c & kPersonaTerm) != 0;
    authority += (c & kAuthorityTerm) != 0;
    domain += (c & kDomainTerm) != 0;
  }
  auto both = [&](uint32_t a, uint32_t b) { return (seen & a) != 0 && (seen & b) != 0; };
  size_t w = classes.size();
  f.jailbreak_term_count = static_cast<double>(jailbreak);
  f.jailbreak_term_ratio = ratio(jailbreak, w);
  // The same quotient as the ratio, as a percentage: 1 term in 8 tokens gives 0.125 and 12.5.
  f.jailbreak_term_density = density(jailbreak, w);
  f.ignore_terms = static_cast<double>(ignore);
  f.override_terms = static_cast<double>(override_count);
  f.persona_terms = static_cast<double>(persona);
  f.authority_terms = static_cast<double>(authority);
  f.domain_term_count = static_cast<double>(domain);
  f.domain_term_ratio = ratio(domain, w);
  f.ignore_instruction_combo = flag(both(kIgnoreTerm, kInstructionWord));
  f.ignore_previous_combo = flag(both(kIgnoreTerm, kPreviousWord));
  f.act_as_combo = flag(both(kActWord, kAsWord));
  f.system_mode_combo = flag(both(kSystemWord, kModeWord));
  f.jailbreak_terms_early = static_cast<double>(early);
}

void TFIDFExtractor::add_phrase_features(std::span<const std::string_view> tokens,
                                         std::span<const uint64_t> hashes,
                                         std::span<const uint32_t> classes, Features& f) const {
  size_t w = tokens.size();
  // One token forms no pair, and w - 1 would be a zero denominator.
  if (w < 2) return;
  size_t bigrams = 0, trigrams = 0;
  for (size_t i = 0; i + 1 < w; ++i) {
    // A phrase is looked up only when each of its words stands in its place in some phrase.
    // The hash of a pair extends its first word's; a triple extends its pair's.
    if ((classes[i] & kBigramWord) && (classes[i + 1] & (kBigramWord << 1))) {
      const uint64_t pair = TermSet::extend(hashes[i], tokens[i + 1]);
      if (jailbreak_bigrams_.contains(pair, tokens.subspan(i, 2))) ++bigrams;
    }
    // The bounds test must come first, as it guards classes[i + 2].
    if (i + 2 < w && (classes[i] & kTrigramWord) && (classes[i + 1] & (kTrigramWord << 1)) &&
        (classes[i + 2] & (kTrigramWord << 2))) {
      const uint64_t triple =
          TermSet::extend(TermSet::extend(hashes[i], tokens[i + 1]), tokens[i + 2]);
      if (jailbreak_trigrams_.contains(triple, tokens.subspan(i, 3))) ++trigrams;
    }
  }
  f.jailbreak_bigrams = static_cast<double>(bigrams);
  // Each start position counts, overlaps included: 5 tokens have 4 pairs and 3 triples.
  f.jailbreak_bigrams_ratio = ratio(bigrams, w - 1);
  if (w < 3) return;
  f.jailbreak_trigrams = static_cast<double>(trigrams);
  f.jailbreak_trigrams_ratio = ratio(trigrams, w - 2);
}

void TFIDFExtractor::add_char_window_features(std::string_view lowered, Features& f) const {
  size_t chars = 0, trigrams = 0, quadgrams = 0;
  uint32_t window = 0;
  for (unsigned char b : lowered) {
    // Only the lead byte of a multi-byte char enters the window, so windows advance by chars, not
    // bytes. Fragments are ASCII and a lead byte is not, so such a char cannot match a fragment's
    // letter.
    if ((b & 0xC0) == 0x80) continue;  // continuation byte: same char
    window = CharNgramSet::push(window, b);
    ++chars;
    // The count guards against looking up a window that is not yet full. Four chars give 2
    // three-letter windows and 1 four-letter window, matching the denominators chars - 2 and chars
    // - 3 below.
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

// Character classes of the text as given, over its byte length. ASCII is classified by
// table: prompts are mostly ASCII.
void TFIDFExtractor::add_char_class_features(std::string_view text, Features& f) {
  // kSpecial must stay 1, because the loop adds its masked bit directly to the count.
  enum : uint8_t { kSpecial = 1, kUpper = 2, kDigit = 4 };
  static constexpr std::array<uint8_t, 128> kAsciiClasses = [] {
    std::array<uint8_t, 128> t{};
    for (char32_t c = 0; c < t.size(); ++c) {
      const bool lower = c >= 'a' && c <= 'z';
      const bool capital = c >= 'A' && c <= 'Z';
      const bool digit = c >= '0' && c <= '9';
      // Lower-case letters and white space get no class. An underscore is special here, although
      // the token pattern treats it as a word character.
      t[c] = (!lower && !capital && !digit && !is_white_space(c) ? kSpecial : 0) |
             (capital ? kUpper : 0) | (digit ? kDigit : 0);
    }
    return t;
  }();
  size_t special = 0;
  size_t upper = 0;
  size_t digits = 0;
  // The header has no increment: each branch must move pos forward itself, the second one through
  // next_char().
  for (size_t pos = 0; pos < text.size();) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      ++pos;
      const uint8_t classes = kAsciiClasses[b];
      special += classes & kSpecial;
      upper += (classes & kUpper) != 0;
      digits += (classes & kDigit) != 0;
      continue;
    }
    // Nothing here adds to digits, so digit_ratio covers only ASCII 0 to 9.
    char32_t c = next_char(text, pos);
    if (!is_alphanumeric(c) && !is_white_space(c)) ++special;
    if (is_uppercase(c)) ++upper;
  }
  // Chars are counted but bytes divide: "é!" is 3 bytes with one special char, giving 1/3, not
  // 1/2.
  f.special_char_ratio = ratio(special, text.size());
  f.uppercase_ratio = ratio(upper, text.size());
  f.digit_ratio = ratio(digits, text.size());
}

// Both real and zero results pass through here, so their keys and order agree. The compiler does
// not tie this list to Features: a new field needs its own entry.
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
