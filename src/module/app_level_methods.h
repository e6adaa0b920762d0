// PyPy: each class's methods, constructor, attribute writes and deletes, __init_subclass__ and
// __dict__ are application-level functions in front of private C entries. They are written in
// app_level_methods.py, which says what may cross into C and why; the build embeds it in the
// shared object, and it runs once per process, under its own file name.
#ifndef QSR_MODULE_APP_LEVEL_METHODS_H_
#define QSR_MODULE_APP_LEVEL_METHODS_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#ifdef PYPY_VERSION

#include "module/arguments.h"

namespace qsr::module {

struct AppLevelMethod {
  const ArgSpec* spec;  // the method it replaces: name and parameters (the text first)
  // How the entry's result becomes the method's: "text" (bytes, or None for the call's
  // own text), "features" or "spans" (packed bytes).
  const char* result;
  // entry(self, text), or entry(self, text, count) with two parameters, or entry(self)
  // with none; the text is an ASCII str or UTF-8 bytes.
  PyMethodDef entry;
};

// Puts the app-level callables into type's dict: one for each method of the null-terminated
// list (spec null), and the others named above. False with an error set on failure.
bool install_app_level_methods(PyTypeObject* type, AppLevelMethod* methods);

}  // namespace qsr::module

#endif  // PYPY_VERSION

#endif  // QSR_MODULE_APP_LEVEL_METHODS_H_
