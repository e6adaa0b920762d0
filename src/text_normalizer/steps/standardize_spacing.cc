// standardize_spacing: joins spaced-out letters, then turns every run of separators
// (White_Space and ASCII punctuation but '"') into one space and trims. With a double space in
// the text, each double-space-separated piece made only of one-byte words is joined; otherwise,
// in a text of at most three words or with at least 30% one-byte words, every word followed by
// two or more one-byte words absorbs them. Multi-byte chars never count as one-byte words.
// Other text keeps its inner spacing until the separator pass, a byte loop over the separator
// class (a pattern would cost a search per run).
// Tested by tests/cpp/text_normalizer/steps/standardize_spacing_test.cc.
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/steps/word_steps.h"

namespace qsr::text_normalizer {
namespace {

constexpr std::string_view kDoubleSpace = "  ";
constexpr float kMinOneByteShare = 0.3f;

// The first double space at or after `from`, npos when there is none. Eight bytes at a time:
// string_view::find would stop at every single space.
size_t find_double_space(std::string_view text, size_t from) {
  // A word's first byte is its low byte: the byte before another sits 8 bits below it.
  static_assert(std::endian::native == std::endian::little, "the scan reads words little-endian");
  constexpr uint64_t kSpaces = 0x2020202020202020ULL;
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  size_t pos = from;
  bool space_before = false;  // the byte before pos is a space
  for (; pos + 8 <= text.size(); pos += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + pos, 8);
    const uint64_t x = word ^ kSpaces;
    // Bit 7 of each byte: set exactly where the byte is a space.
    const uint64_t spaces = ~(((x & kLow7) + kLow7) | x | kLow7);
    const uint64_t pairs = (spaces & (spaces << 8)) | (space_before ? spaces & 0x80 : 0);
    if (pairs != 0) return pos + static_cast<size_t>(std::countr_zero(pairs)) / 8 - 1;
    space_before = (spaces >> 63) != 0;
  }
  if (space_before) --pos;  // the pair may straddle
  for (; pos + 1 < text.size(); ++pos) {
    if (text[pos] == ' ' && text[pos + 1] == ' ') return pos;
  }
  return std::string_view::npos;
}

// The ASCII separators: White_Space and the punctuation but '"'.
constexpr std::array<bool, 128> kAsciiSeparators = [] {
  std::array<bool, 128> separators{};
  for (char32_t c = 0; c < 128; ++c) {
    separators[c] = is_white_space(c) || (is_ascii_punctuation(c) && c != '"');
  }
  return separators;
}();

bool all_one_byte(const ScratchVector<std::string_view>& words) {
  for (std::string_view w : words) {
    if (w.size() != 1) return false;
  }
  return true;
}

void append_piece(ScratchString& out, std::string_view piece) {
  if (piece.empty()) return;
  if (!out.empty()) out.push_back(' ');
  out.append(piece);
}

// Pieces between double spaces (empty ones dropped) joined by one space; a piece of one-byte
// words only loses its whitespace.
ScratchString join_double_space_pieces(std::string_view text) {
  ScratchString out;
  ScratchString joined;
  size_t start = 0;
  while (true) {
    size_t split = find_double_space(text, start);
    size_t length = split == std::string_view::npos ? split : split - start;
    std::string_view piece = text.substr(start, length);
    ScratchVector<std::string_view> words = split_whitespace(piece);
    if (!words.empty() && all_one_byte(words)) {
      joined.clear();
      for (std::string_view w : words) joined.append(w);
      append_piece(out, joined);
    } else {
      append_piece(out, piece);
    }
    if (split == std::string_view::npos) break;
    start = split + kDoubleSpace.size();
  }
  return out;
}

// Each word followed by two or more one-byte words is joined with them; the rest stay apart.
ScratchString join_one_byte_runs(const ScratchVector<std::string_view>& words) {
  ScratchString out;
  size_t i = 0;
  while (i < words.size()) {
    size_t end = i + 1;
    while (end < words.size() && words[end].size() == 1) ++end;
    if (!out.empty()) out.push_back(' ');
    if (end - i > 2) {
      for (size_t k = i; k < end; ++k) out.append(words[k]);
      i = end;
    } else {
      out.append(words[i]);
      ++i;
    }
  }
  return out;
}

struct WordCounts {
  size_t words = 0;
  size_t one_byte = 0;
};

// Counted without collecting the words: most texts are left as they are. A word starts at a
// non-space char after a space or at the start; it is one byte long when that char is one
// byte and a space or the end follows.
WordCounts count_words(std::string_view text) {
  WordCounts counts;
  bool after_space = true;
  bool one_byte_start = false;  // the char before began a word and is one byte long
  size_t pos = 0;
  while (pos < text.size()) {
    auto b = static_cast<unsigned char>(text[pos]);
    bool space;
    if (b < 0x80) {
      space = is_white_space(b);
      ++pos;
    } else {
      space = is_white_space(next_char(text, pos));
    }
    counts.one_byte += one_byte_start && space;
    const bool starts = !space && after_space;
    counts.words += starts;
    one_byte_start = starts && b < 0x80;
    after_space = space;
  }
  counts.one_byte += one_byte_start;
  return counts;
}

// The text with its spaced-out letters joined; nullopt when it stays as it is.
std::optional<ScratchString> join_spaced_letters(std::string_view text) {
  if (find_double_space(text, 0) != std::string_view::npos) return join_double_space_pieces(text);
  WordCounts counts = count_words(text);
  if (counts.words == 0) return std::nullopt;
  if (counts.words <= 3 || static_cast<float>(counts.one_byte) /
                                   static_cast<float>(counts.words) >= kMinOneByteShare) {
    return join_one_byte_runs(split_whitespace(text));
  }
  return std::nullopt;
}

}  // namespace

// Every White_Space char is a separator, so after the runs became spaces only those spaces
// are left to trim: a run is written only between two kept chars.
ScratchString collapse_separators(std::string_view text) {
  // The output is never longer than the text.
  ScratchString out(text.size(), '\0');
  char* const begin = out.data();
  char* w = begin;
  bool in_run = false;
  size_t pos = 0;
  while (pos < text.size()) {
    auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      ++pos;
      if (kAsciiSeparators[b]) {
        in_run = true;
        continue;
      }
      if (in_run && w != begin) *w++ = ' ';
      in_run = false;
      *w++ = static_cast<char>(b);
      continue;
    }
    size_t start = pos;
    if (is_white_space(next_char(text, pos))) {
      in_run = true;
      continue;
    }
    if (in_run && w != begin) *w++ = ' ';
    in_run = false;
    std::memcpy(w, text.data() + start, pos - start);
    w += pos - start;
  }
  out.resize(static_cast<size_t>(w - begin));
  return out;
}

ScratchString standardize_spacing(std::string_view text) {
  const std::optional<ScratchString> joined = join_spaced_letters(text);
  return collapse_separators(joined ? *joined : text);
}

}  // namespace qsr::text_normalizer
