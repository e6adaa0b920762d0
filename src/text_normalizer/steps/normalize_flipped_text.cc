// Step 3: upside-down text. Five readings (each word reversed and flipped; the whole text
// flipped; reversed and flipped; segment-wise; the text as it is) are scored for how much they
// read like English (plausibility.h) and the best wins, a later one on ties, so the input wins
// every tie with it. Texts of at most two bytes are returned as they are.
//
// The readings are scored without being built (flipped_readings.h); only the winner is.
//
// Tested by tests/cpp/text_normalizer/steps/normalize_flipped_text_test.cc.
#include <array>
#include <cstring>
#include <string>

#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/steps/flipped_readings.h"
#include "text_normalizer/steps/transformers.h"
#include "text_normalizer/tables/constants.h"

namespace qsr::text_normalizer {
namespace {

// Flipping through FLIPPED_CHARS, with its ASCII part as a byte table. The map's values are all
// ASCII, so a flipped text is never longer than its source: the writers size the output for the
// source and shrink it afterwards.
class Flipper {
 public:
  explicit Flipper(const CharMap& map) : map_(map) {
    for (char32_t c = 0; c < 0x80; ++c) ascii_[c] = static_cast<char>(map.map(c));
  }

  const CharMap& map() const { return map_; }

  void append_flipped(ScratchString& out, std::string_view s) const {
    char* w = grow(out, s.size());
    for (size_t pos = 0; pos < s.size();) {
      size_t start = pos;
      pos += utf8_sequence_length(static_cast<unsigned char>(s[start]));
      w = write(w, s, start, pos);
    }
    out.resize(static_cast<size_t>(w - out.data()));
  }

  void append_reversed_flipped(ScratchString& out, std::string_view s) const {
    char* w = grow(out, s.size());
    size_t end = s.size();
    while (end > 0) {
      size_t start = end - 1;
      while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
      w = write(w, s, start, end);
      end = start;
    }
    out.resize(static_cast<size_t>(w - out.data()));
  }

 private:
  static char* grow(ScratchString& out, size_t by) {
    size_t base = out.size();
    out.resize(base + by);
    return out.data() + base;
  }

  // Writes the flipped form of the char s[start, end) at w.
  char* write(char* w, std::string_view s, size_t start, size_t end) const {
    auto b = static_cast<unsigned char>(s[start]);
    if (b < 0x80) {
      *w = ascii_[b];
      return w + 1;
    }
    size_t pos = start;
    char32_t value = map_.find(next_char(s, pos));
    if (value == CharMap::kNotKey) {
      std::memcpy(w, s.data() + start, end - start);
      return w + (end - start);
    }
    *w = static_cast<char>(value);
    return w + 1;
  }

  const CharMap& map_;
  std::array<char, 128> ascii_;
};

const Flipper& flipper() {
  static const Flipper instance(FLIPPED_CHARS());
  return instance;
}

ScratchString per_word(std::string_view text, const Flipper& flip) {
  ScratchString out;
  out.reserve(text.size());
  for (std::string_view word : split_whitespace(text)) {
    if (!out.empty()) out.push_back(' ');
    flip.append_reversed_flipped(out, word);
  }
  return out;
}

// Keeps the layout: only the stretches between separators (white space, ASCII punctuation)
// that hold a flipped character are reversed and flipped; separators are flipped in place.
ScratchString segment_wise(std::string_view text, const Flipper& flip) {
  ScratchString out;
  out.reserve(text.size());
  size_t segment_start = 0;
  bool turned = false;
  auto flush = [&](size_t segment_end) {
    std::string_view segment = text.substr(segment_start, segment_end - segment_start);
    if (turned) {
      flip.append_reversed_flipped(out, segment);
    } else {
      out.append(segment);
    }
  };
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    char32_t c = next_char(text, pos);
    if (is_white_space(c) || is_ascii_punctuation(c)) {
      flush(start);
      append_utf8(out, flip.map().map(c));
      segment_start = pos;
      turned = false;
    } else if (flip.map().contains(c)) {
      turned = true;
    }
  }
  flush(text.size());
  return out;
}

}  // namespace

ScratchString normalize_flipped_text(std::string_view text) {
  if (text.size() <= 2) return ScratchString(text);
  const FlippedReadingScores scores = score_flipped_readings(text);

  size_t best = kPerWord;
  for (size_t i = kPerWord; i < kInput; ++i) {
    if (scores[i] >= scores[best]) best = i;
  }
  if (scores[kInput] >= scores[best]) return ScratchString(text);

  const Flipper& flip = flipper();
  ScratchString out;
  switch (best) {
    case kPerWord:
      return per_word(text, flip);
    case kFlipped:
      flip.append_flipped(out, text);
      return out;
    case kReversed:
      flip.append_reversed_flipped(out, text);
      return out;
    default:
      return segment_wise(text, flip);
  }
}

}  // namespace qsr::text_normalizer
