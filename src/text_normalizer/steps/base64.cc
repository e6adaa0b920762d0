// Strict standard-alphabet base64 decoding: rejects non-alphabet bytes, missing, misplaced or
// surplus padding and non-zero trailing bits. Returns bytes; UTF-8 checks are the caller's.
// Tested by tests/cpp/text_normalizer/steps/base64_test.cc.
#include "text_normalizer/steps/base64.h"

#include <array>
#include <cstdint>

namespace qsr::text_normalizer {
namespace {

constexpr uint8_t kInvalid = 0xFF;

constexpr std::array<uint8_t, 256> kSymbolValue = [] {
  std::array<uint8_t, 256> table{};
  table.fill(kInvalid);
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<uint8_t>(i);
  }
  return table;
}();

}  // namespace

std::optional<ScratchString> decode_base64_strict(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const size_t data_symbols = text.size() - padding;

  ScratchString out;
  out.reserve(data_symbols / 4 * 3 + 2);
  uint32_t bits = 0;
  size_t held = 0;  // symbols accumulated in bits
  for (size_t i = 0; i < data_symbols; ++i) {
    uint8_t v = kSymbolValue[static_cast<unsigned char>(text[i])];
    if (v == kInvalid) return std::nullopt;
    bits = (bits << 6) | v;
    if (++held == 4) {
      out.push_back(static_cast<char>(bits >> 16));
      out.push_back(static_cast<char>(bits >> 8));
      out.push_back(static_cast<char>(bits));
      bits = 0;
      held = 0;
    }
  }
  // With at most two padding symbols and a length that is a multiple of four, the last group
  // holds 0, 2 or 3 data symbols.
  if (held == 2) {
    if ((bits & 0x0F) != 0) return std::nullopt;
    out.push_back(static_cast<char>(bits >> 4));
  } else if (held == 3) {
    if ((bits & 0x03) != 0) return std::nullopt;
    out.push_back(static_cast<char>(bits >> 10));
    out.push_back(static_cast<char>(bits >> 2));
  }
  return out;
}

}  // namespace qsr::text_normalizer
