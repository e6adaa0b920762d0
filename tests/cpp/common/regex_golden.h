// Reader for tests/data/regex-golden/results.jsonl: the Rust regex crate's own results (match
// counts and UTF-8 byte spans) for every pattern text of the module over three sample texts.
// Shared by the tests of the pattern class and of each pattern table.
#ifndef QSR_TESTS_REGEX_GOLDEN_H_
#define QSR_TESTS_REGEX_GOLDEN_H_

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/pattern.h"

namespace qsr::testing {

struct GoldenCase {
  std::string text_file;  // file name under tests/data/regex-golden/
  std::string id;         // FAMILY/n, TEXT_SHAPE/n, HTML_NUMERIC/n, BASE64_REGEX, ...
  std::string pattern;    // pattern text as the tables hold it
  size_t count = 0;
  std::vector<Span> spans;
};

inline std::string golden_dir() { return std::string(QSR_TEST_DATA_DIR) + "/regex-golden/"; }

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace golden_detail {

inline std::string string_field(const std::string& line, const std::string& name) {
  std::string key = "\"" + name + "\": \"";
  size_t p = line.find(key);
  if (p == std::string::npos) throw std::runtime_error("no field " + name);
  p += key.size();
  std::string out;
  while (line[p] != '"') {
    if (line[p] == '\\') {
      ++p;
      if (line[p] == 'u') throw std::runtime_error("unexpected \\u escape");
      out.push_back(line[p] == 'n' ? '\n' : line[p] == 't' ? '\t' : line[p]);
    } else {
      out.push_back(line[p]);
    }
    ++p;
  }
  return out;
}

inline size_t number_field(const std::string& line, const std::string& name) {
  std::string key = "\"" + name + "\": ";
  size_t p = line.find(key);
  if (p == std::string::npos) throw std::runtime_error("no field " + name);
  return std::stoul(line.substr(p + key.size()));
}

inline std::vector<Span> spans_field(const std::string& line) {
  std::vector<Span> spans;
  size_t p = line.find("\"spans\": [");
  if (p == std::string::npos) throw std::runtime_error("no spans");
  p += 10;
  while (true) {
    p = line.find_first_of("[]", p);
    if (line[p] == ']') break;
    size_t comma = line.find(',', p);
    size_t close = line.find(']', comma);
    spans.push_back({std::stoul(line.substr(p + 1, comma - p - 1)),
                     std::stoul(line.substr(comma + 1, close - comma - 1))});
    p = close + 1;
  }
  return spans;
}

}  // namespace golden_detail

// Every case of the file, in file order (the header line skipped).
inline const std::vector<GoldenCase>& regex_golden_cases() {
  static const std::vector<GoldenCase> cases = [] {
    std::vector<GoldenCase> out;
    std::istringstream in(read_file(golden_dir() + "results.jsonl"));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      GoldenCase c;
      c.text_file = golden_detail::string_field(line, "text");
      c.id = golden_detail::string_field(line, "id");
      c.pattern = golden_detail::string_field(line, "pattern");
      c.count = golden_detail::number_field(line, "count");
      c.spans = golden_detail::spans_field(line);
      out.push_back(std::move(c));
    }
    return out;
  }();
  return cases;
}

// The sample text a case refers to.
inline const std::string& regex_golden_text(const std::string& file) {
  static const std::map<std::string, std::string> texts = [] {
    std::map<std::string, std::string> m;
    for (const char* f : {"edge-cases.txt", "red-team-prompts.txt", "unicode-intentional.txt"}) {
      m[f] = read_file(golden_dir() + f);
    }
    return m;
  }();
  return texts.at(file);
}

}  // namespace qsr::testing

#endif  // QSR_TESTS_REGEX_GOLDEN_H_
