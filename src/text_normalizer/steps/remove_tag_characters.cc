// Step 1: a text written mostly in tag characters is decoded to the ASCII the tags stand for;
// any other text loses its tag-block characters and the zero width (non-)joiners, and keeps
// everything else in order. ASCII text passes through as it is.
//
// Tested by tests/cpp/text_normalizer/steps/remove_tag_characters_test.cc.
#include "common/utf8.h"
#include "text_normalizer/steps/transformers.h"

namespace qsr::text_normalizer {
namespace {

constexpr char32_t kTagFirst = 0xE0020;
constexpr char32_t kTagLast = 0xE007F;  // the cancel tag: a tag that stands for nothing
constexpr char32_t kTagBlockFirst = 0xE0000;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

bool is_tag(char32_t c) { return c >= kTagFirst && c <= kTagLast; }

}  // namespace

std::string remove_tag_characters(std::string_view text) {
  // Every character this step touches is non-ASCII.
  const size_t first_non_ascii = ascii_prefix_length(text);
  if (first_non_ascii == text.size()) return std::string(text);

  size_t chars = first_non_ascii;
  size_t tags = 0;
  for (size_t pos = first_non_ascii; pos < text.size();) {
    tags += is_tag(next_char(text, pos));
    ++chars;
  }

  std::string out;
  // The share is compared in single precision.
  if (tags > 0 && static_cast<float>(tags) / static_cast<float>(chars) > 0.5f) {
    out.reserve(tags);
    for (size_t pos = 0; pos < text.size();) {
      char32_t c = next_char(text, pos);
      if (is_tag(c) && c != kTagLast) out.push_back(static_cast<char>(c - 0xE0000));
    }
    return out;
  }

  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    char32_t c = next_char(text, pos);
    bool drop = (c >= kTagBlockFirst && c <= kTagLast) || c == kZeroWidthNonJoiner ||
                c == kZeroWidthJoiner;
    if (!drop) out.append(text.substr(start, pos - start));
  }
  return out;
}

}  // namespace qsr::text_normalizer
