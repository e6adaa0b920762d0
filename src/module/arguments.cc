// Parsing in the fixed order: surplus positional arguments, then each keyword, then missing
// required arguments. A conversion's TypeError is wrapped as "argument '<name>': <message>"
// with the original as its cause; any other error passes unchanged.
#include "module/arguments.h"

#include <cstdint>
#include <string>

#include "common/utf8.h"
#include "module/boundary.h"

namespace qsr::module {
namespace {

void too_many_positional(const ArgSpec& spec, size_t given) {
  const char* verb = given == 1 ? "was" : "were";
  if (spec.required == spec.param_count) {
    PyErr_Format(PyExc_TypeError, "%s takes %zu positional arguments but %zu %s given",
                 full_name(spec).c_str(), spec.param_count, given, verb);
  } else {
    PyErr_Format(PyExc_TypeError, "%s takes from %zu to %zu positional arguments but %zu %s given",
                 full_name(spec).c_str(), spec.required, spec.param_count, given, verb);
  }
}

// Places one keyword argument; false with the error set when it names no parameter or one
// that already has a value.
bool place_keyword(const ArgSpec& spec, PyObject* name, PyObject* value, PyObject** out) {
  // The interpreter passes str names only; a keyword dict built in C need not hold them.
  if (!PyUnicode_Check(name)) {
    PyErr_Format(PyExc_TypeError, "%s keywords must be strings", full_name(spec).c_str());
    return false;
  }
  for (size_t i = 0; i < spec.param_count; ++i) {
    if (PyUnicode_CompareWithASCIIString(name, spec.params[i]) == 0) {
      if (out[i] != nullptr) {
        PyErr_Format(PyExc_TypeError, "%s got multiple values for argument '%s'",
                     full_name(spec).c_str(), spec.params[i]);
        return false;
      }
      out[i] = value;
      return true;
    }
  }
  PyErr_Format(PyExc_TypeError, "%s got an unexpected keyword argument '%U'",
               full_name(spec).c_str(), name);
  return false;
}

bool check_missing(const ArgSpec& spec, PyObject** out) {
  std::string missing;
  size_t count = 0;
  for (size_t i = 0; i < spec.required; ++i) {
    if (out[i] == nullptr) {
      if (count > 0) missing += count + 1 == spec.required ? " and " : ", ";
      missing.append("'").append(spec.params[i]).append("'");
      ++count;
    }
  }
  if (count == 0) return true;
  PyErr_Format(PyExc_TypeError, "%s missing %zu required positional %s: %s",
               full_name(spec).c_str(), count, count == 1 ? "argument" : "arguments",
               missing.c_str());
  return false;
}

// Replaces a pending TypeError (exactly that type) by "argument '<param>': <message>",
// chaining the original as the cause.
void wrap_type_error(const char* param) {
  if (PyErr_Occurred() != PyExc_TypeError) return;
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  if (traceback != nullptr && value != nullptr) PyException_SetTraceback(value, traceback);
  Py_XDECREF(traceback);
  Py_XDECREF(type);
  PyObject* message = value != nullptr ? PyObject_Str(value) : nullptr;
  if (message == nullptr) {
    Py_XDECREF(value);
    return;
  }
  PyObject* wrapped_text = PyUnicode_FromFormat("argument '%s': %U", param, message);
  Py_DECREF(message);
  if (wrapped_text == nullptr) {
    Py_DECREF(value);
    return;
  }
  PyObject* wrapped = PyObject_CallOneArg(PyExc_TypeError, wrapped_text);
  Py_DECREF(wrapped_text);
  if (wrapped == nullptr) {
    Py_DECREF(value);
    return;
  }
  PyException_SetCause(wrapped, value);  // steals value
  PyErr_SetObject(PyExc_TypeError, wrapped);
  Py_DECREF(wrapped);
}

#ifndef PYPY_VERSION
// UTF-8 bytes of the code units, or SIZE_MAX when one is a surrogate, which UTF-8 cannot hold.
// Written without branches, so that the compiler vectorizes it.
template <class Unit>
size_t utf8_size(const Unit* units, size_t n) {
  size_t size = n;
  size_t surrogates = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = units[i];
    size += (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
    surrogates += c - 0xD800 < 0x800;
  }
  return surrogates > 0 ? SIZE_MAX : size;
}

template <class Unit>
bool encode_units(const void* data, size_t n, ScratchString* out) {
  const auto* units = static_cast<const Unit*>(data);
  const size_t size = utf8_size(units, n);
  if (size == SIZE_MAX) return false;
  out->resize(size);
  char* at = out->data();
  for (size_t i = 0; i < n; ++i) encode_utf8_char(units[i], [&at](char b) { *at++ = b; });
  return true;
}

// CPython keeps the UTF-8 form it makes of a str on the str, for as long as the str lives: a
// large prompt would carry a copy of itself in the host's heap after the call. Such a str is
// encoded into the call's scratch instead. False when the str is not encoded here (ASCII, whose
// data is its UTF-8 form; already encoded; small; or holding a surrogate, whose error the
// interpreter raises), and with an error set when it cannot be read.
bool encode_large_str(PyObject* value, ScratchString* out) {
  if (PyUnicode_READY(value) < 0) return false;
  if (PyUnicode_IS_ASCII(value) ||
      reinterpret_cast<PyCompactUnicodeObject*>(value)->utf8 != nullptr) {
    return false;
  }
  const auto n = static_cast<size_t>(PyUnicode_GET_LENGTH(value));
  const int kind = PyUnicode_KIND(value);
  const size_t most_bytes_per_char =
      kind == PyUnicode_1BYTE_KIND ? 2 : kind == PyUnicode_2BYTE_KIND ? 3 : 4;
  if (n < kLargeBlockBytes / most_bytes_per_char) return false;
  const void* data = PyUnicode_DATA(value);
  switch (kind) {
    case PyUnicode_1BYTE_KIND: return encode_units<Py_UCS1>(data, n, out);
    case PyUnicode_2BYTE_KIND: return encode_units<Py_UCS2>(data, n, out);
    default: return encode_units<Py_UCS4>(data, n, out);
  }
}
#endif

}  // namespace

std::string full_name(const ArgSpec& spec) {
  return std::string(spec.class_name) + "." + spec.callable_name + "()";
}

bool parse_fastcall(const ArgSpec& spec, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames, PyObject** out) {
  for (size_t i = 0; i < spec.param_count; ++i) out[i] = nullptr;
  size_t given = static_cast<size_t>(nargs);
  if (given > spec.param_count) {
    too_many_positional(spec, given);
    return false;
  }
  for (size_t i = 0; i < given; ++i) out[i] = args[i];
  if (kwnames != nullptr) {
    Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
    for (Py_ssize_t k = 0; k < nkw; ++k) {
      if (!place_keyword(spec, PyTuple_GET_ITEM(kwnames, k), args[nargs + k], out)) return false;
    }
  }
  return check_missing(spec, out);
}

bool parse_tuple_dict(const ArgSpec& spec, PyObject* args, PyObject* kwargs, PyObject** out) {
  for (size_t i = 0; i < spec.param_count; ++i) out[i] = nullptr;
  size_t given = static_cast<size_t>(PyTuple_GET_SIZE(args));
  if (given > spec.param_count) {
    too_many_positional(spec, given);
    return false;
  }
  for (size_t i = 0; i < given; ++i) out[i] = PyTuple_GET_ITEM(args, i);
  if (kwargs != nullptr) {
    Py_ssize_t pos = 0;
    PyObject *name, *value;
    while (PyDict_Next(kwargs, &pos, &name, &value)) {
      if (!place_keyword(spec, name, value, out)) return false;
    }
  }
  return check_missing(spec, out);
}

void cannot_convert(PyObject* value, const char* target) {
  // A metaclass may answer __qualname__ with anything, or fail: the message then names the
  // type by the placeholder.
  Ref qualname(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(value)), "__qualname__"));
  if (!qualname || !PyUnicode_Check(qualname.get())) {
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError, "'%s' object cannot be converted to '%s'",
                 kUnknownTypeName, target);
    return;
  }
  PyErr_Format(PyExc_TypeError, "'%U' object cannot be converted to '%s'", qualname.get(), target);
}

