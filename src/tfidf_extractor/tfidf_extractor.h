// TFIDFExtractor: the lexicon feature extractor. Turns one prompt into 29 features: counts
// of lexicon words, word pairs and word triples, of trigger-word fragments, four word
// combinations and simple lexical statistics. Despite the name, no term weighting is done.
//
// Ownership and sharing: each object builds and owns its own tables (the index of the word
// lists, the two phrase sets, the two fragment sets) in its constructor; the tokenizer's
// table of word chars is the process's (tokenizer.h). An object is immutable after
// construction, so any number of threads may call it at once. Texts passed in are borrowed
// for the call and must be valid UTF-8.
//
// Failures: a pattern engine that hits its limits throws InternalFailure (common/failure.h);
// nothing else fails.
#ifndef QSR_TFIDF_EXTRACTOR_TFIDF_EXTRACTOR_H_
#define QSR_TFIDF_EXTRACTOR_TFIDF_EXTRACTOR_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "common/feature_list.h"
#include "tfidf_extractor/char_ngram_set.h"
#include "tfidf_extractor/lexicon_index.h"
#include "tfidf_extractor/term_set.h"

namespace qsr::tfidf_extractor {

class TFIDFExtractor {
 public:
  TFIDFExtractor();

  // The 29 "tfidf_" features of text, all doubles, in their fixed order. An empty text
  // gives get_zero_features().
  FeatureList extract_features(std::string_view text) const;
  // The same 29 keys, each 0.0.
  static FeatureList get_zero_features();
  // Bytes of the tables the object owns outside itself, for a host that accounts memory
  // its collector cannot see.
  size_t heap_bytes() const;

 private:
  struct Features;

  // tokens: views into the lowered text; hashes: TermSet::hash of each token; classes: the
  // lexicon index's classes of each token.
  static void add_token_features(std::span<const uint32_t> classes, Features& f);
  void add_phrase_features(std::span<const std::string_view> tokens,
                           std::span<const uint64_t> hashes, std::span<const uint32_t> classes,
                           Features& f) const;
  void add_char_window_features(std::string_view lowered, Features& f) const;
  static void add_char_class_features(std::string_view text, Features& f);
  static FeatureList to_list(const Features& f);

  LexiconIndex lexicon_;
  TermSet jailbreak_bigrams_;
  TermSet jailbreak_trigrams_;
  CharNgramSet char_trigram_map_;
  CharNgramSet char_quadgram_map_;
};

}  // namespace qsr::tfidf_extractor

#endif  // QSR_TFIDF_EXTRACTOR_TFIDF_EXTRACTOR_H_
