// Every family pattern and text-shape pattern against the reference results of the regex
// engine the patterns are written for: the pattern text must equal the reference text, and its
// count and match spans over each of the three reference texts must equal the reference ones.
// Reference ids: FAMILY_NAME/n and TEXT_SHAPE/n, n the 1-based place in the list. The
// extractor's family features and positions over the same texts follow from those results.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/pattern.h"
#include "common/utf8.h"
#include "semantic_extractor/family_table.h"
#include "semantic_extractor/semantic_extractor.h"
#include "semantic_extractor/text_shape.h"

namespace qsr::semantic_extractor {
namespace {

using Pairs = std::vector<std::pair<size_t, size_t>>;

const std::string kGoldenDir = std::string(QSR_TEST_DATA_DIR) + "/regex-golden/";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Just enough JSON for one line of results.jsonl: objects, arrays, strings, integers.
struct Json {
  std::string str;
  long long number = 0;
  std::vector<Json> items;
  std::map<std::string, Json> fields;
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  Json value() {
    skip_space();
    Json out;
    char c = peek();
    if (c == '{') {
      ++pos_;
      while (skip_space(), peek() != '}') {
        std::string key = string();
        skip_space();
        expect(':');
        out.fields[key] = value();
        skip_space();
        if (peek() == ',') ++pos_;
      }
      ++pos_;
    } else if (c == '[') {
      ++pos_;
      while (skip_space(), peek() != ']') {
        out.items.push_back(value());
        skip_space();
        if (peek() == ',') ++pos_;
      }
      ++pos_;
    } else if (c == '"') {
      out.str = string();
    } else {
      size_t start = pos_;
      while (peek() == '-' || (peek() >= '0' && peek() <= '9')) ++pos_;
      out.number = std::stoll(std::string(text_.substr(start, pos_ - start)));
    }
    return out;
  }

 private:
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void skip_space() {
    while (peek() == ' ' || peek() == '\n' || peek() == '\r') ++pos_;
  }
  void expect(char c) {
    ASSERT_EQ(peek(), c) << "at byte " << pos_;
    ++pos_;
  }
  unsigned hex4() {
    unsigned v = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
    pos_ += 4;
    return v;
  }
  std::string string() {
    std::string out;
    ++pos_;  // opening quote
    while (text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      char e = text_[pos_++];
      switch (e) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'u': {
          char32_t cp = hex4();
          if (cp >= 0xD800 && cp < 0xDC00) {  // high surrogate, then "\uDCxx"
            pos_ += 2;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (hex4() - 0xDC00);
          }
          append_utf8(out, cp);
          break;
        }
        default: out.push_back(e);  // '"', '\\', '/'
      }
    }
    ++pos_;  // closing quote
    return out;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

struct GoldenRow {
  std::string file;  // reference text, a file name in kGoldenDir
  std::string id;
  std::string pattern;
  long long count = 0;
  Pairs spans;
};

const std::vector<GoldenRow>& golden_rows() {
  static const std::vector<GoldenRow> rows = [] {
    std::vector<GoldenRow> out;
    std::istringstream lines(read_file(kGoldenDir + "results.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      Json row = JsonReader(line).value();
      if (!row.fields.contains("id")) continue;  // the header line
      GoldenRow golden{row.fields["text"].str, row.fields["id"].str, row.fields["pattern"].str,
                       row.fields["count"].number, {}};
      for (const Json& pair : row.fields["spans"].items) {
        golden.spans.emplace_back(pair.items.at(0).number, pair.items.at(1).number);
      }
      out.push_back(std::move(golden));
    }
    return out;
  }();
  return rows;
}

const std::string& reference_text(const std::string& file) {
  static std::map<std::string, std::string> texts;
  if (!texts.contains(file)) texts[file] = read_file(kGoldenDir + file);
  return texts[file];
}

// What a reference id names: a family pattern (family index and 0-based place) or a
// text-shape pattern (family kFamilyCount). Null pattern when the id is not ours.
struct Subject {
  size_t family = 0;
  size_t place = 0;
  std::string_view text;
  const Pattern* pattern = nullptr;
};

Subject find_subject(const std::string& id) {
  static const auto shape_patterns = [] {
    std::vector<std::unique_ptr<Pattern>> compiled;
    for (std::string_view text : text_shape_pattern_texts()) {
      compiled.push_back(std::make_unique<Pattern>(text));
    }
    return compiled;
  }();
  size_t slash = id.find('/');
  if (slash == std::string::npos) return {};
  std::string_view group(id.data(), slash);
  size_t place = std::stoul(id.substr(slash + 1)) - 1;
  if (group == "TEXT_SHAPE") {
    if (place >= kTextShapePatternCount) return {};
    return {kFamilyCount, place, text_shape_pattern_texts()[place], shape_patterns[place].get()};
  }
  for (size_t i = 0; i < kFamilyCount; ++i) {
    const FamilyTable& table = family_tables()[i];
    if (table.name != group) continue;
    if (place >= table.patterns.size()) return {};
    return {i, place, table.patterns[place], family_patterns(i)[place].get()};
  }
  return {};
}

TEST(GoldenPatterns, TextsCountsAndSpansMatchTheReference) {
  size_t checked = 0;
  for (const GoldenRow& row : golden_rows()) {
    Subject subject = find_subject(row.id);
    if (subject.pattern == nullptr) continue;  // another component's pattern
    SCOPED_TRACE(row.id + " over " + row.file);
    const std::string& text = reference_text(row.file);
    EXPECT_EQ(subject.text, row.pattern);
    Pairs got;
    for (Span span : subject.pattern->find_all(text)) got.emplace_back(span.start, span.end);
    EXPECT_EQ(static_cast<long long>(subject.pattern->count(text)), row.count);
    EXPECT_EQ(got, row.spans);
    ++checked;
  }
  // Three reference texts for each of the 486 family and 17 text-shape patterns.
  EXPECT_EQ(checked, 3u * (486 + kTextShapePatternCount));
}

// The extractor's family counts and positions over the reference texts are the per-pattern
// reference results added up, and listed pattern by pattern.
TEST(GoldenPatterns, ExtractorAggregatesPatternsInListOrder) {
  // file -> family -> place -> reference row
  std::map<std::string, std::map<size_t, std::map<size_t, const GoldenRow*>>> by_file;
  for (const GoldenRow& row : golden_rows()) {
    Subject subject = find_subject(row.id);
    if (subject.pattern != nullptr && subject.family < kFamilyCount) {
      by_file[row.file][subject.family][subject.place] = &row;
    }
  }
  ASSERT_EQ(by_file.size(), 3u);
  for (const auto& [file, families] : by_file) {
    SCOPED_TRACE(file);
    const std::string& text = reference_text(file);
    FeatureList features = extract_features(text);
    std::vector<FamilyPositions> positions = extract_match_positions(text);
    ASSERT_EQ(features.size(), kFeatureCount);
    ASSERT_EQ(positions.size(), kPositionFamilyCount);
    for (const auto& [family, places] : families) {
      SCOPED_TRACE(family_tables()[family].name);
      long long count = 0;
      Pairs spans;
      for (const auto& [place, row] : places) {
        count += row->count;
        spans.insert(spans.end(), row->spans.begin(), row->spans.end());
      }
      EXPECT_EQ(std::get<double>(features[3 * family].value), static_cast<double>(count));
      if (family >= kPositionFamilyCount) continue;
      Pairs got;
      for (Span span : positions[family].spans) got.emplace_back(span.start, span.end);
      EXPECT_EQ(got, spans);
    }
  }
}

}  // namespace
}  // namespace qsr::semantic_extractor
