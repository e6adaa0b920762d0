// Parses a Rust-syntax pattern into a small tree, then spells the tree for RE2 or PCRE2.
// Every class keeps its code points as an ICU set (the module's Unicode data, as in
// common/unicode.h): RE2 gets them as explicit ranges, since its own \w \s \d are
// ASCII-only, and the analyses read them to tell whether an item surely starts or ends with a
// word char and whether two runs can meet on the same char. PCRE2 gets Rust's classes as
// Unicode properties. Rust's word chars are Alphabetic, marks, decimal digits, connector
// punctuation and Join_Control; its \s is White_Space and its \d is Nd. Flags, named groups,
// look-around, nested classes and class set operations are refused: no pattern of the module
// uses them.
//
// Tested by tests/cpp/common/pattern_route_test.cc and tests/cpp/common/pattern_test.cc.
#include "common/rust_syntax.h"

#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <vector>

#include "common/failure.h"
#include "common/no_destructor.h"
#include "common/utf8.h"

namespace qsr {
namespace {

[[noreturn]] void unsupported() { throw InternalFailure(kUnwrapOnErr); }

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

std::string hex_escape(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\x{%X}", static_cast<unsigned>(c));
  return buf;
}

// RE2 spelling of a set of scalar values as explicit ranges.
std::string re2_class(const icu::UnicodeSet& set) {
  if (set.isEmpty()) return R"([^\x{0}-\x{10FFFF}])";
  std::string out = "[";
  for (int32_t i = 0; i < set.getRangeCount(); ++i) {
    UChar32 lo = set.getRangeStart(i);
    UChar32 hi = set.getRangeEnd(i);
    out += hex_escape(lo);
    if (hi != lo) {
      out.push_back('-');
      out += hex_escape(hi);
    }
  }
  out.push_back(']');
  return out;
}

struct UnicodeClasses {
  icu::UnicodeSet scalars;  // complements are taken within the scalar values
  icu::UnicodeSet word;
  icu::UnicodeSet space;
  icu::UnicodeSet digit;
  icu::UnicodeSet any;  // Rust's .: every scalar value but \n
  std::string re2_non_word;

  icu::UnicodeSet complement(const icu::UnicodeSet& set) const {
    icu::UnicodeSet out;  // a copy of a frozen set would be frozen too
    out.addAll(scalars);
    out.removeAll(set);
    return out;
  }
};

UnicodeClasses make_unicode_classes() {
  UnicodeClasses c;
  UErrorCode status = U_ZERO_ERROR;
  c.word.applyPattern(
      icu::UnicodeString(u"[[:Alphabetic:][:M:][:Nd:][:Pc:][:Join_Control:]]"), status);
  c.space.applyPattern(icu::UnicodeString(u"[:White_Space:]"), status);
  c.digit.applyPattern(icu::UnicodeString(u"[:Nd:]"), status);
  if (U_FAILURE(status)) unsupported();
  c.scalars.add(0, 0x10FFFF);
  c.scalars.remove(0xD800, 0xDFFF);
  c.any = c.scalars;
  c.any.remove(U'\n');
  c.re2_non_word = re2_class(c.complement(c.word));
  for (icu::UnicodeSet* set : {&c.scalars, &c.word, &c.space, &c.digit, &c.any}) set->freeze();
  return c;
}

const UnicodeClasses& unicode_classes() {
  static const NoDestructor<UnicodeClasses> classes(make_unicode_classes());
  return *classes;
}

enum class Kind {
  kLiteral,
  kClass,
  kStart,
  kEnd,
  kWordBoundary,
  kNotWordBoundary,
  kGroup,
  kConcat,
  kRepeat,
};

struct Node {
  explicit Node(Kind k) : kind(k) {}

  Kind kind;
  char32_t literal = 0;       // kLiteral
  icu::UnicodeSet chars;      // kClass: the scalar values it matches
  std::string pcre2_class;    // kClass: PCRE2 spelling
  bool capturing = false;     // kGroup
  std::string quantifier;     // kRepeat, as written (?, *, +, {n}, {n,}, {n,m}, maybe lazy)
  bool optional = false;      // kRepeat: may match zero times
  bool unbounded = false;     // kRepeat: no upper bound
  std::vector<Node> kids;     // kGroup: alternatives (kConcat); kConcat: items; kRepeat: one
};

bool is_assertion(Kind k) {
  return k == Kind::kStart || k == Kind::kEnd || k == Kind::kWordBoundary ||
         k == Kind::kNotWordBoundary;
}

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_ascii_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s), classes_(unicode_classes()) {}

