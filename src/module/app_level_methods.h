// PyPy: the methods are application-level functions in front of private C entries. PyPy
// 7.3.11's C-extension layer keeps the wide copy of every non-Latin-1 str that crosses into
// C or is created by C, converts what some objects hold as they cross (a tuple's items, a
// function's or class's name, an exception's value) and keeps a C copy of each class it
// meets; a frame that crosses can end the process. So C receives only the three classes,
// objects whose class in C is one of them (an object of exactly one of the classes, or one a
// constructor built, wherever __class__ assignment has moved it), the text as an ASCII str or
// as UTF-8 bytes (unpaired surrogates raise the interpreter's own UnicodeEncodeError at
// application level), and counts as ints; the result is built from the bytes the entry
// returns (packed_results.h).
//
// Every refusal is raised at application level with the message C or the interpreter would
// give: the argument errors (surplus, missing, repeated or unknown arguments, a text that is
// not a str, a count without __index__), the descriptor's check of the object a method is
// called on, the constructor's refusal of another class, the refusal of every attribute write
// and delete (the C slot would be handed the name) and of reading __dict__, and
// __init_subclass__'s refusal of a subclass. Messages that quote a class's name are built
// there too, from the name C would read. The method without parameters is replaced as well:
// its dict is built faster at application level.
//
// The functions live in the class dict under the method names; the entries and the helper
// code are reachable only from the functions' closures and globals. Each function's
// __wrapped__ has the C callable's signature, for inspect, and calls the function.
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
// and those for the constructor, __setattr__, __delattr__, __init_subclass__ and __dict__,
// into type's dict. False with
// an error set on failure.
bool install_app_level_methods(PyTypeObject* type, const char* class_name,
                               AppLevelMethod* methods);

}  // namespace qsr::module

#endif  // PYPY_VERSION

#endif  // QSR_MODULE_APP_LEVEL_METHODS_H_
