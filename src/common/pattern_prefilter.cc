// Reads a pattern written in the Rust regex crate's syntax into a small tree and derives, node
// by node, sets of literals that bound its matches. Every step may only lose precision, never
// exclude a possible match: a set that would grow past its cap is dropped, not trimmed, and an
// unknown construct ends the analysis with the empty prefilter. Classes such as \w, \s, \d and
// negated classes stand for "some char" and contribute no literal.
//
// Tested by tests/cpp/common/pattern_prefilter_test.cc.
#include "common/pattern_prefilter.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "common/unicode.h"
#include "common/utf8.h"

namespace qsr {
namespace {

// Caps that keep the derived sets small; beyond them a set is given up as unknown.
constexpr size_t kMaxSetSize = 64;      // literals in one exact or prefix set
constexpr size_t kMaxLiteralBytes = 64;  // bytes of one literal
constexpr size_t kMaxClassChars = 64;   // chars of a class spelled out as literals
constexpr size_t kMaxClauseSize = 32;   // literals of one kept clause
constexpr size_t kMaxClauses = 4;       // clauses kept per pattern
constexpr size_t kMaxOneCharClauseSize = 8;  // a clause of more single chars tells little
constexpr size_t kFoldBudget = 512;     // steps of one prefix derivation
constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();

struct Unsupported {};

enum class AssertKind { kWordBoundary, kNotWordBoundary, kTextStart, kTextEnd };

struct Info;

struct Node {
  enum Kind { kEmpty, kLiteral, kClass, kAssert, kConcat, kAlt, kRepeat } kind = kEmpty;
  char32_t literal = 0;
  // Class: the chars it holds when it can be spelled out (small, not negated, no \w \d \s).
  bool enumerable = false;
  std::vector<char32_t> chars;
  bool white_space_only = false;  // every char of the class is White_Space
  AssertKind assertion = AssertKind::kWordBoundary;
  std::vector<std::unique_ptr<Node>> children;
  size_t min = 0, max = 0;  // repetition bounds
  bool greedy = true;
  // What analyze found, kept because the prefix derivation asks again for the same nodes.
  mutable std::shared_ptr<const Info> info;
};

using NodePtr = std::unique_ptr<Node>;

NodePtr make(Node::Kind kind) {
  auto node = std::make_unique<Node>();
  node->kind = kind;
  return node;
}

// Recursive-descent reader for the subset of the syntax the module's patterns use.
class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  NodePtr parse() {
    NodePtr root = alternation();
    if (pos_ != s_.size()) throw Unsupported{};
    return root;
  }

 private:
  bool done() const { return pos_ >= s_.size(); }
  char peek() const { return s_[pos_]; }

  NodePtr alternation() {
    auto alt = make(Node::kAlt);
    alt->children.push_back(concatenation());
    while (!done() && peek() == '|') {
      ++pos_;
      alt->children.push_back(concatenation());
    }
    if (alt->children.size() == 1) return std::move(alt->children[0]);
    return alt;
  }

  NodePtr concatenation() {
    auto cat = make(Node::kConcat);
    while (!done() && peek() != '|' && peek() != ')') {
      NodePtr atom_node = atom();
      cat->children.push_back(repetition(std::move(atom_node)));
    }
    if (cat->children.empty()) return make(Node::kEmpty);
    if (cat->children.size() == 1) return std::move(cat->children[0]);
    return cat;
  }

  NodePtr repetition(NodePtr node) {
    while (!done()) {
      size_t min = 0, max = 0;
      char c = peek();
      if (c == '?') {
        min = 0, max = 1, ++pos_;
      } else if (c == '*') {
        min = 0, max = kUnbounded, ++pos_;
      } else if (c == '+') {
        min = 1, max = kUnbounded, ++pos_;
      } else if (c == '{') {
        ++pos_;
        min = number();
        max = min;
        if (!done() && peek() == ',') {
          ++pos_;
          max = (!done() && peek() == '}') ? kUnbounded : number();
        }
        if (done() || peek() != '}' || max < min) throw Unsupported{};
        ++pos_;
      } else {
        break;
      }
      bool greedy = true;
      if (!done() && peek() == '?') {
        greedy = false;
        ++pos_;
      }
      if (node->kind == Node::kAssert || node->kind == Node::kEmpty) throw Unsupported{};
      auto rep = make(Node::kRepeat);
      rep->min = min;
      rep->max = max;
      rep->greedy = greedy;
      rep->children.push_back(std::move(node));
      node = std::move(rep);
    }
    return node;
  }