  Node parse() {
    Node root = alternation();
    if (pos_ != s_.size()) unsupported();  // an unopened ')'
    return root;
  }

 private:
  bool at(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
  bool at_quantifier() const { return at('?') || at('*') || at('+') || at('{'); }

  Node alternation() {
    Node group(Kind::kGroup);
    group.kids.push_back(concat());
    while (at('|')) {
      ++pos_;
      group.kids.push_back(concat());
    }
    return group;
  }

  Node concat() {
    Node seq(Kind::kConcat);
    while (pos_ < s_.size() && !at('|') && !at(')')) {
      Node item = atom();
      if (at_quantifier()) {
        if (is_assertion(item.kind)) unsupported();
        Node rep(Kind::kRepeat);
        quantifier(rep);
        rep.kids.push_back(std::move(item));
        item = std::move(rep);
      }
      seq.kids.push_back(std::move(item));
    }
    return seq;
  }

  void quantifier(Node& rep) {
    char c = s_[pos_];
    if (c == '{') {
      size_t close = s_.find('}', pos_);
      if (close == std::string_view::npos) unsupported();
      std::string_view body = s_.substr(pos_ + 1, close - pos_ - 1);
      size_t comma = body.find(',');
      std::string_view low = body.substr(0, comma);
      std::string_view high = comma == std::string_view::npos ? low : body.substr(comma + 1);
      if (low.empty() || !digits(low) || !digits(high)) unsupported();
      if (!high.empty() && std::stoul(std::string(high)) < std::stoul(std::string(low))) {
        unsupported();
      }
      rep.optional = std::stoul(std::string(low)) == 0;
      rep.unbounded = high.empty();
      rep.quantifier = s_.substr(pos_, close + 1 - pos_);
      pos_ = close + 1;
    } else {
      rep.optional = c != '+';
      rep.unbounded = c != '?';
      rep.quantifier = std::string(1, c);
      ++pos_;
    }
    if (at('?')) {
      rep.quantifier.push_back('?');
      ++pos_;
    }
    if (at_quantifier()) unsupported();  // a repeated repetition
  }

  static bool digits(std::string_view s) {
    if (s.size() > 6) return false;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  }

  Node atom() {
    switch (s_[pos_]) {
      case '(':
        return group();
      case '[':
        return bracket_class();
      case '\\':
        return escape();
      case '.':
        ++pos_;
        return class_node(classes_.any, ".");
      case '^':
        ++pos_;
        return Node(Kind::kStart);
      case '$':
        ++pos_;
        return Node(Kind::kEnd);
      case '?':
      case '*':
      case '+':
      case '{':
        unsupported();  // nothing to repeat
      default: {
        Node lit(Kind::kLiteral);
        lit.literal = next_char(s_, pos_);
        return lit;
      }
    }
  }

  Node group() {
    ++pos_;
    bool capturing = true;
    if (at('?')) {
      if (s_.substr(pos_, 2) != "?:") unsupported();  // flags, named groups, look-around
      pos_ += 2;
      capturing = false;
    }
    Node g = alternation();
    g.capturing = capturing;
    if (!at(')')) unsupported();
    ++pos_;
    return g;
  }

  static Node class_node(const icu::UnicodeSet& chars, std::string pcre2) {
    Node n(Kind::kClass);
    n.chars = chars;
    n.pcre2_class = std::move(pcre2);
    return n;
  }

  Node escape() {
    if (pos_ + 1 >= s_.size()) unsupported();
    switch (s_[pos_ + 1]) {
      case 'w':
        pos_ += 2;
        return class_node(classes_.word, std::string(kWordClass));
      case 'W':
        pos_ += 2;
        return class_node(classes_.complement(classes_.word), std::string(kNotWordClass));
      case 'd':
        pos_ += 2;
        return class_node(classes_.digit, R"(\p{Nd})");
      case 'D':
        pos_ += 2;
        return class_node(classes_.complement(classes_.digit), R"(\P{Nd})");
      case 's':
        pos_ += 2;
        return class_node(classes_.space, R"(\p{White_Space})");
      case 'S':
        pos_ += 2;
        return class_node(classes_.complement(classes_.space), R"(\P{White_Space})");
      case 'b':
        pos_ += 2;
        return Node(Kind::kWordBoundary);
      case 'B':
        pos_ += 2;
        return Node(Kind::kNotWordBoundary);
      default: {
        Node lit(Kind::kLiteral);
        lit.literal = escaped_char();
        return lit;
      }
    }
  }

  // A backslash escape that stands for one char: \u{X} \x{X} \xHH \n \t \r \f \v, or an
  // escaped ASCII punctuation char. Anything else is refused rather than risk a difference.
  char32_t escaped_char() {
    char e = s_[pos_ + 1];
    if (e == 'u' || e == 'x') {
      size_t begin = pos_ + 2;
      size_t end;
      if (begin < s_.size() && s_[begin] == '{') {
        ++begin;
        end = s_.find('}', begin);
        if (end == std::string_view::npos) unsupported();
        pos_ = end + 1;
      } else {
        if (e == 'u') unsupported();
        end = begin + 2;
        if (end > s_.size()) unsupported();
        pos_ = end;
      }
      if (end == begin || end - begin > 8) unsupported();
      char32_t c = 0;
      for (size_t k = begin; k < end; ++k) {
        char h = s_[k];
        if (!is_hex(h)) unsupported();
        c = c * 16 + static_cast<char32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
      }
      if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) unsupported();
      return c;
    }
    pos_ += 2;
    switch (e) {
      case 'n':
        return U'\n';
      case 't':
        return U'\t';
      case 'r':
        return U'\r';
      case 'f':
        return U'\f';
      case 'v':
        return U'\v';
      default:
        if (static_cast<unsigned char>(e) >= 0x80 || is_ascii_alnum(e) || e <= ' ') {
          unsupported();
        }
        return static_cast<char32_t>(e);
    }
  }

