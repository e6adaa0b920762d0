// The distance automaton. The text is read as its lowered bytes (tables/lowered_bytes.h), each
// turned into a symbol: a letter is its distance (mod 26) from the letter before it, marked
// "adjacent" when that letter is the byte just before and "across" when non-letters lie
// between; the non-letter bytes that keywords hold are symbols of their own, every other byte
// one more. A keyword becomes the symbols of its chars after the first (its second char is a
// letter, so its first symbol is an adjacent distance, which places the first letter just
// before the match). A match then holds the keyword moved by the shift its first letter shows,
// or mirrored about the sum it shows.
//
// Tested by tests/cpp/text_normalizer/steps/ciphers_test.cc.
#include "text_normalizer/steps/cipher_keyword_counts.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/aho_corasick.h"
#include "common/failure.h"
#include "common/no_destructor.h"
#include "common/utf8.h"
#include "text_normalizer/steps/letter_substitution.h"
#include "text_normalizer/tables/keyword_scan.h"
#include "text_normalizer/tables/lowered_bytes.h"

namespace qsr::text_normalizer {
namespace {

constexpr size_t kSymbolBits = 6;  // symbols per state row: 64
constexpr size_t kMaxSymbols = size_t{1} << kSymbolBits;
constexpr uint16_t kReports = 0x8000;
constexpr size_t kMaxStates = kReports;
// Keyword bytes are recalled this far back; every keyword is shorter.
constexpr size_t kRecall = 32;

bool is_letter(unsigned char b) { return b >= 'a' && b <= 'z'; }

class DistanceAutomaton {
 public:
  enum class Kind : uint8_t { kShift, kMirror };
  struct Pattern {
    uint8_t keyword;
    Kind kind;
  };

  DistanceAutomaton() {
    const auto keywords = SUSPICIOUS_KEYWORDS();
    symbol_.fill(kOther);
    size_t symbols = kOther + 1;
    for (std::string_view k : keywords) {
      if (k.size() < 2 || k.size() >= kRecall || !is_letter(k[0]) || !is_letter(k[1])) {
        throw InternalFailure("keyword unfit for the distance automaton");
      }
      for (char ch : k) {
        auto b = static_cast<unsigned char>(ch);
        if (!is_letter(b) && symbol_[b] == kOther) symbol_[b] = static_cast<uint8_t>(symbols++);
      }
    }
    adjacent_ = symbols;
    across_ = adjacent_ + 26;
    if (across_ + 26 > kMaxSymbols) throw InternalFailure("distance alphabet too large");

    std::vector<std::pair<Pattern, std::vector<uint8_t>>> patterns;
    for (size_t id = 0; id < keywords.size(); ++id) {
      for (Kind kind : {Kind::kShift, Kind::kMirror}) {
        std::vector<uint8_t> symbols_of;
        SymbolReader reader(*this);
        reader.read(static_cast<unsigned char>(keywords[id][0]));
        for (size_t i = 1; i < keywords[id].size(); ++i) {
          symbols_of.push_back(reader.read(static_cast<unsigned char>(keywords[id][i]),
                                           kind == Kind::kMirror));
        }
        patterns.emplace_back(Pattern{static_cast<uint8_t>(id), kind}, std::move(symbols_of));
      }
    }
    build(patterns);
  }

  // Turns lowered bytes into symbols, one at a time. The first letter of a text reads as a
  // distance across from an imagined "a": no pattern can take it in, since every pattern
  // starts with an adjacent distance, which needs a letter before it.
  class SymbolReader {
   public:
    explicit SymbolReader(const DistanceAutomaton& automaton) : a_(automaton) {}
    // mirrored: distances negated, as a mirror turns them.
    uint8_t read(unsigned char b, bool mirrored = false) {
      const int letter = b - 'a';
      if (letter < 0 || letter >= 26) {
        previous_is_letter_ = false;
        return a_.symbol_[b];
      }
      int distance = mirrored ? last_letter_ - letter : letter - last_letter_;
      distance += distance < 0 ? 26 : 0;
      const size_t base = previous_is_letter_ ? a_.adjacent_ : a_.across_;
      last_letter_ = letter;
      previous_is_letter_ = true;
      return static_cast<uint8_t>(base + static_cast<size_t>(distance));
    }

   private:
    const DistanceAutomaton& a_;
    int last_letter_ = 0;
    bool previous_is_letter_ = false;
  };

  // transitions()[state << kSymbolBits | symbol]: the state after `symbol`, marked with
  // kReports when patterns end there.
  const uint16_t* transitions() const { return transitions_.data(); }
  static uint16_t state_of(uint16_t step_result) { return step_result & ~kReports; }
  static bool reports(uint16_t step_result) { return (step_result & kReports) != 0; }
  std::span<const Pattern> ended_in(uint16_t state) const {
    return std::span<const Pattern>(outputs_).subspan(output_start_[state],
                                                      output_start_[state + 1] -
                                                          output_start_[state]);
  }

 private:
  static constexpr uint8_t kOther = 0;

