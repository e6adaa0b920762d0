// Asks the word pattern about each char of a block at once: the block's chars, each followed
// by a space, are searched, and every match is one word char.
//
// Tested by tests/cpp/tfidf_extractor/tokenizer_test.cc.
#include "tfidf_extractor/tokenizer.h"

#include <atomic>
#include <bitset>
#include <string>

#include "common/pattern.h"
#include "tfidf_extractor/lexicons.h"

namespace qsr::tfidf_extractor {
namespace {

using Block = std::bitset<256>;

// At most 4352 blocks of 32 bytes. A thread that loses the race to publish a block drops its
// own copy and reads the winner's.
std::atomic<const Block*> g_blocks[0x110000 / 256];

const Block* build_block(char32_t first) {
  static const Pattern word_pattern(kWordPattern);
  std::string chars;
  for (char32_t c = first; c < first + 256; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    append_utf8(chars, c);
    chars.push_back(' ');
  }
  auto* block = new Block;
  word_pattern.for_each_match(chars, [&](const Match& match) {
    size_t pos = match.start();
    block->set(next_char(chars, pos) - first);
    return true;
  });
  return block;
}

}  // namespace

bool is_non_ascii_word_char(char32_t c) {
  std::atomic<const Block*>& slot = g_blocks[c >> 8];
  const Block* block = slot.load(std::memory_order_acquire);
  if (block == nullptr) {
    const Block* fresh = build_block(c & ~char32_t{0xFF});
    if (slot.compare_exchange_strong(block, fresh, std::memory_order_acq_rel,
                                     std::memory_order_acquire)) {
      block = fresh;
    } else {
      delete fresh;
    }
  }
  return block->test(c & 0xFF);
}

}  // namespace qsr::tfidf_extractor
