// The five readings of normalize_flipped_text scored without being built: each char of the
// text gets a code (an ASCII char is its own code), and tables give every code's lowered byte
// (tables/lowered_bytes.h) as it stands and once flipped, so each reading is a walk over the
// codes through the word-list automata; the fully reversed reading is fed front to back to
// the backwards automaton. The per-word and segment-wise readings, whose order follows the
// words, are laid out as lowered bytes first.
//
// Tested by tests/cpp/text_normalizer/steps/normalize_flipped_text_test.cc.
#include "text_normalizer/steps/flipped_readings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/failure.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/steps/plausibility.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/keyword_scan.h"
#include "text_normalizer/tables/lowered_bytes.h"

namespace qsr::text_normalizer {
namespace {

// A lowered byte's letter count in bits 0..15 and vowel count in bits 16..31, so that sums
// over up to kTallyRun bytes keep the two apart.
constexpr std::array<uint64_t, 256> kLetterAndVowelTallies = [] {
  std::array<uint64_t, 256> tallies{};
  for (size_t b = 0; b < 256; ++b) {
    const uint8_t cls = kLoweredClasses[b];
    tallies[b] =
        ((cls & kLoweredLetter) != 0 ? 1u : 0u) | ((cls & kLoweredVowel) != 0 ? 1u << 16 : 0u);
  }
  return tallies;
}();
constexpr size_t kTallyRun = 0xFFFF;

// What the readings need to know of a char, by its code. Codes: an ASCII char is its own
// code; the non-ASCII keys of FLIPPED_CHARS take 0x80 upwards in key order; every other
// non-ASCII char is its lowered byte (the stand-ins lie above the key codes).
class CodeTable {
 public:
  explicit CodeTable(const CharMap& map) : keys_(map.non_ascii_keys()) {
    static_assert(kLoweredOther > 0x80);
    if (keys_.size() > kLoweredOther - 0x80) throw InternalFailure("too many flipped keys");
    for (unsigned b = 0; b < 0x80; ++b) {
      char32_t value = map.find(b);
      set(b, lower_ascii(static_cast<unsigned char>(b)), value, is_white_space(b),
          is_ascii_punctuation(b));
    }
    for (size_t i = 0; i < keys_.size(); ++i) {
      set(0x80 + i, lowered_byte(keys_[i]), map.non_ascii_values()[i], is_white_space(keys_[i]),
          false);
    }
    for (unsigned char b : {kLoweredOther, kLoweredOtherSpace, kLoweredDottedI, kLoweredKelvin}) {
      set(b, b, CharMap::kNotKey, b == kLoweredOtherSpace, false);
    }
  }

  unsigned char code(char32_t c) const {
    if (c < 0x80) return static_cast<unsigned char>(c);
    auto it = std::lower_bound(keys_.begin(), keys_.end(), c);
    if (it != keys_.end() && *it == c) {
      return static_cast<unsigned char>(0x80 + (it - keys_.begin()));
    }
    return lowered_byte(c);
  }

  unsigned char lowered(unsigned char code) const { return lowered_[code]; }
  unsigned char flipped(unsigned char code) const { return flipped_[code]; }
  bool is_key(unsigned char code) const { return (flags_[code] & kKey) != 0; }
  bool is_space(unsigned char code) const { return (flags_[code] & kSpace) != 0; }
  bool is_separator(unsigned char code) const { return (flags_[code] & kSeparator) != 0; }
  // The letter and vowel tallies (kLetterAndVowelTallies) of the code's lowered byte, in the
  // low 32 bits, and of its flipped one, in the high 32 bits.
  uint64_t tallies(unsigned char code) const { return tallies_[code]; }

 private:
  enum Flag : uint8_t { kKey = 1, kSpace = 2, kSeparator = 4 };

  // The flipped value of every key is ASCII.
  void set(size_t code, unsigned char lowered, char32_t value, bool space, bool punctuation) {
    bool key = value != CharMap::kNotKey;
    lowered_[code] = lowered;
    flipped_[code] = key ? lower_ascii(static_cast<unsigned char>(value)) : lowered;
    flags_[code] = static_cast<uint8_t>((key ? kKey : 0) | (space ? kSpace : 0) |
                                        (space || punctuation ? kSeparator : 0));
    tallies_[code] = kLetterAndVowelTallies[lowered_[code]] |
                     kLetterAndVowelTallies[flipped_[code]] << 32;
  }

  std::span<const char32_t> keys_;
  std::array<unsigned char, 256> lowered_{};
  std::array<unsigned char, 256> flipped_{};
  std::array<uint8_t, 256> flags_{};
  std::array<uint64_t, 256> tallies_{};
};

const CodeTable& code_table() {
  static const CodeTable table(FLIPPED_CHARS());
  return table;
}

// The codes of text's chars; an ASCII text is its own.
std::string_view codes_of(std::string_view text, const CodeTable& table, ScratchString& storage) {
  if (is_ascii(text)) return text;
  storage.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    storage.push_back(static_cast<char>(table.code(next_char(text, pos))));
  }
  return storage;
}

// One reading's walk through an automaton.
class Walk {
 public:
  explicit Walk(const WordListAutomaton& automaton) : automaton_(automaton) {}
  void feed(unsigned char lowered) { state_ = automaton_.step(state_, lowered, reached_); }
  double score(const PlausibilityCounts& counts) const {
    WordListBits found;
    automaton_.collect(reached_, found);
    return plausibility_score(found, counts);
  }