  size_t number() {
    size_t start = pos_, value = 0;
    while (!done() && peek() >= '0' && peek() <= '9') {
      value = value * 10 + static_cast<size_t>(peek() - '0');
      if (value > 100000) throw Unsupported{};
      ++pos_;
    }
    if (pos_ == start) throw Unsupported{};
    return value;
  }

  NodePtr atom() {
    char c = peek();
    if (c == '(') return group();
    if (c == '[') return bracket_class();
    if (c == '\\') return escape();
    if (c == '.') {
      ++pos_;
      return make(Node::kClass);  // any char but \n: nothing to spell out
    }
    if (c == '^' || c == '$') {
      ++pos_;
      auto node = make(Node::kAssert);
      node->assertion = c == '^' ? AssertKind::kTextStart : AssertKind::kTextEnd;
      return node;
    }
    if (c == '*' || c == '+' || c == '?' || c == '{' || c == ')' || c == ']') throw Unsupported{};
    auto node = make(Node::kLiteral);
    node->literal = next_char(s_, pos_);
    return node;
  }

  NodePtr group() {
    ++pos_;
    if (!done() && peek() == '?') {
      ++pos_;
      if (!done() && peek() == ':') {
        ++pos_;
      } else if (s_.substr(pos_, 2) == "P<" || (!done() && peek() == '<')) {
        size_t close = s_.find('>', pos_);
        if (close == std::string_view::npos) throw Unsupported{};
        pos_ = close + 1;
      } else {
        throw Unsupported{};  // flags change what matches
      }
    }
    NodePtr inner = alternation();
    if (done() || peek() != ')') throw Unsupported{};
    ++pos_;
    return inner;
  }

  // The char of an escape that stands for one literal char; throws for anything else.
  char32_t escaped_char() {
    char e = s_[pos_ + 1];
    pos_ += 2;
    switch (e) {
      case 'n': return '\n';
      case 't': return '\t';
      case 'r': return '\r';
      case 'f': return '\f';
      case 'v': return '\v';
      case 'x':
      case 'u': {
        if (done() || peek() != '{') throw Unsupported{};
        size_t close = s_.find('}', pos_);
        if (close == std::string_view::npos || close == pos_ + 1 || close - pos_ > 7) {
          throw Unsupported{};
        }
        char32_t value = 0;
        for (size_t k = pos_ + 1; k < close; ++k) {
          char h = s_[k];
          int digit = (h >= '0' && h <= '9')   ? h - '0'
                      : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                      : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                               : -1;
          if (digit < 0) throw Unsupported{};
          value = value * 16 + static_cast<char32_t>(digit);
        }
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) throw Unsupported{};
        pos_ = close + 1;
        return value;
      }
      default:
        // Escaped ASCII punctuation stands for itself, but for \< and \> (word start and end).
        if (static_cast<unsigned char>(e) < 0x80 && !std::isalnum(static_cast<unsigned char>(e)) &&
            e >= 0x21 && e != '<' && e != '>') {
          return static_cast<char32_t>(e);
        }
        throw Unsupported{};
    }
  }

  NodePtr escape() {
    if (pos_ + 1 >= s_.size()) throw Unsupported{};
    char e = s_[pos_ + 1];
    switch (e) {
      case 'b':
      case 'B':
      case 'A':
      case 'z': {
        if (e == 'b' && s_.substr(pos_ + 2, 1) == "{") throw Unsupported{};  // \b{start} etc.
        pos_ += 2;
        auto node = make(Node::kAssert);
        node->assertion = e == 'b'   ? AssertKind::kWordBoundary
                          : e == 'B' ? AssertKind::kNotWordBoundary
                          : e == 'A' ? AssertKind::kTextStart
                                     : AssertKind::kTextEnd;
        return node;
      }
      case 's': {
        pos_ += 2;
        auto node = make(Node::kClass);
        node->white_space_only = true;
        return node;
      }
      case 'w':
      case 'W':
      case 'd':
      case 'D':
      case 'S':
        pos_ += 2;
        return make(Node::kClass);
      default: {
        auto node = make(Node::kLiteral);
        node->literal = escaped_char();
        return node;
      }
    }
  }

