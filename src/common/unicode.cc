// Unicode services on ICU. ASCII text takes fast paths that need no conversion.
//
// Tested by tests/cpp/common/unicode_test.cc.
#include "common/unicode.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/failure.h"
#include "common/unicode_limits.h"
#include "common/utf8.h"

namespace qsr {
namespace {

using Utf16 = std::basic_string<char16_t, std::char_traits<char16_t>, ScratchAllocator<char16_t>>;

// Replaces the contents of out with text in UTF-16.
void to_utf16(std::string_view text, Utf16& out) {
  out.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = next_char(text, pos);
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  }
}

// Room for `size` UTF-16 units, left unwritten.
struct Utf16Room {
  explicit Utf16Room(size_t n) : size(n), data(ScratchAllocator<char16_t>().allocate(n)) {}
  ~Utf16Room() { ScratchAllocator<char16_t>().deallocate(data, size); }
  Utf16Room(const Utf16Room&) = delete;
  Utf16Room& operator=(const Utf16Room&) = delete;

  const size_t size;
  char16_t* const data;
};

void append_utf16(ScratchString& out, const char16_t* s, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    append_utf8(out, c);
  }
}

// UTF-16 code units of text.
size_t utf16_length(std::string_view text) {
  size_t units = 0;
  for (unsigned char b : text) units += ((b & 0xC0) != 0x80) + (b >= 0xF0);
  return units;
}

// Appends the full lower-case mapping of src to out; dst is the room ICU writes into. src is
// at most a piece's max_units long, so src and its mapping fit ICU's int32_t lengths.
void append_lowered_utf16(ScratchString& out, const Utf16& src, Utf16& dst) {
  dst.resize(src.size() + 16);
  UErrorCode status = U_ZERO_ERROR;
  auto map = [&] {
    return u_strToLower(reinterpret_cast<UChar*>(dst.data()), static_cast<int32_t>(dst.size()),
                        reinterpret_cast<const UChar*>(src.data()),
                        static_cast<int32_t>(src.size()), "", &status);
  };
  int32_t n = map();
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    dst.resize(static_cast<size_t>(n));
    status = U_ZERO_ERROR;
    n = map();
  }
  if (U_FAILURE(status)) throw std::runtime_error("case mapping failed");
  append_utf16(out, dst.data(), static_cast<size_t>(n));
}

// Whether a cut beside c may change the lower-case mapping. ICU's root-locale mapping reads
// context only for capital sigma, which becomes final sigma when a cased letter precedes it and
// none follows it, each across any number of case-ignorable chars (Final_Sigma); ICU scans from
// the sigma over case-ignorable chars to the first other char. A cut between chars a and b,
// neither of them case-ignorable nor capital sigma, is exact: a sigma before the cut is not a,
// and its scan forward stops at a at the latest; a sigma after it is not b, and its scan back
// stops at b at the latest. No scan crosses the cut, and every other char maps alone.
bool blocks_case_mapping_cut(char32_t c) {
  return c == 0x03A3 || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASE_IGNORABLE);
}

// Appends the full lower-case mapping of text to out. Callers map many short stretches: for
// those the UTF-16 buffers are the thread's own, kept between calls; a long text gets its own,
// so no thread keeps a large buffer, and one longer than a piece is mapped piece by piece
// through them, so they stay the size of a piece.
void append_lowered(ScratchString& out, std::string_view text,
                    const unicode_limits::CaseMappingPieces& pieces) {
  constexpr size_t kKeptBufferBytes = 4096;
  if (text.size() <= pieces.piece_bytes) {
    thread_local Utf16 kept_src;
    thread_local Utf16 kept_dst;
    Utf16 own_src;
    Utf16 own_dst;
    const bool short_text = text.size() <= kKeptBufferBytes;
    Utf16& src = short_text ? kept_src : own_src;
    Utf16& dst = short_text ? kept_dst : own_dst;
    to_utf16(text, src);
    append_lowered_utf16(out, src, dst);
    return;
  }
  Utf16 src;
  Utf16 dst;
  for (size_t start = 0; start < text.size();) {
    const size_t end = unicode_limits::lower_case_piece_end(text, start, pieces);
    to_utf16(text.substr(start, end - start), src);
    append_lowered_utf16(out, src, dst);
    start = end;
  }
}