 private:
  const WordListAutomaton& automaton_;
  WordListAutomaton::State state_ = WordListAutomaton::kStart;
  WordListAutomaton::Reached reached_{};
};

// The lowered bytes of the per-word reading: each word reversed and flipped, one space
// between words.
ScratchString per_word_bytes(const unsigned char* c, size_t n, const CodeTable& table) {
  ScratchString out(n, '\0');  // never longer than the text
  char* const begin = out.data();
  char* w = begin;
  for (size_t i = 0; i < n;) {
    if (table.is_space(c[i])) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < n && !table.is_space(c[end])) ++end;
    if (w != begin) *w++ = ' ';
    for (size_t j = end; j > i; --j) *w++ = static_cast<char>(table.flipped(c[j - 1]));
    i = end;
  }
  out.resize(static_cast<size_t>(w - begin));
  return out;
}

// The lowered bytes of the segment-wise reading (one per char): separators flipped, the
// segments between them kept as they are unless they hold a key.
ScratchString segment_wise_bytes(const unsigned char* c, size_t n, const CodeTable& table) {
  ScratchString out(n, '\0');
  size_t segment_start = 0;
  bool turned = false;
  auto flush = [&](size_t segment_end) {
    if (turned) {
      for (size_t j = segment_start; j < segment_end; ++j) {
        out[j] = static_cast<char>(table.flipped(c[segment_start + segment_end - 1 - j]));
      }
    } else {
      for (size_t j = segment_start; j < segment_end; ++j) {
        out[j] = static_cast<char>(table.lowered(c[j]));
      }
    }
  };
  for (size_t i = 0; i < n; ++i) {
    if (table.is_separator(c[i])) {
      flush(i);
      out[i] = static_cast<char>(table.flipped(c[i]));
      segment_start = i + 1;
      turned = false;
    } else if (table.is_key(c[i])) {
      turned = true;
    }
  }
  flush(n);
  return out;
}

// White space keeps its place in every reading and no char flips to white space, so every
// reading has the words of the text; the letters and vowels of a reading are those of its
// chars, whatever their order, and the per-word and reversed readings have those of the
// flipped one. The five walks through the automata share one loop, so that their steps
// overlap; the reversed reading is the flipped one fed to the backwards automaton.
FlippedReadingScores score_readings(std::string_view codes, const CodeTable& table) {
  const WordListAutomaton& forwards = word_list_automaton();
  const auto* c = reinterpret_cast<const unsigned char*>(codes.data());
  const size_t n = codes.size();
  const ScratchString per_word_text = per_word_bytes(c, n, table);
  const ScratchString segment_text = segment_wise_bytes(c, n, table);
  const auto* w = reinterpret_cast<const unsigned char*>(per_word_text.data());
  const auto* g = reinterpret_cast<const unsigned char*>(segment_text.data());

  Walk input(forwards);
  Walk flipped(forwards);
  Walk reversed(reversed_word_list_automaton());
  Walk per_word(forwards);
  Walk segment_wise(forwards);
  const size_t shorter = per_word_text.size();
  for (size_t i = 0; i < shorter; ++i) {
    const unsigned char f = table.flipped(c[i]);
    input.feed(table.lowered(c[i]));
    flipped.feed(f);
    reversed.feed(f);
    segment_wise.feed(g[i]);
    per_word.feed(w[i]);
  }
  for (size_t i = shorter; i < n; ++i) {
    const unsigned char f = table.flipped(c[i]);
    input.feed(table.lowered(c[i]));
    flipped.feed(f);
    reversed.feed(f);
    segment_wise.feed(g[i]);
  }

  // The counts, summed as tallies a run of chars at a time.
  PlausibilityCounts as_is;
  PlausibilityCounts all_flipped;
  PlausibilityCounts segment_counts;
  bool in_word = false;
  for (size_t run = 0; run < n; run += kTallyRun) {
    uint64_t both = 0;
    uint64_t segment = 0;
    for (size_t i = run; i < n && i < run + kTallyRun; ++i) {
      const bool space = table.is_space(c[i]);
      as_is.words += !space && !in_word;
      in_word = !space;
      both += table.tallies(c[i]);
      segment += kLetterAndVowelTallies[g[i]];
    }
    as_is.letters += both & 0xFFFF;
    as_is.vowels += (both >> 16) & 0xFFFF;
    all_flipped.letters += (both >> 32) & 0xFFFF;
    all_flipped.vowels += both >> 48;
    segment_counts.letters += segment & 0xFFFF;
    segment_counts.vowels += segment >> 16;
  }
  all_flipped.words = as_is.words;
  segment_counts.words = as_is.words;
  FlippedReadingScores scores;
  scores[kPerWord] = per_word.score(all_flipped);
  scores[kFlipped] = flipped.score(all_flipped);
  scores[kReversed] = reversed.score(all_flipped);
  scores[kSegmentWise] = segment_wise.score(segment_counts);
  scores[kInput] = input.score(as_is);
  return scores;
}

}  // namespace

FlippedReadingScores score_flipped_readings(std::string_view text) {
  const CodeTable& table = code_table();
  ScratchString storage;
  return score_readings(codes_of(text, table, storage), table);
}

}  // namespace qsr::text_normalizer
