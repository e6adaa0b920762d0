// Packing: the layout table, then one pass to size the bytes object and one to fill it.
#include "module/packed_results.h"

#ifdef PYPY_VERSION

#include <cstdint>
#include <cstring>
#include <string>
#include <variant>

#include "common/failure.h"
#include "module/boundary.h"
#include "module/results.h"

namespace qsr::module {
namespace {

// Packs analyzer results into a single bytes object: an 8-byte header, then the values in list
// order. Both pack functions first get a layout number from the process-wide table, hand out a
// shared header-only object when there are no entries, and otherwise add up the exact size,
// allocate once and fill through Writer. The sizing and filling passes must agree byte for byte,
// because Writer keeps only a moving pointer. describe_layout turns a number from a header back
// into the keys and kinds needed to read the values.
constexpr size_t kHeaderSize = 8;
static_assert(sizeof(bool) == 1, "the '?' kind is one byte");
// Negative, so it cannot be mistaken for a byte length, which is zero or more.
constexpr int64_t kSameAsSource = -1;

// keys and kinds run in parallel: kinds[i] is the kind of the value under keys[i].
struct Layout {
  std::vector<std::string_view> keys;  // static storage, compared by address
  std::string kinds;
  // A result without entries packs to the header alone: one bytes object serves every such
  // call, which PyPy hands back without a copy. Made on first need.
  PyObject* header_only = nullptr;
};

// The table is never freed, so it stays usable until the process ends. An entry's index is its
// layout number and already stands in headers handed out, so entries may be appended but not
// removed or reordered.
std::vector<Layout>& layouts() {
  static auto* table = new std::vector<Layout>();
  return *table;
}

// The variant index picks the letter, so the string must follow the order of FeatureValue's
// alternatives: bool at 0 gives '?', double at 3 gives 'd'.
char kind_of(const FeatureValue& value) { return "?qQds"[value.index()]; }

// The layout number of entries (key(e), kind(e)), registered on first sight.
template <class Entries, class Key, class Kind>
uint8_t layout_number(const Entries& entries, Key key, Kind kind) {
  std::vector<Layout>& table = layouts();
  for (size_t n = 0; n < table.size(); ++n) {
    const Layout& layout = table[n];
    // Equal lengths are what make indexing keys[i] and kinds[i] in the loop below valid.
    if (layout.keys.size() != entries.size()) continue;
    size_t i = 0;
    for (const auto& entry : entries) {
      std::string_view k = key(entry);
      // Equal text at another address counts as a different key and gets a layout of its own. The
      // kind counts too, so a feature that changes from int64 to double also leads to a new
      // layout.
      if (k.data() != layout.keys[i].data() || k.size() != layout.keys[i].size() ||
          kind(entry) != layout.kinds[i]) {
        break;
      }
      ++i;
    }
    // i reaches the full size only when no entry broke the loop. With no entries both are 0, so
    // features and spans share one empty layout.
    if (i == entries.size()) return static_cast<uint8_t>(n);
  }
  // Numbers must fit the header's single byte. With 255 layouts the next one gets number 255; with
  // 256 a new one throws, while known layouts are still found above.
  if (table.size() > UINT8_MAX) throw InternalFailure("too many result layouts");
  Layout layout;
  for (const auto& entry : entries) {
    layout.keys.push_back(key(entry));
    layout.kinds.push_back(kind(entry));
  }
  table.push_back(std::move(layout));
  return static_cast<uint8_t>(table.size() - 1);
}

// Writes into a bytes object sized beforehand.
class Writer {
 public:
  explicit Writer(PyObject* bytes) : at_(PyBytes_AS_STRING(bytes)) {}
  template <class T>
  void put(T value) {
    // memcpy, because the position may be unaligned: after the header and one bool, the next int64
    // starts at offset 9.
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
  }
  void put_text(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void put_header(uint8_t layout) {
    // new_bytes leaves its memory uninitialized, so the seven bytes after the layout number have
    // to be cleared here.
    std::memset(at_, 0, kHeaderSize);
    *at_ = static_cast<char>(layout);
    at_ += kHeaderSize;
  }

 private:
  char* at_;
};

PyObject* new_bytes(size_t size) {
  return PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(size));
}

// The packed form of a result without entries (new reference).
PyObject* header_only(uint8_t layout) {
  // A reference to the table's own slot, so the assignment below fills the cache. If the
  // allocation fails the slot stays null and the next call tries again.
  PyObject*& cached = layouts()[layout].header_only;
  if (cached == nullptr) {
    cached = new_bytes(kHeaderSize);
    if (cached == nullptr) return nullptr;
    Writer(cached).put_header(layout);
  }
  // The table keeps its own reference for good; the caller gets another.
  Py_INCREF(cached);
  return cached;
}

// A text counts here as the 8 bytes of its length or marker; its characters are added separately
// by pack_features.
size_t value_size(const FeatureValue& value) {
  return std::holds_alternative<bool>(value) ? sizeof(bool) : sizeof(int64_t);
}

}  // namespace

PyObject* pack_features(const FeatureList& features, std::string_view source) {
  uint8_t layout = layout_number(
      features, [](const Feature& f) { return f.key; },
      [](const Feature& f) { return kind_of(f.value); });
  if (features.empty()) return header_only(layout);
  // Example: a bool, a double and a 3-byte text need 8 + 1 + 8 + 8 + 3 = 28 bytes, or 25 when the
  // text equals source.
  size_t size = kHeaderSize;
  for (const Feature& f : features) {
    size += value_size(f.value);
    if (const auto* text = std::get_if<ScratchString>(&f.value); text && *text != source) {
      size += text->size();
    }
  }
  Ref bytes(new_bytes(size));
  if (!bytes) return nullptr;
  Writer out(bytes.get());
  out.put_header(layout);
  // Texts wait for a second loop, so that the offset of every fixed-size value depends on the
  // layout alone and not on text lengths.
  for (const Feature& f : features) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, ScratchString>) {
            out.put(v == source ? kSameAsSource : static_cast<int64_t>(v.size()));
          } else {
            out.put(v);
          }
        },
        f.value);
  }
  for (const Feature& f : features) {
    // Must be the same test as in the sizing loop and in the marker above, or the texts would no
    // longer fit the allocated size.
    if (const auto* text = std::get_if<ScratchString>(&f.value); text && *text != source) {
      out.put_text(*text);
    }
  }
  return bytes.release();
}

