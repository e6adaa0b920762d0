// Step 1: a text written mostly in tag characters is decoded to the ASCII the tags stand for;
// any other text loses its tag-block characters and the zero width (non-)joiners, and keeps
// everything else in order. ASCII text passes through as it is.
//
// Tested by tests/cpp/text_normalizer/steps/remove_tag_characters_test.cc.
#include "common/utf8.h"
#include "text_normalizer/steps/map_non_ascii_chars.h"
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

ScratchString remove_tag_characters(std::string_view text) {
  // Every character this step touches is non-ASCII.
  const size_t first_non_ascii = ascii_prefix_length(text);
  if (first_non_ascii == text.size()) return ScratchString(text);

  size_t chars = first_non_ascii;
  size_t tags = 0;
  for (size_t pos = first_non_ascii; pos < text.size();) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      ++pos;
    } else {
      tags += is_tag(next_char(text, pos));
    }
    ++chars;
  }

  // The share is compared in single precision.
  if (tags > 0 && static_cast<float>(tags) / static_cast<float>(chars) > 0.5f) {
    ScratchString out;
    out.reserve(tags);
    for (size_t pos = 0; pos < text.size();) {
      char32_t c = next_char(text, pos);
      if (is_tag(c) && c != kTagLast) out.push_back(static_cast<char>(c - 0xE0000));
    }
    return out;
  }

  return delete_non_ascii_chars(text, [](char32_t c) {
    return (c >= kTagBlockFirst && c <= kTagLast) || c == kZeroWidthNonJoiner ||
           c == kZeroWidthJoiner;
  });
}

}  // namespace qsr::text_normalizer
