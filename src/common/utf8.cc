// Tested by tests/cpp/common/utf8_test.cc.
#include "common/utf8.h"

namespace qsr {

// Checks byte strings for well-formed UTF-8 and turns valid text into scalar values, back into
// bytes, or into a count. Bytes of unknown origin go through the check first, as next_char reads
// continuation bytes without looking at the length. Empty input is valid and gives empty results.
bool is_valid_utf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = s[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    char32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      c = b & 0x07;
    } else {
      return false;
    }
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      c = (c << 6) | (s[i + k] & 0x3F);
    }
    // Lead and continuation checks alone let ED A0 80 through: c goes from 0xD to 0x360 to 0xD800,
    // a surrogate refused here.
    if ((len == 3 && c < 0x800) || (len == 4 && c < 0x10000) || c > 0x10FFFF ||
        (c >= 0xD800 && c <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  // No text has more scalar values than bytes.
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) out.push_back(next_char(text, pos));
  return out;
}

std::string encode_utf8(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) append_utf8(out, c);
  return out;
}

size_t char_count(std::string_view text) {
  size_t n = 0;
  for (unsigned char b : text) n += (b & 0xC0) != 0x80;
  return n;
}

}  // namespace qsr
