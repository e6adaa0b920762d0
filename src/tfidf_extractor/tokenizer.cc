// Asks the word pattern about each char of a block at once: the block's chars, each followed
// by a space, are searched, and every match is one word char.
//
// Tested by tests/cpp/tfidf_extractor/tokenizer_test.cc.
#include "tfidf_extractor/tokenizer.h"

#include <bitset>
#include <string>

#include "common/lazy_blocks.h"
#include "common/no_destructor.h"
#include "common/pattern.h"
#include "tfidf_extractor/lexicons.h"

namespace qsr::tfidf_extractor {
namespace {

using WordBlock = std::bitset<256>;

// At most 4352 blocks of 32 bytes.
LazyBlocks<WordBlock, 0x110000> g_blocks;

const WordBlock* build_block(char32_t first) {
  static const NoDestructor<Pattern> word_pattern(kWordPattern);
  std::string chars;
  for (char32_t c = first; c < first + 256; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    append_utf8(chars, c);
    chars.push_back(' ');
  }
  auto* block = new WordBlock;
  word_pattern->for_each_match(chars, [&](const Match& match) {
    size_t pos = match.start();
    block->set(next_char(chars, pos) - first);
    return true;
  });
  return block;
}

}  // namespace

bool is_non_ascii_word_char(char32_t c) {
  return g_blocks.block_of(c, build_block).test(c & 0xFF);
}

}  // namespace qsr::tfidf_extractor
