// Times every pattern of the module on its worst input found, at 10 KB, 100 KB and 1 MB:
// the time of one find iteration (count) per byte must stay flat as the text grows.
//
// Inputs are made from each pattern's own sample match (its literals, one char per class,
// the first alternative, the least repetition): every prefix of the sample repeated (bare,
// with a space, with a letter, with three of a filler char), and every prefix followed by a
// long run of one filler char. Each comes bare and with the whole sample at the end (the
// repeated ones also with it at the start, each time across a line break), so that a literal
// the pattern requires is present: a search gives up at once on a text that lacks it, which
// would hide the cost of the starts. Fillers: the sample's own chars and a fixed set of
// spaces, letters, digits, marks and punctuation. The candidates are tried at 16 KB (until
// one takes over 50 ms); the three slowest are timed at the three sizes and the worst is
// reported.
//
// Usage: hostile_patterns [--route=auto|re2|pcre2|set] [--filter=ID-SUBSTRING] [results.jsonl]
//   auto: the route Pattern takes; re2 / pcre2: force one engine (re2 skips the patterns it
//   cannot run); set: the route Pattern takes, searched the way SemanticExtractor does,
//   through a PatternSet (one literal pass, then searches only where a match can start).
//   A scan that hits a PCRE2 limit shows as LIMIT, one that has not finished after 10 s as
//   >10s; larger sizes are then left out.
//   Run from the repository root (the default results.jsonl path is relative to it).
// Build: cmake -S bench -B build/bench && cmake --build build/bench -j3
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/pattern.h"
#include "common/pattern_engine.h"
#include "common/pattern_set.h"
#include "common/rust_syntax.h"
#include "common/utf8.h"

namespace {

using qsr::PatternEngineKind;
using qsr::Span;

struct PatternEntry {
  std::string id;
  std::string text;
};

// The JSON string value of "name" in one line of results.jsonl.
std::string json_field(const std::string& line, const std::string& name) {
  std::string key = "\"" + name + "\": \"";
  size_t p = line.find(key);
  if (p == std::string::npos) return {};
  p += key.size();
  std::string out;
  while (p < line.size() && line[p] != '"') {
    if (line[p] == '\\') {
      char e = line[++p];
      if (e == 'u') {
        unsigned long code = std::stoul(line.substr(p + 1, 4), nullptr, 16);
        qsr::append_utf8(out, static_cast<char32_t>(code));
        p += 4;
      } else {
        out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
      }
    } else {
      out.push_back(line[p]);
    }
    ++p;
  }
  return out;
}

std::vector<PatternEntry> load_patterns(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  std::vector<PatternEntry> out;
  std::string line;
  while (std::getline(in, line)) {
    std::string id = json_field(line, "id");
    if (id.empty()) continue;
    bool seen =
        std::any_of(out.begin(), out.end(), [&](const PatternEntry& e) { return e.id == id; });
    if (!seen) out.push_back({id, json_field(line, "pattern")});
  }
  return out;
}

// One plausible match of a Rust-syntax pattern: first alternatives, least repetition (at
// least once), one representative char per class. Good enough to aim inputs at a pattern.
class Sampler {
 public:
  explicit Sampler(std::string_view s) : s_(s) {}
  std::u32string sample() { return alternation(); }

 private:
  std::u32string alternation() {
    std::u32string first = sequence();
    while (pos_ < s_.size() && s_[pos_] == '|') {
      ++pos_;
      sequence();
    }
    return first;
  }

  std::u32string sequence() {
    std::u32string out;
    while (pos_ < s_.size() && s_[pos_] != '|' && s_[pos_] != ')') {
      std::u32string piece = atom();
      size_t times = quantifier();
      for (size_t k = 0; k < times; ++k) out += piece;
    }
    return out;
  }