  void build(const std::vector<std::pair<Pattern, std::vector<uint8_t>>>& patterns) {
    std::vector<std::vector<uint8_t>> symbols;
    for (const auto& pattern : patterns) symbols.push_back(pattern.second);
    const AhoCorasick a = build_aho_corasick(symbols, kMaxSymbols);
    if (a.states > kMaxStates) throw InternalFailure("distance automaton too large");
    transitions_.resize(a.next.size());
    for (size_t i = 0; i < a.next.size(); ++i) {
      transitions_[i] =
          static_cast<uint16_t>(a.next[i] | (a.ended[a.next[i]].empty() ? 0 : kReports));
    }
    output_start_.reserve(a.states + 1);
    for (const auto& ended : a.ended) {
      output_start_.push_back(static_cast<uint32_t>(outputs_.size()));
      for (uint32_t p : ended) outputs_.push_back(patterns[p].first);
    }
    output_start_.push_back(static_cast<uint32_t>(outputs_.size()));
  }

  std::array<uint8_t, 256> symbol_;
  size_t adjacent_ = 0;
  size_t across_ = 0;
  // transitions_[state << kSymbolBits | symbol]: the target, with kReports when patterns end
  // there.
  std::vector<uint16_t> transitions_;
  std::vector<uint32_t> output_start_;
  std::vector<Pattern> outputs_;
};

const DistanceAutomaton& distance_automaton() {
  static const NoDestructor<DistanceAutomaton> automaton;
  return *automaton;
}

// Keywords found in the images: back-shifts 0..25, then mirrors 0..25.
using Found = std::array<std::bitset<kSuspiciousKeywordCount>, 52>;

// For each keyword that ends in `state` after `read` bytes, its first letter (among the last
// bytes, in `recent`) tells the image that holds it.
[[gnu::noinline]] void record_found(const DistanceAutomaton& automaton, uint16_t state,
                                    const std::array<unsigned char, kRecall>& recent, size_t read,
                                    Found& found) {
  const auto keywords = SUSPICIOUS_KEYWORDS();
  for (const DistanceAutomaton::Pattern& p : automaton.ended_in(state)) {
    std::string_view keyword = keywords[p.keyword];
    const int first = recent[(read - keyword.size()) % kRecall] - 'a';
    const int keyword_first = keyword[0] - 'a';
    const LetterCipher cipher = p.kind == DistanceAutomaton::Kind::kShift
                                    ? LetterCipher::back_shift(first - keyword_first)
                                    : LetterCipher::mirror(first + keyword_first);
    found[static_cast<size_t>(cipher.amount()) + (cipher.is_mirror() ? 26 : 0)].set(p.keyword);
  }
}

}  // namespace

CipherKeywordCounts::CipherKeywordCounts(std::string_view text) : text_(text) {
  // The lowered bytes: an ASCII text's own, capitals folded as they are read.
  ScratchString lowered;
  std::string_view bytes = text;
  if (!is_ascii(text)) {
    lowered.reserve(text.size());
    bool unmoved_letter = false;
    for_each_lowered_byte(text, [&](unsigned char b) {
      unmoved_letter |= b == kLoweredDottedI || b == kLoweredKelvin;
      lowered.push_back(static_cast<char>(b));
    });
    if (unmoved_letter) return;
    bytes = lowered;
  }

  // Two walks, over the first half (run on until every keyword that starts in it has ended)
  // and over the second, step in step: each step waits on the one before in its own walk
  // only. A keyword that starts in the second half is read whole by the second walk.
  const DistanceAutomaton& automaton = distance_automaton();
  const uint16_t* const transitions = automaton.transitions();
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t half = bytes.size() / 2;
  const size_t first_end = std::min(bytes.size(), half + kRecall);
  const size_t second_length = bytes.size() - half;
  struct Walk {
    DistanceAutomaton::SymbolReader reader;
    std::array<unsigned char, kRecall> recent{};
    uint16_t state = 0;
    size_t read = 0;
  };
  Walk first{DistanceAutomaton::SymbolReader(automaton)};
  Walk second{DistanceAutomaton::SymbolReader(automaton)};
  Found found;
  auto feed = [&](Walk& walk, unsigned char byte) {
    byte = lower_ascii(byte);
    walk.recent[walk.read % kRecall] = byte;
    const uint16_t result =
        transitions[(static_cast<size_t>(walk.state) << kSymbolBits) | walk.reader.read(byte)];
    walk.state = DistanceAutomaton::state_of(result);
    ++walk.read;
    if (DistanceAutomaton::reports(result)) {
      record_found(automaton, walk.state, walk.recent, walk.read, found);
    }
  };
  for (size_t i = 0; i < first_end; ++i) {
    feed(first, b[i]);
    if (i < second_length) feed(second, b[half + i]);
  }
  found_ = found;
  exact_ = true;
}

size_t CipherKeywordCounts::of(LetterCipher cipher) {
  const size_t i = static_cast<size_t>(cipher.amount()) + (cipher.is_mirror() ? 26 : 0);
  if (exact_) return found_[i].count();
  std::optional<size_t>& count = counted_[i];
  if (!count) count = keyword_count(apply_cipher(text_, cipher));
  return *count;
}

}  // namespace qsr::text_normalizer