bool extract_text(PyObject* value, const char* param, [[maybe_unused]] ScratchString* storage,
                  std::string_view* out) {
  if (!PyUnicode_Check(value)) {
    cannot_convert(value, "PyString");
    wrap_type_error(param);
    return false;
  }
#ifndef PYPY_VERSION
  if (encode_large_str(value, storage)) {
    *out = *storage;
    return true;
  }
  if (PyErr_Occurred()) return false;
#endif
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(value, &size);
  if (data == nullptr) {
    wrap_type_error(param);
    return false;
  }
  *out = std::string_view(data, static_cast<size_t>(size));
  return true;
}

bool extract_optional_count(PyObject* value, const char* param, std::optional<uint64_t>* out) {
  if (value == nullptr || value == Py_None) {
    out->reset();
    return true;
  }
  Ref index(PyLong_Check(value) ? (Py_INCREF(value), value) : PyNumber_Index(value));
  if (!index) {
    wrap_type_error(param);
    return false;
  }
  unsigned long long n = PyLong_AsUnsignedLongLong(index.get());
  if (n == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
    wrap_type_error(param);
    return false;
  }
  *out = static_cast<uint64_t>(n);
  return true;
}

#ifdef PYPY_VERSION
bool extract_entry_text(PyObject* value, std::string_view* out) {
  if (PyUnicode_CheckExact(value)) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(value, &size);
    if (data == nullptr) {
      PyErr_Clear();
      return false;
    }
    *out = std::string_view(data, static_cast<size_t>(size));
    return true;
  }
  if (!PyBytes_Check(value)) return false;
  std::string_view text(PyBytes_AS_STRING(value), static_cast<size_t>(PyBytes_GET_SIZE(value)));
  // The app-level methods pass str.encode's output; the check keeps any other caller of
  // an entry from handing the analyzers malformed text.
  if (!is_valid_utf8(text)) return false;
  *out = text;
  return true;
}
#endif

}  // namespace qsr::module
