// decode_html_entities: named sweeps over HTML_ENTITIES, then four numeric-reference passes.
//
// A sweep replaces the entities pair by pair in table order, each pair seeing what earlier
// pairs produced. Entities are "&", a run without "&" or ";", then ";", so occurrences never
// overlap and a replacement (one char) can only create a new one when it is "&", ";" or "#".
// The sweep therefore looks at the pairs present in the text (found by one scan of its "&"s)
// and rescans only after those three replacements; a sweep that replaces nothing leaves the
// text unchanged, which ends the sweeps. Numeric passes run only while "&#" occurs.
// Tested by tests/cpp/text_normalizer/steps/decode_html_entities_test.cc.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "common/no_destructor.h"
#include "common/pattern.h"
#include "common/utf8.h"
#include "text_normalizer/steps/decoders.h"
#include "text_normalizer/tables/html_entities.h"
#include "text_normalizer/steps/literal_replace.h"

namespace qsr::text_normalizer {
namespace {

constexpr int kMaxNamedSweeps = 3;

using EntitySet = std::bitset<kHtmlEntityCount>;

struct EntityIndex {
  std::string_view entity;
  uint8_t pair;  // position in HTML_ENTITIES
};

// HTML_ENTITIES sorted by entity text, for the scan.
const std::array<EntityIndex, kHtmlEntityCount>& entities_by_text() {
  static const std::array<EntityIndex, kHtmlEntityCount> index = [] {
    std::array<EntityIndex, kHtmlEntityCount> sorted;
    for (size_t i = 0; i < kHtmlEntityCount; ++i) {
      sorted[i] = {HTML_ENTITIES[i].entity, static_cast<uint8_t>(i)};
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const EntityIndex& a, const EntityIndex& b) { return a.entity < b.entity; });
    return sorted;
  }();
  return index;
}

size_t longest_entity() {
  static const size_t longest = std::max_element(HTML_ENTITIES.begin(), HTML_ENTITIES.end(),
                                                 [](const HtmlEntity& a, const HtmlEntity& b) {
                                                   return a.entity.size() < b.entity.size();
                                                 })->entity.size();
  return longest;
}

// The pairs whose entity occurs in text. At each "&" only one entity can start: the text up
// to the next ";", provided no "&" comes first.
EntitySet entities_present(std::string_view text) {
  const auto& index = entities_by_text();
  const size_t window = longest_entity();
  EntitySet present;
  for (size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
    std::string_view rest = text.substr(amp, window);
    size_t end = rest.find_first_of("&;", 1);
    if (end == std::string_view::npos || rest[end] != ';') continue;
    std::string_view token = rest.substr(0, end + 1);
    auto it = std::lower_bound(
        index.begin(), index.end(), token,
        [](const EntityIndex& e, std::string_view t) { return e.entity < t; });
    if (it != index.end() && it->entity == token) present.set(it->pair);
  }
  return present;
}

// Whether a replacement can complete a new entity: as its "&", its ";" or the "#" of
// "&#39;".
bool may_form_entity(std::string_view replacement) {
  return replacement == "&" || replacement == ";" || replacement == "#";
}

void named_sweeps(ScratchString& text) {
  for (int sweep = 0; sweep < kMaxNamedSweeps; ++sweep) {
    EntitySet present = entities_present(text);
    if (present.none()) return;
    for (size_t pair = 0; pair < kHtmlEntityCount; ++pair) {
      if (!present.test(pair)) continue;
      const HtmlEntity& e = HTML_ENTITIES[pair];
      replace_literal(text, e.entity, e.replacement);
      if (may_form_entity(e.replacement)) present = entities_present(text);
    }
  }
}

// --- Numeric references ---

struct NumericForm {
  const char* pattern;
  int base;
  bool keeps_terminator;  // the match ends with a terminator char (or the text's end)
};

constexpr NumericForm kNumericForms[] = {
    {R"re(&#(\d+);)re", 10, false},
    {R"re(&#[xX]([0-9a-fA-F]+);)re", 16, false},
    {R"re(&#(\d{2,6})(?:[^0-9;]|$))re", 10, true},
    {R"re(&#[xX]([0-9a-fA-F]{1,6})(?:[^0-9a-fA-F;]|$))re", 16, true},
};
constexpr size_t kNumericFormCount = std::size(kNumericForms);

using NumericPatterns = std::array<std::unique_ptr<Pattern>, kNumericFormCount>;

const NumericPatterns& numeric_patterns() {
  static const NoDestructor<NumericPatterns> patterns([] {
    NumericPatterns compiled;
    for (size_t i = 0; i < kNumericFormCount; ++i) {
      compiled[i] = std::make_unique<Pattern>(kNumericForms[i].pattern);
    }
    return compiled;
  }());
  return *patterns;
}

constexpr uint32_t kNotANumber = 0xFFFFFFFF;

// The digits as an unsigned 32-bit number; kNotANumber for a digit outside ASCII (\d takes
// any decimal digit) or a value that does not fit. 0xFFFFFFFF itself is no scalar value, so
// folding it into the failure changes nothing.
uint32_t parse_digits(std::string_view digits, int base) {
  uint64_t value = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
      d = (c | 0x20) - 'a' + 10;
    } else {
      return kNotANumber;
    }
    value = value * base + d;
    if (value >= kNotANumber) return kNotANumber;
  }
  return static_cast<uint32_t>(value);
}

// A scalar value that is not a control char, tab and line feed excepted.
bool acceptable_code_point(uint32_t v) {
  if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
  if (v < 0x20) return v == '\t' || v == '\n';
  return v < 0x7F || v > 0x9F;
}

ScratchString decode_numeric(std::string_view text, size_t form) {
  const NumericForm& f = kNumericForms[form];
  return numeric_patterns()[form]->replace_all(text, [&f](const Match& m, ScratchString& out) {
    std::string_view digits = m.group(1);
    uint32_t value = parse_digits(digits, f.base);
    if (!acceptable_code_point(value)) {
      out += m.str();
      return;
    }
    append_utf8(out, static_cast<char32_t>(value));
    if (f.keeps_terminator) {
      size_t digits_end = static_cast<size_t>(digits.data() + digits.size() - m.str().data());
      out += m.str().substr(digits_end);
    }
  });
}

}  // namespace

ScratchString decode_html_entities(std::string_view text) {
  ScratchString current(text);
  if (current.find('&') == ScratchString::npos) return current;
  named_sweeps(current);
  for (size_t form = 0; form < kNumericFormCount; ++form) {
    if (current.find("&#") == ScratchString::npos) break;
    current = decode_numeric(current, form);
  }
  return current;
}

}  // namespace qsr::text_normalizer
