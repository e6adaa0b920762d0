// replace_literal: in place when the replacement is not longer (the text still to be searched
// then always lies beyond the part already written), through a new buffer otherwise.
// Tested by tests/cpp/text_normalizer/steps/replace_leetspeak_test.cc and
// tests/cpp/text_normalizer/steps/decode_html_entities_test.cc.
#include "text_normalizer/steps/literal_replace.h"

#include <cstring>

namespace qsr::text_normalizer {

bool replace_literal(ScratchString& text, std::string_view from, std::string_view to) {
  size_t read = text.find(from);
  if (read == ScratchString::npos) return false;
  if (to.size() > from.size()) {
    ScratchString out;
    out.reserve(text.size() + (to.size() - from.size()) * 2);
    size_t copied = 0;
    while (read != ScratchString::npos) {
      out.append(text, copied, read - copied);
      out.append(to);
      copied = read + from.size();
      read = text.find(from, copied);
    }
    out.append(text, copied);
    text.swap(out);
    return true;
  }
  char* data = text.data();
  size_t write = read;
  while (read != ScratchString::npos) {
    std::memcpy(data + write, to.data(), to.size());
    write += to.size();
    read += from.size();
    size_t next = text.find(from, read);
    size_t end = next == ScratchString::npos ? text.size() : next;
    std::memmove(data + write, data + read, end - read);
    write += end - read;
    read = next;
  }
  text.resize(write);
  return true;
}

}  // namespace qsr::text_normalizer
