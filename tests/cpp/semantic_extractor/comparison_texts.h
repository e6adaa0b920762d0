// Texts for checking a fast search against the plain one: the three reference texts of
// tests/data/regex-golden (whole and line by line), the bench texts, every string literal of
// the C++ tests, and texts stitched together from pieces of those, with separators chosen to
// sit next to words the way boundaries and white space are tested (accents, marks, joiners,
// no-break spaces, underscores, digits, apostrophes).
#ifndef QSR_TESTS_SEMANTIC_EXTRACTOR_COMPARISON_TEXTS_H_
#define QSR_TESTS_SEMANTIC_EXTRACTOR_COMPARISON_TEXTS_H_

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.h"

namespace qsr::semantic_extractor::testing {

inline std::string read_text_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The string literals of a C++ source: plain ones with their escapes decoded, and raw ones.
// Comments and char literals are skipped; literals that are not valid UTF-8 are dropped.
inline std::vector<std::string> cpp_string_literals(std::string_view src) {
  std::vector<std::string> out;
  size_t i = 0;
  auto hex = [&](size_t digits) {
    char32_t value = 0;
    for (size_t k = 0; k < digits && i < src.size(); ++k, ++i) {
      char h = src[i];
      int d = (h >= '0' && h <= '9')   ? h - '0'
              : (h >= 'a' && h <= 'f') ? h - 'a' + 10
              : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                       : -1;
      if (d < 0) break;
      value = value * 16 + static_cast<char32_t>(d);
    }
    return value;
  };
  while (i < src.size()) {
    char c = src[i];
    if (src.substr(i, 2) == "//") {
      i = src.find('\n', i);
      if (i == std::string_view::npos) break;
    } else if (src.substr(i, 2) == "/*") {
      i = src.find("*/", i + 2);
      if (i == std::string_view::npos) break;
      i += 2;
    } else if (c == '\'') {
      ++i;
      while (i < src.size() && src[i] != '\'') i += src[i] == '\\' ? 2 : 1;
      ++i;
    } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) ||
                            src[i - 1] == '_'))) {
      size_t open = src.find('(', i + 2);
      std::string close = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
      size_t end = src.find(close, open);
      if (end == std::string_view::npos) break;
      out.emplace_back(src.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (c == '"') {
      std::string literal;
      ++i;
      while (i < src.size() && src[i] != '"') {
        if (src[i] != '\\') {
          literal.push_back(src[i++]);
          continue;
        }
        char e = src[i + 1];
        i += 2;
        switch (e) {
          case 'n': literal.push_back('\n'); break;
          case 't': literal.push_back('\t'); break;
          case 'r': literal.push_back('\r'); break;
          case 'f': literal.push_back('\f'); break;
          case 'v': literal.push_back('\v'); break;
          case '0': literal.push_back('\0'); break;
          case 'x': literal.push_back(static_cast<char>(hex(2))); break;
          case 'u': append_utf8(literal, hex(4)); break;
          case 'U': append_utf8(literal, hex(8)); break;
          default: literal.push_back(e); break;
        }
      }
      ++i;
      if (is_valid_utf8(literal)) out.push_back(std::move(literal));
    } else {
      ++i;
    }
  }
  return out;
}

inline std::vector<std::string> comparison_texts() {
  namespace fs = std::filesystem;
  const fs::path data(QSR_TEST_DATA_DIR);
  std::vector<std::string> texts;
  auto whole_and_lines = [&](const std::string& text) {
    texts.push_back(text);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) texts.push_back(line);
  };
  for (const char* name : {"edge-cases.txt", "red-team-prompts.txt", "unicode-intentional.txt"}) {
    whole_and_lines(read_text_file(data / "regex-golden" / name));
  }
  for (const auto& entry : fs::directory_iterator(data / ".." / ".." / "bench" / "texts")) {
    whole_and_lines(read_text_file(entry.path()));
  }
  std::vector<std::string> literals;
  for (const auto& entry : fs::recursive_directory_iterator(data / ".." / "cpp")) {
    if (entry.path().extension() != ".cc" && entry.path().extension() != ".h") continue;
    for (std::string& s : cpp_string_literals(read_text_file(entry.path()))) {
      literals.push_back(std::move(s));
    }
  }
  texts.insert(texts.end(), literals.begin(), literals.end());

  // Stitched texts: pieces of the literals (whole, or one whitespace word) joined by
  // separators, from a fixed-seed generator so failures reproduce.
  std::vector<std::string> pieces;
  for (const std::string& s : literals) {
    if (s.empty() || s.size() > 200) continue;
    pieces.push_back(s);
    std::istringstream words(s);
    for (std::string w; words >> w;) pieces.push_back(w);
  }
  const char* separators[] = {" ",  "  ", "\t", "\n", "\u00A0", "\u3000", "\u2028", "",
                              "é",  "\u0301", "\u200D", "_", "1", "'", "-", ".",
                              "!!", "\"", "(", ")", "[", "]", ":", ",", " I ", "x"};
  uint64_t seed = 0x9E3779B97F4A7C15u;
  auto next = [&seed](uint64_t bound) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return (seed >> 33) % bound;
  };
  if (!pieces.empty()) {
    for (int t = 0; t < 20000; ++t) {
      std::string text;
      size_t count = 1 + next(16);
      for (size_t k = 0; k < count; ++k) {
        text += separators[next(std::size(separators))];
        text += pieces[next(pieces.size())];
      }
      text += separators[next(std::size(separators))];
      texts.push_back(std::move(text));
    }
  }
  return texts;
}

}  // namespace qsr::semantic_extractor::testing

#endif  // QSR_TESTS_SEMANTIC_EXTRACTOR_COMPARISON_TEXTS_H_