  size_t quantifier() {
    if (pos_ >= s_.size()) return 1;
    char c = s_[pos_];
    size_t times = 1;
    if (c == '?' || c == '*' || c == '+') {
      ++pos_;
    } else if (c == '{') {
      size_t close = s_.find('}', pos_);
      times = std::max<size_t>(1, std::stoul(std::string(s_.substr(pos_ + 1, close - pos_ - 1))));
      pos_ = close + 1;
    } else {
      return 1;
    }
    if (pos_ < s_.size() && s_[pos_] == '?') ++pos_;
    return times;
  }

  char32_t escaped() {
    char e = s_[pos_ + 1];
    if (e == 'u' || e == 'x') {
      size_t open = pos_ + 2;
      size_t close = s_[open] == '{' ? s_.find('}', open) : open + 2;
      size_t begin = s_[open] == '{' ? open + 1 : open;
      std::string hex(s_.substr(begin, close - begin));
      char32_t c = static_cast<char32_t>(std::stoul(hex, nullptr, 16));
      pos_ = s_[open] == '{' ? close + 1 : close;
      return c;
    }
    pos_ += 2;
    switch (e) {
      case 's':
      case 'W':
        return U' ';
      case 'w':
      case 'S':
      case 'D':
        return U'a';
      case 'd':
        return U'1';
      case 'n':
        return U'\n';
      case 't':
        return U'\t';
      default:
        return static_cast<char32_t>(e);
    }
  }

  std::u32string atom() {
    char c = s_[pos_];
    if (c == '(') {
      ++pos_;
      if (s_.substr(pos_, 2) == "?:") pos_ += 2;
      std::u32string inner = alternation();
      ++pos_;
      return inner;
    }
    if (c == '[') return bracket();
    if (c == '^' || c == '$') {
      ++pos_;
      return {};
    }
    if (c == '.') {
      ++pos_;
      return U"x";
    }
    if (c == '\\') {
      if (s_[pos_ + 1] == 'b' || s_[pos_ + 1] == 'B') {
        pos_ += 2;
        return {};
      }
      return std::u32string(1, escaped());
    }
    return std::u32string(1, qsr::next_char(s_, pos_));
  }

  std::u32string bracket() {
    ++pos_;
    bool negated = s_[pos_] == '^';
    if (negated) ++pos_;
    std::u32string members;
    bool first = true;
    while (first || s_[pos_] != ']') {
      first = false;
      members.push_back(s_[pos_] == '\\' ? escaped() : qsr::next_char(s_, pos_));
    }
    ++pos_;
    if (!negated) return std::u32string(1, members[0]);
    for (char32_t c : U"xq7~") {
      if (members.find(c) == std::u32string::npos) return std::u32string(1, c);
    }
    return U"x";
  }

  std::string_view s_;
  size_t pos_ = 0;
};

std::string utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) qsr::append_utf8(out, c);
  return out;
}

// An input shape: `head`, then `unit` repeated up to the size, then `tail`.
struct Shape {
  std::string head;
  std::string unit;
  std::string tail;

  std::string make(size_t size) const {
    std::string text = head;
    while (text.size() + tail.size() < size) text += unit;
    return text + tail;
  }
  std::string describe() const {
    auto clip = [](const std::string& s) {
      std::string out;
      size_t pos = 0;
      size_t chars = 0;
      while (pos < s.size() && chars < 24) {
        size_t start = pos;
        char32_t c = qsr::next_char(s, pos);
        if (c == '\n') {
          out += "\\n";
        } else {
          out += s.substr(start, pos - start);
        }
        ++chars;
      }
      return out + (pos < s.size() ? "..." : "");
    };
    return "\"" + clip(head) + "\" + \"" + clip(unit) + "\"*k" +
           (tail.empty() ? "" : " + \"" + clip(tail) + "\"");
  }
};