  char32_t class_char() {
    if (at('\\')) {
      if (pos_ + 1 >= s_.size()) unsupported();
      char e = s_[pos_ + 1];
      if (e == 'w' || e == 'W' || e == 's' || e == 'S' || e == 'd' || e == 'D' || e == 'b' ||
          e == 'B') {
        unsupported();
      }
      return escaped_char();
    }
    return next_char(s_, pos_);
  }

  Node bracket_class() {
    ++pos_;
    bool negated = at('^');
    if (negated) ++pos_;
    icu::UnicodeSet chars;
    std::string pcre2 = negated ? "[^" : "[";
    bool first = true;
    while (true) {
      if (pos_ >= s_.size()) unsupported();
      char c = s_[pos_];
      if (c == ']' && !first) {
        ++pos_;
        break;
      }
      first = false;
      // Nested classes, [:name:] classes and the set operations && -- ~~.
      if (c == '[') unsupported();
      if ((c == '&' || c == '-' || c == '~') && pos_ + 1 < s_.size() && s_[pos_ + 1] == c) {
        unsupported();
      }
      if (c == '\\' && pos_ + 1 < s_.size()) {
        char e = s_[pos_ + 1];
        const icu::UnicodeSet* set = nullptr;
        std::string_view spelled;
        switch (e) {
          case 'w':
            set = &classes_.word;
            spelled = kWordBody;
            break;
          case 'd':
            set = &classes_.digit;
            spelled = R"(\p{Nd})";
            break;
          case 's':
            set = &classes_.space;
            spelled = R"(\p{White_Space})";
            break;
          case 'D':
          case 'S': {
            // Added below as complements.
            bool digit = e == 'D';
            chars.addAll(classes_.complement(digit ? classes_.digit : classes_.space));
            pcre2 += digit ? R"(\P{Nd})" : R"(\P{White_Space})";
            pos_ += 2;
            continue;
          }
          case 'W':  // PCRE2 has no spelling of it inside a class
          case 'b':  // a backspace in Rust classes
          case 'B':
            unsupported();
          default:
            break;
        }
        if (set != nullptr) {
          chars.addAll(*set);
          pcre2 += spelled;
          pos_ += 2;
          continue;
        }
      }
      char32_t lo = class_char();
      if (at('-') && pos_ + 1 < s_.size() && s_[pos_ + 1] != ']') {
        ++pos_;
        char32_t hi = class_char();
        if (hi < lo) unsupported();
        chars.add(static_cast<UChar32>(lo), static_cast<UChar32>(hi));
        pcre2 += hex_escape(lo) + "-" + hex_escape(hi);
      } else {
        chars.add(static_cast<UChar32>(lo));
        pcre2 += hex_escape(lo);
      }
    }
    pcre2.push_back(']');
    return class_node(negated ? classes_.complement(chars) : chars, pcre2);
  }

  std::string_view s_;
  size_t pos_ = 0;
  const UnicodeClasses& classes_;
};

