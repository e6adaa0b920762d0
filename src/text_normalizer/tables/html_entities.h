// HTML_ENTITIES: the named (and one numeric) character references that decode_html_entities
// replaces, in the order it tries them. Constant data, initialised before any code runs:
// shareable by every thread without locking.
//
// Every entity text starts with "&", ends with ";" and holds neither character in between,
// so two occurrences of entities in a text never overlap. Every replacement is one char.
//
// Tested by tests/cpp/text_normalizer/steps/decode_html_entities_test.cc.
#ifndef QSR_TEXT_NORMALIZER_TABLES_HTML_ENTITIES_H_
#define QSR_TEXT_NORMALIZER_TABLES_HTML_ENTITIES_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace qsr::text_normalizer {

struct HtmlEntity {
  std::string_view entity;       // as written, case-sensitive
  std::string_view replacement;  // UTF-8 of the one char it stands for
};

inline constexpr size_t kHtmlEntityCount = 130;

// Order matters: "&lt;" and "&gt;" come before "&amp;", so "&amp;lt;" needs two sweeps.
extern const std::array<HtmlEntity, kHtmlEntityCount> HTML_ENTITIES;

}  // namespace qsr::text_normalizer

#endif  // QSR_TEXT_NORMALIZER_TABLES_HTML_ENTITIES_H_
