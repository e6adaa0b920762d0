// The panic exception and the internal-failure diagnostic.
#include "module/boundary.h"

#include <thread>

namespace qsr::module {
namespace {

constexpr const char kPanicDoc[] =
    "\n"
    "The exception raised when the module's own code fails at run time.\n"
    "\n"
    "Like SystemExit, this exception is derived from BaseException so that\n"
    "it will typically propagate all the way through the stack and cause the\n"
    "Python interpreter to exit.\n";

}  // namespace

// Returns a borrowed reference, because the static cell keeps the only one this code owns for the
// rest of the process. A failed creation leaves the cell null with the error set, so the next call
// tries again.
PyObject* panic_exception_type() {
  static PyObject* type = nullptr;
  if (type == nullptr) {
    // The name is split at its last dot: __module__ becomes "pyo3_runtime" and __name__
    // "PanicException".
    type = PyErr_NewExceptionWithDoc("pyo3_runtime.PanicException", kPanicDoc,
                                     PyExc_BaseException, nullptr);
  }
  return type;
}

// The stderr line comes first, so the message is reported even when a later step fails and leaves
// its own error pending instead of the panic.
void raise_internal_failure(const char* message) {
  std::fprintf(stderr, "quorvane_security_rust: internal failure on thread %zu: %s\n",
               std::hash<std::thread::id>{}(std::this_thread::get_id()), message);
  PyObject* type = panic_exception_type();
  if (type == nullptr) return;  // the creation error is pending
  PyObject* text = PyUnicode_FromString(message);
  if (text == nullptr) return;
  PyObject* args = PyTuple_Pack(1, text);
  // The tuple holds its own reference to text, so ours goes whether or not packing succeeded.
  Py_DECREF(text);
  if (args == nullptr) return;
  // A tuple value is unpacked as the constructor's arguments, giving PanicException(message).
  PyErr_SetObject(type, args);
  Py_DECREF(args);
}

}  // namespace qsr::module
