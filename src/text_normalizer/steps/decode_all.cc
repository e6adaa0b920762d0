// decode_all: three replace-all passes over the text (base64, hex, percent escapes), each
// working on the previous pass's output, then decode_html_entities. Text a pass inserts is
// not searched again by that pass, only by the later ones. A pass whose pattern cannot match
// (no "=", no run of four hex digits, no "%") returns its input without running the pattern.
// Tested by tests/cpp/text_normalizer/steps/decode_all_test.cc.
#include <optional>
#include <string>

#include "common/pattern.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "text_normalizer/steps/base64.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/steps/decoders.h"

namespace qsr::text_normalizer {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool has_alphabetic(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = next_char(text, pos);
    if (c < 0x80 ? ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') : is_alphabetic(c)) return true;
  }
  return false;
}

ScratchString decode_base64_segments(std::string_view text) {
  return BASE64_REGEX().replace_all(text, [](const Match& m, ScratchString& out) {
    std::optional<ScratchString> bytes = decode_base64_strict(m.str());
    if (bytes && is_valid_utf8(*bytes) && has_alphabetic(*bytes)) {
      out += *bytes;
    } else {
      out += m.str();
    }
  });
}

// Whether text holds four hex digits in a row: every match that decodes has at least four.
bool has_hex_run(std::string_view text) {
  size_t run = 0;
  for (char c : text) {
    run = hex_value(c) >= 0 ? run + 1 : 0;
    if (run == 4) return true;
  }
  return false;
}

ScratchString decode_hex_segments(std::string_view text) {
  return HEX_REGEX().replace_all(text, [](const Match& m, ScratchString& out) {
    std::string_view digits = m.matched(1) ? m.group(1) : m.matched(2) ? m.group(2) : m.group(3);
    if (digits.size() < 4 || digits.size() % 2 != 0) {
      out += m.str();
      return;
    }
    ScratchString bytes;
    bytes.reserve(digits.size() / 2);
    for (size_t i = 0; i < digits.size(); i += 2) {
      bytes.push_back(static_cast<char>(hex_value(digits[i]) << 4 | hex_value(digits[i + 1])));
    }
    out += is_valid_utf8(bytes) ? std::string_view(bytes) : m.str();
  });
}

ScratchString decode_percent_segments(std::string_view text) {
  return URL_DECODE_REGEX().replace_all(text, [](const Match& m, ScratchString& out) {
    std::string_view run = m.str();
    // Each escape on its own: printable ASCII decodes, anything else (controls, DEL, every
    // byte of a multi-byte sequence) stays as written.
    for (size_t i = 0; i < run.size(); i += 3) {
      int value = hex_value(run[i + 1]) << 4 | hex_value(run[i + 2]);
      if (value >= 0x20 && value <= 0x7E) {
        out.push_back(static_cast<char>(value));
      } else {
        out += run.substr(i, 3);
      }
    }
  });
}

}  // namespace

ScratchString decode_all(std::string_view text) {
  ScratchString current(text);
  // Every base64 match ends in padding.
  if (current.find('=') != ScratchString::npos) current = decode_base64_segments(current);
  if (has_hex_run(current)) current = decode_hex_segments(current);
  if (current.find('%') != ScratchString::npos) current = decode_percent_segments(current);
  return decode_html_entities(current);
}

}  // namespace qsr::text_normalizer