// The chars a match of an item may begin (front) or end (back) with, and whether the match
// may be empty.
struct Edge {
  icu::UnicodeSet chars;
  bool nullable = true;
};

Edge edge(const Node& n, bool front);

Edge edge_of_items(const std::vector<Node>& items, size_t begin, size_t end, bool front) {
  Edge e;
  for (size_t k = 0; k < end - begin; ++k) {
    Edge item = edge(items[front ? begin + k : end - 1 - k], front);
    e.chars.addAll(item.chars);
    if (!item.nullable) {
      e.nullable = false;
      break;
    }
  }
  return e;
}

Edge edge(const Node& n, bool front) {
  Edge e;
  switch (n.kind) {
    case Kind::kLiteral:
      e.chars.add(static_cast<UChar32>(n.literal));
      e.nullable = false;
      break;
    case Kind::kClass:
      e.chars.addAll(n.chars);  // not a copy: copies of frozen sets stay frozen
      e.nullable = false;
      break;
    case Kind::kStart:
    case Kind::kEnd:
    case Kind::kWordBoundary:
    case Kind::kNotWordBoundary:
      break;
    case Kind::kGroup:
      e.nullable = false;
      for (const Node& alt : n.kids) {
        Edge a = edge(alt, front);
        e.chars.addAll(a.chars);
        e.nullable = e.nullable || a.nullable;
      }
      break;
    case Kind::kConcat:
      return edge_of_items(n.kids, 0, n.kids.size(), front);
    case Kind::kRepeat:
      e = edge(n.kids[0], front);
      e.nullable = e.nullable || n.optional;
      break;
  }
  return e;
}

// True when the edge surely consumes a char and that char is a word char.
bool surely_word(const Edge& e) {
  return !e.nullable && unicode_classes().word.containsAll(e.chars);
}

// True when a repetition without an upper bound can end its run on a char that the next
// round or what follows could equally take (\s+ then \s*, \s* ,? \s+, \w+ then _): a
// backtracking engine that fails after such a run retries every split of it, which is
// quadratic in the run's length for a single start. `follow` holds the chars that can come
// right after n. The other quadratic shape, a leading run that swallows later start
// positions, is kept out of the module's PCRE2 patterns by their leading \b before word
// chars; bench/hostile_patterns measures every route.
bool backtracks_over_runs(const Node& n, const icu::UnicodeSet& follow) {
  switch (n.kind) {
    case Kind::kGroup:
      for (const Node& alt : n.kids) {
        if (backtracks_over_runs(alt, follow)) return true;
      }
      return false;
    case Kind::kConcat: {
      icu::UnicodeSet after(follow);
      for (size_t k = n.kids.size(); k-- > 0;) {
        if (backtracks_over_runs(n.kids[k], after)) return true;
        Edge front = edge(n.kids[k], true);
        if (!front.nullable) after.clear();
        after.addAll(front.chars);
      }
      return false;
    }
    case Kind::kRepeat: {
      icu::UnicodeSet round = edge(n.kids[0], true).chars;
      if (n.unbounded && round.containsSome(follow)) return true;
      icu::UnicodeSet after(follow);
      after.addAll(round);
      return backtracks_over_runs(n.kids[0], after);
    }
    default:
      return false;
  }
}

bool has_boundary(const Node& n) {
  if (n.kind == Kind::kWordBoundary || n.kind == Kind::kNotWordBoundary) return true;
  for (const Node& kid : n.kids) {
    if (has_boundary(kid)) return true;
  }
  return false;
}

// A literal char spelled for either engine.
void append_literal(std::string& out, char32_t c) {
  if (c >= 0x80) {
    append_utf8(out, c);
  } else if (is_ascii_alnum(static_cast<char>(c)) || c == ' ') {
    out.push_back(static_cast<char>(c));
  } else if (c > ' ' && c < 0x7F) {
    out.push_back('\\');
    out.push_back(static_cast<char>(c));
  } else {
    out += hex_escape(c);
  }
}

void emit_re2(const Node& n, std::string& out);
void emit_pcre2(const Node& n, std::string& out);

template <class Emit>
void emit_common(const Node& n, std::string& out, Emit&& emit) {
  switch (n.kind) {
    case Kind::kLiteral:
      append_literal(out, n.literal);
      break;
    case Kind::kStart:
      out.push_back('^');
      break;
    case Kind::kEnd:
      out.push_back('$');
      break;
    case Kind::kGroup:
      out += n.capturing ? "(" : "(?:";
      for (size_t k = 0; k < n.kids.size(); ++k) {
        if (k > 0) out.push_back('|');
        emit(n.kids[k], out);
      }
      out.push_back(')');
      break;
    case Kind::kRepeat:
      emit(n.kids[0], out);
      out += n.quantifier;
      break;
    default:
      unsupported();
  }
}

