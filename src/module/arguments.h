// Argument handling for every callable: parsing the fast-call vector (or the constructor's
// tuple and dict) against a fixed description, and converting each value to a plain C++ value
// with the module's error messages.
#ifndef QSR_MODULE_ARGUMENTS_H_
#define QSR_MODULE_ARGUMENTS_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/scratch_memory.h"

namespace qsr::module {

inline constexpr size_t kMaxParams = 2;

// All parameters are positional-or-keyword; the first `required` are required.
struct ArgSpec {
  const char* class_name;
  const char* callable_name;
  const char* params[kMaxParams];
  size_t param_count;
  size_t required;
};

// "Class.callable()", as messages name the callable.
std::string full_name(const ArgSpec& spec);

// Fills out[0 .. param_count) with borrowed references (null where not given). Returns false
// with a TypeError set on a surplus argument, an unknown or repeated keyword, or a missing
// required argument.
bool parse_fastcall(const ArgSpec& spec, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames, PyObject** out);
// The constructor form: positional tuple and keyword dict (may be null).
bool parse_tuple_dict(const ArgSpec& spec, PyObject* args, PyObject* kwargs, PyObject** out);

// Sets the TypeError "'<qualified name of value's type>' object cannot be converted to
// '<target>'".
void cannot_convert(PyObject* value, const char* target);
// Stands for a type's qualified name in messages when the type gives no str for it.
inline constexpr const char kUnknownTypeName[] = "<failed to extract type name>";

// A str argument viewed as UTF-8 for the length of the call. On CPython a large str that has
// no UTF-8 form yet is encoded into *storage, which must live as long as the view.
bool extract_text(PyObject* value, const char* param, ScratchString* storage,
                  std::string_view* out);
// An optional unsigned 64-bit count: null or None gives no value.
bool extract_optional_count(PyObject* value, const char* param, std::optional<uint64_t>* out);

#ifdef PYPY_VERSION
// The text an app-level method hands over: an ASCII str as it is (PyPy keeps no copy of
// those, and reuses its C view of a str passed again), any other as UTF-8 bytes. False,
// with no error set, unless value is a str or a bytes object holding valid UTF-8.
bool extract_entry_text(PyObject* value, std::string_view* out);
#endif

}  // namespace qsr::module

#endif  // QSR_MODULE_ARGUMENTS_H_