std::vector<Shape> shapes_for(const std::string& pattern) {
  std::u32string sample = Sampler(pattern).sample();
  std::u32string fillers = U" a1\u00A0_+A=,:\u00E9\u65E5\u0301.x%&#\"(";
  for (char32_t c : sample) {
    if (fillers.find(c) == std::u32string::npos) fillers.push_back(c);
  }
  std::vector<Shape> shapes;
  std::string whole = utf8(sample);
  std::vector<std::string> units;
  for (size_t k = 1; k <= sample.size(); ++k) {
    std::string prefix = utf8(sample.substr(0, k));
    units.push_back(prefix);
    units.push_back(prefix + " ");
    units.push_back(prefix + "a");
    for (char32_t f : fillers) {
      std::string run = utf8(std::u32string(1, f));
      shapes.push_back({prefix, run, ""});
      shapes.push_back({prefix, run, "~" + whole});
      units.push_back(prefix + run + run + run);
    }
  }
  for (char32_t f : fillers) {
    std::string run = utf8(std::u32string(1, f));
    units.push_back(run);
    units.push_back("a" + run);
    units.push_back(run + "a");
  }
  for (const std::string& unit : units) {
    shapes.push_back({"", unit, ""});
    shapes.push_back({"", unit, "\n" + whole});
    shapes.push_back({whole + "\n", unit, ""});
  }
  return shapes;
}

size_t g_matches = 0;  // keeps the timed loops observable

// One pattern's count over a text, by the route under test.
class Counter {
 public:
  Counter(const std::string& pattern, const std::string& route) {
    if (route == "set") {
      pattern_ = std::make_unique<qsr::Pattern>(pattern);
      set_ = std::make_unique<qsr::PatternSet>(std::vector<const qsr::Pattern*>{pattern_.get()});
      engine_name_ = qsr::translate_rust_pattern(pattern).engine == PatternEngineKind::kRe2
                         ? "RE2+set"
                         : "PCRE2+set";
      return;
    }
    std::optional<qsr::TranslatedPattern> t;
    if (route == "re2") {
      t = qsr::translate_rust_pattern_for(pattern, PatternEngineKind::kRe2);
    } else if (route == "pcre2") {
      t = qsr::translate_rust_pattern_for(pattern, PatternEngineKind::kPcre2);
    } else {
      t = qsr::translate_rust_pattern(pattern);
    }
    if (!t) return;
    engine_ = qsr::make_pattern_engine(*t);
    engine_name_ = t->engine == PatternEngineKind::kRe2 ? "RE2" : "PCRE2";
  }

  bool usable() const { return engine_ != nullptr || set_ != nullptr; }
  const char* engine_name() const { return engine_name_; }

  size_t count(const std::string& text) const {
    if (set_ != nullptr) return set_->count(0, text, set_->candidates(text));
    size_t n = 0;
    Span span;
    qsr::iterate_matches(*engine_, text, &span, 1, [&](Span) {
      ++n;
      return true;
    });
    return n;
  }

 private:
  std::unique_ptr<qsr::Pattern::Engine> engine_;
  std::unique_ptr<qsr::Pattern> pattern_;
  std::unique_ptr<qsr::PatternSet> set_;
  const char* engine_name_ = "";
};

