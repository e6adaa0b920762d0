// PyPy: the methods are application-level functions in front of the C methods. PyPy
// 7.3.11's C-extension layer keeps the wide copy of every non-Latin-1 str that crosses into
// C or is created by C, so a host passing fresh prompts would grow without bound. The
// function encodes any text that is not ASCII at application level (unpaired surrogates
// raise the interpreter's own UnicodeEncodeError), hands the text to a private C entry as an
// ASCII str or as UTF-8 bytes, and builds the result from the bytes the entry returns
// (packed_results.h). It raises the argument errors itself, with the C methods' messages
// (surplus, missing, repeated or unknown arguments, a text that is not a str, a count
// without __index__), so that no argument reaches C on an error path either; a receiver of
// another class goes to the C method alone, whose check is the interpreter's. The method
// without parameters is replaced too: its dict is built faster at application level. So is
// the constructor, whose argument errors are raised the same way, and so are __setattr__ and
// __delattr__: the C slot that refuses every attribute write and delete would be handed the
// name, so the functions raise its errors themselves, naming the type C sees.
//
// The functions live in the class dict under the method names; the C methods and slot
// wrappers, the entries and the helper code are reachable only from the functions' closures
// and globals.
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

// Puts the app-level function for each method of the null-terminated list (spec null),
// and those for the constructor, __setattr__ and __delattr__, into type's dict. False with
// an error set on failure.
bool install_app_level_methods(PyTypeObject* type, const char* class_name,
                               AppLevelMethod* methods);

}  // namespace qsr::module

#endif  // PYPY_VERSION

#endif  // QSR_MODULE_APP_LEVEL_METHODS_H_