PyObject* pack_spans(const std::vector<semantic_extractor::FamilyPositions>& families) {
  uint8_t layout = layout_number(
      families, [](const semantic_extractor::FamilyPositions& f) { return f.key; },
      [](const semantic_extractor::FamilyPositions&) { return 'L'; });
  if (families.empty()) return header_only(layout);
  size_t size = kHeaderSize;
  // One count plus two numbers per span: a family with 2 spans takes 8 * 5 = 40 bytes, one without
  // spans takes 8.
  for (const auto& family : families) size += sizeof(int64_t) * (1 + 2 * family.spans.size());
  Ref bytes(new_bytes(size));
  if (!bytes) return nullptr;
  Writer out(bytes.get());
  out.put_header(layout);
  for (const auto& family : families) {
    out.put(static_cast<int64_t>(family.spans.size()));
    for (const Span& span : family.spans) {
      out.put(static_cast<int64_t>(span.start));
      out.put(static_cast<int64_t>(span.end));
    }
  }
  return bytes.release();
}

PyObject* describe_layout(PyObject*, PyObject* number) {
  return guarded([&]() -> PyObject* {
    size_t n = PyLong_AsSize_t(number);
    // The error value is also a valid size_t, so only PyErr_Occurred tells them apart; a genuine
    // value that large falls to the range check below.
    if (n == static_cast<size_t>(-1) && PyErr_Occurred()) return nullptr;
    if (n >= layouts().size()) {
      PyErr_SetString(PyExc_IndexError, "no such layout");
      return nullptr;
    }
    const Layout& layout = layouts()[n];
    Ref keys(PyTuple_New(static_cast<Py_ssize_t>(layout.keys.size())));
    if (!keys) return nullptr;
    for (size_t i = 0; i < layout.keys.size(); ++i) {
      PyObject* key = key_object(layout.keys[i]);
      if (key == nullptr) return nullptr;
      // key_object lends its reference and PyTuple_SET_ITEM takes one over, so the tuple needs a
      // reference of its own.
      Py_INCREF(key);
      PyTuple_SET_ITEM(keys.get(), static_cast<Py_ssize_t>(i), key);
    }
    Ref kinds(to_str(layout.kinds));
    if (!kinds) return nullptr;
    return PyTuple_Pack(2, keys.get(), kinds.get());
  });
}

}  // namespace qsr::module

#endif  // PYPY_VERSION
