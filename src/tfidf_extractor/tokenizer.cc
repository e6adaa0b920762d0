// Compiles the word pattern for the texts that are not ASCII.
//
// Tested by tests/cpp/tfidf_extractor/tokenizer_test.cc.
#include "tfidf_extractor/tokenizer.h"

#include "tfidf_extractor/lexicons.h"

namespace qsr::tfidf_extractor {

Tokenizer::Tokenizer() : word_pattern_(kWordPattern) {}

}  // namespace qsr::tfidf_extractor
