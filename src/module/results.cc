// Result conversion. Keys are created once per process and reused: on PyPy each new object
// handed back costs more than the analysis of a short prompt. For the same reason the two
// floats that most features hold, 0.0 and 1.0, are shared objects.
#include "module/results.h"

#include <cstring>
#include <unordered_map>
#include <variant>

#include "module/boundary.h"

namespace qsr::module {
namespace {

// Converts plain results into Python objects. to_dict takes each key from the cache in key_object
// and each value from to_value, which shares True, False, 0.0 and 1.0 and passes texts to to_str,
// where the call's own argument may be reused. The key cache hashes and compares a key by address
// and length, not by its characters, so keys must lie in storage that stays put for the whole
// process. A failed step returns null, and Ref drops the container built so far.
struct KeyHash {
  size_t operator()(std::string_view key) const {
    return std::hash<const void*>{}(key.data()) ^ key.size();
  }
};
// Has to use the same address and length as KeyHash, so that equal keys have equal hashes.
struct KeyEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    return a.data() == b.data() && a.size() == b.size();
  }
};

PyObject* shared_float(double value) {
  static PyObject* zero = PyFloat_FromDouble(0.0);
  static PyObject* one = PyFloat_FromDouble(1.0);
  static constexpr double kZero = 0.0;
  if (value == 1.0 && one != nullptr) {
    Py_INCREF(one);
    return one;
  }
  // -0.0 compares equal to 0.0 but differs in its sign bit; the byte comparison sends it to a new
  // float, so the sign is kept.
  if (value == 0.0 && std::memcmp(&value, &kZero, sizeof value) == 0 && zero != nullptr) {
    Py_INCREF(zero);
    return zero;
  }
  return PyFloat_FromDouble(value);
}

PyObject* to_value(const FeatureValue& value, const SourceText& source) {
  // The case numbers are variant indices and must follow the order of FeatureValue's alternatives;
  // the default case takes the text.
  switch (value.index()) {
    case 0: {
      PyObject* b = std::get<bool>(value) ? Py_True : Py_False;
      Py_INCREF(b);
      return b;
    }
    case 1:
      return PyLong_FromLongLong(std::get<int64_t>(value));
    case 2:
      return PyLong_FromUnsignedLongLong(std::get<uint64_t>(value));
    case 3:
      return shared_float(std::get<double>(value));
    default:
      return to_str(std::get<ScratchString>(value), source);
  }
}

}  // namespace

PyObject* to_str(std::string_view text) {
  return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

PyObject* to_str(std::string_view text, const SourceText& source) {
  // With a default SourceText the object is null, so a new str is made.
  if (source.object != nullptr && text == source.utf8 && PyUnicode_CheckExact(source.object)) {
    Py_INCREF(source.object);
    return source.object;
  }
  return to_str(text);
}

PyObject* key_object(std::string_view key) {
  // Filled and read under the interpreter lock only.
  static auto* cache = new std::unordered_map<std::string_view, PyObject*, KeyHash, KeyEqual>();
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  PyObject* obj = to_str(key);
  if (obj == nullptr) return nullptr;
  // Interning may replace obj with an equal str that already exists, so the cache must store the
  // pointer only afterwards. The cache then keeps that reference, which is why callers get a
  // borrowed one.
  PyUnicode_InternInPlace(&obj);
  cache->emplace(key, obj);
  return obj;
}

PyObject* to_dict(const FeatureList& features, const SourceText& source) {
  Ref dict(PyDict_New());
  if (!dict) return nullptr;
  for (const Feature& f : features) {
    PyObject* key = key_object(f.key);
    if (key == nullptr) return nullptr;
    Ref value(to_value(f.value, source));
    if (!value) return nullptr;
    // PyDict_SetItem takes references of its own, so Ref still drops the one from to_value. If a
    // key repeats, the later value wins.
    if (PyDict_SetItem(dict.get(), key, value.get()) < 0) return nullptr;
  }
  return dict.release();
}

PyObject* to_span_list(const ScratchVector<Span>& spans) {
  Ref list(PyList_New(static_cast<Py_ssize_t>(spans.size())));
  if (!list) return nullptr;
  for (size_t i = 0; i < spans.size(); ++i) {
    PyObject* tuple = Py_BuildValue("(nn)", static_cast<Py_ssize_t>(spans[i].start),
                                    static_cast<Py_ssize_t>(spans[i].end));
    if (tuple == nullptr) return nullptr;
    // Takes over the tuple's reference. On an early return the unfilled slots are still null,
    // which list deallocation accepts.
    PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), tuple);
  }
  return list.release();
}

}  // namespace qsr::module
