// Unicode services on ICU. ASCII text takes fast paths that need no conversion.
//
// Tested by tests/cpp/common/unicode_test.cc.
#include "common/unicode.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <stdexcept>

#include "common/utf8.h"

namespace qsr {
namespace {

std::u16string to_utf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = next_char(text, pos);
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  }
  return out;
}

std::string from_utf16(const char16_t* s, size_t n) {
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    append_utf8(out, c);
  }
  return out;
}

using CaseFn = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string map_case(std::string_view text, CaseFn fn) {
  std::u16string src = to_utf16(text);
  std::u16string dst(src.size() + 16, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = fn(reinterpret_cast<UChar*>(dst.data()), static_cast<int32_t>(dst.size()),
                 reinterpret_cast<const UChar*>(src.data()), static_cast<int32_t>(src.size()), "",
                 &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    dst.assign(static_cast<size_t>(n), u'\0');
    status = U_ZERO_ERROR;
    n = fn(reinterpret_cast<UChar*>(dst.data()), static_cast<int32_t>(dst.size()),
           reinterpret_cast<const UChar*>(src.data()), static_cast<int32_t>(src.size()), "",
           &status);
  }
  if (U_FAILURE(status)) throw std::runtime_error("case mapping failed");
  return from_utf16(dst.data(), static_cast<size_t>(n));
}

}  // namespace

bool is_alphabetic(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_uppercase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}

bool is_lowercase(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE);
}

bool is_numeric(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  int8_t t = u_charType(static_cast<UChar32>(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

bool is_combining_mark(char32_t c) {
  if (c < 0x300) return false;
  int8_t t = u_charType(static_cast<UChar32>(c));
  return t == U_NON_SPACING_MARK || t == U_COMBINING_SPACING_MARK || t == U_ENCLOSING_MARK;
}

bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

const char* general_category(char32_t c) {
  static constexpr const char* kNames[U_CHAR_CATEGORY_COUNT] = {
      "Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Me", "Mc", "Nd", "Nl", "No", "Zs", "Zl", "Zp",
      "Cc", "Cf", "Co", "Cs", "Pd", "Ps", "Pe", "Pc", "Po", "Sm", "Sc", "Sk", "So", "Pi", "Pf"};
  return kNames[u_charType(static_cast<UChar32>(c))];
}

// Lower-cases ASCII words directly and hands only the stretches of words that hold
// non-ASCII chars to ICU. Splitting at ASCII white space is exact: white space is neither
// cased nor case-ignorable, so no case context (Final_Sigma) reaches across it.
std::string to_lower(std::string_view text) {
  if (is_ascii(text)) {
    std::string out(text);
    for (char& ch : out) {
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    }
    return out;
  }
  auto is_ascii_space = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
  std::string out;
  out.reserve(text.size());
  size_t icu_start = std::string_view::npos;  // start of a pending non-ASCII stretch
  size_t pos = 0;
  while (pos < text.size()) {
    size_t word_end = pos;
    bool ascii = true;
    while (word_end < text.size() && !is_ascii_space(text[word_end])) {
      ascii &= static_cast<unsigned char>(text[word_end]) < 0x80;
      ++word_end;
    }
    if (!ascii) {
      if (icu_start == std::string_view::npos) icu_start = pos;
    } else {
      if (icu_start != std::string_view::npos) {
        out.append(map_case(text.substr(icu_start, pos - icu_start), u_strToLower));
        icu_start = std::string_view::npos;
      }
      for (size_t i = pos; i < word_end; ++i) {
        char ch = text[i];
        out.push_back(ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch);
      }
    }
    size_t space_end = word_end;
    while (space_end < text.size() && is_ascii_space(text[space_end])) ++space_end;
    if (icu_start == std::string_view::npos) out.append(text.substr(word_end, space_end - word_end));
    pos = space_end;
  }
  if (icu_start != std::string_view::npos) {
    out.append(map_case(text.substr(icu_start), u_strToLower));
  }
  return out;
}

std::string to_upper(std::string_view text) {
  if (is_ascii(text)) {
    std::string out(text);
    for (char& ch : out) {
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    }
    return out;
  }
  return map_case(text, u_strToUpper);
}

std::string nfd(std::string_view text) {
  if (is_ascii(text)) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) throw std::runtime_error("NFD unavailable");
  std::u16string src = to_utf16(text);
  icu::UnicodeString in(false, reinterpret_cast<const UChar*>(src.data()),
                        static_cast<int32_t>(src.size()));
  icu::UnicodeString out = normalizer->normalize(in, status);
  if (U_FAILURE(status)) throw std::runtime_error("NFD failed");
  return from_utf16(reinterpret_cast<const char16_t*>(out.getBuffer()),
                    static_cast<size_t>(out.length()));
}

std::vector<std::string_view> split_whitespace(std::string_view text) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  size_t word_start = 0;
  bool in_word = false;
  while (pos < text.size()) {
    size_t here = pos;
    char32_t c = next_char(text, pos);
    if (is_white_space(c)) {
      if (in_word) words.push_back(text.substr(word_start, here - word_start));
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      word_start = here;
    }
  }
  if (in_word) words.push_back(text.substr(word_start));
  return words;
}

size_t count_words(std::string_view text) {
  size_t n = 0;
  size_t pos = 0;
  bool in_word = false;
  while (pos < text.size()) {
    bool space = is_white_space(next_char(text, pos));
    if (!space && !in_word) ++n;
    in_word = !space;
  }
  return n;
}

std::string_view trim_white_space(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    size_t pos = begin;
    if (!is_white_space(next_char(text, pos))) break;
    begin = pos;
  }
  size_t end = text.size();
  while (end > begin) {
    size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    size_t pos = start;
    if (!is_white_space(next_char(text, pos))) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

}  // namespace qsr
