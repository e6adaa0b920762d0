// UTF-8 helpers. Every text handed to the analyzers is valid UTF-8 (it comes from a Python
// str, or from one of our own transformations, which only ever emit whole scalar values);
// the decoders that turn bytes into text validate with is_valid_utf8 first. The functions
// here therefore assume valid input and do no checking of their own, except is_valid_utf8.
//
// Offsets are byte offsets into the UTF-8 form unless a name says "char".
#ifndef QSR_COMMON_UTF8_H_
#define QSR_COMMON_UTF8_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace qsr {

// Decodes the scalar value starting at text[pos] and advances pos past it.
inline char32_t next_char(std::string_view text, size_t& pos) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  unsigned char b = s[pos];
  if (b < 0x80) {
    ++pos;
    return b;
  }
  if (b < 0xE0) {
    char32_t c = ((b & 0x1Fu) << 6) | (s[pos + 1] & 0x3Fu);
    pos += 2;
    return c;
  }
  if (b < 0xF0) {
    char32_t c = ((b & 0x0Fu) << 12) | ((s[pos + 1] & 0x3Fu) << 6) | (s[pos + 2] & 0x3Fu);
    pos += 3;
    return c;
  }
  char32_t c = ((b & 0x07u) << 18) | ((s[pos + 1] & 0x3Fu) << 12) | ((s[pos + 2] & 0x3Fu) << 6) |
               (s[pos + 3] & 0x3Fu);
  pos += 4;
  return c;
}

// Number of bytes of the UTF-8 sequence that starts with lead byte b.
inline size_t utf8_sequence_length(unsigned char b) {
  return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// Hands put each byte of c's UTF-8 form in order.
template <class Put>
inline void encode_utf8_char(char32_t c, Put&& put) {
  if (c < 0x80) {
    put(static_cast<char>(c));
  } else if (c < 0x800) {
    put(static_cast<char>(0xC0 | (c >> 6)));
    put(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    put(static_cast<char>(0xE0 | (c >> 12)));
    put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    put(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    put(static_cast<char>(0xF0 | (c >> 18)));
    put(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    put(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// out: a std::string or a ScratchString.
template <class String>
inline void append_utf8(String& out, char32_t c) {
  encode_utf8_char(c, [&out](char b) { out.push_back(b); });
}

// The offset of the first non-ASCII byte, text.size() when there is none. Eight bytes at a
// time.
inline size_t ascii_prefix_length(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  size_t pos = 0;
  for (; pos + 8 <= text.size(); pos += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + pos, 8);
    if ((word & kHighBits) != 0) break;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

// True when every byte is ASCII: such text needs no Unicode-aware handling.
inline bool is_ascii(std::string_view text) { return ascii_prefix_length(text) == text.size(); }

// The 32 ASCII punctuation chars: U+0021..U+002F, U+003A..U+0040, U+005B..U+0060,
// U+007B..U+007E.
constexpr bool is_ascii_punctuation(char32_t c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}

// Strict validation: no overlongs, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view chars);

// Number of scalar values.
size_t char_count(std::string_view text);

}  // namespace qsr

#endif  // QSR_COMMON_UTF8_H_
