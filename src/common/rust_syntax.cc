// Walks a Rust-syntax pattern once, copying everything but the escapes whose meaning
// differs between engines. Rust's word characters are Alphabetic, marks, decimal digits,
// connector punctuation and Join_Control; its \s is White_Space and its \d is Nd.
//
// Tested by tests/cpp/common/pattern_test.cc.
#include "common/rust_syntax.h"

#include "common/failure.h"
#include "common/unicode.h"
#include "common/utf8.h"

namespace qsr {
namespace {

constexpr std::string_view kWordBody = R"(\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control})";
constexpr std::string_view kWordClass =
    R"([\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])";
constexpr std::string_view kNotWordClass =
    R"([^\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])";
// \b when nothing is known about its neighbours.
constexpr std::string_view kWordBoundary =
    R"((?:(?<=[\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])(?![\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])|(?<![\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])(?=[\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])))";
constexpr std::string_view kNotWordBoundary =
    R"((?:(?<=[\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])(?=[\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])|(?<![\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])(?![\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}])))";
// \b when the item after it surely starts with a word char, or the item before it surely
// ends with one: half of the test is then known, and the short form is several times faster.
constexpr std::string_view kNotAfterWord =
    R"((?<![\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}]))";
constexpr std::string_view kNotBeforeWord =
    R"((?![\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control}]))";

[[noreturn]] void unsupported() { throw InternalFailure(kUnwrapOnErr); }

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A literal char that is surely a word char (every Alphabetic char and ASCII digit/_ is).
bool is_literal_word_char(char32_t c) {
  return (c >= '0' && c <= '9') || c == '_' || is_alphabetic(c);
}

const std::string_view kMeta = "\\.+*?()|[]{}^$";

// True when the source at pos starts a literal word char that is not made optional by a
// quantifier right after it.
bool starts_with_required_word_char(std::string_view s, size_t pos) {
  if (pos >= s.size()) return false;
  if (kMeta.find(s[pos]) != std::string_view::npos) return false;
  size_t after = pos;
  char32_t c = next_char(s, after);
  if (!is_literal_word_char(c)) return false;
  return after >= s.size() || (s[after] != '?' && s[after] != '*' && s[after] != '{');
}

}  // namespace

TranslatedPattern translate_rust_pattern(std::string_view s) {
  std::string re2_text;
  std::string pcre_text;
  bool needs_unicode_classes = false;
  bool in_class = false;
  bool prev_word_literal = false;
  re2_text.reserve(s.size());
  pcre_text.reserve(s.size() * 2);
  auto both = [&](std::string_view piece) {
    re2_text.append(piece);
    pcre_text.append(piece);
  };

  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    bool literal_word = false;
    if (c == '\\') {
      if (i + 1 >= s.size()) unsupported();
      char e = s[i + 1];
      switch (e) {
        case 'w':
          needs_unicode_classes = true;
          pcre_text.append(in_class ? kWordBody : kWordClass);
          i += 2;
          break;
        case 'W':
          if (in_class) unsupported();
          needs_unicode_classes = true;
          pcre_text.append(kNotWordClass);
          i += 2;
          break;
        case 'd':
          needs_unicode_classes = true;
          pcre_text.append(R"(\p{Nd})");
          i += 2;
          break;
        case 'D':
          needs_unicode_classes = true;
          pcre_text.append(R"(\P{Nd})");
          i += 2;
          break;
        case 's':
          needs_unicode_classes = true;
          pcre_text.append(R"(\p{White_Space})");
          i += 2;
          break;
        case 'S':
          needs_unicode_classes = true;
          pcre_text.append(R"(\P{White_Space})");
          i += 2;
          break;
        case 'b':
          if (in_class) unsupported();  // a backspace in Rust classes; never used here
          needs_unicode_classes = true;
          if (starts_with_required_word_char(s, i + 2)) {
            pcre_text.append(kNotAfterWord);
          } else if (prev_word_literal) {
            pcre_text.append(kNotBeforeWord);
          } else {
            pcre_text.append(kWordBoundary);
          }
          i += 2;
          break;
        case 'B':
          if (in_class) unsupported();
          needs_unicode_classes = true;
          pcre_text.append(kNotWordBoundary);
          i += 2;
          break;
        case 'u': {
          // \u{HEX} in Rust; both engines spell it \x{HEX}.
          if (i + 2 >= s.size() || s[i + 2] != '{') unsupported();
          size_t close = s.find('}', i + 3);
          if (close == std::string_view::npos || close == i + 3) unsupported();
          for (size_t k = i + 3; k < close; ++k) {
            if (!is_hex(s[k])) unsupported();
          }
          std::string piece = "\\x{";
          piece.append(s.substr(i + 3, close - i - 3));
          piece.push_back('}');
          both(piece);
          i = close + 1;
          break;
        }
        default:
          if ((e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z') || (e >= '0' && e <= '9')) {
            // Letter escapes both engines read alike; anything else is refused rather than
            // risk a silent difference.
            if (e != 'x' && e != 'n' && e != 't' && e != 'r' && e != 'f' && e != 'v') {
              unsupported();
            }
          }
          both(s.substr(i, 2));
          i += 2;
          break;
      }
    } else if (c == '[') {
      if (in_class) {
        if (i + 1 < s.size() && s[i + 1] == ':') {
          size_t close = s.find(":]", i + 2);
          if (close == std::string_view::npos) unsupported();
          both(s.substr(i, close + 2 - i));
          i = close + 2;
        } else {
          unsupported();  // nested classes and set operations
        }
      } else {
        in_class = true;
        both("[");
        ++i;
        if (i < s.size() && s[i] == '^') {
          both("^");
          ++i;
        }
        // A ']' right after the opening is a literal.
        if (i < s.size() && s[i] == ']') {
          both("\\]");
          ++i;
        }
      }
    } else if (c == ']' && in_class) {
      in_class = false;
      both("]");
      ++i;
    } else {
      size_t start = i;
      char32_t ch = next_char(s, i);
      literal_word = !in_class && kMeta.find(c) == std::string_view::npos &&
                     is_literal_word_char(ch);
      both(s.substr(start, i - start));
    }
    prev_word_literal = literal_word;
  }
  if (in_class) unsupported();
  if (needs_unicode_classes) return {PatternEngineKind::kPcre2, std::move(pcre_text)};
  return {PatternEngineKind::kRe2, std::move(re2_text)};
}

}  // namespace qsr