void append_ascii_lowered(ScratchString& out, std::string_view ascii) {
  const size_t start = out.size();
  out.append(ascii);
  for (size_t i = start; i < out.size(); ++i) {
    if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 32);
  }
}

bool is_ascii_space(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

}  // namespace

bool is_alphabetic(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_uppercase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}

bool is_numeric(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  int8_t t = u_charType(static_cast<UChar32>(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

bool is_combining_mark(char32_t c) {
  if (c < 0x300) return false;
  int8_t t = u_charType(static_cast<UChar32>(c));
  return t == U_NON_SPACING_MARK || t == U_COMBINING_SPACING_MARK || t == U_ENCLOSING_MARK;
}

bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

const char* general_category(char32_t c) {
  static constexpr const char* kNames[U_CHAR_CATEGORY_COUNT] = {
      "Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Me", "Mc", "Nd", "Nl", "No", "Zs", "Zl", "Zp",
      "Cc", "Cf", "Co", "Cs", "Pd", "Ps", "Pe", "Pc", "Po", "Sm", "Sc", "Sk", "So", "Pi", "Pf"};
  return kNames[u_charType(static_cast<UChar32>(c))];
}

ScratchString to_lower(std::string_view text) {
  return unicode_limits::to_lower(text, unicode_limits::kCaseMappingPieces);
}

// Lower-cases ASCII words directly and hands only the stretches of words that hold
// non-ASCII chars to ICU, neighbouring such words in one call (one stretch longer than a piece
// in pieces). Splitting at ASCII white space is exact: white space is neither cased nor
// case-ignorable, so no case context (Final_Sigma) reaches across it.
ScratchString unicode_limits::to_lower(std::string_view text, const CaseMappingPieces& pieces) {
  ScratchString out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t non_ascii = pos + ascii_prefix_length(text.substr(pos));
    if (non_ascii == text.size()) {
      append_ascii_lowered(out, text.substr(pos));
      break;
    }
    size_t start = non_ascii;
    while (start > pos && !is_ascii_space(text[start - 1])) --start;
    append_ascii_lowered(out, text.substr(pos, start - pos));
    // The stretch runs to the end of the last word, in a row, that holds a non-ASCII byte.
    size_t end = non_ascii;
    for (;;) {
      while (end < text.size() && !is_ascii_space(text[end])) ++end;
      size_t next = end;
      while (next < text.size() && is_ascii_space(text[next])) ++next;
      size_t next_end = next;
      bool ascii = true;
      while (next_end < text.size() && !is_ascii_space(text[next_end])) {
        ascii &= static_cast<unsigned char>(text[next_end]) < 0x80;
        ++next_end;
      }
      if (ascii || next == text.size()) break;
      end = next_end;
    }
    append_lowered(out, text.substr(start, end - start), pieces);
    pos = end;
  }
  return out;
}

// Looks back from the piece's reach first, so the piece is as long as allowed and the cut is
// most often found at once; only a piece with no place to cut at all is looked at forward, past
// its reach, counting UTF-16 units. A piece ends past the reach of the one before it (which
// took the last cut within its reach), so no byte is looked at more than a few times, and two
// pieces in a row span more than piece_bytes less a char.
size_t unicode_limits::lower_case_piece_end(std::string_view text, size_t start,
                                            const CaseMappingPieces& pieces) {
  const size_t piece_bytes = std::min(pieces.piece_bytes, pieces.max_units);
  if (text.size() - start <= piece_bytes) return text.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  auto char_start = [bytes](size_t pos) {
    while ((bytes[pos] & 0xC0) == 0x80) --pos;
    return pos;
  };
  auto char_at = [text](size_t pos) { return next_char(text, pos); };
  // The last char boundary within piece_bytes; a piece this long has at most as many units.
  const size_t reach = char_start(start + piece_bytes);
  size_t cut = reach;
  char32_t after = char_at(cut);
  while (cut > start) {
    const size_t previous = char_start(cut - 1);
    const char32_t before = char_at(previous);
    if (!blocks_case_mapping_cut(before) && !blocks_case_mapping_cut(after)) return cut;
    after = before;
    cut = previous;
  }
  size_t units = utf16_length(text.substr(start, reach - start));
  cut = reach;
  char32_t before = cut > start ? char_at(char_start(cut - 1)) : 0;
  while (cut < text.size()) {
    size_t next = cut;
    after = next_char(text, next);
    if (cut > start && !blocks_case_mapping_cut(before) && !blocks_case_mapping_cut(after)) {
      return cut;
    }
    units += after < 0x10000 ? 1 : 2;
    if (units > pieces.max_units) {
      const std::string limit = std::to_string(pieces.max_units);
      throw TextTooLong("text too long: a run of more than " + limit +
                        " UTF-16 code units with no place to cut it for lower-casing (two "
                        "neighbouring chars, neither case-ignorable nor capital sigma) exceeds "
                        "the limit of " + limit);
    }
    before = after;
    cut = next;
  }
  return text.size();
}

ScratchString nfd(std::string_view text) {
  return unicode_limits::nfd(text, unicode_limits::kIcuMaxUnits);
}

// Through the C interface, with room for the longest decomposition Unicode's data allows (four
// UTF-16 units for one, as U+1F82 gives), so the decomposition lands in our buffer in one pass
// rather than in one ICU allocates. The room is left unwritten but for what ICU puts there, so
// a large one costs only the pages the decomposition fills. Should a later ICU decompose
// further, it reports the length it needs and the text is normalized again into that much room.
// The room is capped at max_units: a decomposition longer than that makes ICU report that it
// needs more room (or, past int32_t, fail), which is the only time it is found too long.
ScratchString unicode_limits::nfd(std::string_view text, size_t max_units) {
  if (is_ascii(text)) return ScratchString(text);
  if (text.size() > max_units) {
    const size_t units = utf16_length(text);
    if (units > max_units) {
      throw TextTooLong("text too long: " + std::to_string(units) +
                        " UTF-16 code units exceed the limit of " + std::to_string(max_units) +
                        " of canonical decomposition (NFD)");
    }
  }
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* normalizer = unorm2_getNFDInstance(&status);
  if (U_FAILURE(status)) throw std::runtime_error("NFD unavailable");
  Utf16 src;
  to_utf16(text, src);
  constexpr size_t kMaxDecompositionUnits = 4;
  size_t room = std::min(src.size() * kMaxDecompositionUnits, max_units);
  for (;;) {
    const Utf16Room dst(room);
    status = U_ZERO_ERROR;
    const int32_t n = unorm2_normalize(
        normalizer, reinterpret_cast<const UChar*>(src.data()), static_cast<int32_t>(src.size()),
        reinterpret_cast<UChar*>(dst.data), static_cast<int32_t>(dst.size), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && static_cast<size_t>(n) <= max_units) {
      room = static_cast<size_t>(n);
      continue;
    }
    if (status == U_BUFFER_OVERFLOW_ERROR ||
        (room == max_units &&
         (status == U_INDEX_OUTOFBOUNDS_ERROR || status == U_MEMORY_ALLOCATION_ERROR))) {
      throw TextTooLong("text too long: its canonical decomposition (NFD) exceeds the limit of " +
                        std::to_string(max_units) + " UTF-16 code units");
    }
    if (U_FAILURE(status)) throw std::runtime_error("NFD failed");
    ScratchString result;
    result.reserve(text.size());
    append_utf16(result, dst.data, static_cast<size_t>(n));
    return result;
  }
}

ScratchVector<std::string_view> split_whitespace(std::string_view text) {
  ScratchVector<std::string_view> words;
  size_t pos = 0;
  size_t word_start = 0;
  bool in_word = false;
  while (pos < text.size()) {
    size_t here = pos;
    char32_t c = next_char(text, pos);
    if (is_white_space(c)) {
      if (in_word) words.push_back(text.substr(word_start, here - word_start));
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      word_start = here;
    }
  }
  if (in_word) words.push_back(text.substr(word_start));
  return words;
}

size_t count_words(std::string_view text) {
  size_t n = 0;
  size_t pos = 0;
  bool in_word = false;
  while (pos < text.size()) {
    bool space = is_white_space(next_char(text, pos));
    if (!space && !in_word) ++n;
    in_word = !space;
  }
  return n;
}

std::string_view trim_white_space(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    size_t pos = begin;
    if (!is_white_space(next_char(text, pos))) break;
    begin = pos;
  }
  size_t end = text.size();
  while (end > begin) {
    size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    size_t pos = start;
    if (!is_white_space(next_char(text, pos))) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

}  // namespace qsr
