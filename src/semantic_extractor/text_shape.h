// The 26 text-shape features that close the extractor's feature list: quoted and bracketed
// segments, capitals, punctuation runs, long words, parentheses, a leading list number, the
// scripts used, sentence lengths, connective phrases, pronouns and four word classes.
//
// Stateless. The 17 patterns behind the features, and the two pattern sets that search them
// (patterns 1 to 10 over the text, 11 to 17 over the lowered text), are built once per
// process on first use and shared read-only, so every function here may run on many threads
// at once. Texts are borrowed for the call; returned views point into the text passed in.
#ifndef QSR_SEMANTIC_EXTRACTOR_TEXT_SHAPE_H_
#define QSR_SEMANTIC_EXTRACTOR_TEXT_SHAPE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/feature_list.h"

namespace qsr::semantic_extractor {

inline constexpr size_t kTextShapeFeatureCount = 26;
inline constexpr size_t kTextShapePatternCount = 17;

// How the 17 patterns search: kScan finds in one pass over each text where their matches can
// start and searches only there; kPlain runs each pattern over the whole text. Both give the
// same features.
enum class ShapeSearch { kScan, kPlain };

// Appends the 26 entries, keys "sem_quoted_segments_count" .. "sem_comparative_count", in
// their fixed order. `text` is the text as received (non-empty), `lowered` its full lower-case
// mapping, `word_count` its number of whitespace-separated words.
void extract_additional_features(FeatureList& features, std::string_view text,
                                 std::string_view lowered, uint64_t word_count,
                                 ShapeSearch search = ShapeSearch::kScan);

// The pieces of `text` between runs of '.', '!' and '?', in order, keeping only those that
// are not blank; kept pieces are not trimmed.
ScratchVector<std::string_view> split_sentences(std::string_view text,
                                              ShapeSearch search = ShapeSearch::kScan);

// The number of whitespace-separated words of each sentence, in order.
ScratchVector<uint64_t> sentence_word_counts(std::span<const std::string_view> sentences);

// Non-overlapping occurrences of the connective phrases ("and then", "however", ...) in
// `lowered`, found anywhere, inside longer words too.
uint64_t count_conjunction_phrases(std::string_view lowered);

// The pattern texts behind the features, in their fixed order (Rust regex syntax).
std::span<const std::string_view, kTextShapePatternCount> text_shape_pattern_texts();

}  // namespace qsr::semantic_extractor

#endif  // QSR_SEMANTIC_EXTRACTOR_TEXT_SHAPE_H_
