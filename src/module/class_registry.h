// The analyzer classes as data: each class is one ClassDef (name, docs, size, constructor,
// field destructor, method table), and its type object is created once per process on first need
// and shared by every module that exposes the class.
#ifndef QSR_MODULE_CLASS_REGISTRY_H_
#define QSR_MODULE_CLASS_REGISTRY_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#ifdef PYPY_VERSION
#include "module/app_level_methods.h"
#endif

namespace qsr::module {

struct ClassDef {
  const char* name;       // "TextNormalizer"
  const char* type_name;  // "builtins.TextNormalizer": no module, so __module__ is "builtins"
  const char* doc;        // "TextNormalizer()\n--\n\n": signature "()", no docstring
  int basic_size;
  newfunc construct;
  destructor destroy_fields;  // ends what construct built; the object itself stays
  PyMethodDef* methods;   // terminated by a null entry
  PyTypeObject* type;     // the type cell: null until first need, then never changes
#ifdef PYPY_VERSION
  AppLevelMethod* app_level_methods;  // stand in for methods of the table; null spec ends it
#endif
};

// The class's type object (borrowed), created on first need; null with an error set when
// creation fails.
PyTypeObject* class_type(ClassDef& def);

// tp_dealloc of every class: the fields are destroyed by the class that built them, if any
// (instance.cc).
void dealloc_instance(PyObject* self);

// Frees an instance of a heap type and releases the instance's reference to its type.
void free_instance(PyObject* self);

extern ClassDef semantic_extractor_class;
extern ClassDef text_normalizer_class;
extern ClassDef tfidf_extractor_class;

// Every class of the module, in the umbrella module's order; null-terminated.
extern ClassDef* const all_classes[];

// The class whose type is exactly type, or null.
const ClassDef* class_of_type(const PyTypeObject* type);

// Sets the interpreter's TypeError for a class that may not be subclassed.
void refuse_as_base(const ClassDef& def);

}  // namespace qsr::module

#endif  // QSR_MODULE_CLASS_REGISTRY_H_