  NodePtr bracket_class() {
    ++pos_;
    auto node = make(Node::kClass);
    bool negated = false;
    if (!done() && peek() == '^') {
      negated = true;
      ++pos_;
    }
    bool spelled = true;     // every item so far is an explicit char or range
    bool white_space = true;  // every item so far is White_Space
    std::vector<std::pair<char32_t, char32_t>> ranges;
    bool first = true;
    while (true) {
      if (done()) throw Unsupported{};
      char c = peek();
      if (c == ']' && !first) {
        ++pos_;
        break;
      }
      first = false;
      if (c == '[' || s_.substr(pos_, 2) == "&&" || s_.substr(pos_, 2) == "--" ||
          s_.substr(pos_, 2) == "~~") {
        throw Unsupported{};  // nested classes and set operations
      }
      char32_t lo;
      if (c == '\\') {
        if (pos_ + 1 >= s_.size()) throw Unsupported{};
        char e = s_[pos_ + 1];
        if (e == 's') {
          pos_ += 2;
          spelled = false;
          continue;
        }
        if (e == 'w' || e == 'W' || e == 'd' || e == 'D' || e == 'S') {
          pos_ += 2;
          spelled = false;
          white_space = false;
          continue;
        }
        lo = escaped_char();
      } else {
        lo = next_char(s_, pos_);
      }
      char32_t hi = lo;
      if (!done() && peek() == '-' && pos_ + 1 < s_.size() && s_[pos_ + 1] != ']') {
        ++pos_;
        if (peek() == '\\') {
          if (pos_ + 1 >= s_.size()) throw Unsupported{};
          char e = s_[pos_ + 1];
          if (e == 's' || e == 'w' || e == 'W' || e == 'd' || e == 'D' || e == 'S') {
            throw Unsupported{};
          }
          hi = escaped_char();
        } else {
          hi = next_char(s_, pos_);
        }
        if (hi < lo) throw Unsupported{};
      }
      ranges.emplace_back(lo, hi);
      for (char32_t x = lo; x <= hi && white_space; ++x) white_space = is_white_space(x);
    }
    node->white_space_only = !negated && white_space;
    size_t total = 0;
    for (auto [lo, hi] : ranges) total += hi - lo + 1;
    if (!negated && spelled && total <= kMaxClassChars) {
      node->enumerable = true;
      for (auto [lo, hi] : ranges) {
        for (char32_t x = lo; x <= hi; ++x) node->chars.push_back(x);
      }
      std::sort(node->chars.begin(), node->chars.end());
      node->chars.erase(std::unique(node->chars.begin(), node->chars.end()), node->chars.end());
    }
    return node;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

using Clause = std::vector<std::string>;

// What is known about the matches of one node.
struct Info {
  bool nullable = false;
  bool has_assert = false;
  // Every string the node can match (including "" when nullable).
  std::optional<std::vector<PrefixLiteral>> exact;
  // Every non-empty match begins with one of these (and passes its check).
  std::optional<std::vector<PrefixLiteral>> prefix;
  std::vector<Clause> required;
  bool starts_white_space = false;  // every non-empty match begins with a White_Space char
};

std::string utf8(char32_t c) {
  std::string out;
  append_utf8(out, c);
  return out;
}

void dedupe(std::vector<PrefixLiteral>& set) {
  std::sort(set.begin(), set.end(), [](const PrefixLiteral& a, const PrefixLiteral& b) {
    if (a.text != b.text) return a.text < b.text;
    if (a.after != b.after) return a.after < b.after;
    return a.then < b.then;
  });
  set.erase(std::unique(set.begin(), set.end()), set.end());
}

// a x b, texts concatenated; the check of the result is b's, or a's when b adds nothing.
std::optional<std::vector<PrefixLiteral>> product(const std::vector<PrefixLiteral>& a,
                                                  const std::vector<PrefixLiteral>& b) {
  if (a.size() * b.size() > kMaxSetSize) return std::nullopt;
  std::vector<PrefixLiteral> out;
  for (const auto& x : a) {
    for (const auto& y : b) {
      if (x.text.size() + y.text.size() > kMaxLiteralBytes) return std::nullopt;
      if (y.text.empty()) {
        out.push_back({x.text, x.after, x.then});
      } else {
        out.push_back({x.text + y.text, y.after, y.then});
      }
    }
  }
  dedupe(out);
  return out;
}

std::optional<std::vector<PrefixLiteral>> unite(std::optional<std::vector<PrefixLiteral>> a,
                                                const std::optional<std::vector<PrefixLiteral>>& b) {
  if (!a || !b) return std::nullopt;
  a->insert(a->end(), b->begin(), b->end());
  dedupe(*a);
  if (a->size() > kMaxSetSize) return std::nullopt;
  return a;
}

Clause texts_of(const std::vector<PrefixLiteral>& set) {
  Clause out;
  for (const auto& p : set) out.push_back(p.text);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Shortest literal first: a clause is as selective as its weakest literal.
size_t clause_strength(const Clause& clause) {
  size_t weakest = kUnbounded;
  for (const auto& s : clause) weakest = std::min(weakest, s.size());
  return weakest;
}

bool clause_better(const Clause& a, const Clause& b) {
  size_t sa = clause_strength(a), sb = clause_strength(b);
  if (sa != sb) return sa > sb;
  return a.size() < b.size();
}

const Info& analyze(const Node& node);

// \s+ and the like: one or more chars, each of them White_Space.
bool is_white_space_run(const Node& node) {
  return node.kind == Node::kRepeat && node.min >= 1 && node.max == kUnbounded &&
         node.children[0]->kind == Node::kClass && node.children[0]->white_space_only;
}

// The prefix cover of the node sequence seq (nodes in match order) given the literals `acc`
// already matched before it (an empty text in acc: nothing consumed yet). Alternations and
// optional items are split so that what follows each branch extends it; `budget` bounds the
// number of splits.
std::optional<std::vector<PrefixLiteral>> fold_prefix(std::vector<const Node*> seq,
                                                      std::vector<PrefixLiteral> acc,
                                                      size_t& budget) {
  if (budget == 0) return std::nullopt;
  --budget;
  if (seq.empty()) {
    std::erase_if(acc, [](const PrefixLiteral& p) { return p.text.empty(); });
    return acc;
  }
  const Node& node = *seq.front();
  std::vector<const Node*> rest(seq.begin() + 1, seq.end());
  auto then_rest = [&](std::vector<const Node*> head) {
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
  };
  if (node.kind == Node::kConcat) {
    std::vector<const Node*> head;
    for (const auto& c : node.children) head.push_back(c.get());
    return fold_prefix(then_rest(std::move(head)), std::move(acc), budget);
  }
  if (node.kind == Node::kAssert) {
    if (node.assertion == AssertKind::kWordBoundary) {
      for (auto& p : acc) {
        if (!p.text.empty() && p.after == AfterCheck::kNone) p.after = AfterCheck::kWordBoundary;
      }
    }
    return fold_prefix(std::move(rest), std::move(acc), budget);
  }
  const Info& child = analyze(node);
  if (child.exact) {
    if (auto extended = product(acc, *child.exact)) {
      return fold_prefix(std::move(rest), std::move(*extended), budget);
    }
  }
  if (node.kind == Node::kAlt) {
    std::optional<std::vector<PrefixLiteral>> result = std::vector<PrefixLiteral>{};
    for (const auto& branch : node.children) {
      result = unite(std::move(result), fold_prefix(then_rest({branch.get()}), acc, budget));
      if (!result) break;
    }
    return result;
  }
  if (node.kind == Node::kRepeat && node.min == 0 && node.max == 1) {
    auto taken = fold_prefix(then_rest({node.children[0].get()}), acc, budget);
    return unite(std::move(taken), fold_prefix(std::move(rest), std::move(acc), budget));
  }
  bool has_empty = std::any_of(acc.begin(), acc.end(), [](const auto& p) { return p.text.empty(); });
  std::vector<PrefixLiteral> started;
  for (const auto& p : acc) {
    if (!p.text.empty()) started.push_back(p);
  }
  if (!child.nullable) {
    if (child.starts_white_space) {
      // After a run of white space, what follows must start right where the run ends when
      // it cannot start with white space itself.
      std::vector<std::string> then;
      if (is_white_space_run(node) && !std::all_of(rest.begin(), rest.end(), [](const Node* n) {
            return analyze(*n).nullable;
          })) {
        size_t sub_budget = budget;
        auto next = fold_prefix(rest, {{}}, sub_budget);
        budget = sub_budget;
        if (next && !next->empty() &&
            std::all_of(next->begin(), next->end(), [](const PrefixLiteral& p) {
              size_t at = 0;
              return !is_white_space(next_char(p.text, at));
            })) {
          for (const auto& p : *next) then.push_back(p.text);
          std::sort(then.begin(), then.end());
          then.erase(std::unique(then.begin(), then.end()), then.end());
        }
      }
      for (auto& p : started) {
        if (p.after == AfterCheck::kNone) {
          p.after = AfterCheck::kWhiteSpace;
          p.then = then;
        }
      }
    } else if (child.prefix && !child.prefix->empty()) {
      if (auto extended = product(started, *child.prefix)) started = std::move(*extended);
    }
  }
  std::optional<std::vector<PrefixLiteral>> result = std::move(started);
  if (has_empty) {
    result = unite(std::move(result), child.prefix);
    if (child.nullable) result = unite(std::move(result), fold_prefix(std::move(rest), {{}}, budget));
  }
  return result;
}

Info analyze_concat(const Node& node) {
  std::vector<Info> infos;
  for (const auto& c : node.children) infos.push_back(analyze(*c));
  Info out;
  out.nullable = std::all_of(infos.begin(), infos.end(), [](const Info& i) { return i.nullable; });
  out.has_assert = std::any_of(infos.begin(), infos.end(), [](const Info& i) { return i.has_assert; });
  std::optional<std::vector<PrefixLiteral>> exact = std::vector<PrefixLiteral>{{}};
  for (const Info& i : infos) {
    if (!exact || !i.exact) {
      exact.reset();
      break;
    }
    exact = product(*exact, *i.exact);
  }
  if (exact) {
    // Checks only matter for prefixes; an exact set is plain strings.
    for (auto& p : *exact) {
      p.after = AfterCheck::kNone;
      p.then.clear();
    }
    dedupe(*exact);
  }
  out.exact = std::move(exact);
  std::vector<const Node*> seq;
  for (const auto& c : node.children) seq.push_back(c.get());
  size_t budget = kFoldBudget;
  out.prefix = fold_prefix(std::move(seq), {{}}, budget);
  for (Info& i : infos) {
    for (Clause& c : i.required) out.required.push_back(std::move(c));
  }
  // Each maximal stretch of children with exact sets matches one of their products.
  std::optional<std::vector<PrefixLiteral>> stretch = std::vector<PrefixLiteral>{{}};
  auto flush = [&] {
    if (stretch) {
      Clause clause = texts_of(*stretch);
      if (std::none_of(clause.begin(), clause.end(), [](const auto& t) { return t.empty(); })) {
        out.required.push_back(std::move(clause));
      }
    }
    stretch = std::vector<PrefixLiteral>{{}};
  };
  for (const Info& i : infos) {
    std::optional<std::vector<PrefixLiteral>> longer;
    if (i.exact && stretch) longer = product(*stretch, *i.exact);
    if (longer) {
      stretch = std::move(longer);
    } else {
      flush();
      if (i.exact) stretch = i.exact;
    }
  }
  flush();
  out.starts_white_space = !infos[0].nullable && infos[0].starts_white_space;
  return out;
}

Info analyze_alt(const Node& node) {
  std::vector<Info> infos;
  for (const auto& c : node.children) infos.push_back(analyze(*c));
  Info out;
  out.nullable = std::any_of(infos.begin(), infos.end(), [](const Info& i) { return i.nullable; });
  out.has_assert = std::any_of(infos.begin(), infos.end(), [](const Info& i) { return i.has_assert; });
  out.exact = std::vector<PrefixLiteral>{};
  out.prefix = std::vector<PrefixLiteral>{};
  for (const Info& i : infos) {
    out.exact = unite(std::move(out.exact), i.exact);
    out.prefix = unite(std::move(out.prefix), i.prefix);
  }
  // One clause for the whole alternation: each branch's strongest clause, united.
  Clause united;
  bool every_branch = true;
  for (const Info& i : infos) {
    if (i.required.empty()) {
      every_branch = false;
      break;
    }
    const Clause& best = *std::min_element(i.required.begin(), i.required.end(), clause_better);
    united.insert(united.end(), best.begin(), best.end());
  }
  if (every_branch) {
    std::sort(united.begin(), united.end());
    united.erase(std::unique(united.begin(), united.end()), united.end());
    out.required.push_back(std::move(united));
  }
  out.starts_white_space = std::all_of(infos.begin(), infos.end(), [](const Info& i) {
    return !i.nullable && i.starts_white_space;
  });
  return out;
}

Info analyze_repeat(const Node& node) {
  const Info& child = analyze(*node.children[0]);
  Info out;
  out.nullable = node.min == 0 || child.nullable;
  out.has_assert = child.has_assert;
  if (child.exact && node.max != kUnbounded) {
    std::optional<std::vector<PrefixLiteral>> power = std::vector<PrefixLiteral>{{}};
    std::optional<std::vector<PrefixLiteral>> all = std::vector<PrefixLiteral>{};
    for (size_t k = 0; k <= node.max && all; ++k) {
      if (!power) all.reset();
      if (k >= node.min) all = unite(std::move(all), power);
      if (k < node.max && power) power = product(*power, *child.exact);
    }
    out.exact = std::move(all);
  }
  if (child.exact && !child.nullable && node.min >= 1) {
    // Every match begins with min pieces, each one of the child's strings.
    std::vector<PrefixLiteral> power = *child.exact;
    for (size_t k = 1; k < node.min; ++k) {
      auto longer = product(power, *child.exact);
      if (!longer) break;
      power = std::move(*longer);
    }
    out.prefix = std::move(power);
  } else {
    out.prefix = child.prefix;
  }
  if (node.min >= 1) {
    out.required = child.required;
    if (out.exact && !out.nullable) out.required.push_back(texts_of(*out.exact));
    out.starts_white_space = !child.nullable && child.starts_white_space;
  }
  return out;
}

Info analyze_node(const Node& node) {
  Info out;
  switch (node.kind) {
    case Node::kEmpty:
      out.nullable = true;
      out.exact = std::vector<PrefixLiteral>{{}};
      out.prefix = std::vector<PrefixLiteral>{};
      return out;
    case Node::kAssert:
      out.nullable = true;
      out.has_assert = true;
      out.exact = std::vector<PrefixLiteral>{{}};
      out.prefix = std::vector<PrefixLiteral>{};
      return out;
    case Node::kLiteral: {
      std::string text = utf8(node.literal);
      out.exact = std::vector<PrefixLiteral>{PrefixLiteral{text, AfterCheck::kNone, {}}};
      out.prefix = out.exact;
      out.required.push_back({text});
      out.starts_white_space = is_white_space(node.literal);
      return out;
    }
    case Node::kClass:
      out.starts_white_space = node.white_space_only;
      if (node.enumerable) {
        std::vector<PrefixLiteral> set;
        for (char32_t c : node.chars) set.push_back({utf8(c), AfterCheck::kNone, {}});
        out.exact = set;
        out.prefix = set;
        out.required.push_back(texts_of(set));
      }
      return out;
    case Node::kConcat:
      return analyze_concat(node);
    case Node::kAlt:
      return analyze_alt(node);
    case Node::kRepeat:
      return analyze_repeat(node);
  }
  return out;
}

const Info& analyze(const Node& node) {
  if (!node.info) node.info = std::make_shared<const Info>(analyze_node(node));
  return *node.info;
}

// True when every one of `texts` contains some literal of `clause`: wherever one of them
// occurs, the clause holds too.
template <class Texts>
bool implies(const Texts& texts, const Clause& clause) {
  return std::all_of(texts.begin(), texts.end(), [&](const auto& text) {
    return std::any_of(clause.begin(), clause.end(), [&](const std::string& literal) {
      return std::string_view(text).find(literal) != std::string_view::npos;
    });
  });
}

// Keeps the strongest few clauses that add something: a clause with an empty literal holds
// everywhere, and one implied by another clause or by the prefixes adds nothing.
std::vector<Clause> prune(std::vector<Clause> clauses, const std::vector<PrefixLiteral>& prefixes) {
  std::erase_if(clauses, [](const Clause& c) {
    return c.empty() || c.size() > kMaxClauseSize ||
           (clause_strength(c) == 1 && c.size() > kMaxOneCharClauseSize) ||
           std::any_of(c.begin(), c.end(), [](const std::string& s) { return s.empty(); });
  });
  std::sort(clauses.begin(), clauses.end(), clause_better);
  clauses.erase(std::unique(clauses.begin(), clauses.end()), clauses.end());
  std::vector<std::string_view> prefix_texts;
  for (const auto& p : prefixes) prefix_texts.push_back(p.text);
  std::vector<Clause> kept;
  for (Clause& c : clauses) {
    if (!prefix_texts.empty() && implies(prefix_texts, c)) continue;
    if (std::any_of(kept.begin(), kept.end(), [&](const Clause& k) { return implies(k, c); })) {
      continue;
    }
    kept.push_back(std::move(c));
    if (kept.size() == kMaxClauses) break;
  }
  return kept;
}

bool ascii_word(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

PatternPrefilter analyze_pattern(std::string_view rust_syntax) {
  PatternPrefilter out;
  NodePtr root;
  try {
    root = Parser(rust_syntax).parse();
  } catch (const Unsupported&) {
    return out;
  }
  Info info = analyze(*root);  // a copy: its sets are moved out below
  if (info.nullable) return out;
  out.analyzed = true;
  if (info.prefix) out.prefixes = std::move(*info.prefix);
  out.required = prune(std::move(info.required), out.prefixes);
  if (info.exact && info.exact->size() == 1 && !info.has_assert) {
    out.whole_literal = (*info.exact)[0].text;
  }

  // The opening assertion and the first item that consumes text.
  const Node* first = root.get();
  if (root->kind == Node::kConcat) {
    size_t i = 0;
    const auto& children = root->children;
    if (children[0]->kind == Node::kAssert) {
      if (children[0]->assertion == AssertKind::kWordBoundary) out.start = StartCheck::kWordBoundary;
      if (children[0]->assertion == AssertKind::kTextStart) out.start = StartCheck::kTextStart;
    }
    while (i < children.size() && children[i]->kind == Node::kAssert) ++i;
    first = i < children.size() ? children[i].get() : nullptr;
  }
  if (first != nullptr && first->kind == Node::kRepeat &&
      (first->min >= 2 || first == root.get())) {
    const Node& item = *first->children[0];
    std::vector<char32_t> chars;
    if (item.kind == Node::kClass && item.enumerable) chars = item.chars;
    if (item.kind == Node::kLiteral) chars = {item.literal};
    if (!chars.empty() &&
        std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c < 0x80; })) {
      for (char32_t c : chars) out.run_class.set(c);
      out.run_min = first->min;
      out.whole_run = first == root.get() && first->greedy && first->max == kUnbounded;
    }
  }
  return out;
}

bool passes_start_check(StartCheck check, std::string_view text, size_t start) {
  switch (check) {
    case StartCheck::kNone:
      return true;
    case StartCheck::kTextStart:
      return start == 0;
    case StartCheck::kWordBoundary: {
      if (start >= text.size()) return true;
      auto here = static_cast<unsigned char>(text[start]);
      if (here >= 0x80) return true;
      if (start == 0) return ascii_word(here);
      auto before = static_cast<unsigned char>(text[start - 1]);
      if (before >= 0x80) return true;
      return ascii_word(before) != ascii_word(here);
    }
  }
  return true;
}

bool passes_after_check(const PrefixLiteral& prefix, std::string_view text, size_t end) {
  switch (prefix.after) {
    case AfterCheck::kNone:
      return true;
    case AfterCheck::kWhiteSpace: {
      if (end >= text.size()) return false;
      size_t pos = end;
      while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) {
        if (!is_white_space(static_cast<unsigned char>(text[pos]))) break;
        ++pos;
      }
      if (pos == end) return static_cast<unsigned char>(text[pos]) >= 0x80;
      if (prefix.then.empty() || pos == text.size()) return prefix.then.empty();
      if (static_cast<unsigned char>(text[pos]) >= 0x80) return true;
      std::string_view rest = text.substr(pos);
      return std::any_of(prefix.then.begin(), prefix.then.end(),
                         [&](const std::string& next) { return rest.starts_with(next); });
    }
    case AfterCheck::kWordBoundary: {
      if (end == 0) return true;
      auto last = static_cast<unsigned char>(text[end - 1]);
      if (last >= 0x80) return true;
      if (end >= text.size()) return ascii_word(last);
      auto next = static_cast<unsigned char>(text[end]);
      if (next >= 0x80) return true;
      return ascii_word(last) != ascii_word(next);
    }
  }
  return true;
}

}  // namespace qsr