void emit_re2(const Node& n, std::string& out) {
  switch (n.kind) {
    case Kind::kClass:
      out += re2_class(n.chars);
      break;
    case Kind::kConcat:
      for (const Node& item : n.kids) emit_re2(item, out);
      break;
    default:
      emit_common(n, out, emit_re2);
  }
}

std::string_view pcre2_boundary(const std::vector<Node>& items, size_t at) {
  if (surely_word(edge_of_items(items, at + 1, items.size(), true))) return kNotAfterWord;
  if (surely_word(edge_of_items(items, 0, at, false))) return kNotBeforeWord;
  return kWordBoundary;
}

void emit_pcre2(const Node& n, std::string& out) {
  switch (n.kind) {
    case Kind::kClass:
      out += n.pcre2_class;
      break;
    case Kind::kWordBoundary:
      out += kWordBoundary;
      break;
    case Kind::kNotWordBoundary:
      out += kNotWordBoundary;
      break;
    case Kind::kConcat:
      for (size_t k = 0; k < n.kids.size(); ++k) {
        if (n.kids[k].kind == Kind::kWordBoundary) {
          out += pcre2_boundary(n.kids, k);
        } else {
          emit_pcre2(n.kids[k], out);
        }
      }
      break;
    default:
      emit_common(n, out, emit_pcre2);
  }
}

void emit_alternatives(const Node& root, std::string& out,
                       void (*emit)(const Node&, std::string&)) {
  for (size_t k = 0; k < root.kids.size(); ++k) {
    if (k > 0) out.push_back('|');
    emit(root.kids[k], out);
  }
}

std::optional<TranslatedPattern> to_re2(const Node& root) {
  TranslatedPattern t;
  t.engine = PatternEngineKind::kRe2;
  if (root.kids.size() != 1) {
    if (has_boundary(root)) return std::nullopt;
    emit_alternatives(root, t.text, emit_re2);
    return t;
  }
  const std::vector<Node>& items = root.kids[0].kids;
  size_t begin = 0;
  size_t end = items.size();
  if (end > 0 && items[0].kind == Kind::kWordBoundary) begin = 1;
  if (end > begin && items[end - 1].kind == Kind::kWordBoundary) --end;
  for (size_t k = begin; k < end; ++k) {
    if (has_boundary(items[k])) return std::nullopt;
  }
  t.trims_char_before = begin > 0;
  t.trims_char_after = end < items.size();
  if (t.trims_char_before && !surely_word(edge_of_items(items, begin, end, true))) {
    return std::nullopt;
  }
  if (t.trims_char_after && !surely_word(edge_of_items(items, begin, end, false))) {
    return std::nullopt;
  }
  const std::string& non_word = unicode_classes().re2_non_word;
  if (t.trims_char_before) t.text += "(?:^|" + non_word + ")";
  for (size_t k = begin; k < end; ++k) emit_re2(items[k], t.text);
  if (t.trims_char_after) t.text += "(?:" + non_word + "|$)";
  return t;
}

TranslatedPattern to_pcre2(const Node& root) {
  TranslatedPattern t;
  t.engine = PatternEngineKind::kPcre2;
  emit_alternatives(root, t.text, emit_pcre2);
  return t;
}

}  // namespace

// On \b patterns PCRE2 is several times faster than RE2, whose automaton must read every
// byte to see the char before a match where PCRE2 skips ahead to the first literal, so they
// go to RE2 only when backtracking could blow up.
TranslatedPattern translate_rust_pattern(std::string_view rust_syntax) {
  Node root = Parser(rust_syntax).parse();
  if (!has_boundary(root) || backtracks_over_runs(root, icu::UnicodeSet())) {
    if (std::optional<TranslatedPattern> re2 = to_re2(root)) return std::move(*re2);
  }
  return to_pcre2(root);
}

std::optional<TranslatedPattern> translate_rust_pattern_for(std::string_view rust_syntax,
                                                            PatternEngineKind engine) {
  Node root = Parser(rust_syntax).parse();
  if (engine == PatternEngineKind::kRe2) return to_re2(root);
  return to_pcre2(root);
}

bool is_word_char(char32_t c) {
  return unicode_classes().word.contains(static_cast<UChar32>(c));
}

}  // namespace qsr
