// PyPy: the methods are application-level functions in front of the C methods. PyPy
// 7.3.11's C-extension layer keeps the wide copy of every non-Latin-1 str that crosses into
// C or is created by C, so a host passing fresh prompts would grow without bound. The
// function handles the common call shapes itself: it encodes any text that is not ASCII at
// application level (unpaired surrogates raise the interpreter's own UnicodeEncodeError),
// hands the text to a private C entry as an ASCII str or as UTF-8 bytes, and builds the
// result from the bytes the entry returns (packed_results.h). Every other call shape (wrong
// receiver, a text that is not a str, surplus, missing, repeated or unknown arguments) goes
// to the C method the function replaces, so its errors stay the method's own. The method
// without parameters is replaced too: its dict is built faster at application level.
//
// The functions live in the class dict under the method names; the C methods, the entries
// and the helper code are reachable only from the functions' closures and globals.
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

// Puts the app-level function for each method of the null-terminated list (spec null)
// into type's dict. False with an error set on failure.
bool install_app_level_methods(PyTypeObject* type, AppLevelMethod* methods);

}  // namespace qsr::module

#endif  // PYPY_VERSION

#endif  // QSR_MODULE_APP_LEVEL_METHODS_H_