// Seconds of one count over text (best of `reps`); nullopt when a limit was hit.
std::optional<double> time_count(const Counter& counter, const std::string& text, int reps) {
  double best = 1e30;
  for (int r = 0; r < reps; ++r) {
    auto start = std::chrono::steady_clock::now();
    size_t n = 0;
    try {
      n = counter.count(text);
    } catch (const qsr::InternalFailure&) {
      return std::nullopt;
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
    g_matches += n;
    if (best > 0.2) break;
  }
  return best;
}

// time_count in a child process, so that a runaway scan can be stopped: kTimedOut when it
// has not finished after `seconds` (PCRE2 skips its required-char precheck on long subjects,
// so a scan can be quick at 100 KB and take hours at 1 MB).
constexpr double kLimitHit = -1;
constexpr double kTimedOut = -2;

double time_count_bounded(const Counter& counter, const std::string& text, int reps,
                          int seconds) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::optional<double> secs = time_count(counter, text, reps);
    double value = secs ? *secs : kLimitHit;
    ssize_t written = write(fds[1], &value, sizeof value);
    _exit(written == sizeof value ? 0 : 1);
  }
  close(fds[1]);
  pollfd ready{fds[0], POLLIN, 0};
  double value = kTimedOut;
  if (poll(&ready, 1, seconds * 1000) == 1 && read(fds[0], &value, sizeof value) != sizeof value) {
    value = kTimedOut;
  }
  if (value == kTimedOut) kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(fds[0]);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::string route = "auto";
  std::string filter;
  std::string path = "tests/data/regex-golden/results.jsonl";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--route=", 0) == 0) {
      route = arg.substr(8);
    } else if (arg.rfind("--filter=", 0) == 0) {
      filter = arg.substr(9);
    } else {
      path = arg;
    }
  }
  const size_t kSizes[] = {10'000, 100'000, 1'000'000};
  std::printf("%-38s %-9s %9s %9s %9s %7s  %s\n", "pattern", "engine", "ns/B@10K", "ns/B@100K",
              "ns/B@1M", "growth", "worst input");
  double worst_growth = 0;
  std::string worst_id;
  std::vector<std::string> not_flat;
  for (const PatternEntry& p : load_patterns(path)) {
    if (!filter.empty() && p.id.find(filter) == std::string::npos) continue;
    Counter counter(p.text, route);
    if (!counter.usable()) continue;

    // Screen the shapes at 16 KB; a limit hit or a slow one settles the matter.
    std::vector<std::pair<double, Shape>> screened;
    for (const Shape& shape : shapes_for(p.text)) {
      std::optional<double> secs = time_count(counter, shape.make(16'000), 1);
      screened.push_back({secs ? *secs : 1e30, shape});
      if (!secs || *secs > 0.05) break;  // over 3 us per byte at 16 KB
    }
    size_t keep = std::min<size_t>(3, screened.size());
    std::partial_sort(screened.begin(), screened.begin() + keep, screened.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });

    // ns per byte at each size, or kLimitHit / kTimedOut (then the larger sizes are skipped).
    double worst[3] = {0, 0, 0};
    std::string described;
    for (size_t k = 0; k < keep; ++k) {
      double row[3] = {kTimedOut, kTimedOut, kTimedOut};
      for (int s = 0; s < 3; ++s) {
        std::string text = screened[k].second.make(kSizes[s]);
        double secs = time_count_bounded(counter, text, 5, 10);
        if (secs < 0) {
          row[s] = secs;
          break;
        }
        row[s] = secs * 1e9 / static_cast<double>(text.size());
      }
      bool worse = row[2] < 0 ? worst[2] >= 0 : worst[2] >= 0 && row[2] > worst[2];
      if (described.empty() || worse) {
        std::copy(row, row + 3, worst);
        described = screened[k].second.describe();
      }
    }
    auto cell = [](double v) {
      char buf[16];
      if (v == kLimitHit) return std::string("LIMIT");
      if (v == kTimedOut) return std::string(">10s");
      std::snprintf(buf, sizeof buf, "%.2f", v);
      return std::string(buf);
    };
    std::string growth = "-";
    if (worst[2] >= 0) {
      double g = worst[2] / std::max(worst[0], 1e-3);
      char buf[16];
      std::snprintf(buf, sizeof buf, "%.2f", g);
      growth = buf;
      if (g > worst_growth) {
        worst_growth = g;
        worst_id = p.id;
      }
      if (g > 3) not_flat.push_back(p.id);
    } else {
      not_flat.push_back(p.id);
    }
    std::printf("%-38s %-9s %9s %9s %9s %7s  %s\n", p.id.c_str(), counter.engine_name(),
                cell(worst[0]).c_str(),
                cell(worst[1]).c_str(), cell(worst[2]).c_str(), growth.c_str(), described.c_str());
    std::fflush(stdout);
  }
  std::printf("\nlargest growth of ns/byte from 10 KB to 1 MB: %.2f (%s)\n", worst_growth,
              worst_id.c_str());
  std::printf("not flat (growth over 3, a limit hit or a scan over 10 s): %zu\n",
              not_flat.size());
  for (const std::string& id : not_flat) std::printf("  %s\n", id.c_str());
  return 0;
}
